/*
 * Draws the hero as a set of child sprites and swaps them whenever his pose changes. The normal,
 * running, jump, grenade and missile poses clear the old pieces, rebuild the standing rig for the
 * current gun, then drop or replace what differs; spin and knife put up pictures of their own. An
 * empty slot means that the pose does not show that piece, so code that runs in several poses
 * tests the slot first. The gun is a child of the arm: it turns with it and is gone when the arm
 * is dropped.
 */
#include "battle/Player.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "foundation/CommonUtiles.h"
#include "foundation/ProgressStore.h"

#include <cmath>
#include <cstdio>
#include <string>

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kBaseImage = "player/player_bg.png";
constexpr int kKnifeSwingSound = 74;
constexpr int kWeaponZ = -1; // the gun sits behind the hand that holds it

// The values index the tables built in rigFor, so their order must match the order of the arm rows
// there.
enum ArmKind { pistolArm, longRifleArm, rifleArm };

// Guns 1 to 5 give pistolArm, 9 and 10 longRifleArm, and 6 to 8 and 11 to 16 rifleArm.
ArmKind armKind(int gunNumber)
{
    if (gunNumber <= Player::kPistolCount)
        return pistolArm;
    return gunNumber == 9 || gunNumber == 10 ? longRifleArm : rifleArm;
}

// The standing rig, one table per gun arm; every idle motion is a step and its way back, for ever.
std::span<const PlayerRigRow> rigFor(ArmKind kind)
{
    using namespace motion;
    using P = PlayerPart;
    // Built on the first call and kept until the program ends, so the spans handed out stay valid.
    static const auto rows = [] {
        const std::vector<PlayerRigRow> common = {
            { P::foot, "player/player_foot.png", { 0.5, 0 }, { 24, 0 }, 1, none },
            { P::leg, "player/player_leg.png", { 0.5, 0 }, { 26, 20 }, 0, loop(andBack(S(0.5, 1, 0.9))) },
            { P::body, "player/player_body.png", { 0.5, 0.5 }, { 20, 55 }, 2,
                loop(andBack(R(0.5, 5) + M(0.5, 0, -2))) },
            { P::head, "player/player_head.png", { 0.5, 0.5 }, { 23, 90 }, 3, loop(andBack(M(0.5, 5, -4))) },
        };
        const Step armIdle = loop(andBack(M(0.5, 4, -3)));
        const PlayerRigRow arms[] = {
            { P::arm, "player/player_arm_pistol.png", { 0.15, 0.7 }, { 7, 78 }, 4, armIdle },
            { P::arm, "player/player_arm_rifle_1.png", { 0.15, 0.8 }, { 3, 79 }, 4, armIdle },
            { P::arm, "player/player_arm_rifle_2.png", { 0.15, 0.8 }, { 2, 82 }, 4, armIdle },
        };
        std::vector<std::vector<PlayerRigRow>> tables;
        for (const PlayerRigRow& arm : arms) {
            // The arm row goes in last, after the four common rows; armPosition depends on finding
            // it at the back.
            tables.push_back(common);
            tables.back().push_back(arm);
        }
        return tables;
    }();
    return rows[kind];
}

// Where the drawn gun sits on the arm, by gunNumber 1 to 16.
constexpr Vec2 kWeaponPosition[16] = {
    { 80, 22 }, { 80, 22 }, { 80, 22 }, { 80, 22 }, { 80, 22 }, // pistols
    { 60, 14 }, { 63, 17 }, { 63, 19 }, { 68, 4 }, { 71, 4 }, { 63, 19 }, { 60, 22 }, { 66, 23 }, { 68, 24 },
    { 70, 26 }, { 70, 26 }, //
};

// The format must take exactly one int. A result longer than 95 characters is cut, not overrun.
std::string numbered(const char* format, int n)
{
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The stored index counts from zero and gun numbers from one, so a stored 0 is gun 1.
int readGunNumber()
{
    return ProgressStore::readCurrentGun() + 1;
}

int readKnifeNumber()
{
    return ProgressStore::readCurrentKnife() + 1;
}

// The position is in the hero's own points. The caller has to keep the returned reference in a
// slot, or later poses cannot find the piece to drop it.
RefPtr<Sprite> addPiece(Player* hero, const char* image, Vec2 anchor, Vec2 position, int z)
{
    auto piece = Sprite::create(image);
    piece->setAnchorPoint(anchor);
    piece->setPosition(position);
    hero->addChild(piece, z);
    return piece;
}

} // namespace

