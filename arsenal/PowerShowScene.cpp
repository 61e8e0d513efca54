/*
 * Runs a timed overlay in which a counter climbs to the player's current power, after which the
 * opener gets control back. init builds the sprites and the label and starts the tick;
 * addPowerTimer rewrites the label, then stops itself and runs the shrink, whose last action is
 * returnToParent. The gain must already be in gPlayerPower before init, because both the rank and
 * the counter's start are worked out from it.
 */
#include "arsenal/PowerShowScene.h"

#include "arsenal/WeaponScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFactory.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kAddPowerSound = 1;

// The counter's figure after `step` ticks: the old power plus step twentieths of the gain, then the new power.
std::string counterText(int step, int gain)
{
    const int64_t oldPower = int64_t { gPlayerPower } - gain;
    if (step > PowerShowScene::kCountingTicks)
        return std::to_string(gPlayerPower);
    // Power 1500 with gain 300 starts at 1200; step 7 shows 1200 + 7 * 300 / 20 = 1305. The 64-bit
    // product cannot overflow, and multiplying before dividing loses less than one point.
    return std::to_string(oldPower + int64_t { step } * gain / PowerShowScene::kCountingTicks);
}

} // namespace

engine::RefPtr<PowerShowScene> PowerShowScene::create(int origin, int gain)
{
    return engine::createLayer<PowerShowScene>(origin, gain);
}

bool PowerShowScene::init(int origin, int gain)
{
    if (origin != PowerShowOrigin::title && origin != PowerShowOrigin::arsenal)
        engine::Log::line(
            "power show: origin %d is neither the title (0) nor the arsenal (1); nobody is called back", origin);
    origin_ = origin;
    gain_ = gain;
    newRank_ = rankFromPower(gPlayerPower);
    engine::SettingsStore::shared().setInt(ProgressKey::ranking, newRank_);

    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    mask_ = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, this, 0).get();
    light_ = CommonUtiles::newSprite("common/eff_light.png", w / 2, h / 2, this, 1, true, 1.0f).get();
    light_->runAction(engine::RotateBy::create(2.0f, 60));
    powerTitle_ = CommonUtiles::newSprite("common/txt_power.png", w / 2 - 120 * s, h / 2, this, 2, true, 1.0f).get();

    auto label = engine::LabelBMFont::create(counterText(0, gain_), "fonts/power_number.fnt");
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setScale(s * fScaleRetina);
    label->setPosition(w / 2 + 120 * s, h / 2 + 22 * s);
    addChild(label, 2);
    powerLabel_ = label.get();

    CommonUtiles::playBtnClkSound(kAddPowerSound);
    schedule(&PowerShowScene::addPowerTimer, kTickSeconds);
    return true;
}

void PowerShowScene::addPowerTimer(float)
{
    // Ticks 1 to 31 update the label and tick 32 falls through to the close, about 1.9 s after the
    // start.
    if (counterStep_ < kLastTick) {
        ++counterStep_;
        powerLabel_->setString(counterText(counterStep_, gain_));
        return;
    }
    // Without this, a tick during the 0.4 s shrink would start a second sequence and a second call
    // back.
    unschedule(&PowerShowScene::addPowerTimer);
    light_->setVisible(false);
    CommonUtiles::pivotAtCentre(this);
    runAction(engine::Sequence::create(engine::ScaleBy::create(0.1f, 1.1f), engine::ScaleBy::create(0.3f, 0.1f),
        engine::CallFunc::create([this] { returnToParent(); })));
}

void PowerShowScene::returnToParent()
{
    if (origin_ == PowerShowOrigin::title) {
        if (firstScene_)
            firstScene_->addPowerShowOk();
        else
            engine::Log::line("power show: opened from the title without its back pointer; nobody is called back");
    } else if (origin_ == PowerShowOrigin::arsenal) {
        if (weaponScene_)
            weaponScene_->setMenuEnabled(true);
        else
            engine::Log::line("power show: opened from the arsenal without its back pointer; nobody is called back");
    }
    // Comes last because the parent may hold the only reference, so no member may be touched after
    // it. An unknown origin also ends here.
    removeFromParent(true);
}
