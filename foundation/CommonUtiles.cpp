/*
 * Builds sprites, backgrounds, menu buttons, frame animations and message bars, and plays music
 * and numbered sound effects. Scale factors, window size and the two sound switches are globals
 * read at the moment of each call, so they must be set beforehand, and a node already built does
 * not follow a later change to them. The sprite makers and the message bar end in one shared
 * attach step, and both button makers go through one helper. Bad arguments are logged and answered
 * with something the caller can still use.
 */
#include "foundation/CommonUtiles.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "foundation/GameGlobals.h"

#include <iterator>
#include <string>

namespace {

// Position is meaning here: soundFile finds a name by subtracting kSoundIdFirst from the id, so a
// name inserted in the middle shifts the id of every later sound. The trailing numbers are index +
// 1.
constexpr const char* soundFiles[CommonUtiles::kSoundCount] = {
    "sound/s_addpower.mp3", // 1
    "sound/s_boss_alert.mp3", // 2
    "sound/s_boss1_app.mp3", // 3
    "sound/s_boss1_att1.mp3", // 4
    "sound/s_boss1_att2.mp3", // 5
    "sound/s_boss1_dead.mp3", // 6
    "sound/s_boss2_app.mp3", // 7
    "sound/s_boss2_att1.mp3", // 8
    "sound/s_boss2_att2.mp3", // 9
    "sound/s_boss2_dead.mp3", // 10
    "sound/s_boss3_app.mp3", // 11
    "sound/s_boss3_att1.mp3", // 12
    "sound/s_boss3_att2.mp3", // 13
    "sound/s_boss3_dead.mp3", // 14
    "sound/s_boss4_app.mp3", // 15
    "sound/s_boss4_att1.mp3", // 16
    "sound/s_boss4_att2.mp3", // 17
    "sound/s_boss4_att3.mp3", // 18
    "sound/s_boss4_att4.mp3", // 19
    "sound/s_boss4_att31.mp3", // 20
    "sound/s_boss4_att41.mp3", // 21
    "sound/s_boss4_dead.mp3", // 22
    "sound/s_boss5_app.mp3", // 23
    "sound/s_boss5_att1.mp3", // 24
    "sound/s_boss5_att2.mp3", // 25
    "sound/s_boss5_att3.mp3", // 26
    "sound/s_boss5_att11.mp3", // 27
    "sound/s_boss5_att31.mp3", // 28
    "sound/s_boss5_dead.mp3", // 29
    "sound/s_break_box.mp3", // 30
    "sound/s_button.mp3", // 31
    "sound/s_button2.mp3", // 32
    "sound/s_buyweapon.mp3", // 33
    "sound/s_change_myweapon.mp3", // 34
    "sound/s_change_myweapon2.mp3", // 35
    "sound/s_coin_pickup.mp3", // 36
    "sound/s_die.mp3", // 37
    "sound/s_fail.mp3", // 38
    "sound/s_grenade_explode.mp3", // 39
    "sound/s_health_alert.mp3", // 40
    "sound/s_health_charge.mp3", // 41
    "sound/s_healthdown.mp3", // 42
    "sound/s_item_pickup.mp3", // 43
    "sound/s_map_appear.mp3", // 44
    "sound/s_player_jump.mp3", // 45
    "sound/s_rankup.mp3", // 46
    "sound/s_rewards.mp3", // 47
    "sound/s_sabcd.mp3", // 48
    "sound/s_shelldrop.mp3", // 49
    "sound/s_shelldrop1.mp3", // 50
    "sound/s_shoot_missile.mp3", // 51
    "sound/s_shoot_pistol1.mp3", // 52
    "sound/s_shoot_pistol2.mp3", // 53
    "sound/s_shoot_pistol3.mp3", // 54
    "sound/s_shoot_pistol4.mp3", // 55
    "sound/s_shoot_pistol5.mp3", // 56
    "sound/s_shoot_rifle1.mp3", // 57
    "sound/s_shoot_rifle2.mp3", // 58
    "sound/s_shoot_rifle3.mp3", // 59
    "sound/s_shoot_rifle4.mp3", // 60
    "sound/s_shoot_rifle5.mp3", // 61
    "sound/s_shoot_rifle6.mp3", // 62
    "sound/s_shoot_rifle7.mp3", // 63
    "sound/s_shoot_rifle8.mp3", // 64
    "sound/s_shoot_rifle9.mp3", // 65
    "sound/s_shoot_rifle10.mp3", // 66
    "sound/s_shoot_rifle11.mp3", // 67
    "sound/s_show_weaponhome.mp3", // 68
    "sound/s_spin_change.mp3", // 69
    "sound/s_spin_get.mp3", // 70
    "sound/s_spin_processing.mp3", // 71
    "sound/s_tab_change.mp3", // 72
    "sound/s_title_lightning.mp3", // 73
    "sound/s_useknife.mp3", // 74
    "sound/s_victory.mp3", // 75
    "sound/s_weapon_equip.mp3", // 76
    "sound/s_win.mp3", // 77
    "sound/s_zombie_hit.mp3", // 78
    "sound/s_zombie_cry.mp3", // 79
    "sound/s_zombie5_shoot.mp3", // 80
    "sound/s_zombie7_shoot.mp3", // 81
    "sound/s_zombie8_shoot.mp3", // 82
    "sound/s_zombie10_shoot.mp3", // 83
    "sound/s_zombie1_die.mp3", // 84
    "sound/s_zombie2_die.mp3", // 85
    "sound/s_zombie3_die.mp3", // 86
    "sound/s_zombie4_die.mp3", // 87
    "sound/s_zombie5_die.mp3", // 88
    "sound/s_zombie1_show.mp3", // 89
    "sound/s_zombie2_show.mp3", // 90
    "sound/s_zombie4_show.mp3", // 91
    "sound/s_zombie2_hit_knife.mp3", // 92
    "sound/s_zombie3_hit_knife.mp3", // 93
    "sound/s_zombie4_hit_knife.mp3", // 94
    "sound/s_zombie5_hit_knife.mp3", // 95
};

// Far above any animation the game builds; a bigger count can only be a mistake and would load that many files.
constexpr int maxAnimationFrames = 1000;

// A missing parent is not fatal: the sprite makers still return the sprite, and the caller may add
// it to a node later. The file name is passed in only for the log line.
void attach(engine::Node* sprite, engine::Node* parent, int z, const std::string& file)
{
    if (!parent) {
        engine::Log::line("sprite \"%s\" made without a parent; returned unattached", file.c_str());
        return;
    }
    parent->addChild(sprite, z);
}

engine::RefPtr<engine::MenuItemSprite> makeMenuItem(const std::string& normal, const std::string& selected,
    const std::string& disabled, float x, float y, float scale, int tag, engine::MenuItem::Handler handler,
    bool dimSelected)
{
    auto normalImage = engine::Sprite::create(normal);
    auto selectedImage = engine::Sprite::create(selected);
    // An empty name means the button has no disabled picture, and a null pointer is handed on
    // instead of a sprite.
    engine::RefPtr<engine::Sprite> disabledImage = disabled.empty() ? nullptr : engine::Sprite::create(disabled);
    // Normal and selected are separate sprites even when both names are the same file, so dimming
    // this one gives a pressed look without a second picture.
    if (dimSelected)
        selectedImage->setOpacity(CommonUtiles::kSelectedOpacity);
    auto item = engine::MenuItemSprite::create(normalImage, selectedImage, disabledImage, std::move(handler));
    // The scale is used as given, without the window factors that newSprite multiplies in, so the
    // caller passes the finished value.
    item->setScale(scale);
    item->setPosition(x, y);
    item->setTag(tag);
    return item;
}

} // namespace