RefPtr<Player> Player::createPlayer()
{
    auto hero = engine::makeRef<Player>();
    hero->init();
    return hero;
}

Player::Player() = default;
Player::~Player() = default;

bool Player::init()
{
    // This only empties the references and takes no child off the hero, so it suits a newly made
    // hero; a pose change goes through removeAllPieces instead.
    headPiece = armPiece = secondArmPiece = weaponPiece = bodyPiece = legPiece = footPiece = missilePad = nullptr;
    shootingRotation = 0;
    state = kPlayerNormal;
    setTexture(kBaseImage);
    setAnchorPoint({ 0.5f, 0 });
    setInitPieces();
    return true;
}

std::span<const PlayerRigRow> Player::rigTable(int gunNumber)
{
    return rigFor(armKind(gunNumber));
}

// Reads the arm row at the end of the table: gun 9 uses the second arm table and gives (3, 79).
Vec2 Player::armPosition(int gunNumber)
{
    return rigTable(gunNumber).back().position;
}

// Returns the field itself, not a copy, so that setInitPieces can drop and refill it in place.
RefPtr<Sprite>& Player::slot(PlayerPart part)
{
    switch (part) {
    case PlayerPart::foot:
        return footPiece;
    case PlayerPart::leg:
        return legPiece;
    case PlayerPart::body:
        return bodyPiece;
    case PlayerPart::head:
        return headPiece;
    case PlayerPart::arm:
        break;
    }
    return armPiece;
}

// Replaces only the parts that have a row in the table. The second arm and the missile pad have
// none, so poses call removeAllPieces first to be rid of them.
void Player::setInitPieces()
{
    // The gun is read again at each rebuild, so a newly chosen gun shows with the next pose that
    // rebuilds the rig.
    gunNumber = readGunNumber();
    for (const PlayerRigRow& row : rigTable(gunNumber)) {
        RefPtr<Sprite>& piece = slot(row.part);
        // The old piece must come off before the slot is overwritten, or it would stay on the hero
        // with no slot leading to it.
        dropPiece(piece);
        piece = addPiece(this, row.image, row.anchor, row.position, row.z);
        motion::run(piece, row.idle);
    }
    // Comes after the loop because the gun is hung on the arm made there.
    addWeapon();
}

void Player::addWeapon()
{
    if (!armPiece)
        return;
    const bool pistol = gunNumber <= kPistolCount;
    // Rifle pictures have their own numbering from 1: gun 6 loads weapon_rifle_1.png and gun 16
    // weapon_rifle_11.png.
    weaponPiece = pistol ? Sprite::create(numbered("weapon/weapon_pistol_%d.png", gunNumber))
                         : Sprite::create(numbered("weapon/weapon_rifle_%d.png", gunNumber - kPistolCount));
    weaponPiece->setAnchorPoint({ 0.5f, 0.5f });
    weaponPiece->setScale(pistol ? 0.5f : armKind(gunNumber) == longRifleArm ? 0.7f : 0.6f);
    float rotation = 20;
    if (gunNumber == 10 || gunNumber == 15)
        rotation = 18;
    else if (gunNumber == 14)
        rotation = 16;
    weaponPiece->setRotation(rotation);
    // The gun number must be 1 to 16 here. Gun 9 reads entry 8, which is (68, 4), in the arm's own
    // points.
    weaponPiece->setPosition(kWeaponPosition[gunNumber - 1]);
    armPiece->addChild(weaponPiece, kWeaponZ);
}

// Takes the slot by reference and leaves it empty; an empty slot is accepted, so callers need not
// check.
void Player::dropPiece(RefPtr<Sprite>& piece)
{
    if (!piece)
        return;
    // This test has to run while the slot is still filled, since it compares the piece itself with
    // the arm.
    if (piece == armPiece)
        weaponPiece = nullptr; // it goes with the arm
    piece->removeFromParent(true);
    piece = nullptr;
}

