/*
 * Checks which part sprites each of the ten enemy kinds builds, where they hang in the scene tree,
 * and what remains after a rebuild or a death. A zombie is looked at from two sides: presentParts
 * reads its part slots by EnemyPart, while countPartSprites walks its child nodes. Holding both
 * against one expected set finds a slot without a sprite as well as a sprite without a slot. Time
 * moves by step, at 60 frames a second.
 */
#include "ActorFixture.h"

#include <map>
#include <set>
#include <string>

namespace {

using EnemyRigTest = ActorFixture;
using enum EnemyPart;

// presentParts looks up just the parts listed here, so a new EnemyPart needs an entry too. The
// names make a failed set comparison readable.
const std::map<EnemyPart, const char*> kPartNames = {
    { head, "head" },
    { armUpLeft, "armUpLeft" },
    { armUpRight, "armUpRight" },
    { armDownLeft, "armDownLeft" },
    { armDownRight, "armDownRight" },
    { body, "body" },
    { skirt, "skirt" },
    { legLeft, "legLeft" },
    { legRight, "legRight" },
    { footLeft, "footLeft" },
    { footRight, "footRight" },
    { heldKnife, "heldKnife" },
    { tail, "tail" },
    { wingUp, "wingUp" },
    { wingDown, "wingDown" },
    { neck, "neck" },
};

std::set<std::string> presentParts(Enemy& zombie)
{
    // A part counts as present when its slot is not null, even if the sprite has already left the
    // tree.
    std::set<std::string> present;
    for (const auto& [part, name] : kPartNames)
        if (*zombie.partField(part))
            present.insert(name);
    return present;
}

// Every sprite hanging on the zombie except its HP bar.
int countPartSprites(const engine::Node* node, const Enemy& zombie)
{
    // Skipping the bar's background also skips whatever hangs on it. Anything else below the
    // zombie is counted, so a burning zombie would give a higher number than its parts.
    int n = 0;
    for (const auto& child : node->getChildren()) {
        if (child.get() == zombie.hpBarBack.get())
            continue;
        n += 1 + countPartSprites(child.get(), zombie);
    }
    return n;
}

TEST_F(EnemyRigTest, EachKindHasExactlyThePartsOfItsBody)
{
    const std::set<std::string> humanoid = { "body", "head", "skirt", "legLeft", "legRight", "footLeft", "footRight",
        "armUpLeft", "armDownLeft", "armUpRight", "armDownRight" };
    // The humanoid's eleven parts without the two lower arms, which leaves nine.
    const std::set<std::string> gunner
        = { "body", "head", "skirt", "legLeft", "legRight", "footLeft", "footRight", "armUpLeft", "armUpRight" };
    const std::map<int, std::set<std::string>> expected = {
        { 1, humanoid },
        { 2,
            { "body", "head", "legLeft", "legRight", "armUpLeft", "armDownLeft", "armUpRight", "armDownRight",
                "heldKnife" } },
        { 3, { "body", "head", "legLeft", "armUpLeft", "armDownLeft", "armUpRight", "armDownRight" } },
        { 4,
            { "body", "head", "legLeft", "legRight", "footLeft", "footRight", "armUpLeft", "armDownLeft", "armUpRight",
                "armDownRight", "tail" } },
        { 5, { "body", "neck", "head", "legLeft", "tail", "wingDown", "wingUp" } },
        { 6, humanoid },
        { 7, gunner },
        { 8, gunner },
        { 9, humanoid },
        { 10, { "body" } },
    };
    for (const auto& [type, parts] : expected) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        auto zombie = addEnemy(type);
        EXPECT_EQ(presentParts(*zombie), parts);
        EXPECT_EQ(countPartSprites(zombie, *zombie), int(parts.size())) << "no sprite but its parts";
        // The table must have one row per part: a row that builds nothing, or a part built outside
        // the table, would break the match.
        EXPECT_EQ(Enemy::rigTable(type).size(), parts.size());
    }
}

