/*
 * Creates a zombie with its health bar, and runs its patrol, marks, fire and pose rows. Creation
 * fills the part slots, and from then on the pose code reaches sprites only through those slots,
 * so whatever removes a sprite must clear its slot too. Each frame updateTimer switches between
 * standing and walking and moves the zombie around its home point, unless it is chasing,
 * attacking, dead or a plane. For a pose, runPoseTable applies each row to its sprite and starts
 * the motion with cues that call back into the same zombie.
 */
#include "battle/Enemy.h"

#include "battle/BattleRules.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "foundation/BalanceTables.h"
#include "foundation/ProgressStore.h"

#include <algorithm>

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// The parts hanging on the zombie use z values up to 9, so the bar, the marks and the fire lie
// above them.
constexpr int kHpBarZ = 10;
constexpr int kMarkIconZ = 12;
constexpr int kMarkBlinkZ = 13;
constexpr int kFireZ = 15;
constexpr Vec2 kMarkPosition { 40, 150 };
constexpr Vec2 kHpFillPosition { 1, 7 };
constexpr engine::Color3B kHpGreen { 23, 156, 110 };
constexpr engine::Color3B kHpRed { 255, 0, 0 };

// The transparent base the rig hangs on: a wide one under the crawler and the plane.
const char* baseImage(int type)
{
    const bool wide = isType(type, EnemyType::Crawler) || isType(type, EnemyType::KamikazePlane);
    return wide ? "enemy/enemy_bg2.png" : "enemy/enemy_bg.png";
}

struct MarkImages {
    const char* icon;
    const char* blink;
};

// Indexed by mark - kMarkAddHP, so the order must follow the mark constants up to kMarkWanted.
constexpr MarkImages kMarkImages[] = {
    { "common/icon_add_hp.png", "common/icon_add_hp1.png" },
    { "common/icon_add_time.png", "common/icon_add_time1.png" },
    { "common/icon_spec_enemy.png", "common/icon_spec_enemy1.png" },
};

} // namespace

RefPtr<Enemy> Enemy::createEnemy(int type)
{
    auto zombie = engine::makeRef<Enemy>();
    zombie->initWithType(type);
    return zombie;
}

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// The cast drops the fraction: a base of 150, a factor of 1 and 15 percent off give 150 * 85 / 100
// = 127.5, so 127. The percentage must stay between 0 and 100 for a result that is not negative.
int Enemy::initialHP(int type, int level, int hpMinusPercent)
{
    float hp = float(BalanceTables::enemyBaseHP(type)) * BalanceTables::levelHPFactor(level);
    hp = hp * float(100 - hpMinusPercent);
    hp = hp / 100.0f;
    return int(hp);
}

