// The zombies' standing poses: which parts each kind has, where they hang, and how they breathe and sway.

#include "battle/Enemy.h"

#include "engine/core/Log.h"

#include <array>
#include <string>
#include <vector>

using engine::RefPtr;
using engine::Sprite;

namespace {

using Rig = std::vector<EnemyRigRow>;

// Rows in creation order: a parent always comes before the parts that hang on it.
const std::array<Rig, kZombieTypeCount>& rigs()
{
    using namespace motion;
    using enum EnemyPart;
    // Columns follow the order setInitPieces uses them in: part, image, anchor, position, parent,
    // z, idle motion. The position counts from the parent's corner, so moving or turning a body
    // carries its head and arms along. Loop steps are relative and must cancel out, or a part
    // would drift a little with each round: R(0.4, -5) and R(0.4, 5) sum to 0, S 0.9 and 1 / 0.9
    // multiply to 1, and the wing's two flips by -1 also give 1. The outer list is positional, so
    // kinds must stay in type order.
    static const auto tables = rowsPerZombieKind<Rig>({
        // Type 1, Basic
        {
            { body, "enemy/enemy1_body.png", { 0.8, 0 }, { 60, 61 }, zombie, 7, loop(R(0.4, -5), R(0.4, 5)) },
            { head, "enemy/enemy1_head.png", { 0.75, 0.25 }, { 8, 36 }, body, 0, none },
            { skirt, "enemy/enemy1_skirt.png", { 0.75, 1 }, { 65, 65 }, zombie, 8, loop(R(0.4, -5), R(0.4, 5)) },
            { legLeft, "enemy/enemy1_leg_left.png", { 1, 1 }, { 57, 58 }, zombie, 6, none },
            { legRight, "enemy/enemy1_leg_right.png", { 0.5, 1 }, { 63, 55 }, zombie, 5, none },
            { footLeft, "enemy/enemy1_foot_left.png", { 0.5, 1 }, { 7, 6 }, legLeft, -1, none },
            { footRight, "enemy/enemy1_foot_right.png", { 0.25, 0.8 }, { 10, 1 }, legRight, -1, none },
            { armUpLeft, "enemy/enemy1_armup_left.png", { 0.5, 0.8 }, { 11, 24 }, body, -1,
                loop(R(0.4, -5), R(0.4, 5)) },
            { armDownLeft, "enemy/enemy1_armdown_left.png", { 1, 0.85 }, { 12, 5 }, armUpLeft, 0, none },
            { armUpRight, "enemy/enemy1_armup_right.png", { 0.5, 0.8 }, { 20, 32 }, body, 0,
                loop(R(0.4, -5), R(0.4, 5)) },
            { armDownRight, "enemy/enemy1_armdown_right.png", { 1, 1 }, { 18, 10 }, armUpRight, -1, none },
        },
        // Type 2, KnifeThrower
        {
            { body, "enemy/enemy2_body.png", { 0.4, 0 }, { 27, 36 }, zombie, 5, loop(M(0.5, 0, -5), M(0.5, 0, 5)) },
            { head, "enemy/enemy2_head.png", { 0.5, 0 }, { 11, 40 }, body, 0, none },
            { legLeft, "enemy/enemy2_leg_left.png", { 1, 1 }, { 30, 47 }, zombie, 1,
                loop(seq(S(0.5, 1, 0.9), S(0.5, 1, 1 / 0.9)) + seq(M(0.5, -3, -3), M(0.5, 3, 3))) },
            { legRight, "enemy/enemy2_leg_right.png", { 0.3, 1 }, { 33, 42 }, zombie, 2,
                loop(seq(S(0.5, 1, 0.9), S(0.5, 1, 1 / 0.9)) + seq(M(0.5, -3, -3), M(0.5, 3, 3))) },
            { armUpLeft, "enemy/enemy2_armup_left.png", { 0.5, 1 }, { 5, 39 }, body, -1, none },
            { armDownLeft, "enemy/enemy2_armdown_left.png", { 0.9, 0.9 }, { 3, 4 }, armUpLeft, 0,
                loop(R(0.5, -10), R(0.5, 10)) },
            { armUpRight, "enemy/enemy2_armup_right.png", { 0.25, 0.8 }, { 28, 34 }, body, 0,
                loop(R(0.5, 30), R(0.5, -30)) },
            { armDownRight, "enemy/enemy2_armdown_right.png", { 0.6, 0.83 }, { 17, 4 }, armUpRight, 0, none },
            { heldKnife, "enemy/enemy2_knife.png", { 0.5, 0.5 }, { -4, -1 }, armDownRight, -1, none },
        },
        // Type 3, OneLegged
        {
            { body, "enemy/enemy3_body.png", { 0.6, 0.1 }, { 41, 56 }, zombie, 4, loop(M(0.3, 0, -4), M(0.3, 0, 4)) },
            { head, "enemy/enemy3_head.png", { 0.4, 0.15 }, { 41, 53 }, body, 0, none },
            { legLeft, "enemy/enemy3_leg1.png", { 0.5, 1 }, { 36, 55 }, zombie, 1, none },
            { armUpLeft, "enemy/enemy3_armup_left.png", { 1, 1 }, { 34, 47 }, body, -1, startsAt(20) },
            { armDownLeft, "enemy/enemy3_armdown_left.png", { 1, 0.5 }, { 9, 11 }, armUpLeft, 0, none },
            { armUpRight, "enemy/enemy3_armup_right.png", { 0.75, 0.75 }, { 54, 39 }, body, 0, none },
            { armDownRight, "enemy/enemy3_armdown_right.png", { 1, 0.25 }, { 2, 8 }, armUpRight, 0, none },
        },
        // Type 4, Crawler (its upper arms hang on the zombie itself, and its left leg is type 1's)
        {
            { body, "enemy/enemy4_body.png", { 0.5, 0.5 }, { 76, 42 }, zombie, 4, loop(M(0.4, 0, -4), M(0.4, 0, 4)) },
            { head, "enemy/enemy4_head.png", { 1, 0.5 }, { 14, 21 }, body, 0, none },
            { legLeft, "enemy/enemy1_leg_left.png", { 0.5, 0.8 }, { 93, 42 }, zombie, 2, none },
            { legRight, "enemy/enemy4_leg_right.png", { 0.1, 0.9 }, { 97, 52 }, zombie, 7, none },
            { footLeft, "enemy/enemy4_foot_left.png", { 0.5, 1 }, { 18, 18 }, legLeft, 0, none },
            { footRight, "enemy/enemy4_foot_right.png", { 0.5, 1 }, { 24, 18 }, legRight, 0, none },
            { armUpLeft, "enemy/enemy4_armup_left.png", { 0.6, 0.6 }, { 67, 37 }, zombie, 1, none },
            { armDownLeft, "enemy/enemy4_armdown_left.png", { 1, 1 }, { 8, 9 }, armUpLeft, 0, none },
            { armUpRight, "enemy/enemy4_armup_right.png", { 0.2, 0.8 }, { 59, 41 }, zombie, 8, none },
            { armDownRight, "enemy/enemy4_armdown_right.png", { 0.9, 0.9 }, { 21, 2 }, armUpRight, -1, none },
            { tail, "enemy/enemy4_tail.png", { 0, 0 }, { 70, 16 }, body, -1, none },
        },
        // Type 5, EggBomber (a winged flyer)
        {
            { body, "enemy/enemy5_body.png", { 0.5, 0.5 }, { 88, 43 }, zombie, 3,
                loop(S(0.4, 0.9, 1), S(0.4, 1 / 0.9, 1)) },
            { neck, "enemy/enemy5_neck.png", { 0.5, 0.5 }, { -8, 8 }, body, 0, none },
            { head, "enemy/enemy5_head.png", { 1, 0.5 }, { 3, 7 }, neck, 0, none },
            { legLeft, "enemy/enemy5_leg.png", { 0.5, 1 }, { 97, 42 }, zombie, 4,
                startsAt(-20, loop(R(0.4, 30), R(0.4, -30))) },
            { tail, "enemy/enemy5_tail.png", { 0.1, 0.9 }, { 33, 18 }, body, -1,
                startsAt(-20, loop(R(0.4, 30), R(0.4, -30))) },
            { wingDown, "enemy/enemy5_wingdown.png", { 0.5, 0 }, { 2, 17 }, body, 0,
                loop(S(0.4, 1, -1), S(0.4, 1, -1)) },
            { wingUp, "enemy/enemy5_wingup.png", { 0, 0 }, { -1, 37 }, wingDown, 0, none },
        },
        // Type 6, BladeArm
        {
            { body, "enemy/enemy6_body.png", { 0.25, 0.1 }, { 32, 67 }, zombie, 3,
                loop(R(0.4, -10) + M(0.4, 0, -6), R(0.4, 10) + M(0.4, 0, 6)) },
            { head, "enemy/enemy6_head.png", { 0.6, 0 }, { 21, 23 }, body, 0, none },
            { skirt, "enemy/enemy6_skirt.png", { 0.5, 1 }, { 34, 66 }, zombie, 8, loop(M(0.4, 0, -6), M(0.4, 0, 6)) },
            { legLeft, "enemy/enemy6_leg_left.png", { 0.5, 0.8 }, { 36, 49 }, zombie, 6,
                loop(M(0.4, -4, 0), M(0.4, 4, 0)) },
            { legRight, "enemy/enemy6_leg_right.png", { 0.5, 0.8 }, { 38, 46 }, zombie, 4,
                loop(M(0.4, -4, 0), M(0.4, 4, 0)) },
            { footLeft, "enemy/enemy6_foot_left.png", { 0.5, 1 }, { 7, 8 }, legLeft, 0,
                loop(M(0.4, 0, -2) + R(0.4, -10), M(0.4, 0, 2) + R(0.4, 10)) },
            { footRight, "enemy/enemy6_foot_right.png", { 0.2, 1 }, { 12, 10 }, legRight, 0,
                loop(M(0.4, 0, -2) + R(0.4, -10), M(0.4, 0, 2) + R(0.4, 10)) },
            { armUpLeft, "enemy/enemy6_armup_left.png", { 0.7, 0.5 }, { 17, 18 }, body, -1,
                loop(R(0.4, -20), R(0.4, 20)) },
            { armDownLeft, "enemy/enemy6_armdown_left.png", { 1, 0.15 }, { 4, 3 }, armUpLeft, 0, none },
            { armUpRight, "enemy/enemy6_armup_right.png", { 0.7, 0.8 }, { 22, 18 }, body, 0,
                loop(R(0.4, -20), R(0.4, 20)) },
            { armDownRight, "enemy/enemy6_armdown_right.png", { 1, 0.3 }, { 6, 5 }, armUpRight, -1, none },
        },
        // Type 7, FireSpitter
        {
            { body, "enemy/enemy7_body.png", { 0.5, 0.2 }, { 42, 59 }, zombie, 6, loop(M(0.5, 0, -4), M(0.5, 0, 4)) },
            { head, "enemy/enemy7_head.png", { 0.6, 0 }, { 4, 26 }, body, 0, loop(R(0.5, 20), R(0.5, -20)) },
            { skirt, "enemy/enemy7_skirt.png", { 0.5, 0.5 }, { 36, 47 }, zombie, 8, loop(M(0.5, 0, -4), M(0.5, 0, 4)) },
            { legLeft, "enemy/enemy7_leg_left.png", { 1, 1 }, { 35, 56 }, zombie, 2, none },
            { legRight, "enemy/enemy7_leg_right.png", { 0.75, 1 }, { 46, 54 }, zombie, 1, none },
            { footLeft, "enemy/enemy7_foot_left.png", { 0.5, 1 }, { 7, 10 }, legLeft, 0, none },
            { footRight, "enemy/enemy7_foot_right.png", { 0.25, 0.75 }, { 6, 7 }, legRight, 0, none },
            { armUpLeft, "enemy/enemy7_armup_left.png", { 1, 1 }, { 15, 31 }, body, -1, loop(R(0.5, -10), R(0.5, 10)) },
            { armUpRight, "enemy/enemy7_armup_right.png", { 0.85, 0.7 }, { 16, 22 }, body, 0,
                loop(R(0.5, -10), R(0.5, 10)) },
        },
        // Type 8, Gunner
        {
            { body, "enemy/enemy8_body.png", { 0.5, 0.1 }, { 28, 43 }, zombie, 6, loop(M(0.5, 0, -4), M(0.5, 0, 4)) },
            { head, "enemy/enemy8_head.png", { 0.75, 0.25 }, { 28, 47 }, body, 0, loop(R(0.5, 20), R(0.5, -20)) },
            { skirt, "enemy/enemy8_skirt.png", { 0.5, 0.5 }, { 41, 42 }, zombie, 8, loop(M(0.5, 0, -4), M(0.5, 0, 4)) },
            { legLeft, "enemy/enemy8_leg_left.png", { 1, 1 }, { 34, 55 }, zombie, 2, none },
            { legRight, "enemy/enemy8_leg_right.png", { 0.5, 1 }, { 42, 61 }, zombie, 1, none },
            { footLeft, "enemy/enemy8_foot_left.png", { 0.5, 1 }, { 13, 18 }, legLeft, 0, none },
            { footRight, "enemy/enemy8_foot_right.png", { 0.25, 1 }, { 16, 19 }, legRight, 0, none },
            { armUpLeft, "enemy/enemy8_armup_left.png", { 0.75, 0.75 }, { 21, 37 }, body, -1,
                loop(R(0.5, -10), R(0.5, 10)) },
            { armUpRight, "enemy/enemy8_armup_right.png", { 0.8, 0.7 }, { 32, 39 }, body, 0,
                loop(R(0.5, -10), R(0.5, 10)) },
        },
        // Type 9, Runner
        {
            { body, "enemy/enemy9_body.png", { 0.7, 0.25 }, { 18, 42 }, zombie, 8,
                loop(R(0.2, 10), R(0.2, -10), D(0.3)) },
            { head, "enemy/enemy9_head.png", { 0.45, 0.2 }, { 2, 26 }, body, 0, none },
            { skirt, "enemy/enemy9_skirt.png", { 0.5, 1 }, { 18, 40 }, zombie, 9, none },
            { legLeft, "enemy/enemy9_leg_left.png", { 0.8, 1 }, { 14, 30 }, zombie, 6, none },
            { legRight, "enemy/enemy9_leg_right.png", { 0.5, 1 }, { 23, 29 }, zombie, 7, none },
            { footLeft, "enemy/enemy9_foot_left.png", { 0.5, 1 }, { 7, 4 }, legLeft, -1, none },
            { footRight, "enemy/enemy9_foot_right.png", { 0.3, 1 }, { 7, 2 }, legRight, -1, none },
            { armUpLeft, "enemy/enemy9_armup_left.png", { 1, 1 }, { 4, 21 }, body, -1, none },
            { armDownLeft, "enemy/enemy9_armdown_left.png", { 1, 0.2 }, { 6, 4 }, armUpLeft, 0, none },
            { armUpRight, "enemy/enemy9_armup_right.png", { 0.8, 0.7 }, { 10, 18 }, body, 0, none },
            { armDownRight, "enemy/enemy9_armdown_right.png", { 0.9, 0.8 }, { 6, 8 }, armUpRight, 0, none },
        },
        // Type 10, KamikazePlane
        {
            { body, "enemy/enemy10_1.png", { 0.5, 0.5 }, { 65, 0 }, zombie, 1, none },
        },
    });
    // The tables are built on the first call and then live until the program ends, which is why
    // rigTable may hand out a span into them without copying a row.
    return tables;
}

} // namespace

