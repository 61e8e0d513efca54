/*
 * Sets up a boss fight, plays its warning intro and holds the helpers that the five fights' attack
 * code shares. init restores the saved HP, score, time and coins, builds the HUD and gauge, and
 * creates the hero before addMapLayer places him and creates the boss. The intro is a chain: a
 * repeating timer puts up the signs, then three delayed effects flip, show and remove them, and
 * the last starts the driver. The boss lives in arena points and the hero in gameLayer points, so
 * the helpers pass boss positions through TruePos before comparing the two.
 */
#include "boss/BossBattleScene.h"

#include "arsenal/ShopScene.h"
#include "battle/Player.h"
#include "battle/overlays/GamePauseScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <iterator>
#include <string>

namespace {

constexpr int kBossAlertSound = 2;
constexpr int kBackgroundVariants = 3;
constexpr int kStopScreen = 100; // the "stop" of the obstacle that fixes the screen
constexpr float kParallax = 0.3f;
constexpr float kAlarmStartScale = 0.2f;
constexpr float kAlarmGrowSeconds = 0.06f;
constexpr float kAlarmHoldSeconds = 0.6f;
constexpr float kAlarmFlipSeconds = 0.12f;
constexpr float kAlarmShowSeconds = 1.5f;
// schedule and unschedule must use this same key, or the sign timer would go on ticking after the
// last sign.
constexpr const char* kAlarmTimerKey = "bossAlarmTimer1";

// Columns follow the fields of Spec. specOf finds a row by number - 1, so the rows must stay in
// the order of their numbers.
const BossBattleScene::Spec kSpecs[] = {
    { 1, 1000, 3, 6, true, 9, { 0, -30 } },
    { 2, 1010, 7, 10, true, 9, { 0, -30 } },
    { 3, 1020, 11, 14, false, 7, { 0, -30 } },
    { 4, 1030, 15, 22, false, 9, { 161, -26 } },
    { 5, 1040, 23, 29, false, 9, { 0, -30 } },
};
static_assert(std::size(kSpecs) == kBossTypeCount, "one fight per boss kind");

} // namespace

const BossBattleScene::Spec& BossBattleScene::specOf(int number)
{
    // A number out of range gets the nearest fight: 0 gives the first row, 9 the fifth.
    return kSpecs[size_t(std::clamp(number, 1, int(std::size(kSpecs))) - 1)];
}

// spec refers into the static table, so it stays valid as long as the scene lives.
BossBattleScene::BossBattleScene(int number)
    : BattleScene(BattleVariant::boss(number))
    , spec(specOf(number))
{ }

BossBattleScene::~BossBattleScene() = default;

engine::Node* BossBattleScene::worldMap() const
{
    return arenaMap;
}

bool BossBattleScene::init()
{
    // Must come before addMapLayer, which draws the background variant from this generator. Two
    // fights started within the same second get the same sequence.
    engine::Rand48::srand48(long(engine::Clock::seconds()));
    setTouchEnabled(true);
    landingDust = nullptr;

    currentLevel = ProgressStore::readCurrentLevel();
    completeLevel = ProgressStore::readCompleteLevel();
    selectedMap = ProgressStore::readSelectedMap();
    missionType = int(MissionType::Boss);

    alarmCount = 0;
    airTime = 0;
    playerMovingDirection = true;
    alertHPTimerStartStatus = false;

    // The fight goes on with the HP, score, time and coins the level handed over.
    playerHP = ProgressStore::readPlayerHp();
    loadEquipment();
    shellCounter = 0;
    levelScore = ProgressStore::readCount(ProgressKey::levelScore, 0);
    levelTime = ProgressStore::readCount(ProgressKey::levelTime, 0);
    levelCoins = ProgressStore::readCount(ProgressKey::levelCoin, 0);

    const float s = fScaleN;
    const float w = winSize.width;
    const float h = winSize.height;
    // Maps 1, 4, 7 and so on take the first picture, the others the second.
    const bool firstBackdrop = selectedMap % 3 == 1;
    backdrop = CommonUtiles::newBgSprite(
        firstBackdrop ? "background/bg_gameback1.png" : "background/bg_gameback2.png", w / 2, h / 2, this, kZBackdrop)
                   .get();
    auto layer = engine::Layer::create();
    layer->setAnchorPoint({ 0, 0 });
    layer->setPosition(0, 0);
    // The hero and both maps are children of this layer, so they share one scale and their
    // coordinates stay in unscaled points.
    layer->setScale(fScaleY * fScaleRetina);
    addChild(layer, kZGameLayer);
    gameLayer = layer;

    buildHud(0);
    // The HP serves directly as the percentage: 100 fills the bar.
    hpBar->setPercentage(float(playerHP));
    targetBar->setPosition(w / 2 + s * spec.targetBarOffset.x, h + s * spec.targetBarOffset.y);
    if (targetProgress)
        targetProgress->setVisible(false); // a boss has no count to show
    grenadeLabel->setPosition(64, 13); // the boss fights place the grenade count a little apart from the level
    buildGauge();
    setControlKeyPoints();

    // The hero has to exist before addMapLayer, which sets his position without checking the
    // pointer.
    auto hero = Player::createPlayer();
    gameLayer->addChild(hero, kZHero);
    player = hero;
    addMapLayer();

    CommonUtiles::playBtnClkSound(kBossAlertSound);
    schedule(
        kAlarmTimerKey, [this](float dt) { bossAlarmTimer1(dt); }, kAlarmTick);
    return true;
}