// The array takes its size from kSoundCount, so this pins that constant to 95. It does not count
// the names: one too many fails to compile anyway, but one too few would leave a null pointer in
// the last slot.
static_assert(std::size(soundFiles) == 95);

engine::RefPtr<engine::Sprite> CommonUtiles::newSprite(
    const std::string& file, float x, float y, engine::Node* parent, int z, bool uniform, float scale)
{
    auto sprite = engine::Sprite::create(file);
    // Uniform keeps the picture's proportions. Otherwise each axis follows its own factor: with
    // fScaleX 1.5, fScaleY 1.2 and the other two factors 1, the sprite becomes 1.5 times as wide
    // and 1.2 times as high. The position is not scaled in either case.
    if (uniform)
        sprite->setScale(fScaleN * fScaleRetina * scale);
    else
        sprite->setScale(fScaleX * fScaleRetina * scale, fScaleY * fScaleRetina * scale);
    sprite->setPosition(x, y);
    attach(sprite, parent, z, file);
    return sprite;
}

engine::RefPtr<engine::Sprite> CommonUtiles::newBgSprite(
    const std::string& file, float x, float y, engine::Node* parent, int z)
{
    auto sprite = engine::Sprite::create(file);
    const engine::Size image = sprite->getContentSize();
    // Both sides are divisors below, so an image with a zero side must not get through.
    if (image.width > 0 && image.height > 0) {
        // Each axis is stretched on its own to fill the window, ignoring proportions: a 480 wide
        // image in a 960 wide window gets 2 across, before fScaleRetina.
        sprite->setScale(winSize.width / image.width * fScaleRetina, winSize.height / image.height * fScaleRetina);
    } else {
        // Nothing to stretch; the window's own factors keep whatever it later shows at the screen's size.
        engine::Log::line("background \"%s\" has no size; using the window's scale", file.c_str());
        sprite->setScale(fScaleX * fScaleRetina, fScaleY * fScaleRetina);
    }
    sprite->setPosition(x, y);
    attach(sprite, parent, z, file);
    return sprite;
}