// Looks up the part rows for one kind. The span may be empty, so callers loop over it and must not
// read a first row unchecked.
std::span<const EnemyRigRow> Enemy::rigTable(int type)
{
    // Both ends are checked because type becomes an array index below; a type under kFirstType
    // would turn into a negative offset.
    if (type < kFirstType || type > kLastType) {
        // The type number is part of the key, so two different bad types are reported separately.
        // The pose is rebuilt at each change between standing and walking, and a plain log call
        // would repeat the same line each time.
        engine::Log::once("enemy-rig-" + std::to_string(type), "Enemy: no part table for type %d", type);
        return {};
    }
    // The array starts at 0 and the kinds start at kFirstType. With a first type of 1, the
    // crawler, type 4, is found at index 3.
    return rigs()[type - kFirstType];
}

// Builds the standing pose from nothing: for each row it creates a sprite, stores it in the slot
// of its part, hangs it on its parent and starts its idle motion. It does not take old sprites
// away. Called on a zombie that still has its parts, it would overwrite the slots while the old
// sprites stayed in the tree and went on being drawn, so normalAction clears them first.
void Enemy::setInitPieces()
{
    // An unknown type gives an empty table, so the loop does nothing and the zombie is left with
    // its base sprite alone.
    for (const EnemyRigRow& row : rigTable(enemyType)) {
        // This points at the member itself and not at a copy, so the assignment below fills the
        // zombie's own slot, where later rows and the pose tables find it.
        RefPtr<Sprite>* field = partField(row.part);
        RefPtr<Sprite>* parentField = partField(row.parent);
        // The zombie has no slot of its own and partField returns null for it, so it must be
        // tested before parentField is used. For other parents the sprite comes from the slot
        // filled by an earlier row: type 2's knife finds armDownRight, which found armUpRight,
        // which found body.
        engine::Node* parent = row.parent == EnemyPart::zombie ? this : parentField ? parentField->get() : nullptr;
        // A row whose parent has not been created yet is skipped without a message, together with
        // the parts that hang on it. Putting head above body in a table would therefore make the
        // head vanish rather than fail loudly.
        if (!field || !parent)
            continue;
        *field = Sprite::create(row.image);
        (*field)->setAnchorPoint(row.anchor);
        (*field)->setPosition(row.position);
        // The z value orders the part among its siblings only. A part at -1 is drawn behind its
        // parent, as the left upper arms on the bodies are, while 8 for a skirt counts against the
        // other parts hanging on the zombie.
        parent->addChild(*field, row.z);
        // No cues are passed, so the idle column can hold plain movement only; a step such as
        // effect or attackEnd belongs in the attack tables, which runPoseTable starts with the
        // zombie's cues.
        motion::run(*field, row.idle);
    }
}

