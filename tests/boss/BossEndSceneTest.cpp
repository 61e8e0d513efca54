/*
 * Plays boss fights to their end, won or lost, and checks what is booked in the store, which
 * overlay opens and when. A test first puts its starting values in the store, then opens the fight
 * and steps through the intro, since the fight is created by openBoss. A killing hit or a blow to
 * the hero then ends it, and the outcome is read from three places: the fight's own fields, the
 * keys written to the store and the overlay scenes among the fight's children. Timing is taken
 * from the frames in which sounds were recorded.
 */
#include "BossFixture.h"

#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GamePauseScene.h"
#include "battle/overlays/GameSaveMeScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "foundation/BalanceTables.h"
#include "support/MenuTap.h"

namespace {

class BossEndSceneTest : public BossFixture {
protected:
    // Looks through the fight's direct children and returns the first of type T, or null when
    // there is none, so the same call serves as a presence check and as access to the overlay. It
    // needs a fight opened by openBoss.
    template <class T> T* overlay() const
    {
        for (const auto& child : fight->getChildren())
            if (auto* found = dynamic_cast<T*>(child.get()))
                return found;
        return nullptr;
    }
    // Deals exactly the hit points left, through the same hitBoss that the other damage tests
    // call, so the whole victory path runs. The boss must still be there, as its hit points are
    // read first; after a won fight the pointer is null and a second call would crash.
    void kill() { fight->hitBoss(bossActor()->getHPValue(), false); }
};

// Boss level 5 won: the results the success screen reads, the rewards, the first clear, then the show and the
// success screen 4.5 s after the kill.
TEST_F(BossEndSceneTest, AVictoryBooksTheLevelAndShowsTheSuccessScreen)
{
    // These starting values tell adding from replacing: score 5000 + 4000 = 9000 and level coins
    // 120 + 1000 = 1120, but the time of 100 gives way to the fight's 170. The purse of 50 gains
    // the level's 1000 and not the 120 picked up, which makes 1050.
    store->setInt(ProgressKey::levelScore, 5000);
    store->setInt(ProgressKey::levelCoin, 120);
    store->setInt(ProgressKey::levelTime, 100);
    store->setInt(ProgressKey::readyPistolAttackAdd, 30);
    ProgressStore::setCoinValue(50);
    openBoss(1);
    stepUntilFightStarts();
    fight->playerHurtLock = true;
    // Set after the intro and directly before the kill, so the booked time does not depend on what
    // the clock had counted until then.
    fight->levelTime = 170;
    kill();
    EXPECT_EQ(fight->boss, nullptr) << "the fight forgets the boss; its fall plays on";
    EXPECT_TRUE(fight->levelEnded);
    EXPECT_FALSE(fight->isUpdateTimerRunning());
    EXPECT_FALSE(fight->pauseItem->isEnabled());
    // The store is read with no step after the kill, so the booking has to happen within the
    // killing hit itself and not when the success screen opens.
    const std::map<std::string, std::string> keys = written();
    EXPECT_EQ(keys.at("complete_level"), "5");
    EXPECT_EQ(keys.at("mapcenter_level"), "5");
    EXPECT_EQ(keys.at("level_score"), "9000") << "the boss's 4000 added";
    EXPECT_EQ(keys.at("level_coin"), "1120") << "the coins picked up and the level's 1000";
    EXPECT_EQ(keys.at("level_time"), "170");
    EXPECT_EQ(keys.at("virtual_score"), std::to_string(9000 / 50));
    EXPECT_EQ(keys.at("coin"), "1050");
    EXPECT_EQ(keys.at("level_success_type"), "1");
    EXPECT_EQ(keys.at("mission_level_s"), "1");
    EXPECT_EQ(keys.at("mission_level_a_high"), "1");
    EXPECT_EQ(keys.at("ready_pistol_attack_add"), "0");
    EXPECT_EQ(keys.at("weapon_unlock24"), "1") << "world 1's weapons";
    EXPECT_EQ(keys.count("weapon_unlock25"), 0u) << "not world 2's";
    ASSERT_EQ(soundFrames(6).size(), 1u) << "boss 1's death";
    // The death sound marks the frame of the kill and is the zero point for the times below:
    // frames divided by 60 give seconds, and the tolerance of 0.05 s is three frames.
    const uint64_t killed = soundFrames(6)[0];
    ASSERT_GT(stepUntil(300, [&] { return overlay<GameSuccessScene>() != nullptr; }), 0);
    EXPECT_NEAR(double(currentFrame() - killed) / 60, 4.5, 0.05);
    EXPECT_EQ(overlay<GameSuccessScene>()->getZOrder(), 10);
    EXPECT_FALSE(fight->player->isVisible());
    // Both sounds are due before the success screen, so by now they are on record and can be
    // checked after the fact.
    ASSERT_EQ(soundFrames(75).size(), 1u);
    EXPECT_NEAR(double(soundFrames(75)[0] - killed) / 60, 1.0, 0.05);
    ASSERT_EQ(soundFrames(77).size(), 1u);
    EXPECT_NEAR(double(soundFrames(77)[0] - killed) / 60, 2.5, 0.05);
}

// The grade is of the whole seconds the success screen shows: 238.9 s is shown as 238, which is within 40 % of the
// par of 170.
TEST_F(BossEndSceneTest, ABossLevelIsGradedByItsWholeTimeAgainstPar)
{
    // The fraction is cut off before grading: 170.9 counts as 170 and still earns grade 1. The
    // limit for grade 2 is 1.4 * 170 = 238, so 239 is the first whole second that falls to grade
    // 3.
    struct Case {
        double seconds;
        int saved;
        int grade;
    };
    for (const Case c :
        { Case { 170, 170, 1 }, { 170.9, 170, 1 }, { 238, 238, 2 }, { 238.9, 238, 2 }, { 239, 239, 3 } }) {
        // A kill ends a fight for good, so each case sets up the fixture again and opens a fight
        // of its own.
        startFresh();
        SetUp();
        openBoss(1);
        stepUntilFightStarts();
        fight->levelTime = c.seconds;
        kill();
        EXPECT_EQ(storedInt(ProgressKey::levelTime), c.saved) << c.seconds;
        EXPECT_EQ(storedInt(ProgressKey::levelSuccessType), c.grade) << c.seconds;
    }
}

TEST_F(BossEndSceneTest, AReplayBooksTheResultsAgainButNotTheFirstClear)
{
    // Boss 2 is opened on level 2 * 5 = 10, the very level stored here as completed, which is what
    // makes this a replay.
    store->setInt(ProgressKey::completeLevel, 10);
    openBoss(2);
    stepUntilFightStarts();
    kill();
    EXPECT_EQ(storedInt(ProgressKey::completeLevel), 10);
    // A count of 0 demands that the key was not written at all. The completed level was stored by
    // the test itself, so that one can only be compared by value.
    EXPECT_EQ(written().count("mapcenter_level"), 0u);
    EXPECT_EQ(written().count("weapon_unlock25"), 0u);
    EXPECT_EQ(storedInt(ProgressKey::levelScore), 20000);
    EXPECT_EQ(storedInt(ProgressKey::levelCoin), 1250);
}

// The hero down: the offer with this fight's owner id; declining it fails the fight once, writing nothing else.
TEST_F(BossEndSceneTest, TheHeroDownOffersTheReviveAndDecliningItFailsTheFightOnce)
{
    // The blow of boss 3 in world 3 costs 30, more than the 10 hit points stored here, so a single
    // hit brings the hero down.
    store->setInt(ProgressKey::playerHp, 10);
    openBoss(3);
    stepUntilFightStarts();
    fight->applyPlayerHit(12);
    auto* offer = overlay<GameSaveMeScene>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getOwnerSceneId(), 3);
    EXPECT_FALSE(fight->isUpdateTimerRunning());
    EXPECT_FALSE(fight->player->isVisible());
    step(30);
    tapItem(offer->getButton(GameSaveMeScene::kCloseTag));
    step();
    ASSERT_NE(overlay<GameFailScene>(), nullptr);
    EXPECT_TRUE(fight->levelEnded);
    EXPECT_EQ(written().count("complete_level"), 0u);
    EXPECT_EQ(written().count("level_success_type"), 0u);
    // A second defeat and a late kill are forced on a fight that has already ended; neither may
    // add an overlay or book a result.
    fight->showGameFail();
    kill();
    // Counted by hand because overlay() stops at the first match and would not reveal a second
    // fail screen.
    int fails = 0;
    for (const auto& child : fight->getChildren())
        fails += dynamic_cast<GameFailScene*>(child.get()) != nullptr;
    EXPECT_EQ(fails, 1) << "one defeat, and no victory after it";
    EXPECT_EQ(written().count("level_success_type"), 0u);
}