// Gives a node the scale newSprite uses for a uniform sprite of scale 1. It replaces whatever
// scale the node had rather than multiplying it.
void CommonUtiles::setAdjustScale(engine::Node* node)
{
    if (!node) {
        engine::Log::line("setAdjustScale: no node");
        return;
    }
    node->setScale(fScaleN * fScaleRetina);
}

// Moves the anchor to the middle without the picture shifting on screen, by first moving the
// position as far as the anchor will move. With anchor (0, 0), size 100 x 40 and scale 2, the
// position gains (100, 40). Rotation is not part of the sum, so this holds for an unrotated node.
// A second call adds nothing.
void CommonUtiles::pivotAtCentre(engine::Node* node)
{
    if (!node) {
        engine::Log::line("pivotAtCentre: no node");
        return;
    }
    const engine::Vec2 from = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    node->setPosition(node->getPosition()
        + engine::Vec2 {
            (0.5f - from.x) * size.width * node->getScaleX(), (0.5f - from.y) * size.height * node->getScaleY() });
    node->setAnchorPoint({ 0.5f, 0.5f });
}

engine::RefPtr<engine::Animation> CommonUtiles::newAnimation(
    const std::string& prefix, int first, int count, float delay, bool restore)
{
    auto animation = engine::Animation::create();
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    // The animation returned here is empty but not null, and already has its delay and restore
    // flag. A count of 0 passes this check and also ends up empty, without a log line.
    if (count < 0 || count > maxAnimationFrames) {
        engine::Log::line("animation \"%s\": %d frames asked for; made empty", prefix.c_str(), count);
        return animation;
    }
    // Frames are numbered first to first + count - 1: first 3 and count 2 load 3.png and 4.png
    // after the prefix. The sum is done in long long because it could overflow an int when first
    // is near the top of the range.
    for (long long n = first; n < static_cast<long long>(first) + count; ++n)
        animation->addSpriteFrameWithFileName(prefix + std::to_string(n) + ".png");
    return animation;
}

