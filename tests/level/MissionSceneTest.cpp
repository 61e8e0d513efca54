#include "battle/BattleFixture.h"

#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"

#include <gtest/gtest.h>

namespace {

class MissionSceneTest : public BattleFixture {
protected:
    GameScene* open(int level, const FixtureMap& section = flatSection())
    {
        writeFlatLevel(level, section);
        return openLevel(level);
    }
    bool isWritten(const std::string& key) const { return written().count(key) > 0; }
    template <class T> int countOf() const
    {
        int n = 0;
        for (const auto& child : scene->getChildren())
            n += dynamic_cast<T*>(child.get()) != nullptr;
        return n;
    }
    // A coin lying on the map where the hero stands.
    engine::Sprite* dropCoinAtHero()
    {
        auto coin = engine::Sprite::create("common/icon_coin.png");
        coin->setPosition(scene->MapPos(heroAt()) + engine::Vec2(0, 20));
        scene->levelMap->addChild(coin, GameScene::kZMapObject);
        scene->coins.push_back(coin);
        return coin.get();
    }
    bool isLying(const engine::Sprite* coin) const
    {
        for (const auto& c : scene->coins)
            if (c.get() == coin)
                return true;
        return false;
    }
};

// The survive and arrive count-downs step once per whole second of summed frame time and drop what lies beyond it:
// ten frames of 0.3 s make two steps, not three. At 60 frames a second a step takes 60 frames.
TEST_F(MissionSceneTest, CountDownsStepOncePerWholeSecondAndDropTheRest)
{
    open(2);
    ASSERT_EQ(scene->missionType, int(MissionType::Survive));
    stepUntilDriverRuns();
    const int first = stepUntil(200, [this] { return scene->targetCount == 39; });
    const int second = stepUntil(200, [this] { return scene->targetCount == 38; });
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, 60);
    EXPECT_EQ(scene->targetLabel->getString(), "38");
    EXPECT_FLOAT_EQ(scene->targetProgress->getPercentage(), 5);

    scene->stopUpdateTimer();
    for (int i = 0; i < 10; ++i)
        scene->surviveShowTargetTime(0.3f);
    EXPECT_EQ(scene->targetCount, 36);
    scene->targetCount = 1;
    for (int i = 0; i < 4; ++i)
        scene->surviveShowTargetTime(0.3f);
    EXPECT_EQ(scene->targetCount, 0);
    EXPECT_TRUE(scene->levelEnded) << "the survive target is met";

    // The arrive count-down brings the hero down at 0 with his HP as it was; the revive buys 30 s.
    startFresh();
    SetUp();
    ProgressStore::setDiamondValue(20);
    open(1);
    stepUntilDriverRuns();
    scene->missionType = int(MissionType::ReachPoint);
    scene->targetCount = 2;
    for (int i = 0; i < 3; ++i)
        scene->arriveShowTargetTime(0.5f);
    EXPECT_EQ(scene->targetCount, 1);
    EXPECT_EQ(scene->getChildByTag(BattleScene::kTagSaveMe), nullptr);
    scene->arriveShowTargetTime(0.5f);
    EXPECT_EQ(scene->targetCount, 0);
    EXPECT_NE(scene->getChildByTag(BattleScene::kTagSaveMe), nullptr);
    EXPECT_EQ(scene->playerHP, 100);
    scene->saveMeGame();
    EXPECT_EQ(scene->targetCount, 30);
}

// A survive level of 40 s: its count-down, the play-time clock and the level's time all count a second alike, so it
// is won in the 2400th frame of play and saves 40 s, and the play-time clock gained 40.
TEST_F(MissionSceneTest, ASurviveLevelOfFortySecondsSavesFortySeconds)
{
    open(2);
    ASSERT_EQ(scene->targetCount, 40);
    stepUntilDriverRuns();
    const int ticksBefore = gTimeLineCurrentTime;
    const int frames = stepUntil(2500, [this] { return scene->levelEnded; });
    EXPECT_EQ(frames, 2400);
    EXPECT_EQ(storedInt(ProgressKey::levelTime), 40);
    EXPECT_EQ(gTimeLineCurrentTime - ticksBefore, 40);
}

// A kill level is graded by the whole seconds it saves and the success screen shows: 160.5 s is 160, on the par.
TEST_F(MissionSceneTest, TheGradeIsOfTheWholeSecondsSaved)
{
    struct Case {
        double seconds;
        int saved;
        int grade;
    };
    for (const Case c : { Case { 160.5, 160, 1 }, { 224.9, 224, 2 }, { 225, 225, 3 } }) {
        SCOPED_TRACE(c.seconds);
        startFresh();
        SetUp();
        open(1);
        stepUntilDriverRuns();
        scene->levelTime = c.seconds;
        scene->showGameSuccessEffect();
        EXPECT_EQ(storedInt(ProgressKey::levelTime), c.saved);
        EXPECT_EQ(storedInt(ProgressKey::levelSuccessType), c.grade);
    }
}

