/*
 * Prepares what later screens share, shows the logo and hands over to the next screen. init does
 * the work in one call and in order: switches, sound effects, animations, saved progress, then the
 * two pictures and a timed action. That action calls onLoadingEnd, which picks the next scene by
 * the saved guide flag. Because the loading blocks init, the hand-over cannot come before the
 * cache and the balances are filled.
 */
#include "foundation/SplashScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/cache/AnimationCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/LoadingScene.h"
#include "foundation/ProgressStore.h"
#include "foundation/Screens.h"

namespace {

constexpr int kBossSoundFirst = 3;
constexpr int kBossSoundLast = 29;

// Each name is the key under which buildAnimations puts the row in the shared cache, so a renamed
// row is no longer found under its old name. The prefix is joined to the frame number as it
// stands, which is why a prefix for files with an underscore before the number ends in one. One
// pass of loading_anim lasts 7 * 0.1 = 0.7 s.
constexpr SplashScene::NamedAnimation kAnimations[] = {
    { "loading_anim", "animation/loading", 7, 0.1f },
    { "title_light_anim", "animation/title_light", 11, 0.08f },
    { "selectbox_rotate_anim", "animation/selectbox_rotate", 9, 0.06f },
    { "spinbox_rotate_anim", "animation/spinbox_rotate", 9, 0.06f },
    { "newlevel_eff_anim", "animation/newlevel_effect", 3, 0.1f },
    { "arrow_blink_anim", "animation/arrow_left_eff", 2, 0.16f },
    { "arrow_spread_anim", "animation/arrow_left", 4, 0.08f },
    { "jumpover_anim", "animation/player_jumpover", 5, 0.06f },
    { "running_anim", "player/player_leg_run", 10, 0.08f },
    { "knife1_anim", "animation/knife1_attack_effect", 2, 0.08f },
    { "knife2_anim", "animation/knife2_attack_effect", 2, 0.08f },
    { "knife3_anim", "animation/knife3_attack_effect", 2, 0.08f },
    { "knife4_anim", "animation/knife4_attack_effect", 2, 0.08f },
    { "knife5_anim", "animation/knife5_attack_effect", 2, 0.08f },
    { "rifle4_shoot_anim", "animation/rifle4_shoot", 8, 0.08f },
    { "rifle9_shoot_first_anim", "animation/rifle9_shoot_first", 3, 0.08f },
    { "shoot_grenade_anim", "player/player_shoot_grenade", 14, 0.03f },
    { "enemy_died_blood_anim", "animation/enemy_died_blood_effect_", 5, 0.08f },
    { "shootend_effect_anim", "animation/shootend_effect", 4, 0.05f },
    { "enemy3_walk_anim", "enemy/enemy3_leg", 6, 0.12f },
    { "enemy7_shoot_fire_anim", "animation/enemy7_shoot_fire", 9, 0.08f },
    { "enemy10_shoot_fire_anim", "animation/enemy10_shoot_fire", 4, 0.08f },
    { "enemy10_show_anim", "animation/plane_show_eff", 4, 0.05f },
    { "call_missile_anim", "animation/call_missile_", 9, 0.08f },
    { "hp_charge_anim", "animation/hp_charge", 9, 0.08f },
    { "missile_fire_anim", "animation/missile_fire_effect", 5, 0.12f },
    { "myweapon_equip_anim", "animation/myweapon_equip", 6, 0.06f },
    { "weapon_upgrade_eff_anim", "animation/weapon_upgrade_effect", 6, 0.08f },
    { "coin_light_eff_anim", "animation/coin_light_effect", 4, 0.08f },
    { "diamond_light_eff_anim", "animation/diamond_light_effect", 4, 0.08f },
    { "newweapon_eff_anim", "animation/newweapon_effect", 5, 0.06f },
    { "hide_eenmy_eff_anim", "enemy/appear1_effect", 3, 0.16f },
    { "boss3_leg_light_anim", "animation/boss3_leg_effect", 5, 0.1f },
    { "boss3_top_fire_anim", "animation/boss3_top_fire", 4, 0.1f },
    { "guide_position_anim", "animation/guide_position", 6, 0.15f },
    { "guide_finger_anim", "animation/finger", 2, 0.12f },
    { "boss4_fire_anim", "animation/boss4_bomb", 4, 0.12f },
    { "boss5_show_plane_anim", "animation/boss5_show_plane_eff", 3, 0.12f },
    { "boss5_show_shark_eff_anim", "animation/boss5_show_shark_eff", 4, 0.12f },
    { "boss5_ground_eff_anim", "animation/boss5_ground_eff", 6, 0.08f },
    { "boss5_shark_anim", "animation/boss5_shark", 6, 0.12f },
};

} // namespace