// Sets the starting state and builds the sprites. An unknown type is logged but does not fail: the
// zombie still gets a base, health and a bar.
bool Enemy::initWithType(int type)
{
    enemyType = type;
    if (!isZombieType(type))
        engine::Log::line("Enemy: type %d is no zombie kind (1 to 10); it gets no parts", type);
    for (EnemyPart part : { EnemyPart::head, EnemyPart::armUpLeft, EnemyPart::armUpRight, EnemyPart::armDownLeft,
             EnemyPart::armDownRight, EnemyPart::body, EnemyPart::skirt, EnemyPart::legLeft, EnemyPart::legRight,
             EnemyPart::footLeft, EnemyPart::footRight, EnemyPart::heldKnife, EnemyPart::tail, EnemyPart::wingUp,
             EnemyPart::wingDown, EnemyPart::neck })
        *partField(part) = nullptr;
    hpBarBack = hpBar = markIcon = markBlink = nullptr;
    fireEffect = nullptr;

    // Level and reduction are read once, here; later changes to the store do not alter this
    // zombie's health.
    const int level = ProgressStore::readCurrentLevel();
    maxHP = hpValue = initialHP(type, level, ProgressStore::readPercent(ProgressKey::readyEnemyHpMinus));

    specialMark = kMarkNone;
    stateTime = 0;
    attackTime = 0;
    fallTime = 0.35f;
    jumpSpeed = 700.0f;
    gravity = 2000.0f;
    walkDuration = 3.0f;
    idleDuration = 1.5f;
    warnRange = 0;
    autoFollow = false;
    homeX = homeY = 0;
    attackRotation = 0;
    isFacingLeft = true;
    state = kEnemyIdle;

    setTexture(baseImage(type));
    // Bottom centre, so the node's position is the ground under the zombie and a mirrored zombie
    // turns on the spot.
    setAnchorPoint({ 0.5f, 0 });
    // Needs enemyType, set above, and slots that are already empty.
    setInitPieces();

    hpBarBack = Sprite::create("enemy/enemy_hp_bg.png");
    hpBarBack->setPosition(hpBarPosition(type));
    hpBarBack->setVisible(false);
    addChild(hpBarBack, kHpBarZ);
    hpBar = Sprite::create("enemy/enemy_hp_bar.png");
    // Anchored at its left edge, so scaling the width shortens the fill from the right.
    hpBar->setAnchorPoint({ 0, 0.5f });
    hpBar->setPosition(kHpFillPosition);
    hpBar->setColor(kHpGreen);
    // The fill hangs on the back, so hiding the back hides both.
    hpBarBack->addChild(hpBar);

    scheduleUpdate();
    return true;
}

Vec2 Enemy::hpBarPosition(int type)
{
    switch (type) {
    case 1:
        return { 45, 140 };
    case 2:
    case 8:
        return { 25, 120 };
    case 3:
        return { 45, 150 };
    case 4:
        return { 70, 90 };
    case 5:
        return { 60, 135 };
    case 6:
        return { 40, 125 };
    case 7:
    case 9:
        return { 10, 110 };
    default:
        return {}; // the plane keeps its bar at the origin
    }
}

// Gives the zombie its place in the level. Marks outside the icon range are stored but add no
// icon, and existing icons are replaced rather than doubled.
void Enemy::setInitValue(int x, int y, int range, bool follow, int mark)
{
    homeX = float(x);
    homeY = float(y);
    warnRange = range;
    autoFollow = follow;
    specialMark = mark;
    if (mark < kMarkAddHP || mark > kMarkWanted)
        return;
    const MarkImages& images = kMarkImages[mark - kMarkAddHP];
    if (markIcon)
        removeNode(markIcon);
    if (markBlink)
        removeNode(markBlink);
    markIcon = Sprite::create(images.icon);
    markIcon->setPosition(kMarkPosition);
    addChild(markIcon, kMarkIconZ);
    markBlink = Sprite::create(images.blink);
    markBlink->setPosition(kMarkPosition);
    addChild(markBlink, kMarkBlinkZ);
    using namespace motion;
    run(markBlink, loop(F(0.3), I(0.3)));
}

// Stores the new health and shows it. With a maximum of 200, a value of 50 scales the fill to
// 0.25, turns it red (100 or less) and makes it blink (50 or less). If the bar is missing, the
// call returns before hpValue is changed.
void Enemy::setHPValue(int hp)
{
    if (!hpBarBack || !hpBar)
        return;
    hpBarBack->setVisible(true);
    hpBarBack->setRotation(isFacingLeft ? 0 : 180);
    hpValue = std::min(hp, maxHP);
    if (hpValue <= 0) {
        hpValue = 0;
        hpBarBack->setVisible(false);
        return;
    }
    hpBar->runAction(engine::ScaleTo::create(0.2f, float(hpValue) / float(maxHP), 1));
    if (hpValue <= maxHP / 2)
        hpBar->setColor(kHpRed);
    if (hpValue <= maxHP / 4)
        hpBar->runAction(engine::RepeatForever::create(engine::Blink::create(0.1f, 1)));
}

void Enemy::setFacingLeft(bool left)
{
    isFacingLeft = left;
    const float sx = left ? 1 : -1;
    setScaleX(sx);
    // The bar inherits the zombie's mirroring; its own -1 multiplies with that to 1.
    if (hpBarBack)
        hpBarBack->setScaleX(sx);
}