// The gun is not in the list because dropPiece clears its reference along with the arm.
void Player::removeAllPieces()
{
    for (RefPtr<Sprite>* piece :
        { &footPiece, &legPiece, &bodyPiece, &headPiece, &armPiece, &secondArmPiece, &missilePad })
        dropPiece(*piece);
}

// Reuses the foot sprite already in the rig, so its z order stays while the picture, anchor and
// position change.
void Player::showFeet(const char* image)
{
    if (!footPiece)
        return;
    footPiece->stopAllActions();
    footPiece->setTexture(image);
    footPiece->setAnchorPoint({ 0.5f, 0 });
    footPiece->setPosition(22, -5);
}

void Player::normalAction()
{
    removeAllPieces();
    setInitPieces();
    state = kPlayerNormal;
}

void Player::runningAction()
{
    removeAllPieces();
    setInitPieces();
    // The run pictures shown in the foot slot are leg pictures, so the separate leg piece would be
    // drawn twice over.
    dropPiece(legPiece);
    showFeet("player/player_leg_run1.png");
    if (footPiece)
        motion::run(footPiece, motion::loop(motion::anim("running_anim")));
    state = kPlayerRunning;
}

void Player::jumpAction()
{
    // A second jump and the knife, grenade and missile poses are refused here, before any piece is
    // touched.
    if (state != kPlayerNormal && state != kPlayerRunning && state != kPlayerSpin && state != kPlayerFalling)
        return;
    using namespace motion;
    removeAllPieces();
    setInitPieces();
    dropPiece(legPiece);
    showFeet("player/player_leg_run5.png");
    if (armPiece) {
        armPiece->stopAllActions();
        run(armPiece, seq(RT(0.2, 10), RT(0.4, -10), RT(0.2, 0)));
    }
    state = kPlayerJump;
}

void Player::rotateAction()
{
    if (state != kPlayerJump)
        return;
    removeAllPieces();
    // One picture in the body slot stands for the whole hero. The arm slot is empty during a spin,
    // which is why shootingAction leaves the spin first.
    bodyPiece = addPiece(this, "player/player_rotate.png", { 0.5f, 0.5f }, { 20, 55 }, 2);
    motion::run(bodyPiece, motion::loop(motion::R(0.23, 360)));
    state = kPlayerSpin;
}

void Player::knifeAction()
{
    using namespace motion;
    dropPiece(footPiece);
    footPiece = addPiece(this, "player/player_knife_leg.png", { 0.5f, 0 }, { 24, 0 }, 1);
    dropPiece(legPiece);
    dropPiece(bodyPiece);
    knifeNumber = readKnifeNumber();
    bodyPiece = addPiece(
        this, numbered("player/player_knife%d_body.png", knifeNumber).c_str(), { 0.5f, 0.33f }, { 10, 51 }, 2);
    Cues cues;
    // The callback hangs on the body piece's motion and captures the hero without holding a
    // reference to him.
    cues.then = [this] { knifeRotateEnd(); };
    run(bodyPiece, seq(R(0.12, 10), then), cues);
    dropPiece(headPiece);
    dropPiece(armPiece);
    dropPiece(secondArmPiece);
    dropPiece(missilePad);
    state = kPlayerKnife;
}

// Second half of the knife pose, reached when the swing set up by knifeAction ends. It leaves the
// state at kPlayerKnife, so the hero stays in this pose until another one is called.
void Player::knifeRotateEnd()
{
    using namespace motion;
    CommonUtiles::playBtnClkSound(kKnifeSwingSound);
    removeAllPieces();
    knifeNumber = readKnifeNumber();
    footPiece
        = addPiece(this, numbered("player/player_knife%d_after.png", knifeNumber).c_str(), { 0.5f, 0 }, { 110, 0 }, 1);
    // The slash is kept in no slot, so removeAllPieces does not reach it; the last step of its own
    // motion takes it away through removeNode.
    auto slash = Sprite::create();
    slash->setAnchorPoint({ 0.5f, 0.5f });
    slash->setScale(0.9f, 0.4f);
    slash->setPosition(70, 50);
    addChild(slash, 10);
    // Knives 1 to 4 have their own slash and any other number shares the fifth: knife 7 plays
    // knife5_anim.
    const int animation = knifeNumber >= 1 && knifeNumber <= 4 ? knifeNumber : 5;
    Cues cues;
    cues.remove = [this](engine::Node* node) { removeNode(node); };
    run(slash, seq(anim(numbered("knife%d_anim", animation)), motion::remove), cues);
}