TEST_F(BossEndSceneTest, ARevivePutsTheHeroBackOnTheFloorWithFullHpAndAFreeStrike)
{
    store->setInt(ProgressKey::playerHp, 10);
    store->setInt(ProgressKey::medicine, 1);
    store->setInt(ProgressKey::grenade, 3);
    ProgressStore::setDiamondValue(20);
    openBoss(4);
    stepUntilFightStarts();
    // Moved away from x 150, so that the return to the revive position can be seen.
    heroAt(400);
    fight->applyPlayerHit(13);
    auto* offer = overlay<GameSaveMeScene>();
    ASSERT_NE(offer, nullptr);
    step(30);
    tapItem(offer->getButton(GameSaveMeScene::kReviveTag));
    step();
    EXPECT_EQ(overlay<GameSaveMeScene>(), nullptr);
    EXPECT_TRUE(fight->isUpdateTimerRunning());
    EXPECT_EQ(fight->player->getPosition(), engine::Vec2(150, 120));
    EXPECT_TRUE(fight->player->isVisible());
    EXPECT_EQ(gPlayerDiamond, 0);
    // The revive adds two of each item to the stock, 1 to 3 and 3 to 5.
    EXPECT_EQ(storedInt(ProgressKey::medicine), 3);
    EXPECT_EQ(storedInt(ProgressKey::grenade), 5);
    EXPECT_EQ(fight->playerHP, 100);
    EXPECT_EQ(fight->player->state, kPlayerMissile) << "the free strike";
    EXPECT_EQ(storedInt(ProgressKey::missile, 0), 0) << "which uses up no missile";
    // Read before stepping on, as the strike lands some frames after the revive.
    const int hp = bossActor()->getHPValue();
    ASSERT_GT(stepUntil(30, [&] { return bossActor()->getHPValue() < hp; }), 0) << "and strikes the boss";
    // Boss 4 stands on level 4 * 5 = 20. No random numbers are queued here, so the damage is
    // checked only to within a fifth either way.
    const double strike = BalanceTables::levelHPFactor(20) * 2000;
    EXPECT_NEAR(double(hp - bossActor()->getHPValue()), strike, 0.2 * strike) << "the missiles' damage of level 20";
}

