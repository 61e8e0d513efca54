// The two deaths: a gun blows the zombie apart into blood and three tumbling pieces; the knife cuts the standing
// zombie into its parts, which slide, tumble, fall and fade, each kind in its own way.

#include "battle/Enemy.h"

#include "engine/core/Log.h"
#include "engine/core/Rand48.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

using engine::Sprite;
using engine::Vec2;

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Pose = std::vector<EnemyPoseRow>;
using Poses = std::array<Pose, kZombieTypeCount>;

// In front of the halves at z 3, so the splash covers the cut. KnifeThrower's second half also
// stands at 5, but as a literal in its row, so changing this constant moves the blood and leaves
// that half where it is.
constexpr int kBloodZ = 5;
// One above kGunBloodZ, so the tumbling pieces pass in front of the blood in a gun death. The
// halves of the knife death write their own z in their rows and do not follow this value.
constexpr int kPieceZ = 3;
constexpr int kGunBloodZ = 2;
// Also the highest number in the image names enemy_kill1.png to enemy_kill3.png, which
// diedGunAction builds from its loop counter; a larger count needs an image for each added number.
constexpr int kGunPieceCount = 3;

// Per kind: the parts' death motions, the new halves, and last the blood sprite (z 5).
const Poses& knifeDeaths()
{
    // Built on the first call and kept until the program ends, so later deaths reuse the same rows
    // and spans into them stay valid. The lambda keeps the short motion names local to the tables.
    // The separate using of motion::remove is needed because cstdio also brings a global remove,
    // and the plain name would otherwise be ambiguous.
    static const Poses tables = [] {
        using namespace motion;
        using motion::remove;
        using enum EnemyPart;
        // The blood splash most kinds share: squeeze, spring, slide off.
        const Step splash = seq(S(0.1, 1.1, 1), S(0.1, 0.9, 1), M(0.1, 30, 0), D(0.3), remove);
        // The same squeeze and spring without the slide, which makes it 0.5 seconds long instead
        // of 0.6. FireSpitter and Gunner use it.
        const Step shortSplash = seq(S(0.1, 1.1, 1), S(0.1, 0.9, 1), D(0.3), remove);
        // Gives each blood row the same z, so a row states only its image, place and scale.
        // Passing std::nullopt, as Crawler and EggBomber do, leaves the scale unset instead of
        // setting it to 1.
        auto blood = [](const char* image, Vec2 position, std::optional<Vec2> scale) {
            return EnemyPartSet { .image = image, .position = position, .scale = scale, .z = kBloodZ };
        };
        // Widens the blood to 1.3 and keeps its height. OneLegged does not use it: its blood is
        // enlarged to 1.5 both ways.
        const Vec2 wide { 1.3f, 1 };
        // The poses stand in type order, because knifeDeathTable finds them by position: the first
        // belongs to kFirstType, and a pose put in the wrong place would give every kind after it
        // the wrong death. A row that names a part changes the standing one, while newSprite adds
        // a sprite. Some rows end without remove, such as OneLegged's lower arms, so those parts
        // stay until the enemy itself goes. When a row gets longer, check knifeDeathDelay, which
        // is kept by hand to match the longest row of each kind.
        return rowsPerZombieKind<Pose>({
            // Type 1, Basic
            {
                { body,
                    { .image = "enemy/enemy1_kill_body.png",
                        .anchor = { { 0.8, 0 } },
                        .position = { { 70, 65 } },
                        .startsAt = 30 },
                    seq(M(0.1, 30, 0), D(0.24), M(0.06, 0, 4), M(0.2, 0, -50) + R(0.2, 80), D(0.3), F(0.1), remove) },
                { skirt,
                    { .image = "enemy/enemy1_kill_skirt.png", .anchor = { { 0.75, 1 } }, .position = { { 67, 60 } } },
                    seq(D(0.1), M(0.3, -6, -20), M(0.2, -40, -20) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { armDownLeft, {}, seq(D(0.4), R(0.2, -90), D(0.3), F(0.1), remove) },
                { armDownRight, {}, seq(D(0.1), M(0.3, 0, -20), F(0.1), remove) },
                { legLeft, { .position = { { 60, 54 } }, .startsAt = 10 },
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -40), M(0.2, -20, -20) + R(0.2, -90), D(0.3), F(0.1),
                        remove) },
                { legRight, { .position = { { 65, 51 } } },
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -4), M(0.2, -20, -20) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { footLeft, { .startsAt = 10 }, seq(D(0.1), R(0.3, -40), R(0.2, 130), D(0.3), F(0.1), remove) },
                { footRight, { .startsAt = 10 }, seq(D(0.1), R(0.3, -70), R(0.2, 90), D(0.3), F(0.1), remove) },
                { newSprite, blood("enemy/enemy1_kill_blood.png", { 50, 55 }, wide), splash },
            },
            // Type 2, KnifeThrower
            {
                { body, { .image = "enemy/enemy2_kill_body.png", .anchor = { { 0.4, 0 } }, .position = { { 47, 42 } } },
                    seq(M(0.1, 30, 0), D(0.24), M(0.06, 0, 4), M(0.2, 0, -50) + R(0.2, -70), D(0.3), F(0.1), remove) },
                { newSprite,
                    { .image = "enemy/enemy2_kill_body2.png",
                        .anchor = { { 0.4, 1 } },
                        .position = { { 27, 36 } },
                        .z = 5 },
                    seq(M(0.1, 2, 0), D(0.3), M(0.2, 0, -30) + R(0.2, 30), D(0.3), F(0.1), remove) },
                { armDownLeft,
                    { .image = "enemy/enemy2_kill_armdown_left.png",
                        .anchor = { { 0.9, 0.9 } },
                        .position = { { -37, 4 } } },
                    seq(M(0.1, -10, 0), D(0.3), F(0.1), remove) },
                { armDownRight,
                    { .image = "enemy/enemy2_kill_armdown_right.png",
                        .anchor = { { 0.6, 0.83 } },
                        .position = { { 37, 4 } } },
                    seq(D(0.3), F(0.1), remove) },
                { legLeft, { .keepIdle = true },
                    seq(M(0.1, 2, 0), D(0.26), M(0.2, 0, -40) + R(0.2, 60), D(0.3), F(0.1), remove) },
                { legRight, { .keepIdle = true },
                    seq(M(0.1, 2, 0), D(0.26), M(0.2, 0, -40) + R(0.2, -80), D(0.3), F(0.1), remove) },
                { newSprite, blood("enemy/enemy2_kill_blood.png", { 50, 55 }, wide), splash },
            },
            // Type 3, OneLegged
            {
                { body,
                    { .image = "enemy/enemy3_kill_body.png", .anchor = { { 0.6, 0.1 } }, .position = { { 41, 60 } } },
                    seq(D(0.4), M(0.1, 0, -3), M(0.2, 20, -40) + R(0.2, 90), D(0.3), F(0.1), remove) },
                { newSprite,
                    { .image = "enemy/enemy3_kill_body2.png",
                        .anchor = { { 0.6, 1 } },
                        .position = { { 41, 52 } },
                        .z = 3 },
                    seq(D(0.4), M(0.1, -6, 0), M(0.2, 0, -30), D(0.3), F(0.1), remove) },
                { armUpLeft, { .startsAt = -20 }, held },
                { armDownLeft, {}, seq(D(0.5), R(0.2, -40)) },
                { armUpRight, { .startsAt = -40 }, held },
                { armDownRight, {}, seq(D(0.5), R(0.2, -50)) },
                { legLeft, {}, seq(D(0.4), M(0.1, -4, 0), M(0.2, 0, -6) + R(0.2, -20), F(0.1), remove) },
                { newSprite, blood("enemy/enemy3_kill_blood.png", { 80, 50 }, Vec2 { 1.5f, 1.5f }),
                    seq(S(0.1, 1.2, 1), S(0.1, 0.9, 1), D(0.4), remove) },
            },
            // Type 4, Crawler
            {
                { body,
                    { .image = "enemy/enemy4_kill_body.png",
                        .anchor = { { 0.5, 0.5 } },
                        .position = { { 56, 65 } },
                        .startsAt = 10 },
                    seq(D(0.4), M(0.1, -4, 4), M(0.2, -20, -70) + R(0.2, -10), D(0.3), F(0.1), remove) },
                { newSprite,
                    { .image = "enemy/enemy4_kill_body2.png",
                        .anchor = { { 0.5, 0.5 } },
                        .position = { { 96, 56 } },
                        .startsAt = 10,
                        .z = 3 },
                    seq(D(0.4), M(0.1, 4, 0), M(0.2, 20, -60) + R(0.2, -10), D(0.3), F(0.1), remove) },
                { armUpLeft, { .position = { { 47, 57 } } },
                    seq(D(0.4), M(0.1, -4, 4), M(0.2, -20, -70) + R(0.2, -20), D(0.3), F(0.1), remove) },
                { armDownLeft, {}, seq(D(0.5), R(0.2, 70), D(0.3), F(0.1), remove) },
                { armUpRight, { .position = { { 39, 61 } } },
                    seq(D(0.4), M(0.1, -4, 4), M(0.2, -20, -70) + R(0.2, -20), D(0.3), F(0.1), remove) },
                { armDownRight, {}, seq(D(0.5), R(0.2, 70), D(0.3), F(0.1), remove) },
                { legLeft, { .position = { { 103, 52 } } },
                    seq(D(0.5), M(0.2, 20, -60) + R(0.2, -70), D(0.3), F(0.1), remove) },
                { legRight, { .position = { { 107, 56 } } },
                    seq(D(0.5), M(0.2, 20, -60) + R(0.2, -60), D(0.3), F(0.1), remove) },
                { footLeft, {}, held },
                { footRight, {}, held },
                { newSprite, blood("enemy/enemy4_kill_blood.png", { 10, 40 }, std::nullopt),
                    seq(D(0.2), M(0.3, 80, 40), F(0.1), remove) },
            },
            // Type 5, EggBomber
            {
                { body, {}, M(0.2, 10, -10) + R(0.2, 40) },
                { neck, {}, M(0.2, -20, 20) },
                { wingDown, { .image = "enemy/enemy5_kill_wingdown.png", .anchor = { { 0.5, 0 } } }, M(0.2, -10, 10) },
                { wingUp, { .removeAtOnce = true }, none },
                { newSprite, blood("enemy/enemy5_kill_blood.png", { 60, 40 }, std::nullopt),
                    seq(S(0.1, 1.2, 1), S(0.1, 0.9, 1), D(0.3), remove) },
            },
            // Type 6, BladeArm
            {
                { body,
                    { .image = "enemy/enemy6_kill_body.png",
                        .anchor = { { 0.25, 0.1 } },
                        .position = { { 32, 71 } },
                        .startsAt = 20 },
                    seq(D(0.3), M(0.1, 0, -3), M(0.2, 20, -40) + R(0.2, 90), D(0.3), F(0.1), remove) },
                { skirt, {}, seq(D(0.1), M(0.3, -6, -20), M(0.2, -40, -20) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { armDownLeft, {}, seq(D(0.4), R(0.2, -90), D(0.3), F(0.1), remove) },
                { armDownRight, {}, seq(D(0.1), M(0.3, 0, -20), F(0.1), remove) },
                { legLeft, { .startsAt = 10 },
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -40), M(0.2, -20, -20) + R(0.2, -90), D(0.3), F(0.1),
                        remove) },
                { legRight, {},
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -4), M(0.2, -20, -20) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { footLeft, { .startsAt = 10 }, seq(D(0.1), R(0.3, -40), R(0.2, 130), D(0.3), F(0.1), remove) },
                { footRight, { .startsAt = 10 }, seq(D(0.1), R(0.3, -70), R(0.2, 90), D(0.3), F(0.1), remove) },
                { newSprite, blood("enemy/enemy6_kill_blood.png", { 50, 55 }, wide), splash },
            },
            // Type 7, FireSpitter
            {
                { body, { .startsAt = 20 },
                    seq(D(0.3), M(0.1, 0, -3), M(0.2, 20, -40) + R(0.2, 90), D(0.3), F(0.1), remove) },
                { head, {}, seq(D(0.4), M(0.2, 0, 20) + R(0.2, 90), M(0.3, 0, 40) + R(0.3, 360), F(0.1)) },
                { skirt, {}, seq(D(0.1), M(0.3, -6, -20), M(0.2, -10, -20) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { armUpLeft, {}, seq(D(0.4), R(0.2, -90), D(0.3), F(0.1)) },
                { armUpRight, {}, seq(D(0.4), R(0.2, -90), D(0.3), F(0.1)) },
                { legLeft, { .startsAt = 10 },
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -40), M(0.2, -40, -20) + R(0.2, -90), D(0.3), F(0.1),
                        remove) },
                { legRight, {},
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -4), M(0.2, -40, -20) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { footLeft, { .startsAt = 10 }, seq(D(0.1), R(0.3, -40), R(0.2, 130), D(0.3), F(0.1), remove) },
                { footRight, { .startsAt = 10 }, seq(D(0.1), R(0.3, -70), R(0.2, 90), D(0.3), F(0.1), remove) },
                { newSprite, blood("enemy/enemy7_kill_blood.png", { 20, 55 }, wide), shortSplash },
            },
            // Type 8, Gunner
            {
                { body, { .startsAt = 20 },
                    seq(D(0.3), M(0.1, 0, -3), M(0.2, 40, -40) + R(0.2, 70), D(0.3), F(0.1), remove) },
                { head, {}, seq(D(0.4), M(0.2, 0, 20) + R(0.2, 90), M(0.3, 0, 40) + R(0.3, 360), F(0.1)) },
                { skirt, {}, seq(D(0.1), M(0.3, -6, -20), M(0.2, -10, -20) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { armUpLeft, {}, seq(D(0.4), R(0.2, -90), D(0.3), F(0.1)) },
                { armUpRight, {}, seq(D(0.4), R(0.2, -90), D(0.3), F(0.1)) },
                { legLeft, { .startsAt = 10 },
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -40), M(0.2, -40, -40) + R(0.2, -90), D(0.3), F(0.1),
                        remove) },
                { legRight, {},
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -4), M(0.2, -40, -40) + R(0.2, -70), D(0.3), F(0.1), remove) },
                { footLeft, { .startsAt = 10 }, seq(D(0.4), R(0.2, 50), D(0.3), F(0.1), remove) },
                { footRight, { .startsAt = 10 }, seq(D(0.4), R(0.2, 20), D(0.3), F(0.1), remove) },
                { newSprite, blood("enemy/enemy8_kill_blood.png", { 20, 55 }, wide), shortSplash },
            },
            // Type 9, Runner
            {
                { body,
                    { .image = "enemy/enemy9_kill_body.png",
                        .anchor = { { 0.8, 0 } },
                        .position = { { 70, 65 } },
                        .startsAt = 30 },
                    seq(M(0.1, 30, 0), D(0.24), M(0.06, 0, 4), M(0.2, 0, -60) + R(0.2, 80), D(0.3), F(0.1), remove) },
                { skirt,
                    { .image = "enemy/enemy9_kill_skirt.png", .anchor = { { 0.75, 1 } }, .position = { { 67, 60 } } },
                    seq(D(0.1), M(0.3, -6, -20), M(0.2, -40, -30) + R(0.2, -90), D(0.3), F(0.1), remove) },
                { armDownLeft, {}, seq(D(0.4), R(0.2, -90), D(0.3), F(0.1), remove) },
                { armDownRight, {}, seq(D(0.1), M(0.3, 0, -20), F(0.1), remove) },
                { legLeft, { .position = { { 60, 54 } }, .startsAt = 10 },
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -40), M(0.2, -24, -35) + R(0.2, -90), D(0.3), F(0.1)) },
                { legRight, { .position = { { 65, 51 } } },
                    seq(D(0.1), M(0.3, -4, -10) + R(0.3, -4), M(0.2, -24, -35) + R(0.2, -90), D(0.3), F(0.1)) },
                { footLeft, { .startsAt = 10 }, seq(D(0.1), R(0.3, -40), R(0.2, 130), D(0.3), F(0.1)) },
                { footRight, { .startsAt = 10 }, seq(D(0.1), R(0.3, -70), R(0.2, 90), D(0.3), F(0.1)) },
                { newSprite, blood("enemy/enemy9_kill_blood.png", { 50, 55 }, wide), splash },
            },
            // Type 10, KamikazePlane: the body goes at once; nothing else moves.
            {
                { body, { .removeAtOnce = true }, none },
            },
        });
    }();
    // A reference, not a copy: knifeDeathTable hands out spans into these vectors, and they would
    // dangle if the tables were returned by value.
    return tables;
}

} // namespace