void Enemy::update(float dt)
{
    updateTimer(dt);
}

void Enemy::updateTimer(float dt)
{
    if (enemyType == kPlaneType || state == kEnemyChase || state == kEnemyAttack || state == kEnemyDead)
        return;
    // Each clock is cleared when its state ends, so a walk of 3 s and a rest of 1.5 s alternate.
    if (state == kEnemyPatrol && BattleRules::clockReached(stateTime, walkDuration)) {
        stateTime = 0;
        normalAction();
        state = kEnemyIdle;
    } else if (state == kEnemyIdle && BattleRules::clockReached(stateTime, idleDuration)) {
        stateTime = 0;
        runningAction();
        state = kEnemyPatrol;
    }
    stateTime += dt;
    // A fixed step per frame, whatever the frame time: the patrol pace is part of the level's balance.
    if (state == kEnemyPatrol) {
        const float speed = BalanceTables::enemyMoveSpeed(enemyType);
        setPositionX(getPositionX() + (isFacingLeft ? -speed : speed));
    }
    // With a home of 500 and a range of 100, the zombie turns at 400 and 600. The facing test
    // keeps one already heading back from turning again while it is still past the edge.
    const float range = BalanceTables::enemyPatrolRange(enemyType);
    if (isFacingLeft && getPositionX() <= homeX - range)
        setFacingLeft(false);
    else if (!isFacingLeft && getPositionX() >= homeX + range)
        setFacingLeft(true);
}

void Enemy::stopEnemyAction()
{
    // Stops the patrol clock only; motions already running on the parts are not paused here.
    unscheduleUpdate();
}

void Enemy::resumeEnemyAction()
{
    scheduleUpdate();
}

void Enemy::fireAction()
{
    if (state == kEnemyDead)
        return;
    // A second hit replaces the fire and starts the burn time anew. The old node's pending removal
    // is stopped with its other actions.
    if (fireEffect)
        removeFire(fireEffect);
    fireEffect = engine::ParticleNode::create("particle/zhongdu.plist");
    fireEffect->setPosition(isType(enemyType, EnemyType::Crawler) ? Vec2 { 65, 40 } : Vec2 { 24, 40 });
    addChild(fireEffect, kFireZ);
    fireEffect->runAction(engine::Sequence::create(engine::DelayTime::create(kBurnSeconds),
        engine::CallFuncN::create([this](engine::Node* node) { removeFire(node); })));
}

void Enemy::removeFire(engine::Node* node)
{
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
    // The slot is cleared last because it keeps the node alive through the lines above. A node
    // that is not the current fire leaves the slot alone.
    if (!node || node == fireEffect.get())
        fireEffect = nullptr;
}

void Enemy::removeEnemy(float)
{
    removeFromParent(true);
}

// Removes a part, mark or effect sprite and clears the slots that name it or anything below it, so
// taking off armUpRight also clears type 2's armDownRight and heldKnife.
void Enemy::removeNode(engine::Node* node)
{
    if (!node)
        return;
    RefPtr<engine::Node> hold(node); // forgetting its slot may drop the last reference
    forgetPart(node);
    if (node == markIcon.get())
        markIcon = nullptr;
    if (node == markBlink.get())
        markBlink = nullptr;
    node->stopAllActions();
    node->removeFromParent(true);
}

void Enemy::clearMarksAndFire()
{
    if (fireEffect)
        removeFire(fireEffect);
    if (markIcon)
        removeNode(markIcon);
    if (markBlink)
        removeNode(markBlink);
}