TEST_F(EnemyRigTest, PartsHangWhereTheirBodyPlanSays)
{
    auto crawler = addEnemy(4);
    EXPECT_EQ(crawler->armUpLeft->getParent(), crawler.get()) << "the crawler's arms hang on the zombie";
    EXPECT_EQ(crawler->armUpRight->getParent(), crawler.get());
    EXPECT_EQ(crawler->tail->getParent(), crawler->body.get());
    EXPECT_EQ(crawler->legLeft->getImagePath(), "enemy/enemy1_leg_left.png") << "type 1's leg";

    auto flyer = addEnemy(5);
    EXPECT_EQ(flyer->head->getParent(), flyer->neck.get()) << "the flyer's head is on its neck";
    EXPECT_EQ(flyer->wingUp->getParent(), flyer->wingDown.get());
    EXPECT_EQ(flyer->legLeft->getRotation(), -20);
    // 24 frames are 0.4 s, so this stops right on the first flip, and the next 24 frames bring the
    // scale back to 1.
    step(24);
    EXPECT_FLOAT_EQ(flyer->wingDown->getScaleY(), -1) << "the lower wing flips every 0.4 s";
    step(24);
    EXPECT_FLOAT_EQ(flyer->wingDown->getScaleY(), 1);

    auto knifeman = addEnemy(2);
    EXPECT_EQ(knifeman->heldKnife->getParent(), knifeman->armDownRight.get());
    EXPECT_EQ(knifeman->heldKnife->getZOrder(), -1);

    auto oneLeg = addEnemy(3);
    EXPECT_EQ(oneLeg->armUpLeft->getRotation(), 20);
    EXPECT_EQ(oneLeg->armUpLeft->numberOfRunningActions(), 0u);

    auto plane = addEnemy(10);
    EXPECT_EQ(plane->body->getAnchorPoint(), (engine::Vec2 { 0.5f, 0.5f }));
    EXPECT_EQ(plane->body->getPosition(), (engine::Vec2 { 65, 0 }));
}

TEST_F(EnemyRigTest, StandingAgainRebuildsOneFreshSetOfParts)
{
    for (int type = 1; type <= 10; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        auto zombie = addEnemy(type);
        const int parts = countPartSprites(zombie, *zombie);
        zombie->runningAction();
        step(20);
        // The counted reference keeps the old body alive after the rebuild. Its parent can then
        // still be read, and the new body cannot land at the same address and pass for the old
        // one.
        engine::RefPtr<engine::Sprite> oldBody = zombie->body;
        zombie->normalAction();
        // The second call finds a full set already standing and must replace it; adding to it
        // would double the count.
        zombie->normalAction();
        EXPECT_EQ(countPartSprites(zombie, *zombie), parts);
        EXPECT_EQ(oldBody->getParent(), nullptr);
        EXPECT_NE(zombie->body, oldBody);
        EXPECT_EQ(zombie->body->getRotation(), 0) << "nothing of the walk is left";
    }
}

TEST_F(EnemyRigTest, AGunDeathLeavesNoSlotNamingAPartThatIsGone)
{
    for (int type = 1; type <= 10; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        auto zombie = addEnemy(type);
        zombie->diedGunAction();
        // Type 4's arms hang on the zombie and not on its body, so their slots have to be emptied
        // as well.
        EXPECT_EQ(presentParts(*zombie), (std::set<std::string> {}))
            << "the body, skirt and legs went with everything on them";
    }
}

TEST_F(EnemyRigTest, AKindOutsideTheTenHasNoParts)
{
    auto odd = addEnemy(12);
    EXPECT_EQ(presentParts(*odd), (std::set<std::string> {}));
    // With no parts built, these actions meet nothing but empty slots and must cope with them. The
    // death still has to run its course and take the zombie off its parent within 120 frames, or 2
    // s.
    odd->runningAction();
    odd->attackAction(5);
    odd->diedKnifeAction();
    step(120);
    EXPECT_EQ(odd->getParent(), nullptr);
}

} // namespace
