#include "level/WeaponFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/ProgressBar.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

constexpr int kUsp = 16; // a pistol's shots
constexpr int kRifle = 21; // a rifle's

// Level 1 opened from a settings file that holds what an older version, a hand edit or damage left in it.
class DamagedSaveSceneTest : public WeaponFixture {
protected:
    void openWith(std::initializer_list<std::pair<const char*, int>> stored)
    {
        for (const auto& [key, value] : stored)
            store->setInt(key, value);
        openQuietLevel();
    }
    // A one-HP zombie beside the hero, killed by `tag`'s shot or (0) the knife.
    void killWith(int tag)
    {
        Enemy* zombie = addZombie(1, 220, 1);
        if (tag == 0) {
            scene->checkHitEnemyWithKnife();
        } else {
            addShot(scene->bullets, tag, { 210, 150 });
            scene->checkHitEnemyWithGun(kFrame);
        }
        ASSERT_EQ(zombie->state, kEnemyDead);
        step(120); // the death ends
    }
};

// Every count the fight adds to (the throw's count, each kill's lifetime and daily counters, the revive's grenades
// and HP boxes) stops at the top of the int range instead of wrapping.
TEST_F(DamagedSaveSceneTest, CountsAtTheTopOfTheIntRangeStayThereAfterAThrowKillsAndARevive)
{
    const char* const counters[] = { ProgressKey::medicine, ProgressKey::useGrenade, ProgressKey::killPistol,
        ProgressKey::killRifle, ProgressKey::killKnife, ProgressKey::missionKillZombie, ProgressKey::missionKillPistol,
        ProgressKey::missionKillRifle, ProgressKey::missionKillKnife };
    for (const char* key : counters)
        store->setInt(key, INT_MAX);
    openWith({ { ProgressKey::grenade, INT_MAX } });

    scene->throwGrenade();
    EXPECT_EQ(scene->grenadeCount, INT_MAX - 1);
    step(60); // the throw ends
    for (int tag : { kUsp, kRifle, 0 })
        killWith(tag);
    EXPECT_EQ(scene->killCount, 3);
    scene->saveMeGame(); // two grenades and two HP boxes more

    EXPECT_EQ(scene->grenadeCount, INT_MAX);
    EXPECT_EQ(scene->medicineCount, INT_MAX);
    EXPECT_EQ(storedInt(ProgressKey::grenade), INT_MAX);
    for (const char* key : counters)
        EXPECT_EQ(storedInt(key), INT_MAX) << key;
}

// A stored armour outside 0..its level's full value is used as the nearest end of that range: the bar shows it
// whole or empty and a hit takes it from there, with one log line for the value.
TEST_F(DamagedSaveSceneTest, ADamagedArmourIsUsedAsTheNearestEndOfItsRangeWithOneLogLine)
{
    struct Case {
        int stored;
        int armour;
    };
    for (const Case c : { Case { INT_MAX, 20 }, Case { INT_MIN, 0 }, Case { -1, 0 } }) {
        SCOPED_TRACE(c.stored);
        WeaponFixture::SetUp();
        engine::Log::startCapture();
        openWith({ { ProgressKey::bodyarmor, c.stored } });
        const std::string log = engine::Log::stopCapture();
        EXPECT_EQ(scene->armour, c.armour);
        EXPECT_EQ(scene->maxArmour, 20) << "full armour at level 0";
        EXPECT_FLOAT_EQ(scene->armourBar->getPercentage(), float(c.armour * 5));
        const std::string line = "ProgressStore: \"bodyarmor\" holds " + std::to_string(c.stored)
            + ", outside 0..20; using " + std::to_string(c.armour) + "\n";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << "once: " << log;
    }
}

} // namespace