// Maps a part to its slot. The result is null for zombie and newSprite, which have none. A new
// part also needs adding to the lists in initWithType and forgetPart.
RefPtr<Sprite>* Enemy::partField(EnemyPart part)
{
    switch (part) {
    case EnemyPart::head:
        return &head;
    case EnemyPart::armUpLeft:
        return &armUpLeft;
    case EnemyPart::armUpRight:
        return &armUpRight;
    case EnemyPart::armDownLeft:
        return &armDownLeft;
    case EnemyPart::armDownRight:
        return &armDownRight;
    case EnemyPart::body:
        return &body;
    case EnemyPart::skirt:
        return &skirt;
    case EnemyPart::legLeft:
        return &legLeft;
    case EnemyPart::legRight:
        return &legRight;
    case EnemyPart::footLeft:
        return &footLeft;
    case EnemyPart::footRight:
        return &footRight;
    case EnemyPart::heldKnife:
        return &heldKnife;
    case EnemyPart::tail:
        return &tail;
    case EnemyPart::wingUp:
        return &wingUp;
    case EnemyPart::wingDown:
        return &wingDown;
    case EnemyPart::neck:
        return &neck;
    case EnemyPart::zombie:
    case EnemyPart::newSprite:
        break;
    }
    return nullptr;
}

void Enemy::forgetPart(const engine::Node* node)
{
    // Climbs from a slot's sprite towards the root, so a match means it is the node itself or
    // hangs somewhere below it.
    auto within = [node](const engine::Node* n) {
        for (; n; n = n->getParent())
            if (n == node)
                return true;
        return false;
    };
    for (RefPtr<Sprite>* field : { &head, &armUpLeft, &armUpRight, &armDownLeft, &armDownRight, &body, &skirt, &legLeft,
             &legRight, &footLeft, &footRight, &heldKnife, &tail, &wingUp, &wingDown, &neck })
        if (*field && within(field->get()))
            *field = nullptr;
}

// The callbacks hold a bare this, so a timeline using them must not outlive the zombie; the angle
// is copied.
motion::Cues Enemy::cues()
{
    motion::Cues c;
    c.effect = [this] { attackEffectShow(); };
    c.attackEnd = [this] { attackEnd(); };
    c.remove = [this](engine::Node* node) { removeNode(node); };
    c.aim = attackRotation;
    return c;
}

// Prepares the sprite for a row. Values left unset keep what the sprite has, and z counts only for
// a new one. A new sprite may have no image, as in type 7's fire, where the animation supplies it.
Sprite* EnemyPartSet::apply(Sprite* part, engine::Node* owner) const
{
    Sprite* target = part;
    if (!target) {
        auto sprite = image ? Sprite::create(image) : Sprite::create();
        owner->addChild(sprite, z);
        target = sprite;
    } else {
        // Without this the idle loop would run on beside the new motion and both would turn the
        // part.
        if (!keepIdle)
            target->stopAllActions();
        if (image)
            target->setTexture(image);
    }
    if (anchor)
        target->setAnchorPoint(*anchor);
    if (position)
        target->setPosition(*position);
    if (startsAt)
        target->setRotation(*startsAt);
    if (scale)
        target->setScale(scale->x, scale->y);
    return target;
}

Sprite* Enemy::applyPoseRow(const EnemyPoseRow& row)
{
    // The zombie's own row gets no settings and its running actions are not stopped; it only
    // carries the timeline.
    if (row.part == EnemyPart::zombie)
        return this;
    Sprite* part = nullptr;
    if (row.part != EnemyPart::newSprite) {
        RefPtr<Sprite>* field = partField(row.part);
        // A kind may lack the part, or it may have been removed already; the row is then skipped
        // and the others still run.
        if (!field || !*field)
            return nullptr;
        part = field->get();
        if (row.set.removeAtOnce) {
            removeNode(part);
            return nullptr;
        }
    }
    return row.set.apply(part, this);
}

// Starts the rows in table order within one call, so their delays count from the same moment,
// which is what lets the zombie row time a blow in the other rows.
void Enemy::runPoseTable(std::span<const EnemyPoseRow> rows)
{
    const motion::Cues timelineCues = cues();
    for (const EnemyPoseRow& row : rows)
        if (Sprite* target = applyPoseRow(row))
            motion::run(target, row.motion, timelineCues);
}