// The frame is anchored by its right edge near the top right corner and stays hidden until
// bossAlarmEffect4. All four bars lie on the same spot; index 3, added last, is the top one, which
// BossGauge::drain empties first.
void BossBattleScene::buildGauge()
{
    const float s = fScaleN;
    bossHPFrame = CommonUtiles::newSprite(
        "boss/boss_hp_bg.png", winSize.width - s * 10, winSize.height - s * 80, this, spec.gaugeZ)
                      .get();
    bossHPFrame->setAnchorPoint({ 1, 0.5f });
    bossHPFrame->setVisible(false);
    for (int i = 0; i < kGaugeBars; ++i) {
        auto bar = engine::ProgressBar::create("boss/boss_hp_bar" + std::to_string(i + 1) + ".png");
        bar->setType(engine::ProgressBar::Type::Bar);
        // A midpoint at x 0 with a change rate of (1, 0) makes the bar shrink sideways toward its
        // left end.
        bar->setMidpoint({ 0, 0.5f });
        bar->setBarChangeRate({ 1, 0 });
        bar->setPercentage(100);
        bar->setPosition(200, 16);
        bossHPFrame->addChild(bar);
        bossHPBars[i] = bar;
    }
    // The blood flash stays over the gauge.
    if (bloodOverlay)
        reorderChild(bloodOverlay, kZBloodOverlay);
}

namespace {
// An arena that cannot be read still gives the fight a map node, so nothing later meets a null map.
engine::RefPtr<engine::TileMap> loadArena(const std::string& path)
{
    auto map = engine::TileMap::create(path);
    if (map)
        return map;
    engine::Log::line("boss: map \"%s\" could not be loaded; the arena is empty", path.c_str());
    return engine::makeRef<engine::TileMap>();
}
} // namespace