// A level is won once: a second win and a later defeat change nothing, and the success screen opens once, 3.5 s
// after the win, with the results written for it.
TEST_F(MissionSceneTest, ALevelIsWonOnlyOnceAndThenNeverFails)
{
    store->setInt(ProgressKey::readyGetcoinAdd, 1);
    store->setInt(ProgressKey::virtualScore, 0);
    open(1);
    stepUntilDriverRuns();
    scene->levelScore = 1234;
    scene->levelTime = 223.7f; // within 40 % over the par of 160
    scene->showGameSuccessEffect();
    scene->showGameSuccessEffect();
    scene->showGameFail();
    EXPECT_FALSE(scene->isUpdateTimerRunning());
    EXPECT_FALSE(scene->jumpItem->isEnabled());
    EXPECT_EQ(storedInt(ProgressKey::levelScore), 1234);
    EXPECT_EQ(storedInt(ProgressKey::levelTime), 223);
    EXPECT_EQ(storedInt(ProgressKey::levelSuccessType), 2);
    EXPECT_EQ(storedInt(ProgressKey::missionLevelAHigh), 1);
    EXPECT_EQ(storedInt(ProgressKey::missionLevelS, 0), 0);
    EXPECT_EQ(storedInt(ProgressKey::virtualScore), 24);
    EXPECT_EQ(storedInt(ProgressKey::readyGetcoinAdd), 0) << "the ready boosts are spent";

    step(209);
    EXPECT_EQ(countOf<GameSuccessScene>(), 0);
    step(2);
    EXPECT_EQ(countOf<GameSuccessScene>(), 1);
    EXPECT_FALSE(hero()->isVisible());
    step(120);
    EXPECT_EQ(countOf<GameSuccessScene>(), 1);
    EXPECT_EQ(countOf<GameFailScene>(), 0);
}

// The kill that meets a kill level's target counts in the score the win saves.
TEST_F(MissionSceneTest, TheWinningKillCountsInTheSavedScore)
{
    FixtureMap map = flatSection();
    map.zombie("monster3", 600, 136, { { "id", 10 } });
    open(1, map);
    stepUntilDriverRuns();
    ASSERT_EQ(scene->enemies.size(), 1u);
    scene->targetCount = 1;
    scene->levelScore = 300;
    scene->killBookkeeping(scene->enemies.front().get(), 0, GameScene::KillWeaponClass::Pistol, false, false);
    EXPECT_TRUE(scene->levelEnded);
    EXPECT_EQ(storedInt(ProgressKey::levelScore), 300 + BalanceTables::enemyKillScore(1));
    EXPECT_EQ(storedInt(ProgressKey::killPistol), 1);
}

// A win that lands while the revive offer is open (a strike's kill under way) closes the offer and runs the victory.
TEST_F(MissionSceneTest, AWinUnderTheReviveOfferClosesIt)
{
    ProgressStore::setDiamondValue(20);
    open(1);
    stepUntilDriverRuns();
    scene->missionType = int(MissionType::ReachPoint);
    scene->targetCount = 1;
    scene->arriveShowTargetTime(1.0f);
    ASSERT_NE(scene->getChildByTag(BattleScene::kTagSaveMe), nullptr);
    scene->showGameSuccessEffect();
    step();
    EXPECT_EQ(scene->getChildByTag(BattleScene::kTagSaveMe), nullptr);
    EXPECT_TRUE(scene->levelEnded);
    EXPECT_GT(stepUntil(240, [this] { return countOf<GameSuccessScene>() == 1; }), 0);
}

// A level is failed once and then never won: no results are written, and the ready boosts are still spent.
TEST_F(MissionSceneTest, ALevelIsFailedOnlyOnceAndWritesNoResults)
{
    store->setInt(ProgressKey::readyGetcoinAdd, 1);
    open(1);
    stepUntilDriverRuns();
    scene->showGameFail();
    scene->showGameFail();
    scene->showGameSuccessEffect();
    step(240);
    EXPECT_EQ(countOf<GameFailScene>(), 1);
    EXPECT_EQ(countOf<GameSuccessScene>(), 0);
    EXPECT_EQ(storedInt(ProgressKey::readyGetcoinAdd), 0);
    for (const char* key :
        { ProgressKey::levelScore, ProgressKey::levelCoin, ProgressKey::levelTime, ProgressKey::levelSuccessType })
        EXPECT_FALSE(isWritten(key)) << key;
    EXPECT_EQ(storedInt(ProgressKey::completeLevel, 0), 0);
}

