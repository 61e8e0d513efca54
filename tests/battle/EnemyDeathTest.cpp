/*
 * Checks how zombies die by gun and by knife: what is cleared at once, how pieces and body parts
 * move, and when the zombie leaves its layer. The tests call the death actions directly and then
 * step whole frames at 60 a second, so a duration reads as a frame count, 78 frames being 1.3 s.
 * Where a flight depends on chance, its random numbers are scripted through a process-wide hook
 * that the fixture takes out again after the test.
 */
#include "ActorFixture.h"

#include "engine/core/Rand48.h"

#include <deque>

namespace {

class EnemyDeathTest : public ActorFixture {
protected:
    void TearDown() override
    {
        // The script captures this fixture and its queue, so it has to be gone before they are
        // destroyed, or the next random draw would reach into a dead object.
        engine::Rand48::setScript(nullptr);
        ActorFixture::TearDown();
    }

    // The next random numbers, in order; the generator takes over when they run out.
    void queueRandom(std::deque<long> values)
    {
        queued = std::move(values);
        engine::Rand48::setScript([this] {
            // The queue must start with at least one number, since the front is read before any
            // check for empty. The number is copied out first, so the script can drop itself after
            // the last one and still return it.
            long v = queued.front();
            queued.pop_front();
            if (queued.empty())
                engine::Rand48::setScript(nullptr);
            return v;
        });
    }

    // The sprites a gun death throws: "enemy/enemy_kill1..3.png".
    static std::vector<engine::Sprite*> pieces(Enemy& zombie)
    {
        // A search backwards from position 0 can match just the start of the path, so
        // "enemy/enemy1_kill_body.png" from a knife death is not counted. The pointers are good as
        // long as the zombie keeps the pieces, so collect them again after they may have gone.
        std::vector<engine::Sprite*> out;
        for (const auto& child : zombie.getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child.get()))
                if (s->getImagePath().rfind("enemy/enemy_kill", 0) == 0)
                    out.push_back(s);
        return out;
    }

    std::deque<long> queued;
};

TEST_F(EnemyDeathTest, BothDeathsMarkTheZombieDeadClearItsMarksAndBurnAndRemoveItAfterTheKindsDelay)
{
    struct Case {
        int type;
        bool gun;
        int frames;
    };
    std::vector<Case> cases;
    // Indexed by type - 1: type 5 is gone after 36 frames, or 0.6 s, while a gun death takes 78
    // for each type.
    const int knifeFrames[] = { 66, 66, 72, 72, 36, 66, 66, 66, 66, 60 };
    for (int type = 1; type <= 10; ++type) {
        cases.push_back({ type, true, 78 });
        cases.push_back({ type, false, knifeFrames[type - 1] });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.gun ? " gun" : " knife"));
        auto zombie = addEnemy(c.type, { 400, 100 }, kMarkWanted);
        zombie->setHPValue(1);
        zombie->fireAction();
        // Keeps the burn alive after the zombie lets go of it, so that its lost parent can be
        // checked.
        engine::RefPtr<engine::Node> fire = zombie->fireEffect;
        if (c.gun)
            zombie->diedGunAction();
        else
            zombie->diedKnifeAction();
        EXPECT_EQ(zombie->state, kEnemyDead);
        EXPECT_EQ(zombie->markIcon, nullptr);
        EXPECT_EQ(zombie->markBlink, nullptr);
        EXPECT_EQ(zombie->fireEffect, nullptr);
        EXPECT_EQ(fire->getParent(), nullptr);
        EXPECT_FALSE(zombie->hpBarBack->isVisible());
        zombie->fireAction();
        EXPECT_EQ(zombie->fireEffect, nullptr) << "the dead do not burn";
        // Stopping one frame early and then stepping once pins the removal to the exact frame.
        step(c.frames - 1);
        EXPECT_EQ(zombie->getParent(), layer.get());
        step(1);
        EXPECT_EQ(zombie->getParent(), nullptr);
    }
}