// Loads the background and the arena, then reads from the arena's object groups the floor, the
// fixed screen position and the boss. The floor comes first because the vertical placement of the
// hero and both maps depends on it.
void BossBattleScene::addMapLayer()
{
    // The remainder plus 1 gives 1 to 3, so map 2 gets one of tile/m_2_1.tmx to tile/m_2_3.tmx.
    const std::string background = "tile/m_" + std::to_string(selectedMap) + "_"
        + std::to_string(engine::Rand48::lrand48() % kBackgroundVariants + 1) + ".tmx";
    auto back = loadArena(background);
    back->setAnchorPoint({ 0, 0 });
    gameLayer->addChild(back, kZBackgroundMap);
    backgroundMap = back;

    // Map 3 gives 3 * 1000 + 6, that is tile/map_3006.tmx.
    const std::string path = "tile/map_" + std::to_string(selectedMap * 1000 + 6) + ".tmx";
    auto arena = loadArena(path);
    arena->setAnchorPoint({ 0, 0 });
    arena->setPosition(0, 0);
    gameLayer->addChild(arena, kZLevelMap);
    arenaMap = arena;
    const engine::Size tiles = arena->getMapSize();
    const engine::Size tile = arena->getTileSize();
    arenaHeight = int(tiles.height * tile.height);
    mapWidth = int(tiles.width * tile.width);
    mapHeight = arenaHeight;

    // The arena has one floor: the first road. The other roads of a level's last section play no part here.
    mapMaxRoadPosition = 0;
    // These two starting values stay when there is no floor or when its top fails the range checks
    // below.
    mapMinRoadPosition = 1000;
    const auto& roadObjects = arena->objectGroup("collisionShape");
    if (roadObjects.empty()) {
        engine::Log::line("boss: \"%s\" has no floor; the hero will find nothing to stand on", path.c_str());
    } else {
        const engine::ObjectDict& floor = roadObjects.front();
        arenaFloorRect = { float(engine::tmxInt(floor, "x")), float(engine::tmxInt(floor, "y")),
            float(engine::tmxInt(floor, "width")), float(engine::tmxInt(floor, "height")) };
        // Y grows upward, so maxY is the surface the hero stands on. In an arena 640 high, a top
        // of 160 sets both road limits to 160; a top of 80 sets only the maximum, since the
        // minimum needs more than 100.
        const int top = int(arenaFloorRect.maxY());
        playerInitPosY = float(top);
        if (top > 0 && top + 60 < arenaHeight)
            mapMaxRoadPosition = top;
        if (top < 1000 && top > 100)
            mapMinRoadPosition = top;
        // The shared casings bounce on the road list, which here holds the floor alone.
        roads[0] = arenaFloorRect;
        roadTypes[0] = 0;
        roadCount = 1;
    }

    player->setPosition(150, gShowScreenRoadHeightMin);
    // Both maps shift by the same amount, so that the floor's top meets the fixed screen height
    // where the hero stands. With a top of 160 and a screen height of 200 they move up by 40.
    backgroundMap->setPositionY(gShowScreenRoadHeightMin - playerInitPosY);
    arenaMap->setPositionY(gShowScreenRoadHeightMin - playerInitPosY);

    // The screen is fixed so that the stop object stands at its right edge; the arena never scrolls.
    const float w = visibleWidth();
    for (const engine::ObjectDict& object : arena->objectGroup("obstacles")) {
        if (engine::tmxInt(object, "stop") != kStopScreen)
            continue;
        // With a visible width of 960 and a stop at x 1500, the arena moves to -540 and the
        // background to 0.3 of that, -162. If several objects carry the stop value, the last one
        // decides.
        const float x = float(engine::tmxInt(object, "x"));
        backgroundMap->setPositionX((w - x) * kParallax);
        arenaMap->setPositionX(w - x);
    }

    for (const engine::ObjectDict& object : arena->objectGroup("monster3")) {
        if (engine::tmxInt(object, "id") != spec.bossId)
            continue;
        const int x = engine::tmxInt(object, "x");
        // Half a tile is taken off the object's y before it becomes the boss's starting height.
        const float y = float(engine::tmxInt(object, "y")) - tile.height / 2;
        if (boss) {
            engine::Log::line("boss: \"%s\" places a second boss %d; the first one fights", path.c_str(), spec.bossId);
            continue;
        }
        // createBoss is supplied by each fight. The position is in arena points, because the boss
        // becomes a child of arenaMap.
        engine::RefPtr<Boss> made = createBoss();
        made->setPosition(float(x), y);
        arenaMap->addChild(made, kZBoss);
        made->setInitValue(x, int(y));
        // The attack clock starts at a full interval, so in the fights that use attackDue the
        // first attack can be due at once.
        made->attackTime = BalanceTables::enemyAttackInterval(made->enemyType);
        // boss is a plain pointer; being a child of arenaMap keeps the boss alive after the local
        // reference goes.
        boss = made;
    }
    // The scene still loads and plays its intro without a boss, and bossAlarmEffect4 starts the
    // driver all the same.
    if (!boss)
        engine::Log::line("boss: \"%s\" holds no boss %d; there is nothing to fight", path.c_str(), spec.bossId);
}