// A coin the hero touches is worth 20 to 49 (twice that with the lucky coin boost), one coin a frame, credited
// 0.2 s after the touch. At the win "level_coin" counts the coins picked up plus the level's reward, while only
// the reward is added to the purse then.
TEST_F(MissionSceneTest, CoinsAreCreditedAsPickedAndTheRewardAtTheWin)
{
    const int reward = BalanceTables::levelCoinReward(1);
    for (bool doubled : { false, true }) {
        SCOPED_TRACE(doubled);
        startFresh();
        SetUp();
        store->setInt(ProgressKey::readyGetcoinAdd, doubled ? 1 : 0);
        ProgressStore::setCoinValue(100);
        open(1);
        stepUntilDriverRuns();
        queueRandom({ 0, 29 });
        dropCoinAtHero();
        dropCoinAtHero();
        step();
        EXPECT_EQ(scene->coins.size(), 1u) << "one coin a frame";
        step();
        EXPECT_TRUE(scene->coins.empty());
        EXPECT_EQ(gPlayerCoin, 100) << "credited when it lands";
        step(12);
        const int picked = doubled ? 40 + 98 : 20 + 49;
        EXPECT_EQ(scene->levelCoins, picked);
        EXPECT_EQ(gPlayerCoin, 100 + picked);
        EXPECT_EQ(storedInt(ProgressKey::coin), 100 + picked);

        scene->showGameSuccessEffect();
        EXPECT_EQ(storedInt(ProgressKey::levelCoin), picked + reward);
        EXPECT_EQ(gPlayerCoin, 100 + picked + reward);
        EXPECT_EQ(storedInt(ProgressKey::coin), 100 + picked + reward);
    }
}

// A coin still on its way to the purse when the level books its coins (the win, the boss hand-over) lands at once:
// it counts in "level_coin" and in the purse, once, and none is lost with the screen.
TEST_F(MissionSceneTest, ACoinStillFlyingCountsWhenTheLevelBooksItsCoins)
{
    const int reward = BalanceTables::levelCoinReward(1);
    for (bool handOver : { false, true }) {
        SCOPED_TRACE(handOver);
        startFresh();
        SetUp();
        ProgressStore::setCoinValue(100);
        open(handOver ? 5 : 1);
        stepUntilDriverRuns();
        queueRandom({ 0 });
        dropCoinAtHero();
        step();
        ASSERT_TRUE(scene->coins.empty()) << "picked up, and flying";
        EXPECT_EQ(gPlayerCoin, 100);
        if (handOver) {
            scene->bossId = 1000;
            scene->handOverToBoss();
            EXPECT_EQ(storedInt(ProgressKey::levelCoin), 20);
            EXPECT_EQ(gPlayerCoin, 120);
        } else {
            scene->showGameSuccessEffect();
            EXPECT_EQ(storedInt(ProgressKey::levelCoin), 20 + reward);
            EXPECT_EQ(gPlayerCoin, 120 + reward);
            step(30);
            EXPECT_EQ(gPlayerCoin, 120 + reward) << "credited once";
        }
    }
}

// A coin the hero touches in the frame that wins, later in that frame than the step that won (the survive
// count-down's last second, a kill in the gun pass), is past the results: it stays where it lies, so the purse gains
// exactly the "level_coin" the success screen shows.
TEST_F(MissionSceneTest, ACoinTouchedInTheWinningFrameAfterTheWinIsLeftLying)
{
    for (bool byKill : { false, true }) {
        SCOPED_TRACE(byKill ? "a kill in the gun pass" : "the survive count-down");
        startFresh();
        SetUp();
        ProgressStore::setCoinValue(100);
        FixtureMap map = flatSection();
        map.zombie("monster3", 600, 136, { { "id", 10 } });
        open(byKill ? 1 : 2, map);
        stepUntilDriverRuns();
        scene->stopUpdateTimer(); // the frame below is the one under test
        scene->targetCount = 1;
        if (byKill) {
            ASSERT_EQ(scene->enemies.size(), 1u);
            Enemy* zombie = scene->enemies.front().get();
            zombie->hpValue = 1;
            auto shot = engine::Sprite::create("shoot_effect/bullet_pistol1.png");
            shot->setPosition(scene->TruePos(zombie->getPosition()) + engine::Vec2(-10, 40));
            shot->setTag(16);
            scene->gameLayer->addChild(shot, BattleScene::kZBullet);
            scene->bullets.push_back(shot);
        } else {
            scene->surviveTimer = 0.99f;
        }
        const engine::Sprite* touched = dropCoinAtHero();
        scene->updateTimer(1.0f / 60);
        ASSERT_TRUE(scene->levelEnded);
        step(30);
        const int booked = storedInt(ProgressKey::levelCoin);
        EXPECT_EQ(booked, BalanceTables::levelCoinReward(scene->currentLevel));
        EXPECT_EQ(gPlayerCoin - 100, booked);
        EXPECT_EQ(storedInt(ProgressKey::coin) - 100, booked);
        EXPECT_TRUE(isLying(touched));
    }
}