// Takes down the parts built by setInitPieces by removing just those that hang directly on the
// zombie; the rest leave with their parent. The health bar, marks, fire and effect sprites are
// also children of the zombie but are not in this list, so they survive a change of pose.
void Enemy::removeAllPieces()
{
    // This list must cover the parts whose parent is zombie in the rig tables. One that is missing
    // here would stay on screen, and the next setInitPieces would put a second one over it.
    std::vector<RefPtr<Sprite>*> roots = { &body, &skirt, &legLeft, &legRight };
    // The crawler's upper arms are not under its body, so removing the body does not take them
    // along. For the other kinds they are, and they go when the body goes.
    if (isType(enemyType, EnemyType::Crawler)) {
        roots.push_back(&armUpLeft);
        roots.push_back(&armUpRight);
    }
    for (RefPtr<Sprite>* root : roots) {
        // Not each kind has these four: type 3 has no right leg or skirt, and the plane has only a
        // body.
        if (!*root)
            continue;
        // Holding a reference of its own matters here, because forgetPart empties the slot that
        // root points to; reading *root afterwards would give null.
        RefPtr<Sprite> part = *root;
        // The parts hanging below go with it; their slots must not keep naming them.
        forgetPart(part);
        part->removeFromParent(true);
    }
}

// Returns the zombie to its standing pose by rebuilding it. New sprites start from the table's
// positions, unturned and unscaled, so whatever angle or offset a half-finished walk or attack had
// reached is dropped along with the old ones.
void Enemy::normalAction()
{
    // Removal has to come first, since it finds the old sprites through the slots that
    // setInitPieces overwrites.
    removeAllPieces();
    setInitPieces();
}
