/*
 * Sets up a level scene and starts its clocks. init reads the saved progress and equipment first,
 * since the HUD, the mission's extras and the section's contents depend on them, then creates the
 * game layer, the hero, the first section and the hidden guide pieces. If guideProcess1 takes
 * over, the fight is held; otherwise the update timer and, in a survive level, the spawn timer are
 * started. setMenuAndTimer performs that same start later, after a guide or a change of section,
 * unless the fight is over.
 */
#include "level/GameScene.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Rand48.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMap.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"

namespace {
constexpr const char* kLevelMusic = "sound/music_play1.mp3";
constexpr int kSurviveParticleZ = 10;
constexpr int kOpeningLine = 24; // the girl's first words, shown until the dialogue fills the bar
} // namespace

GameScene::GameScene()
    : BattleScene(BattleVariant::level())
{ }

GameScene::~GameScene() = default;

// Lends the current section's map. It is null for the moment in changeMap between dropping the old
// map and loading the new one.
engine::Node* GameScene::worldMap() const
{
    return levelMap;
}

bool GameScene::init()
{
    // Seeded before addMapLayer, which draws the background variant from this generator.
    engine::Rand48::srand48(long(engine::Clock::seconds()));
    setTouchEnabled(true);
    startMusic();
    // Both reads come before the building: selectedMap picks the backdrop, missionType and
    // targetCount shape the HUD, and placeObstacles compares the equipped guns with a pick-up.
    readLevelProgress();
    loadEquipment();

    const float s = fScaleN;
    const float r = fScaleRetina;
    const float w = winSize.width;
    const float h = winSize.height;
    backdrop = CommonUtiles::newBgSprite(
        selectedMap % 3 == 1 ? "background/bg_gameback1.png" : "background/bg_gameback2.png", w / 2, h / 2, this,
        kZBackdrop)
                   .get();

    auto layer = engine::Layer::create();
    layer->setAnchorPoint({ 0, 0 });
    // Scaling the layer lets the maps, the hero and the zombies use plain map units. HUD pieces
    // hang on the scene itself and are scaled and placed one by one.
    layer->setScale(fScaleY * r);
    layer->setPosition(0, 0);
    addChild(layer, kZGameLayer);
    gameLayer = layer;

    if (missionType == int(MissionType::Survive)) {
        for (engine::Vec2 at : { engine::Vec2(w / 2, fScaleY * 100), engine::Vec2(w / 2 + s * 100, 0) }) {
            auto dust = engine::ParticleNode::create("particle/duwu.plist");
            dust->setScale(fScaleX * r);
            dust->setPosition(at);
            addChild(dust, kSurviveParticleZ);
        }
    }

    buildHud(targetCount);
    // Each pointer exists only in its own mission. pointAt accepts null for that reason, and the
    // starting position here is replaced at its first visible update.
    if (missionType == int(MissionType::FindChests))
        chestTip = CommonUtiles::newSprite("common/icon_box_tip2.png", w - s * 30, s * 200, this, kZHudControls).get();
    if (missionType == int(MissionType::KillWanted))
        wantedArrow
            = CommonUtiles::newSprite("common/icon_target_spec.png", w - s * 30, s * 400, this, kZHudControls).get();
    setControlKeyPoints();

    // The hero has to exist before the first section is built, because addMapLayer also puts the
    // hero on the start road.
    auto hero = Player::createPlayer();
    gameLayer->addChild(hero, kZHero);
    player = hero;
    addMapLayer();

    buildGuideNodes();

    // While the guide runs, touches stay on so it can be tapped through, but the menu is off, the
    // zombies are held and no timer is started.
    if (guideProcess1()) {
        setMenuEnabled(false);
        setTouchEnabled(true);
        enemyStopAllActions();
    } else {
        startUpdateTimerAfter(kResumeDelaySeconds);
        if (missionType == int(MissionType::Survive))
            schedule(&GameScene::surviveCreateHideEnemyTimer, float(kSurviveSpawnSeconds));
    }
    return true;
}

void GameScene::startMusic()
{
    auto& audio = engine::AudioEngine::shared();
    audio.preloadBackgroundMusic(kLevelMusic);
    if (audio.isBackgroundMusicPlaying())
        audio.stopBackgroundMusic();
    if (music) {
        audio.setBackgroundMusicVolume(1.0f);
        audio.playBackgroundMusic(kLevelMusic, true);
    } else {
        // Started and paused at once, so turning the music on resumes the level's track.
        audio.playBackgroundMusic(kLevelMusic, true);
        audio.pauseBackgroundMusic();
    }
}

