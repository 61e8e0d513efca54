#pragma once

// EnemyType: every kind of zombie and boss, numbered as the maps write them (a zombie object's "id" / 10), as the
// balance tables keep their rows (at type - 1) and as the hero's hurt kinds follow from them. The numbers are stored
// in the maps and fixed. A new kind takes the next number and its name below; the asserts here, in the per-kind
// tables and in the hurt kinds then stop the build until it has its row everywhere, and every switch over the kinds
// (the build makes a missing case an error) names a place that must decide what the new kind does.
enum class EnemyType : int {
    Basic = 1, // the plain zombie
    KnifeThrower = 2,
    OneLegged = 3,
    Crawler = 4,
    EggBomber = 5, // a winged flyer
    BladeArm = 6, // strikes with a blade that shoots out of its arm
    FireSpitter = 7,
    Gunner = 8,
    Runner = 9, // the quick one
    KamikazePlane = 10,
    Boss1 = 11,
    Boss2 = 12,
    Boss3 = 13,
    Boss4 = 14,
    Boss5 = 15,
};

// The zombies come first and the bosses last; the zombie actor's tables hold the zombies, one boss class each boss.
inline constexpr EnemyType kFirstZombieType = EnemyType::Basic;
inline constexpr EnemyType kLastZombieType = EnemyType::KamikazePlane;
inline constexpr EnemyType kFirstBossType = EnemyType::Boss1;
inline constexpr EnemyType kLastBossType = EnemyType::Boss5;
inline constexpr int kEnemyTypeCount = 15; // the rows of every per-kind table
inline constexpr int kZombieTypeCount = int(kLastZombieType) - int(kFirstZombieType) + 1;
inline constexpr int kBossTypeCount = int(kLastBossType) - int(kFirstBossType) + 1;

// The row of a kind in a table that holds every kind from its first row.
constexpr int kindIndex(EnemyType type)
{
    return int(type) - 1;
}

// The kind's name in the code, or nullptr for a number that names no kind. This is the one list of all the kinds.
constexpr const char* enemyTypeName(EnemyType type)
{
    switch (type) {
    case EnemyType::Basic:
        return "Basic";
    case EnemyType::KnifeThrower:
        return "KnifeThrower";
    case EnemyType::OneLegged:
        return "OneLegged";
    case EnemyType::Crawler:
        return "Crawler";
    case EnemyType::EggBomber:
        return "EggBomber";
    case EnemyType::BladeArm:
        return "BladeArm";
    case EnemyType::FireSpitter:
        return "FireSpitter";
    case EnemyType::Gunner:
        return "Gunner";
    case EnemyType::Runner:
        return "Runner";
    case EnemyType::KamikazePlane:
        return "KamikazePlane";
    case EnemyType::Boss1:
        return "Boss1";
    case EnemyType::Boss2:
        return "Boss2";
    case EnemyType::Boss3:
        return "Boss3";
    case EnemyType::Boss4:
        return "Boss4";
    case EnemyType::Boss5:
        return "Boss5";
    }
    return nullptr;
}

// Whether a number read from a map, a table or a zombie's field names a kind, a zombie or a boss.
constexpr bool isEnemyType(int type)
{
    return enemyTypeName(EnemyType(type)) != nullptr;
}

constexpr bool isZombieType(int type)
{
    return type >= int(kFirstZombieType) && type <= int(kLastZombieType);
}

constexpr bool isBossType(int type)
{
    return type >= int(kFirstBossType) && type <= int(kLastBossType);
}

// Whether a zombie's field holds this kind (the field keeps the number, which may be no kind at all).
constexpr bool isType(int type, EnemyType kind)
{
    return type == int(kind);
}

// The kind of boss 1 to 5.
constexpr EnemyType bossType(int bossNumber)
{
    return EnemyType(int(kFirstBossType) + bossNumber - 1);
}

namespace enemy_type_checks {

constexpr int kindsNumberedIn(int first, int last)
{
    int named = 0;
    for (int type = first; type <= last; ++type)
        named += isEnemyType(type) ? 1 : 0;
    return named;
}

// The map reader takes a type from an id below the first boss id, so no kind can be numbered past this.
inline constexpr int kHighestMapType = 99;

static_assert(kindsNumberedIn(1, kEnemyTypeCount) == kEnemyTypeCount && kindsNumberedIn(-1, 0) == 0
        && kindsNumberedIn(kEnemyTypeCount + 1, kHighestMapType) == 0,
    "the kinds are numbered 1 to kEnemyTypeCount without a gap: a new kind raises the count and gets its row in "
    "every per-kind table");
static_assert(int(kFirstZombieType) == 1, "the zombies are the first kinds");
static_assert(int(kFirstBossType) == int(kLastZombieType) + 1, "the bosses follow the last zombie");
static_assert(int(kLastBossType) == kEnemyTypeCount, "the bosses are the last kinds");
static_assert(kZombieTypeCount + kBossTypeCount == kEnemyTypeCount);
static_assert(bossType(1) == kFirstBossType && bossType(kBossTypeCount) == kLastBossType);

} // namespace enemy_type_checks