// The first clear of a level raises "complete_level" and "mapcenter_level"; a replay keeps the higher one. The
// first clear of a world's last level unlocks the weapons of the worlds up to it.
TEST_F(MissionSceneTest, TheFirstClearIsSavedAndAWorldsLastLevelUnlocksItsWeapons)
{
    struct Case {
        const char* what;
        int level;
        int completeBefore;
        int completeAfter;
        bool unlocks;
    };
    const Case cases[] = {
        { "first clear of level 1", 1, 0, 1, false },
        { "replay of level 1", 1, 3, 3, false },
        { "first clear of level 5", 5, 4, 5, true },
        { "replay of level 5", 5, 5, 5, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFresh();
        SetUp();
        store->setInt(ProgressKey::completeLevel, c.completeBefore);
        open(c.level);
        scene->showGameSuccessEffect();
        EXPECT_EQ(storedInt(ProgressKey::completeLevel), c.completeAfter);
        if (c.completeAfter > c.completeBefore) {
            EXPECT_EQ(storedInt(ProgressKey::mapcenterLevel), c.completeAfter);
        }
        for (int id = 11; id <= 31; ++id) {
            const bool opens = c.unlocks && BalanceTables::weaponUnlockMap(id) <= 1;
            EXPECT_EQ(isWritten(ProgressStore::key(ProgressKey::weaponUnlock, id)), opens) << id;
        }
    }
}

// The map's weapon becomes the gun in hand with a full magazine and its starting reserve; only "current_gun" is
// saved, the gun joins neither the owned weapons nor the slots.
TEST_F(MissionSceneTest, TheMapsWeaponIsLentForTheLevel)
{
    FixtureMap map = flatSection();
    map.obstacle(400, 120, { { "id", 30 }, { "gun", 10 } });
    open(1, map);
    ASSERT_NE(scene->weaponPickup, nullptr);
    stepUntilDriverRuns();
    const auto before = written();
    holdMovePad(true);
    ASSERT_GT(stepUntil(120, [this] { return scene->weaponPickup == nullptr; }), 0);
    EXPECT_EQ(scene->currentGun, 9);
    EXPECT_EQ(scene->magazine, BalanceTables::gunMagazineSize(9));
    EXPECT_EQ(scene->reserve, BalanceTables::gunStackSize(9));
    EXPECT_EQ(scene->bulletLabel->getString(), "200/200");
    EXPECT_EQ(scene->weaponIcon->getImagePath(), "weapon/weapon_rifle_5.png");
    auto after = written();
    EXPECT_EQ(after[ProgressKey::currentGun], "9");
    after.erase(ProgressKey::currentGun);
    for (const auto& [key, value] : after)
        if (key.rfind("weapon", 0) == 0 || key.rfind("equip", 0) == 0 || key.rfind("bullet", 0) == 0) {
            auto was = before.find(key);
            EXPECT_TRUE(was != before.end() && was->second == value) << key;
        }
}

// The chest's pointer stands just inside the screen edge toward a chest out of sight and hides once the chest is
// on screen; touching the chest counts it, and the last one wins the level.
TEST_F(MissionSceneTest, TheChestPointerLeadsToTheChestAndTheChestCountsDown)
{
    FixtureMap map = flatSection();
    map.zombie("treasure", 1500, 120, { { "id", 29 } });
    open(4, map);
    ASSERT_NE(scene->treasureChest, nullptr);
    stepUntilDriverRuns();
    EXPECT_TRUE(scene->chestTip->isVisible());
    EXPECT_FLOAT_EQ(scene->chestTip->getPositionX(), 800 - 30);
    holdMovePad(true);
    ASSERT_GT(stepUntil(600, [this] { return scene->levelMap->getPositionX() < -900; }), 0);
    EXPECT_FALSE(scene->chestTip->isVisible()) << "the chest is in sight";
    ASSERT_GT(stepUntil(600, [this] { return scene->chestFound; }), 0);
    EXPECT_EQ(scene->treasureChest, nullptr);
    EXPECT_EQ(scene->targetCount, 2);
    EXPECT_EQ(scene->targetLabel->getString(), "2");
    EXPECT_FALSE(scene->chestTip->isVisible());

    // The last chest of the level.
    scene->targetCount = 1;
    auto last = engine::Sprite::create("common/icon_box.png");
    last->setAnchorPoint({ 0.5f, 0 });
    last->setPosition(scene->MapPos(heroAt()));
    scene->levelMap->addChild(last);
    scene->treasureChest = last.get();
    step();
    EXPECT_TRUE(scene->levelEnded);
}

} // namespace
