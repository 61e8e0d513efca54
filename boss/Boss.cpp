/*
 * Builds a boss out of part sprites and runs its poses, patrol, burning and removal. initBoss
 * sizes the part slots and stores the rig and walk tables, which every later rebuild reads again.
 * A pose goes through runPose, which rebuilds the rig, applies each row and starts its motion; the
 * motions report back through cues such as attackEnd and remove. The state field ties it together:
 * updateTimer switches between idle and walk, and stands aside while the boss chases, attacks or
 * is dead.
 */
#include "boss/Boss.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "foundation/BalanceTables.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <climits>

using engine::RefPtr;
using engine::Sprite;

namespace {
constexpr const char* kBaseImage = "boss/boss1_bg.png"; // every boss stands on the same bare base
constexpr const char* kBurnParticle = "particle/zhongdu.plist";
constexpr engine::Vec2 kBurnPosition { 24, 40 };
// Scheduling and unscheduling must use the same key, or the patrol could not be stopped.
constexpr const char* kPatrolKey = "bossPatrol";
// Sixty frame times added in floats fall a hair short of a second; within a tenth of a millisecond counts.
constexpr float kClockTolerance = 1e-4f;
} // namespace

// Rows name only what they change; every other member keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

std::vector<BossPoseRow> twoLeggedFall(const BossLimbs& p, int head)
{
    using namespace motion;
    // The two tails line up limbs of different length: 1.0 + 0.8 + 0.2 and 1.0 + 1.0 both start
    // fading at 2.0 s and end at 2.3 s, just before the boss's own row removes it at 2.4 s.
    const auto thenFade = [](Step s) { return seq(std::move(s), D(0.2), F(0.3)); };
    const auto holdThenFade = [](Step s) { return seq(std::move(s), D(1.0), F(0.3)); };
    return {
        { p.body, {}, holdThenFade(M(1.0, 50, 20) + R(1.0, 60)) },
        { p.legLeft, {}, thenFade(seq(R(1.0, 40), R(0.8, -80))) },
        { p.legRight, {}, thenFade(seq(R(1.0, 30), R(0.8, -90))) },
        { p.footLeft, {}, holdThenFade(R(1.0, 30)) },
        { p.footRight, {}, thenFade(seq(R(1.0, 30), R(0.8, 100))) },
        { p.armUpLeft, {}, thenFade(seq(R(1.0, 40), R(0.8, -40))) },
        { p.armDownLeft, {}, holdThenFade(R(1.0, -120)) },
        { p.armUpRight, {}, thenFade(seq(R(1.0, 30), R(0.8, -60))) },
        { p.armDownRight, {}, holdThenFade(R(1.0, -90)) },
        { head, {}, held },
        // A quarter turn one way or the other by the facing (the cues' aim).
        { Boss::kOnBoss, {}, seq(D(1.0), R(0.8, Angle(0, 90)), D(0.6), motion::remove) },
    };
}

Boss::~Boss() = default;

int Boss::initialHP(int enemyType, int level)
{
    // Late levels multiply twelve thousand by thousands: worked in double and kept within an int.
    double hp = double(float(BalanceTables::enemyBaseHP(enemyType)) * BalanceTables::levelHPFactor(level));
    // The clamp has to come before the cast, since converting a double beyond int's range is
    // undefined; the cast then drops any fraction.
    return int(std::clamp(hp, 0.0, double(INT_MAX)));
}

bool Boss::initBoss(EnemyType type, int partCount, std::span<const BossRigRow> rig, std::span<const BossPoseRow> walk)
{
    enemyType = int(type);
    parts.assign(size_t(partCount), nullptr);
    burnParticle = nullptr;
    maxHP = hpValue = initialHP(enemyType, ProgressStore::readCurrentLevel());
    attackTime = 0;
    state = kBossIdle;
    stateTime = 0;
    walkDuration = kWalkSeconds;
    idleDuration = kIdleSeconds;
    isFacingLeft = true;
    setTexture(kBaseImage);
    setAnchorPoint({ 0.5f, 0 });
    // On a freshly made boss this return leaves both tables empty, so later rebuilds add nothing
    // and patrols() is false.
    if (!isBossType(enemyType)) {
        engine::Log::line("Boss: type %d is no boss (11 to 15); it gets no parts", enemyType);
        return false;
    }
    rig_ = rig;
    walk_ = walk;
    setInitPieces();
    return true;
}

void Boss::setInitValue(int x, int y)
{
    // Stores the centre of the patrol without moving the boss; updateTimer measures its turning
    // points from homeX.
    homeX = float(x);
    homeY = float(y);
}

void Boss::setHPValue(int value)
{
    hpValue = std::clamp(value, 0, maxHP);
}

Sprite* Boss::part(int number) const
{
    // The negative row markers kOnBoss and kNewSprite land here too and give nullptr.
    if (number < 0 || size_t(number) >= parts.size())
        return nullptr;
    return parts[size_t(number)].get();
}

void Boss::setInitPieces()
{
    for (const BossRigRow& row : rig_) {
        if (row.part < 0 || size_t(row.part) >= parts.size())
            continue;
        // A parent must have its row before its children: a row whose parent is not built yet is
        // skipped, and so are the rows hanging from it.
        engine::Node* parent = row.parent == kOnBoss ? this : part(row.parent);
        if (!parent)
            continue;
        RefPtr<Sprite> piece = Sprite::create(row.image);
        piece->setAnchorPoint(row.anchor);
        piece->setPosition(row.position);
        parent->addChild(piece, row.z);
        parts[size_t(row.part)] = piece;
        motion::run(piece, row.idle);
    }
}

