/*
 * Drives a Player through its poses and checks what each one leaves behind: the state number, the
 * sprites held in the piece fields, and where the muzzle sits. A pose method rebuilds those
 * sprites, so the tests tell a refused action from an accepted one by comparing the piece pointers
 * before and after. The gun and knife come from the saved "current_gun" and "current_knife", which
 * have to be written before the pose that reads them. Timed parts are checked by stepping frames,
 * 60 to the second, and reading positions in between.
 */
#include "ActorFixture.h"

#include <array>
#include <cmath>

namespace {

using PlayerTest = ActorFixture;

using Pieces = std::array<engine::Sprite*, 8>;

// Gathers the pieces as bare addresses, in a fixed order, to be compared but not owned. A pose
// without some piece has null in its place.
Pieces piecesOf(const Player& hero)
{
    return { hero.headPiece.get(), hero.armPiece.get(), hero.secondArmPiece.get(), hero.weaponPiece.get(),
        hero.bodyPiece.get(), hero.legPiece.get(), hero.footPiece.get(), hero.missilePad.get() };
}

// Puts the hero in a state through the pose that sets it (falling only the scenes set).
void enter(Player& hero, int state)
{
    switch (state) {
    case kPlayerNormal:
        hero.normalAction();
        break;
    case kPlayerRunning:
        hero.runningAction();
        break;
    // The jump is refused from some states, such as the knife or the grenade, so the hero is first
    // put back to normal. The spin below needs the jump as well, because it starts only from
    // there.
    case kPlayerJump:
        hero.normalAction();
        hero.jumpAction();
        break;
    case kPlayerSpin:
        hero.normalAction();
        hero.jumpAction();
        hero.rotateAction();
        break;
    case kPlayerKnife:
        hero.knifeAction();
        break;
    case kPlayerGrenade:
        hero.grenadeAction();
        break;
    case kPlayerMissile:
        hero.missileAction();
        break;
    case kPlayerFalling:
        hero.normalAction();
        hero.setState(kPlayerFalling);
        break;
    }
}

// Tries both actions from each of the eight states. A refused action must leave the state and
// every piece pointer as they were, so a pose rebuilt with the same look would fail too.
TEST_F(PlayerTest, JumpAndSpinOnlyComeFromTheStatesThatAllowThem)
{
    struct Case {
        int from;
        bool jumps;
        bool spins;
    };
    const Case cases[] = {
        { kPlayerNormal, true, false },
        { kPlayerRunning, true, false },
        { kPlayerJump, false, true },
        { kPlayerSpin, true, false },
        { kPlayerKnife, false, false },
        { kPlayerGrenade, false, false },
        { kPlayerMissile, false, false },
        { kPlayerFalling, true, false },
    };
    auto hero = addPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from state " << c.from);
        enter(*hero, c.from);
        // Makes sure enter() reached the state, or the row would be testing some other one.
        ASSERT_EQ(hero->state, c.from);
        Pieces before = piecesOf(*hero);
        hero->jumpAction();
        if (c.jumps) {
            EXPECT_EQ(hero->state, kPlayerJump);
            EXPECT_EQ(hero->legPiece, nullptr);
            EXPECT_EQ(hero->footPiece->getImagePath(), "player/player_leg_run5.png");
            EXPECT_NE(hero->armPiece, nullptr);
        } else {
            EXPECT_EQ(hero->state, c.from);
            EXPECT_EQ(piecesOf(*hero), before) << "nothing at all changes";
        }

        // The jump may have changed the state, so the hero enters it again, and the pieces are
        // gathered anew because entering rebuilds them.
        enter(*hero, c.from);
        before = piecesOf(*hero);
        hero->rotateAction();
        if (c.spins) {
            EXPECT_EQ(hero->state, kPlayerSpin);
            EXPECT_EQ(hero->bodyPiece->getImagePath(), "player/player_rotate.png");
            EXPECT_EQ(hero->armPiece, nullptr) << "no arm while spinning";
        } else {
            EXPECT_EQ(hero->state, c.from);
            EXPECT_EQ(piecesOf(*hero), before);
        }
    }
}