// Fills the state the rest of init builds on. The level and the world are read first because the
// mission type is looked up from both.
void GameScene::readLevelProgress()
{
    auto& store = engine::SettingsStore::shared();
    currentLevel = ProgressStore::readCurrentLevel();
    completeLevel = ProgressStore::readCompleteLevel();
    selectedMap = ProgressStore::readSelectedMap();
    missionType = int(BalanceTables::levelMissionType(selectedMap, currentLevel));
    store.setInt(ProgressKey::mapcenterLevel, currentLevel - 1);
    sectionIndex = 0;
    sectionCount = 0;
    // Counts sections up to the first id that is not positive, or up to kMaxSections: ids 12, 13,
    // 0 give 2.
    while (sectionCount < kMaxSections && BalanceTables::levelMapId(currentLevel, sectionCount) > 0)
        ++sectionCount;

    playerMovingDirection = true;
    alertHPTimerStartStatus = false;
    playerHP = 100;

    killKnife = ProgressStore::readCount(ProgressKey::killKnife, 0);
    killPistol = ProgressStore::readCount(ProgressKey::killPistol, 0);
    killRifle = ProgressStore::readCount(ProgressKey::killRifle, 0);
    // The unit depends on the mission: the survive and reach-point timers count it down in
    // seconds, while a chest level takes one off for each chest found.
    targetCount = BalanceTables::levelTargetValue(currentLevel);
    missionKillZombie = ProgressStore::readCount(ProgressKey::missionKillZombie, 0);
    missionKillKnife = ProgressStore::readCount(ProgressKey::missionKillKnife, 0);
    missionKillPistol = ProgressStore::readCount(ProgressKey::missionKillPistol, 0);
    missionKillRifle = ProgressStore::readCount(ProgressKey::missionKillRifle, 0);
}

// Creates the guide pieces once and hidden, so that later steps need only show, move or refill
// them. The two text labels are kept in members because their words change during the dialogue.
void GameScene::buildGuideNodes()
{
    const float s = fScaleN;
    const float r = fScaleRetina;
    const float w = winSize.width;
    const float h = winSize.height;
    const engine::Color3B white { 255, 255, 255 };

    guideMask = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, kZGuideMask).get();
    guideMask->setVisible(false);

    guideBar1 = CommonUtiles::newSprite("common/guide_bar1.png", w - s * 60, h - s * 190, this, kZGuideBars).get();
    guideBar1->setAnchorPoint({ 1, 0 });
    guideBar1->setVisible(false);
    auto girl = engine::Sprite::create("common/guide_girl.png");
    girl->setAnchorPoint({ 0.5f, 0 });
    girl->setPosition(365, 0);
    guideBar1->addChild(girl);
    // The label has a fixed 270 by 100 box, so longer lines wrap inside the bar and do not widen
    // the text.
    auto text1 = engine::Label::create(gGuideInfo[kOpeningLine], "Arial", 20, { 270, 100 },
        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    text1->setColor(white);
    text1->setAnchorPoint({ 0, 0.5f });
    text1->setPosition(40, 66);
    guideBar1->addChild(text1);
    guideText1 = text1;

    guideBar2 = CommonUtiles::newSprite("common/guide_bar2.png", s * 60, s * 20, this, kZGuideBars).get();
    guideBar2->setAnchorPoint({ 0, 0 });
    guideBar2->setVisible(false);
    auto man = engine::Sprite::create("common/guide_man.png");
    man->setAnchorPoint({ 0.5f, 0 });
    man->setPosition(40, -4);
    guideBar2->addChild(man);
    auto text2 = engine::Label::create(
        "", "Arial", 20, { 260, 100 }, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    text2->setColor(white);
    text2->setAnchorPoint({ 0, 0.5f });
    text2->setPosition(120, 64);
    guideBar2->addChild(text2);
    guideText2 = text2;

    guideCircle = CommonUtiles::newSprite("common/guide_circle.png", 0, 0, this, kZGuideCircle).get();
    guideCircle->setVisible(false);
    // Growing and fading run together for 0.4 seconds, then the callback runs and the round
    // repeats. ScaleBy multiplies the scale it starts from, 1 to 3 and then 3 to 9, so the size
    // must be put back between rounds, and the callback is the step that falls there.
    guideCircle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(0.4f, 3), engine::FadeTo::create(0.4f, 100)),
        engine::CallFunc::create([this] { showCircleEffectEnd(); }))));

    guideFinger = CommonUtiles::newSprite("animation/finger1.png", w / 2, s * 60, this, kZGuideFinger).get();
    guideFinger->setAnchorPoint({ 1, 1 });
    // A negative x scale mirrors the picture about its anchor. As the anchor is the right edge,
    // the finger extends to the right of its position.
    guideFinger->setScaleX(-(s * r));
    guideFinger->setVisible(false);
    guideFinger->runAction(engine::RepeatForever::create(engine::Animate::create("guide_finger_anim")));
}

void GameScene::setMenuAndTimer()
{
    // Once the level is won or failed, or while the revive offer is up, a late continue or a curtain's end
    // restarts nothing.
    if (fightIsOver())
        return;
    setMenuEnabled(true);
    // Releases the zombies held by enemyStopAllActions, either in init for the guide or at the end
    // of changeMap.
    enemyResumeAllActions();
    startUpdateTimerAfter(kResumeDelaySeconds);
    if (missionType == int(MissionType::Survive))
        schedule(&GameScene::surviveCreateHideEnemyTimer, float(kSurviveSpawnSeconds));
}

// Takes the curtain away and lets the fight go on. Without a node it returns early and restarts
// nothing.
void GameScene::removeChangeMapMask(engine::Node* node)
{
    if (!node)
        return;
    // Stopped first, so that no step still queued on the curtain runs after its removal.
    node->stopAllActions();
    node->removeFromParent(true);
    // The node may no longer exist after the removal, so only its address is compared here.
    // Clearing sectionMask keeps the scene from holding a pointer to a curtain that is gone.
    if (node == sectionMask)
        sectionMask = nullptr;
    setMenuAndTimer();
}