// A strike already on its way when the hero fell kills the boss: the offer goes and the fight is won.
TEST_F(BossEndSceneTest, AKillWhileTheOfferIsOpenWinsTheFight)
{
    store->setInt(ProgressKey::playerHp, 10);
    openBoss(5);
    stepUntilFightStarts();
    fight->applyPlayerHit(14);
    ASSERT_NE(overlay<GameSaveMeScene>(), nullptr);
    // Called directly in place of the strike's landing, while the offer still holds the fight's
    // update timer.
    kill();
    step();
    EXPECT_EQ(overlay<GameSaveMeScene>(), nullptr);
    EXPECT_TRUE(fight->levelEnded);
    EXPECT_EQ(storedInt(ProgressKey::levelScore), 20000);
    ASSERT_GT(stepUntil(300, [&] { return overlay<GameSuccessScene>() != nullptr; }), 0);
}

// Boss 4's fire burns on under the pause overlay; when it brings the hero down there, the revive offer takes the
// pause's place, and a revive runs the fight with no pause panel left over it.
TEST_F(BossEndSceneTest, TheFireThatBringsThePausedHeroDownOpensTheOfferInThePausesPlace)
{
    // Few enough hit points for the fire to finish, and the diamonds to pay for the revive
    // afterwards.
    store->setInt(ProgressKey::playerHp, 5);
    ProgressStore::setDiamondValue(20);
    openBoss(4);
    stepUntilFightStarts();
    fight->playerHurtLock = true; // nothing hurts the hero until he is paused
    auto* four = as<Boss4BattleScene>();
    step(2);
    four->bossAttackCount = 2; // the next attack is the fireball
    // An idle boss with a high attack time is due to attack, the reverse of the large negative
    // value that keeps a boss waiting.
    bossActor()->state = kBossIdle;
    bossActor()->attackTime = 100;
    ASSERT_GT(stepUntil(200, [&] { return four->fireballSprite != nullptr; }), 0);
    ASSERT_GT(stepUntil(120, [&] { return four->fireballSprite->numberOfRunningActions() == 1; }), 0)
        << "the fireball has settled on the hero";
    press(BattleScene::kTagPause);
    ASSERT_NE(overlay<GamePauseScene>(), nullptr);
    // Unlocked only once the pause is open, so the harm that brings the hero down is dealt under
    // the overlay.
    fight->playerHurtLock = false;
    ASSERT_GT(stepUntil(120, [&] { return overlay<GameSaveMeScene>() != nullptr; }), 0);
    EXPECT_EQ(overlay<GamePauseScene>(), nullptr);
    // The fight's own handle must be cleared along with the child, not just the panel taken off
    // the scene.
    EXPECT_EQ(fight->pauseLayer.get(), nullptr);
    tapItem(overlay<GameSaveMeScene>()->getButton(GameSaveMeScene::kReviveTag));
    step();
    EXPECT_TRUE(fight->isUpdateTimerRunning());
    EXPECT_EQ(overlay<GamePauseScene>(), nullptr);
    EXPECT_EQ(fight->playerHP, 100);
}

} // namespace
