#pragma once

#include "battle/Motion.h"

#include "engine/core/Geometry.h"
#include "engine/scene/Sprite.h"

#include <span>

// PlayerState: the hero's pose. The pose operations set 1 to 7; only the battle scenes' frame drivers set falling.
enum PlayerState : int {
    kPlayerNormal = 1,
    kPlayerRunning = 2,
    kPlayerJump = 3,
    kPlayerSpin = 4, // the second jump
    kPlayerKnife = 5,
    kPlayerGrenade = 6,
    kPlayerMissile = 7,
    kPlayerFalling = 8,
};

// The part slots of the hero's standing rig.
enum class PlayerPart { foot, leg, body, head, arm };

// One row of the standing rig: part, picture, anchor, position on the hero, z, idle motion.
struct PlayerRigRow {
    PlayerPart part;
    const char* image;
    engine::Vec2 anchor;
    engine::Vec2 position;
    int z;
    motion::Motion idle;
};

// The hero on the battlefield: a transparent base sprite anchored at the middle of his feet, with a rig of part
// sprites rebuilt for every pose, the gun named by "current_gun" in his hand, and his PlayerState. He holds no
// game rules: the battle scenes move him, read `state` directly and call the poses; a pose that does not apply in
// the current state does nothing at all.
class Player : public engine::Sprite {
public:
    static constexpr int kPistolCount = 5; // gunNumber 1 to 5 are pistols, 6 to 16 rifles

    static engine::RefPtr<Player> createPlayer();

    Player();
    ~Player() override;
    const char* typeName() const override { return "Player"; }
    bool init();

    void setInitPieces();
    void removeAllPieces();

    void normalAction();
    void runningAction();
    void jumpAction(); // only from normal, running, spin and falling
    void rotateAction(); // only from jump
    void knifeAction();
    void knifeRotateEnd();
    void grenadeAction();
    void missileAction();
    void shootingAction();

    // The muzzle in the hero's own points, for a hero facing right; (0, 0) with no gun arm.
    engine::Vec2 getShootingPos();
    float getShootingRotation() const;
    void setShootingRotation(float degrees);
    void setState(int s) { state = s; }
    void stopPlayerAction() { }
    void removeNode(engine::Node* node);

    // The standing rig for a gunNumber (1 to 16): feet, legs, body, head and the gun arm of that gun.
    static std::span<const PlayerRigRow> rigTable(int gunNumber);
    // Where the gun arm of a gunNumber sits on the hero.
    static engine::Vec2 armPosition(int gunNumber);

    engine::RefPtr<engine::Sprite> headPiece;
    engine::RefPtr<engine::Sprite> armPiece; // the gun arm; in the missile pose the first missile arm
    engine::RefPtr<engine::Sprite> secondArmPiece;
    engine::RefPtr<engine::Sprite> weaponPiece; // child of armPiece
    engine::RefPtr<engine::Sprite> bodyPiece;
    engine::RefPtr<engine::Sprite> legPiece;
    engine::RefPtr<engine::Sprite> footPiece;
    engine::RefPtr<engine::Sprite> missilePad;
    int gunNumber = 1;
    int knifeNumber = 1;
    float shootingRotation = 0;
    int state = kPlayerNormal;

private:
    engine::RefPtr<engine::Sprite>& slot(PlayerPart part);
    void dropPiece(engine::RefPtr<engine::Sprite>& piece);
    // The feet show another picture: stopped and set up again at (22, -5).
    void showFeet(const char* image);
    void addWeapon();
};