// Returns a view into the static tables, which the caller neither owns nor frees. A type outside
// the zombie range, a boss for instance, must not reach the array, so it gets a log entry and an
// empty span.
std::span<const EnemyPoseRow> Enemy::knifeDeathTable(int type)
{
    // Has to come before the lookup, since the array's operator[] checks nothing and a type below
    // kFirstType would turn into a huge unsigned index. The range from kFirstType to kLastType may
    // not span more than kZombieTypeCount kinds.
    if (type < kFirstType || type > kLastType) {
        // The type is part of the key, so two different bad types are two separate entries.
        engine::Log::once("enemy-knife-death-" + std::to_string(type), "Enemy: no knife death for type %d", type);
        // An empty span is a table with no rows, so the caller needs no null check.
        return {};
    }
    // The subtraction turns a type into an array position: kFirstType reads element 0.
    return knifeDeaths()[type - kFirstType];
}

float Enemy::knifeDeathDelay(int type)
{
    constexpr float kUsual = 1.1f;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. An int that matches no enumerator passes through to the last return.
    switch (EnemyType(type)) {
    // Their bodies wait longer before they break: 0.4 + 0.1 + 0.2 + 0.3 + 0.1 = 1.1, plus the
    // spare 0.1.
    case EnemyType::OneLegged:
    case EnemyType::Crawler:
        return 1.2f;
    // The blood is the longest row here, 0.1 + 0.1 + 0.3 = 0.5; the body, neck and wing stop after
    // 0.2 and have no remove of their own.
    case EnemyType::EggBomber:
        return 0.6f;
    // No row sets this time, because the plane's only row takes the body away at once; the enemy
    // object just stays for another second.
    case EnemyType::KamikazePlane:
        return 1.0f;
    // In these six kinds the longest row comes to 1.0.
    case EnemyType::Basic:
    case EnemyType::KnifeThrower:
    case EnemyType::BladeArm:
    case EnemyType::FireSpitter:
    case EnemyType::Gunner:
    case EnemyType::Runner:
        return kUsual;
    // Listed so that the switch names them; they have no knife table and share the fallback below.
    case EnemyType::Boss1:
    case EnemyType::Boss2:
    case EnemyType::Boss3:
    case EnemyType::Boss4:
    case EnemyType::Boss5:
        break;
    }
    // Reached by the bosses and by values outside the enum, so a dead enemy of any type still gets
    // a removal time.
    return kUsual;
}

