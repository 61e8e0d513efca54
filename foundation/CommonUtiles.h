#pragma once

#include "engine/cache/Animation.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <span>
#include <string>

// The helpers every screen uses to put art on the 800 x 480 design screen at the device's size, to build frame
// animations from numbered files and to play effects by number. They keep no state: they read the layout globals
// and the effects switch.
//
// A sprite or item they make is added to the parent given (which then owns it) and returned as well, so the caller
// can keep it or run actions on it. With no parent it is only returned, with a log line, and lives as long as the
// caller holds the result.
class CommonUtiles {
public:
    // Scale fScaleN x fScaleRetina x scale on both axes when uniform, else fScaleX and fScaleY (times
    // fScaleRetina x scale) per axis. (x, y) are already in the parent's scaled points.
    static engine::RefPtr<engine::Sprite> newSprite(const std::string& file, float x, float y, engine::Node* parent,
        int z, bool uniform = true, float scale = 1.0f);

    // Stretched to the window on each axis; pass the window's centre for a full-screen background.
    static engine::RefPtr<engine::Sprite> newBgSprite(
        const std::string& file, float x, float y, engine::Node* parent, int z);

    // fScaleN x fScaleRetina on both axes, for panels assembled from several parts.
    static void setAdjustScale(engine::Node* node);

    // A full-window layer sits by its lower-left corner, so scaling it would also slide it towards that corner.
    // This makes its centre the point it scales about, leaving it where it is: a dialog's pop-in or shrink then
    // pulses in place. Call it once the layer is placed, before it scales.
    static void pivotAtCentre(engine::Node* node);

    // Frames "<prefix><n>.png" for n = first .. first + count - 1, each from its own file. Not cached here.
    static engine::RefPtr<engine::Animation> newAnimation(
        const std::string& prefix, int first, int count, float delay, bool restore);

    // A three-look menu item whose pressed look is the selected image at opacity 150, so one picture can serve
    // for all three looks. Scale, position and tag as given; not added anywhere.
    static engine::RefPtr<engine::MenuItemSprite> newMenuSprite(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag, engine::MenuItem::Handler handler);
    // The same for items whose selected image is a pressed picture of its own: drawn at full opacity.
    static engine::RefPtr<engine::MenuItemSprite> newMenuSprite1(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag, engine::MenuItem::Handler handler);
    static constexpr uint8_t kSelectedOpacity = 150;

    // The toast every screen and dialog shows: the bar "common/alim_textbar<kind>.png" at the window's centre of
    // the parent, z 100, with the text in white "Arial" 20 on it; it grows from a tenth to full size in 0.1 s,
    // stays `staySeconds` and removes itself. A kind outside 1..3 is logged and shows bar 1. Returns the bar.
    static engine::RefPtr<engine::Sprite> showMessage(
        engine::Node* parent, int kind, const std::string& text, float staySeconds = kMessageStaySeconds);
    static constexpr int kMessageZ = 100;
    static constexpr int kMessageKindFirst = 1;
    static constexpr int kMessageKindLast = 3;
    static constexpr float kMessageStaySeconds = 0.8f;

    // A music screen's track: preloaded, whatever plays is stopped, the track starts looping at volume 1.0 and,
    // while the music switch is off, is paused at once so that switching on resumes it.
    static void startScreenMusic(const std::string& file);

    // Plays the effect once while the effects switch is on. An id outside 1..95 plays nothing (logged once per id)
    // but still sets the effects volume to 1, as every press does.
    static void playBtnClkSound(int soundId);

    // Sound ids run 1..95; a gun's shot is kGunShotSoundFirst + gunIndex.
    static constexpr int kSoundIdFirst = 1;
    static constexpr int kSoundIdLast = 95;
    static constexpr int kSoundCount = kSoundIdLast - kSoundIdFirst + 1;
    static constexpr int kGunShotSoundFirst = 52;

    // The effect's file, or an empty string (logged once per id) for an id outside 1..95.
    static const char* soundFile(int soundId);
    // The whole table, entry i holding sound id i + 1 (the splash screen preloads from it).
    static std::span<const char* const> soundTable();
};