// The span points into the constant table, so it stays valid for the whole run and the caller
// frees nothing.
std::span<const SplashScene::NamedAnimation> SplashScene::animationCatalogue()
{
    return kAnimations;
}

bool SplashScene::isPreloadedSound(int soundId)
{
    // Both ends of the left-out range belong to it: 3 and 29 are refused, while 2 and 30 pass as
    // long as the id range holds them.
    return soundId >= CommonUtiles::kSoundIdFirst && soundId <= CommonUtiles::kSoundIdLast
        && (soundId < kBossSoundFirst || soundId > kBossSoundLast);
}

bool SplashScene::init()
{
    engine::SettingsStore& store = engine::SettingsStore::shared();
    music = store.getBool(ProgressKey::music, ProgressDefault::music);
    sound_effect = store.getBool(ProgressKey::soundEffect, ProgressDefault::soundEffect);

    preloadEffects();
    buildAnimations();

    // Overwritten at each start with the completed level, so a value left by the last run does not
    // carry over.
    store.setInt(ProgressKey::mapcenterLevel, ProgressStore::readCompleteLevel());
    loadMirrors();

    float w = winSize.width;
    float h = winSize.height;
    CommonUtiles::newBgSprite("background/white.png", w / 2, h / 2, this, 0);
    CommonUtiles::newSprite("background/logo.png", w / 2, h / 2, this, 1, true, 1.0f);

    runAction(engine::Sequence::create(
        engine::DelayTime::create(kLogoSeconds), engine::CallFunc::create([this] { onLoadingEnd(); })));
    return true;
}

void SplashScene::preloadEffects()
{
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    for (int id = CommonUtiles::kSoundIdFirst; id <= CommonUtiles::kSoundIdLast; ++id) {
        if (isPreloadedSound(id))
            audio.preloadEffect(CommonUtiles::soundFile(id));
    }
}

void SplashScene::buildAnimations()
{
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    for (const NamedAnimation& entry : kAnimations) {
        auto animation = CommonUtiles::newAnimation(entry.prefix, 1, entry.frames, entry.delay, false);
        // The local reference goes at the end of each pass; later users reach the animation by its
        // name through the cache.
        cache.addAnimation(animation.get(), entry.name);
    }
}

// Fills the globals that later screens spend from: the ready screen checks gPlayerCoin against a
// price and then sets the difference as the new balance. Without this step it would subtract from
// a number that is not the saved one.
void SplashScene::loadMirrors()
{
    // Balances only ever come from clamped writes or grants of positive amounts, so a negative one is a damaged file.
    gPlayerCoin = ProgressStore::readCount(ProgressKey::coin, ProgressDefault::coin);
    gPlayerDiamond = ProgressStore::readCount(ProgressKey::diamond, ProgressDefault::diamond);
    gPlayerPower = ProgressStore::readCount(ProgressKey::power, ProgressDefault::power);
    gPlayerVirtualScore = ProgressStore::readCount(ProgressKey::virtualScore, ProgressDefault::virtualScore);
}

void SplashScene::onLoadingEnd()
{
    // Despite the name, true stands for a tutorial already done, so true leads to the title and
    // false to the loading screen.
    gFirstGuide = engine::SettingsStore::shared().getBool(ProgressKey::firstGuide, ProgressDefault::firstGuide);
    engine::Director& director = engine::Director::shared();
    // The title goes through the installed factories with a fade, and if its factory is not
    // installed the splash stays up. The loading scene is built directly and is given no fade
    // time.
    if (gFirstGuide)
        Screens::show(ScreenId::Title, kFadeSeconds);
    else
        director.replaceScene(LoadingScene::scene());
}