TEST_F(PlayerTest, AShotDuringTheSpinFallsBackToTheJumpPose)
{
    auto hero = addPlayer();
    enter(*hero, kPlayerSpin);
    // The spin has no arm to measure the muzzle from, so the position is zero until the shot
    // brings the arm back.
    EXPECT_EQ(hero->getShootingPos(), (engine::Vec2 { 0, 0 }));
    hero->shootingAction();
    EXPECT_EQ(hero->state, kPlayerJump);
    ASSERT_NE(hero->armPiece, nullptr);
    EXPECT_NE(hero->weaponPiece, nullptr);
    // Six frames are 0.1 s: the arm has gone from its rest at x 7 to 3, and the head has risen by
    // 2. Six more frames bring the arm back.
    step(6);
    EXPECT_NEAR(hero->armPiece->getPositionX(), 7 - 4, 1e-3) << "the recoil pushes the arm back for 0.1 s";
    EXPECT_NEAR(hero->headPiece->getPositionY(), 90 + 2, 1e-3);
    step(6);
    EXPECT_NEAR(hero->armPiece->getPositionX(), 7, 1e-3);
    step(60);
    EXPECT_NEAR(hero->headPiece->getPositionX(), 23, 1e-3) << "no idle sway until the next rebuild";
}

// The expected muzzle starts at the shoulder, lowered by the drop, and goes out along the aim by
// the arm picture's width plus the gun's own correction. A positive aim points down, hence
// sin(-a): at 30 degrees the pistol's muzzle is half that length below y 78. At aim 0 the long
// rifle's is at y 79 - 40 = 39.
TEST_F(PlayerTest, TheMuzzleSitsAlongTheArmOfTheGunInHand)
{
    struct Case {
        int currentGun;
        engine::Vec2 shoulder;
        float lengthPastWidth;
        float drop;
    };
    const Case cases[] = {
        { 0, { 7, 78 }, -20, 0 }, // a pistol
        { 8, { 3, 79 }, 16, 40 }, // the long rifles, guns 9 and 10
        { 5, { 2, 82 }, -10, 14 }, // every other rifle
    };
    for (const Case& c : cases) {
        for (float aim : { 0.0f, 30.0f, -45.0f }) {
            SCOPED_TRACE(testing::Message() << "current_gun " << c.currentGun << " aim " << aim);
            // Saved before the hero is created, since the gun is read while the pose is being
            // built.
            store->setInt("current_gun", c.currentGun);
            auto hero = Player::createPlayer();
            hero->setShootingRotation(aim);
            EXPECT_EQ(hero->getShootingRotation(), aim);
            const double a = aim * 3.141592 / 180;
            const double length = hero->armPiece->getContentSize().width + c.lengthPastWidth;
            const engine::Vec2 muzzle = hero->getShootingPos();
            EXPECT_FLOAT_EQ(muzzle.x, float(c.shoulder.x + length * std::cos(a)));
            EXPECT_FLOAT_EQ(muzzle.y, float(c.shoulder.y - c.drop + length * std::sin(-a)));
        }
    }

    // The loop above left a rifle in the save.
    store->setInt("current_gun", 0);
    auto hero = addPlayer();
    hero->setShootingRotation(12);
    hero->knifeAction();
    EXPECT_EQ(hero->getShootingPos(), (engine::Vec2 { 0, 0 })) << "no gun arm, no muzzle";
    // Without a gun arm a new aim is ignored and the getter answers 0, while the field still holds
    // the 12 set before the knife came out.
    hero->setShootingRotation(40);
    EXPECT_EQ(hero->getShootingRotation(), 0);
    EXPECT_EQ(hero->shootingRotation, 12) << "the earlier aim is kept";
}

TEST_F(PlayerTest, TheHeroDrawsTheSavedGunAtEachRebuild)
{
    struct Case {
        int currentGun;
        const char* arm;
        const char* weapon;
        float scale, rotation;
        engine::Vec2 at;
    };
    // The saved gun counts from 0 and the pictures from 1: 2 is the third pistol, and 8 is the
    // fourth rifle. A number outside the known guns, such as 44, falls back to the first pistol.
    const Case cases[] = {
        { 2, "player/player_arm_pistol.png", "weapon/weapon_pistol_3.png", 0.5f, 20, { 80, 22 } },
        { 8, "player/player_arm_rifle_1.png", "weapon/weapon_rifle_4.png", 0.7f, 20, { 68, 4 } },
        { 9, "player/player_arm_rifle_1.png", "weapon/weapon_rifle_5.png", 0.7f, 18, { 71, 4 } },
        { 13, "player/player_arm_rifle_2.png", "weapon/weapon_rifle_9.png", 0.6f, 16, { 68, 24 } },
        { 15, "player/player_arm_rifle_2.png", "weapon/weapon_rifle_11.png", 0.6f, 20, { 70, 26 } },
        { 44, "player/player_arm_pistol.png", "weapon/weapon_pistol_1.png", 0.5f, 20, { 80, 22 } }, // a bad save
    };
    auto hero = addPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current_gun " << c.currentGun);
        store->setInt("current_gun", c.currentGun);
        // The hero still shows the previous row's gun here, so two rows in succession must not
        // share a weapon picture.
        EXPECT_NE(hero->weaponPiece->getImagePath(), c.weapon) << "not before the next rebuild";
        hero->normalAction();
        EXPECT_EQ(hero->armPiece->getImagePath(), c.arm);
        EXPECT_EQ(hero->weaponPiece->getImagePath(), c.weapon);
        // The weapon hangs on the arm and turns with it, so its position and rotation are relative
        // to the arm.
        EXPECT_EQ(hero->weaponPiece->getParent(), hero->armPiece.get());
        EXPECT_EQ(hero->weaponPiece->getZOrder(), -1);
        EXPECT_FLOAT_EQ(hero->weaponPiece->getScale(), c.scale);
        EXPECT_EQ(hero->weaponPiece->getRotation(), c.rotation);
        EXPECT_EQ(hero->weaponPiece->getPosition(), c.at);
    }
}