// Unlike the knife death, this one discards the standing parts and puts new sprites in their
// place: one blood animation and, except for the plane, three pieces with random starts and
// flights. They are children of this enemy, so it has to outlive their motions; the timer at the
// end removes it.
void Enemy::diedGunAction()
{
    using namespace motion;
    using motion::remove;
    if (state == kEnemyDead)
        return; // a zombie dies once; a second call must not blow it apart again
    // Set before the rest, and shared with diedKnifeAction, so whichever death comes first shuts
    // out the other.
    state = kEnemyDead;
    // Runs before the blood and pieces are added, so it can only meet the parts that stood there
    // before.
    removeAllPieces();
    clearMarksAndFire();

    const Cues c = cues();
    auto blood = Sprite::create();
    blood->setPosition(30, 50);
    addChild(blood, kGunBloodZ);
    // The remove step follows the animation, so the blood takes itself away after its last frame
    // and does not wait for the enemy's removal.
    run(blood, seq(anim("enemy_died_blood_anim"), remove), c);

    // The plane leaves only blood. It also makes no random draws, whereas any other kind takes
    // twelve from the shared sequence, four for each piece.
    if (enemyType != kPlaneType) {
        // Counts from 1 because i goes straight into the image name.
        for (int i = 1; i <= kGunPieceCount; ++i) {
            // The draws keep this order: x, y, the spread, its side.
            const float x = float(engine::Rand48::lrand48() % 50 + 20);
            // The remainder is 0 to 59, so y lies between 20 and 79; x above lies between 20 and
            // 69 in the same way.
            const float y = float(engine::Rand48::lrand48() % 60 + 20);
            // Half the sideways distance, 40 to 59. The flight ends at 2 * d, so a piece comes
            // down 80 to 118 to one side.
            float d = float(engine::Rand48::lrand48() % 20 + 40);
            // The fourth draw picks the side, left or right with equal chance.
            if (engine::Rand48::lrand48() % 2 == 0)
                d = -d;
            // Room to spare: "enemy/enemy_kill1.png" takes 21 characters and the closing zero.
            char image[40];
            std::snprintf(image, sizeof image, "enemy/enemy_kill%d.png", i);
            auto piece = Sprite::create(image);
            // The y drawn here is used again, negated, as the flight's drop. A piece starting at
            // 60 ends 60 lower, at height 0 of the enemy, so high and low starts come down on one
            // line.
            piece->setPosition(x, y);
            addChild(piece, kPieceZ);
            // Each piece lands on the foot line: its flight ends y below where it started.
            run(piece, RT(0.3, 540) + seq(bezier(0.4, { 0, 20 }, { d, 30 }, { 2 * d, -y }), D(0.8), remove), c);
        }
    }
    // The bar may be absent. It is hidden right away because the enemy itself stays until the
    // timer fires.
    if (hpBarBack)
        hpBarBack->setVisible(false);
    // Removal runs on its own timer and does not wait for the pieces. Their flight and rest take
    // 0.4 + 0.8 = 1.2 seconds, so weigh a change to either against kGunDeathDelay.
    scheduleOnce(&Enemy::removeEnemy, kGunDeathDelay);
}

// Keeps the standing parts and moves them by the kind's table, which also brings in the new halves
// and the blood. The steps depend on their order: standing pose first, then the dead state, then
// the table, with the removal timed to the same type.
void Enemy::diedKnifeAction()
{
    // Also turns away a knife blow on a zombie that a gun has already blown apart, whose parts the
    // table would need.
    if (state == kEnemyDead)
        return;
    // The rows give only their changes from the standing pose, so the parts must be back in it
    // first; cut in mid-stride, they would start from the wrong places and angles.
    normalAction();
    // Written after normalAction, so kEnemyDead is what remains whatever state that call leaves.
    state = kEnemyDead;
    clearMarksAndFire();
    // For a type without a table this runs no rows, and the timer below still removes the enemy
    // after the usual 1.1 seconds.
    runPoseTable(knifeDeathTable(enemyType));
    // Must use the same type as the table above, since the delay is fitted to that table's longest
    // row.
    scheduleOnce(&Enemy::removeEnemy, knifeDeathDelay(enemyType));
    if (hpBarBack)
        hpBarBack->setVisible(false);
}
