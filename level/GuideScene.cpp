#include "level/GuideScene.h"

#include "battle/BattleRules.h"
#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kGuideMusic = "sound/music_play3.mp3";
constexpr int kPistolWeaponId = 16; // the first pistol, gunIndex 0
constexpr float kOpeningDelay = 0.3f; // the speech bar sets off this long after the set-up
constexpr float kBarOffscreen = 400; // where the speech bar waits, beyond the right edge
constexpr int kHitSound = 42;
constexpr float kBarSeconds = 0.2f;
constexpr int kRefillBelow = 20; // the hero cannot die: a hit that leaves less refills the bar
constexpr int kFullHp = 100;

// The tutorial's knife: fixed numbers, whatever knife the player owns, and the level's reach.
constexpr int kKnifeAttack = 25;
constexpr float kKnifeCritChance = 0.2f;
constexpr int kKnifeCritMultiplier = 2;
constexpr float kKnifeBehind = 50;
constexpr float kKnifeLift = 20;
constexpr float kKnifeWidth = 200;
constexpr float kKnifeHeight = 60;
constexpr float kKnifePush = 15;
constexpr float kKnifePushSeconds = 0.1f;

constexpr int kUnusedHurtKind = BattleRules::kHurtUnused; // no attack deals it; the tutorial gives it a killing weight
constexpr int kUnusedHurtDamage = 1000;

constexpr engine::Color3B kWhite { 255, 255, 255 };

} // namespace

GuideScene::GuideScene()
    : BattleScene(BattleVariant::tutorial())
{ }

GuideScene::~GuideScene() = default;

engine::Node* GuideScene::worldMap() const
{
    return levelMap;
}

bool GuideScene::init()
{
    engine::Rand48::srand48(long(engine::Clock::seconds()));
    setTouchEnabled(false); // until the speech bar has arrived
    CommonUtiles::startScreenMusic(kGuideMusic);

    playerMovingDirection = true;
    playerHP = kFullHp;
    std::copy(std::begin(kBonusAmounts), std::end(kBonusAmounts), guideBonusAmounts);

    // The tutorial always starts with the first pistol and the first knife.
    auto& store = engine::SettingsStore::shared();
    store.setInt(ProgressKey::currentGun, 0);
    store.setInt(ProgressKey::currentKnife, 0);
    currentGun = 0;
    currentKnife = 0;
    fireTimer = BalanceTables::gunFireInterval(currentGun);
    magazine = ProgressStore::readLoadedRounds(kPistolWeaponId);
    reserve = ProgressStore::readReserveRounds(kPistolWeaponId);

    const float w = winSize.width;
    const float h = winSize.height;
    backdrop = CommonUtiles::newBgSprite("background/bg_gameback2.png", w / 2, h / 2, this, kZBackdrop).get();
    auto layer = engine::Layer::create();
    layer->setAnchorPoint({ 0, 0 });
    layer->setScale(fScaleY * fScaleRetina);
    layer->setPosition(0, 0);
    addChild(layer, kZGameLayer);
    gameLayer = layer;

    buildHud();
    setControlKeyPoints();

    auto hero = Player::createPlayer();
    gameLayer->addChild(hero, kZHero);
    player = hero;
    addMapLayer();

    buildGuideOverlay();
    scheduleOnce(&GuideScene::onGuide1Timer, kOpeningDelay);
    return true;
}

void GuideScene::buildHud()
{
    const float s = fScaleN;
    const float r = fScaleRetina;
    const float w = winSize.width;
    const float h = winSize.height;

    // The tutorial has no armour: its pad is only looks.
    buildStatusPads(false);

    // The buttons wait hidden until the prompt that teaches each one; they are not counted, so they show 1.
    auto item = [&](const char* image, float x, float y, int tag) {
        auto made = newMenuSprite(image, image, image, x, y, s * r, tag);
        made->setVisible(false);
        return made;
    };
    auto medicine = item("button/btn_game_itembar.png", s * 52, h - s * 161, kGuideMedicine);
    addChildSprite(medicine, "weapon/weapon_item_2.png", { 44, 24 }, 0.5f);
    engine::Sprite* countBar = addChildSprite(medicine, "common/gameitem_countbar.png", { 80, 7 });
    medicineLabel = addLabel(countBar, "1", 14, { 200, 30 }, engine::TextHAlignment::Center, { 15, 8 }, kWhite);
    medicineItem = medicine;
    addChild(engine::Menu::create(medicine), kZHudControls);

    movePad = CommonUtiles::newSprite("common/moving_pad.png", s * 100, s * 90, this, kZHudControls).get();
    movePadKnob = CommonUtiles::newSprite("common/moving_point.png", s * 102, s * 90, this, kZHudControls).get();
    fireButton = CommonUtiles::newSprite("button/btn_shoot_gun.png", w - s * 80, s * 70, this, kZHudControls).get();
    fireButton->setVisible(false);

    auto jump = item("button/btn_jump.png", w - s * 62, s * 200, kGuideJump);
    auto knife = item("button/btn_shoot_knife.png", w - s * 217, s * 47, kGuideKnife);
    auto grenade = item("button/btn_shoot_grenade.png", w - s * 185, s * 166, kGuideGrenade);
    grenadeLabel = addLabel(grenade, "1", 14, { 100, 30 }, engine::TextHAlignment::Center, { 64, 13 }, kWhite);
    jumpItem = jump;
    knifeItem = knife;
    grenadeItem = grenade;
    addChild(engine::Menu::create(jump, grenade, knife), kZHudControls);
}