TEST_F(PlayerTest, TheKnifeSwingEndsInTheAfterSwingFigureWithItsSlash)
{
    struct Case {
        int currentKnife;
        const char* slash;
    };
    const Case cases[] = { { 0, "animation/knife1_attack_effect" }, { 3, "animation/knife4_attack_effect" },
        { 4, "animation/knife5_attack_effect" } };
    // The last check of each round expects the swing's sound among the recorded plays.
    sound_effect = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current_knife " << c.currentKnife);
        // Cleared for each knife, so that exactly one play is expected at the end of the round.
        audio().clear();
        store->setInt("current_knife", c.currentKnife);
        auto hero = addPlayer();
        hero->knifeAction();
        EXPECT_EQ(hero->state, kPlayerKnife);
        EXPECT_EQ(hero->headPiece, nullptr);
        EXPECT_EQ(hero->footPiece->getImagePath(), "player/player_knife_leg.png");
        // Seven frames are about 0.117 s, just short of the swing's 0.12 s; the eighth passes it.
        step(7);
        EXPECT_NE(hero->bodyPiece, nullptr);
        step(1);
        EXPECT_EQ(hero->bodyPiece, nullptr) << "the swing ended after 0.12 s";
        EXPECT_EQ(
            hero->footPiece->getImagePath(), "player/player_knife" + std::to_string(c.currentKnife + 1) + "_after.png");
        EXPECT_EQ(hero->state, kPlayerKnife) << "the scene ends the pose";
        // The two children are the after-swing figure and the slash, which was added last and is
        // therefore at the back of the list.
        ASSERT_EQ(hero->getChildrenCount(), 2u);
        auto* slash = dynamic_cast<engine::Sprite*>(hero->getChildren().back().get());
        step(1);
        // Only the start of the path is compared, as rfind from position 0 matches there or
        // nowhere.
        EXPECT_EQ(slash->getImagePath().rfind(c.slash, 0), 0u) << slash->getImagePath();
        // The slash is gone after these frames, so its bare pointer must not be used below this
        // step.
        step(20);
        EXPECT_EQ(hero->getChildrenCount(), 1u) << "the slash removes itself";
        EXPECT_EQ(
            audio().filesOf(engine::AudioCall::Kind::Play), (std::vector<std::string> { "sound/s_useknife.mp3" }));
    }
}

TEST_F(PlayerTest, TheGrenadeAndMissilePosesShowTheirOwnPieces)
{
    auto hero = addPlayer();
    hero->grenadeAction();
    EXPECT_EQ(hero->state, kPlayerGrenade);
    // The whole figure is one sprite kept in footPiece. That entry is compared with itself, so
    // this line proves the other seven are null, and the next one checks the picture.
    EXPECT_EQ(piecesOf(*hero),
        (Pieces { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, hero->footPiece.get(), nullptr }));
    EXPECT_EQ(hero->footPiece->getImagePath(), "player/player_shoot_grenade1.png");

    hero->missileAction();
    EXPECT_EQ(hero->state, kPlayerMissile);
    EXPECT_EQ(hero->armPiece->getImagePath(), "player/player_arm_missile1.png");
    EXPECT_EQ(hero->weaponPiece, nullptr);
    // The arm starts turned by 40 degrees and the pad at a tenth of its width; both reach their
    // final values within 12 frames, or 0.2 s.
    EXPECT_EQ(hero->armPiece->getRotation(), 40);
    EXPECT_FLOAT_EQ(hero->missilePad->getScaleX(), 0.1f);
    step(12);
    EXPECT_NEAR(hero->armPiece->getRotation(), 0, 1e-3);
    EXPECT_NEAR(hero->missilePad->getScaleX(), 1, 1e-4) << "the pad opens sideways";
    // Taking the pose again while already in it must replace the arm and the pad; leftovers from
    // the first call would raise the child count above 7.
    hero->missileAction();
    EXPECT_EQ(hero->getChildrenCount(), 7u) << "one second arm and one pad";
}

} // namespace