void Player::grenadeAction()
{
    // Gives a fresh foot piece and sets the state to normal for a moment; the last line of the
    // method overwrites it.
    normalAction();
    for (RefPtr<Sprite>* piece : { &legPiece, &bodyPiece, &armPiece, &secondArmPiece, &missilePad, &headPiece })
        dropPiece(*piece);
    showFeet("player/player_shoot_grenade1.png");
    if (footPiece)
        motion::run(footPiece, motion::anim("shoot_grenade_anim"));
    state = kPlayerGrenade;
}

void Player::missileAction()
{
    using namespace motion;
    normalAction();
    state = kPlayerMissile;
    // Dropping the gun arm also takes the gun, so weaponPiece is empty for the whole missile pose.
    dropPiece(armPiece);
    armPiece = addPiece(this, "player/player_arm_missile1.png", { 0.2f, 0.7f }, { 7, 78 }, 4);
    armPiece->setRotation(40);
    // Ten short pumps of the arm after it swings down.
    std::vector<Step> pumps;
    for (int i = 0; i < 10; ++i) {
        pumps.push_back(M(0.2, 4, 0));
        pumps.push_back(M(0.2, -4, 0));
    }
    run(armPiece, seq(R(0.2, -40), seq(std::move(pumps))));
    dropPiece(secondArmPiece);
    secondArmPiece = addPiece(this, "player/player_arm_missile2.png", { 0.15f, 0.8f }, { 27, 74 }, 1);
    dropPiece(missilePad);
    missilePad = addPiece(this, "shoot_effect/missile_control_pad.png", { 0.5f, 0.5f }, { 70, 70 }, 2);
    missilePad->setScaleX(0.1f);
    run(missilePad, S(0.2, 10, 1));
}

void Player::shootingAction()
{
    using namespace motion;
    // jumpAction accepts the spin state and rebuilds the rig, so there is an arm and a head to
    // recoil below. In other states a shot leaves the pose as it is.
    if (state == kPlayerSpin)
        jumpAction();
    if (armPiece) {
        armPiece->stopAllActions();
        // The stopped motion may have left the arm part of the way along. Putting it back first
        // keeps quick shots from adding up to a drift.
        armPiece->setPosition(armPosition(gunNumber));
        run(armPiece, andBack(M(0.1, -4, -2)));
    }
    if (headPiece) {
        headPiece->stopAllActions();
        headPiece->setPosition(23, 90);
        run(headPiece, andBack(M(0.1, -4, 2)));
    }
}

// Walks from the arm's position along its rotation. With a pistol arm at (7, 78), rotation 0 and a
// picture 100 wide, length is 80 and drop 0, giving (87, 78).
Vec2 Player::getShootingPos()
{
    if (!armPiece)
        return {};
    gunNumber = readGunNumber();
    // This value of pi is the one the aim has always used; a more precise one moves the muzzle.
    const double a = double(armPiece->getRotation()) * 3.141592 / 180;
    const double width = armPiece->getContentSize().width;
    double length = width - 10;
    double drop = 14;
    switch (armKind(gunNumber)) {
    case pistolArm:
        length = width - 20;
        drop = 0;
        break;
    case longRifleArm:
        length = width + 16;
        drop = 40;
        break;
    case rifleArm:
        break;
    }
    const Vec2 arm = armPiece->getPosition();
    const double x = arm.x + length * std::cos(a);
    // The angle is negated so that a positive rotation lowers the muzzle: at 30 degrees a length
    // of 80 takes off 40.
    const double y = (arm.y - drop) + length * std::sin(-a);
    return { float(x), float(y) };
}

// Reports 0 while there is no arm but keeps the stored angle.
float Player::getShootingRotation() const
{
    return armPiece ? shootingRotation : 0;
}

// Without an arm the call is ignored, so the stored angle changes only together with a sprite's
// rotation.
void Player::setShootingRotation(float degrees)
{
    if (!armPiece)
        return;
    shootingRotation = degrees;
    armPiece->setRotation(degrees);
}

void Player::removeNode(engine::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeFromParent(true);
}