// Puts up one sign per tick, so 16 signs at 0.05 s take about 0.8 s. The tick after the last sign
// stops the timer and hands over to the delayed effects.
void BossBattleScene::bossAlarmTimer1(float)
{
    if (alarmCount < kAlarmSigns) {
        const float full = fScaleY * fScaleRetina;
        auto sign = engine::Sprite::create("common/boss_alarm1.png");
        sign->setPosition(gBossAlarmPos[alarmCount]);
        // The sign starts at a fifth of its full scale and ScaleBy multiplies that by 1 / 0.2 = 5,
        // which lands on the full scale: 0.4 grows to 2 when full is 2.
        sign->setScale(full * kAlarmStartScale);
        addChild(sign, kZAlarm);
        sign->runAction(engine::EaseBackOut::create(engine::ScaleBy::create(kAlarmGrowSeconds, 1 / kAlarmStartScale)));
        // Kept so that the three later effects can reach the same signs.
        alarmSprites[alarmCount] = sign;
        ++alarmCount;
        return;
    }
    // Stopping the timer first makes sure the rest of the intro is started only once.
    unschedule(kAlarmTimerKey);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kAlarmHoldSeconds), engine::CallFunc::create([this] { bossAlarmEffect2(); })));
}

// Shrinks the signs to a fifth. The wait equals the shrinking time, so bossAlarmEffect3 swaps the
// picture when they are at their smallest and the change looks like a flip.
void BossBattleScene::bossAlarmEffect2()
{
    for (engine::Sprite* sign : alarmSprites)
        if (sign)
            sign->runAction(engine::EaseBackIn::create(engine::ScaleBy::create(kAlarmFlipSeconds, kAlarmStartScale)));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kAlarmFlipSeconds), engine::CallFunc::create([this] { bossAlarmEffect3(); })));
}

void BossBattleScene::bossAlarmEffect3()
{
    CommonUtiles::playBtnClkSound(spec.appearSound);
    const float full = fScaleY * fScaleRetina;
    for (engine::Sprite* sign : alarmSprites) {
        if (!sign)
            continue;
        sign->setTexture("common/boss_alarm2.png");
        // ScaleTo aims at the exact full scale, so nothing left over from the earlier relative
        // scalings can add up.
        sign->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kAlarmFlipSeconds, full)));
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kAlarmShowSeconds), engine::CallFunc::create([this] { bossAlarmEffect4(); })));
}

void BossBattleScene::bossAlarmEffect4()
{
    // Taken by reference so that the array entry itself is cleared. Removal can free the sprite,
    // and a pointer left behind would dangle.
    for (engine::Sprite*& sign : alarmSprites) {
        if (sign)
            sign->removeFromParent(true);
        sign = nullptr;
    }
    // Shown before the early returns below, so the gauge is already there when a paused fight is
    // continued.
    bossHPFrame->setVisible(true);
    // The fight begins, unless the player paused during the intro: then the pause overlay's continue begins it.
    // Nor does the end of the intro unfreeze a HUD that a dialog opened meanwhile has frozen.
    if (fightIsOver() || getChildByTag(kTagSaveMe))
        return;
    bool paused = false;
    for (const auto& child : getChildren())
        paused = paused || dynamic_cast<GamePauseScene*>(child.get()) != nullptr;
    if (paused)
        return;
    // Only the fights flagged for it start the boss's actions here, whereas setMenuAndTimer
    // resumes whichever boss there is.
    if (boss && spec.patrolsAfterIntro)
        boss->resumeBossAction();
    startUpdateTimer();
    if (!dialogOpen())
        setMenuEnabled(true);
}

// The item and revive dialogs are found by tag, the shop and the pause overlay by type. Only
// direct children of the scene are looked at.
bool BossBattleScene::dialogOpen() const
{
    for (int tag : { kTagMissileDialog, kTagMedicineDialog, kTagGrenadeDialog, kTagBulletDialog, kTagSaveMe })
        if (getChildByTag(tag))
            return true;
    for (const auto& child : getChildren())
        if (dynamic_cast<ShopScene*>(child.get()) || dynamic_cast<GamePauseScene*>(child.get()))
            return true;
    return false;
}