void GuideScene::buildGuideOverlay()
{
    const float s = fScaleN;
    const float w = winSize.width;
    const float h = winSize.height;

    guideMask = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, kZPromptMask).get();
    // The speech bar waits beyond the right edge with the first line, until onGuide1Timer brings it in.
    guideBar1
        = CommonUtiles::newSprite("common/guide_bar1.png", w + s * kBarOffscreen, h - s * 190, this, kZPromptBar).get();
    guideBar1->setAnchorPoint({ 1, 0 });
    auto girl = engine::Sprite::create("common/guide_girl.png");
    girl->setAnchorPoint({ 0.5f, 0 });
    girl->setPosition(365, 0);
    guideBar1->addChild(girl);
    guideText1 = addLabel(
        guideBar1, gGuideInfo[0], 20, { 270, 100 }, engine::TextHAlignment::Left, { 40, 66 }, kWhite, { 0, 0.5f });

    guideCircle = CommonUtiles::newSprite("common/guide_circle.png", 0, 0, this, kZPromptRing).get();
    guideCircle->setVisible(false);
    guideCircle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(0.4f, 3), engine::FadeTo::create(0.4f, 100)),
        engine::CallFunc::create([this] { showCircleEffectEnd(); }))));
}

// --- the reduced rules

int GuideScene::hurtDamage(int hurtKind)
{
    // A zombie's blow as its table has it: no world factor, no ready boost.
    if (hurtKind == kUnusedHurtKind)
        return kUnusedHurtDamage;
    return BattleRules::hurtDamage(hurtKind, 1, 0, 1);
}

int GuideScene::hpAfterHit(int hp, int damage)
{
    int left = std::max(hp - damage, 0);
    return left < kRefillBelow ? kFullHp : left;
}

int GuideScene::fallHurtKind(float airTime)
{
    return BattleRules::fallHurtKind(airTime, gJumpCenterTime, BattleRules::kTutorialFallBrackets);
}

void GuideScene::decreasePlayerHPValue(int hurtKind)
{
    // No armour, no saved HP, no blood flash or alarm: the bar drops, and refills when it would go below 20.
    CommonUtiles::playBtnClkSound(kHitSound);
    const int damage = hurtDamage(hurtKind);
    const int left = std::max(playerHP - damage, 0);
    hpBar->stopAllActions();
    hpBar->runAction(engine::ProgressFromTo::create(kBarSeconds, float(playerHP), float(left)));
    playerHP = hpAfterHit(playerHP, damage);
    if (left < kRefillBelow) {
        hpBar->stopAllActions();
        hpBar->runAction(engine::ProgressFromTo::create(kBarSeconds, float(left), float(kFullHp)));
    }
}

void GuideScene::checkPlayerFalling()
{
    int kind = fallHurtKind(airTime);
    if (kind == 0)
        return;
    decreasePlayerHPValue(kind);
    showPlayerBloodEffect();
}

void GuideScene::checkHitEnemyWithKnife()
{
    // The tutorial's knife has its own numbers, whatever knife the player owns.
    const engine::Vec2 feet = player->getPosition();
    const engine::Rect knife(feet.x - kKnifeBehind, feet.y + kKnifeLift, kKnifeWidth, kKnifeHeight);
    hitBoxesIn(knife, false, [] { return 0; });
    const int boost = ProgressStore::readCount(ProgressKey::readyKnifeAttackAdd, 0);
    for (const auto& zombie : enemiesNow()) {
        if (!isLive(zombie.get()) || !zombieHitBox(zombie.get()).intersectsRect(knife))
            continue;
        const auto roll = BattleRules::damageRoll(kKnifeAttack, kKnifeCritChance, kKnifeCritMultiplier, boost, true);
        if (hitZombie(zombie.get(), roll, KillWeaponClass::Knife, true, false))
            continue;
        // A survivor is pushed away from the blade.
        float push = zombieHitBox(zombie.get()).midX() < feet.x ? -kKnifePush : kKnifePush;
        zombie->runAction(engine::MoveBy::create(kKnifePushSeconds, { push, 0 }));
    }
}

void GuideScene::checkHitEnemyWithGun(float dt)
{
    // No auto-aim here: the gun always points straight ahead. Only the pistol and the rifle fire, both plain shots.
    player->setShootingRotation(0);
    straightShotPass(bullets, false);
}

void GuideScene::checkHitPlayer(float dt)
{
    // The tutorial's zombies throw only knives.
    checkHitPlayerWithKnives(dt);
}