// The selected picture is dimmed to kSelectedOpacity; newMenuSprite1 shows it as it is.
engine::RefPtr<engine::MenuItemSprite> CommonUtiles::newMenuSprite(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag,
    engine::MenuItem::Handler handler)
{
    return makeMenuItem(normal, selected, disabled, x, y, scale, tag, std::move(handler), true);
}

engine::RefPtr<engine::MenuItemSprite> CommonUtiles::newMenuSprite1(const std::string& normal,
    const std::string& selected, const std::string& disabled, float x, float y, float scale, int tag,
    engine::MenuItem::Handler handler)
{
    return makeMenuItem(normal, selected, disabled, x, y, scale, tag, std::move(handler), false);
}

engine::RefPtr<engine::Sprite> CommonUtiles::showMessage(
    engine::Node* parent, int kind, const std::string& text, float staySeconds)
{
    constexpr float startScale = 0.1f; // a tenth of the bar's design size, grown by ten
    constexpr float growFactor = 10;
    constexpr float growSeconds = 0.1f;
    // The kind becomes part of the image's file name, so one outside the range would ask for a bar
    // that does not exist.
    if (kind < kMessageKindFirst || kind > kMessageKindLast) {
        engine::Log::line("message kind %d has no bar; showing bar %d", kind, kMessageKindFirst);
        kind = kMessageKindFirst;
    }
    // startScale times growFactor is 1, so the bar ends at the normal uniform scale. Change one
    // and the other must follow.
    auto bar = newSprite("common/alim_textbar" + std::to_string(kind) + ".png", winSize.width / 2, winSize.height / 2,
        parent, kMessageZ, true, startScale);
    const engine::Size size = bar->getContentSize();
    auto label = engine::Label::create(
        text, "Arial", 20, engine::Size { 460, 30 }, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setColor({ 255, 255, 255 });
    // The label is a child of the bar, so its position is in the bar's own unscaled coordinates
    // and it grows along with it.
    label->setPosition(size.width / 2, size.height / 2);
    bar->addChild(label);
    // The steps run one after another, so the bar is up for staySeconds plus the 0.1 second of
    // growth and then takes itself off its parent.
    bar->runAction(engine::Sequence::create(engine::ScaleBy::create(growSeconds, growFactor),
        engine::DelayTime::create(staySeconds), engine::RemoveSelf::create()));
    return bar;
}

void CommonUtiles::startScreenMusic(const std::string& file)
{
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.preloadBackgroundMusic(file);
    audio.stopBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    audio.playBackgroundMusic(file, true);
    // With music switched off the track is still started and then paused, so it is in place to be
    // resumed if the player turns music on.
    if (!music)
        audio.pauseBackgroundMusic();
}

void CommonUtiles::playBtnClkSound(int soundId)
{
    // Leaving before the lookup also means a bad id goes unlogged while effects are off.
    if (!sound_effect)
        return;
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.setEffectsVolume(1.0f);
    const char* file = soundFile(soundId);
    // soundFile answers a bad id with an empty string, never null, so reading the first character
    // is enough to tell.
    if (*file == '\0')
        return;
    audio.playEffect(file, false);
}

const char* CommonUtiles::soundFile(int soundId)
{
    if (soundId < kSoundIdFirst || soundId > kSoundIdLast) {
        // The key holds the id, so each bad id is logged a single time however often it is asked
        // for.
        engine::Log::once("sound id " + std::to_string(soundId), "no sound with id %d; nothing played", soundId);
        return "";
    }
    return soundFiles[soundId - kSoundIdFirst];
}

// A view of the static table, not a copy, so it stays valid for the whole run. It is indexed from
// 0, not by sound id.
std::span<const char* const> CommonUtiles::soundTable()
{
    return soundFiles;
}