TEST_F(EnemyDeathTest, GunDeathPiecesFlyToEitherSideAndLandOnTheFootLine)
{
    // Per piece: x, y, spread and its side (even: to the left).
    queueRandom({ 5, 10, 3, 1, 49, 59, 19, 2, 0, 0, 0, 7 });
    // The numbers are queued before the zombie is made, so a random draw added to its making would
    // shift all twelve.
    auto zombie = addEnemy(1);
    zombie->diedGunAction();
    auto thrown = pieces(*zombie);
    ASSERT_EQ(thrown.size(), 3u);
    struct Landing {
        engine::Vec2 start, end;
    };
    // A piece starts at 20 plus its first two numbers and flies 80 plus twice its third. The first
    // goes from 20 + 5 = 25 by 80 + 2 x 3 = 86 to the right, as 1 is odd; the second goes by 80 +
    // 2 x 19 = 118 to the left, as 2 is even.
    const Landing want[] = {
        { { 25, 30 }, { 25 + 86, 0 } },
        { { 69, 79 }, { 69 - 118, 0 } },
        { { 20, 20 }, { 20 + 80, 0 } },
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(thrown[i]->getImagePath(), "enemy/enemy_kill" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(thrown[i]->getPosition(), want[i].start);
        EXPECT_EQ(thrown[i]->getZOrder(), 3);
    }
    step(24);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(thrown[i]->getPositionX(), want[i].end.x, 1e-3);
        EXPECT_NEAR(thrown[i]->getPositionY(), 0, 1e-3) << "the flight ends at the feet";
    }
    step(48);
    EXPECT_TRUE(pieces(*zombie).empty()) << "0.8 s later the pieces are gone";

    auto plane = addEnemy(10);
    plane->diedGunAction();
    EXPECT_TRUE(pieces(*plane).empty()) << "a plane throws no pieces";
    EXPECT_EQ(plane->body, nullptr);
}

TEST_F(EnemyDeathTest, AKnifeDeathCutsTheStandingZombieIntoItsParts)
{
    auto zombie = addEnemy(1);
    // Ten frames of walking turn the limbs first, so the exact angles below show that the death
    // starts from its own pose and not from wherever the walk had got to.
    zombie->runningAction();
    step(10);
    zombie->diedKnifeAction();
    ASSERT_NE(zombie->body, nullptr);
    EXPECT_EQ(zombie->body->getImagePath(), "enemy/enemy1_kill_body.png");
    EXPECT_EQ(zombie->body->getRotation(), 30);
    EXPECT_EQ(zombie->footLeft->getRotation(), 10);
    step(36);
    EXPECT_NEAR(zombie->footLeft->getRotation(), 10 - 40 + 130, 1e-3) << "each foot turns its own way";
    EXPECT_NEAR(zombie->footRight->getRotation(), 10 - 70 + 90, 1e-3);
    EXPECT_EQ(zombie->head->numberOfRunningActions(), 0u);
    // Frame 61 in all, before the zombie itself is removed at frame 66, so the empty slot is the
    // part's own doing.
    step(25);
    EXPECT_EQ(zombie->body, nullptr) << "a part that took itself away leaves its slot empty";

    auto flyer = addEnemy(5);
    flyer->diedKnifeAction();
    EXPECT_EQ(flyer->wingUp, nullptr) << "the upper wing goes at once";
    EXPECT_EQ(flyer->wingDown->getImagePath(), "enemy/enemy5_kill_wingdown.png");
    EXPECT_EQ(flyer->tail->numberOfRunningActions(), 1u) << "an unlisted part keeps its idle motion";

    auto knifeman = addEnemy(2);
    knifeman->diedKnifeAction();
    EXPECT_EQ(knifeman->legLeft->numberOfRunningActions(), 2u) << "its legs keep their idle motion under the fall";
}

TEST_F(EnemyDeathTest, AZombieDiesOnlyOnce)
{
    auto zombie = addEnemy(3);
    zombie->diedGunAction();
    // Counted after the first death has added its sprites; the repeated calls come before any
    // frame passes, while the zombie is still on the layer.
    const size_t children = zombie->getChildrenCount();
    zombie->diedGunAction();
    zombie->diedKnifeAction();
    EXPECT_EQ(zombie->getChildrenCount(), children) << "no second splash";
    step(78);
    EXPECT_EQ(zombie->getParent(), nullptr) << "removed on the first death's schedule";
}

} // namespace