void BossBattleScene::setMenuAndTimer()
{
    // Once the fight is over, neither the HUD nor the boss nor the driver comes back.
    if (fightIsOver())
        return;
    setMenuEnabled(true);
    if (boss)
        boss->resumeBossAction();
    startUpdateTimerAfter(kResumeDelaySeconds);
}

// The counterpart of the resumeBossAction call in setMenuAndTimer.
void BossBattleScene::pauseWorld()
{
    if (boss)
        boss->stopBossAction();
}

void BossBattleScene::setBossMovingDirection()
{
    if (!boss)
        return;
    // The boss's x must be converted first: with the arena at -540, a boss at arena x 1200 stands
    // at 660, so a hero at 400 is on his left. At equal x the boss faces right.
    const engine::Vec2 at = TruePos(boss->getPosition());
    boss->setFacingLeft(at.x > player->getPositionX());
}

// Needs a boss: the pointer is used unchecked here and in afterOnBoss, throwHand and chaseHero.
float BossBattleScene::distanceToHero() const
{
    return TruePos(boss->getPosition()).distance(player->getPosition());
}

void BossBattleScene::afterOnBoss(float delay, std::function<void()> then)
{
    boss->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(then))));
}

engine::Rect BossBattleScene::boxOnGameLayer(const engine::Node* onArena) const
{
    engine::Rect box = onArena->boundingBox();
    // Only the origin is converted. The arena is shifted but not scaled inside gameLayer, so width
    // and height hold as they are.
    box.origin = TruePos(box.origin);
    return box;
}

// Returns the hand while it is still flying. It is not removed here: gone receives it as its node
// after 0.2 s and has to take it away.
engine::Sprite* BossBattleScene::throwHand(const char* image, std::function<void(engine::Node*)> gone)
{
    constexpr float kChest = 70;
    constexpr float kSize = 1.5f;
    const bool left = boss->isFacingLeft;
    auto hand = engine::Sprite::create(image);
    hand->setAnchorPoint({ 1, 0.6f });
    hand->setPosition(boss->getPositionX(), boss->getPositionY() + kChest);
    // The anchor is the picture's right edge, so a positive scale lets it reach left and a
    // negative one mirrors it to the right. The later ScaleBy multiplies and so keeps the sign:
    // -1.5 becomes -0.75.
    hand->setScale(left ? kSize : -kSize, 1);
    arenaMap->addChild(hand, kZArenaAttack);
    hand->runAction(engine::Sequence::create(engine::Spawn::create(engine::ScaleBy::create(0.2f, 0.5f, 0.7f),
                                                 engine::MoveBy::create(0.2f, { left ? -100.0f : 100.0f, 50 })),
        engine::CallFuncN::create(std::move(gone))));
    return hand;
}

// The sprite removes itself when the animation ends, so the returned pointer must not be kept
// beyond that.
engine::Sprite* BossBattleScene::playOnce(
    engine::Node* parent, const char* animation, engine::Vec2 p, int z, engine::Vec2 anchor)
{
    auto effect = engine::Sprite::create();
    effect->setAnchorPoint(anchor);
    effect->setPosition(p);
    parent->addChild(effect, z);
    effect->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
    return effect;
}

// attackTime is not reset here. Until something lowers it, a due attack stays due on each call in
// which the boss is alive and not attacking.
bool BossBattleScene::attackDue(float dt)
{
    if (!bossAlive())
        return false;
    boss->attackTime += dt;
    return boss->state != kBossAttack && boss->attackTime >= BalanceTables::enemyAttackInterval(boss->enemyType);
}

void BossBattleScene::chaseHero()
{
    setBossMovingDirection();
    // Tested before the state becomes chase, so the running action starts once on leaving idle and
    // is not restarted by each further call.
    if (boss->state == kBossIdle)
        boss->runningAction();
    boss->stateTime = 0;
    boss->state = kBossChase;
    // The speed is a distance per call, not per second: a value of 3 moves the boss 3 points each
    // time.
    const float speed = BalanceTables::enemyMoveSpeed(boss->enemyType);
    boss->setPositionX(boss->getPositionX() + (boss->isFacingLeft ? -speed : speed));
}