void Boss::removeAllPieces()
{
    // The parts on the boss take the rest with them; no slot may go on naming a removed part.
    for (const BossRigRow& row : rig_)
        if (row.parent == kOnBoss)
            if (Sprite* top = part(row.part))
                top->removeFromParent(true);
    std::fill(parts.begin(), parts.end(), nullptr);
}

void Boss::normalAction()
{
    // Removal comes first because it finds the old pieces through the slots that setInitPieces
    // overwrites; the other way round, the old rig would stay on the boss.
    removeAllPieces();
    setInitPieces();
}

void Boss::runningAction()
{
    if (!walk_.empty())
        runPose(walk_);
}

motion::Cues Boss::cues()
{
    motion::Cues c;
    c.attackEnd = [this] { attackEnd(); };
    // A pose's own sprites take themselves away; the boss's timeline ends the boss.
    c.remove = [this](engine::Node* node) {
        if (node == this)
            removeBoss(node);
        else
            removeNode(node);
    };
    // The facing is read once, when the cues are made, so a turn during the pose does not change
    // its aim.
    c.aim = isFacingLeft ? 1.0f : -1.0f;
    return c;
}

Sprite* Boss::applyPoseRow(const BossPoseRow& row)
{
    // Rows on the boss return before the set is applied, so their set has no effect.
    if (row.part == kOnBoss)
        return this;
    Sprite* target = row.part == kNewSprite ? nullptr : part(row.part);
    if (row.part != kNewSprite && !target)
        return nullptr;
    return row.set.apply(target, this);
}

void Boss::runPose(std::span<const BossPoseRow> rows, const motion::Cues& poseCues)
{
    // Rebuilding first makes relative motions start from the rest position, whatever the previous
    // pose left behind.
    normalAction();
    for (const BossPoseRow& row : rows)
        if (Sprite* target = applyPoseRow(row))
            motion::run(target, row.motion, poseCues);
}

void Boss::attackEnd()
{
    // If the cue arrives after startDeath, this keeps the rest rig from replacing the fall.
    if (state != kBossAttack)
        return;
    normalAction();
    state = kBossIdle;
}

void Boss::startDeath()
{
    state = kBossDead;
    if (burnParticle)
        removeFire(burnParticle);
}

void Boss::fireAction()
{
    if (burnParticle)
        removeFire(burnParticle);
    burnParticle = engine::ParticleNode::create(kBurnParticle);
    burnParticle->setPosition(kBurnPosition);
    addChild(burnParticle, kBurnZ);
    // The countdown runs on the particle itself, so it stops with it. Lit at 0 s and again at 1.5
    // s, the first flame's timer is gone and the second burns until 3.5 s.
    burnParticle->runAction(engine::Sequence::create(engine::DelayTime::create(kBurnSeconds),
        engine::CallFuncN::create([this](engine::Node* node) { removeFire(node); })));
}

void Boss::removeFire(engine::Node* node)
{
    RefPtr<engine::ParticleNode> hold = burnParticle; // the node may be the last thing keeping itself alive
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
    burnParticle = nullptr;
}

void Boss::removeNode(engine::Node* node)
{
    if (!node)
        return;
    node->stopAllActions();
    node->removeFromParent(true);
}

void Boss::removeBoss(engine::Node*)
{
    removeFromParent(true);
}

void Boss::setFacingLeft(bool left)
{
    isFacingLeft = left;
    // Sets the scale to exactly 1 or -1, so any other horizontal scale is lost; the parts mirror
    // along with the boss.
    setScaleX(left ? 1 : -1);
}

void Boss::updateTimer(float dt)
{
    if (state == kBossChase || state == kBossAttack || state == kBossDead)
        return;
    // The clock is tested before dt is added: at 60 frames a second an idle second fills in 60
    // calls, and call 61 starts the walk and already takes a step.
    if (stateTime >= walkDuration - kClockTolerance && state == kBossWalk) {
        stateTime = 0;
        normalAction();
        state = kBossIdle;
    } else if (stateTime >= idleDuration - kClockTolerance && state == kBossIdle) {
        stateTime = 0;
        runningAction();
        state = kBossWalk;
    }
    stateTime += dt;
    if (state != kBossWalk)
        return;
    // A fixed step a frame, as the chase: the patrol's pace is part of the fight's balance.
    const float speed = BalanceTables::enemyMoveSpeed(enemyType);
    if (isFacingLeft) {
        setPositionX(getPositionX() - speed);
        // With home at 500 the boss turns at 300 and 700, overshooting by less than one step.
        if (getPositionX() <= homeX - kPatrolReach)
            setFacingLeft(false);
    } else {
        setPositionX(getPositionX() + speed);
        if (getPositionX() >= homeX + kPatrolReach)
            setFacingLeft(true);
    }
}

void Boss::stopBossAction()
{
    // Stops the clock and the steps but leaves state, stateTime and the running part motions
    // alone, so a resumed patrol carries on from the same phase time.
    if (patrols())
        unschedule(kPatrolKey);
}

void Boss::resumeBossAction()
{
    if (patrols())
        schedule(kPatrolKey, [this](float dt) { updateTimer(dt); });
}
