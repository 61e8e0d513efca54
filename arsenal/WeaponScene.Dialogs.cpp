// The arsenal's dialogs (weapon unlock, slot and part purchase, guide bonus), the store it opens, the new-weapon
// layer, the effect after an upgrade, and the power gain that follows both.

#include "arsenal/WeaponScene.h"

#include "arsenal/PowerShowScene.h"
#include "arsenal/ShopScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GuidePrompt.h"
#include "foundation/ProgressStore.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

// The pause between the upgrade effect and the power layer, which lets the effect and its message
// be seen first.
constexpr float kPowerDelaySeconds = 0.5f;
constexpr int kMessageDone = 2;

// The pattern must contain exactly one %d. Text beyond 127 characters is cut off, as snprintf
// keeps within the buffer.
std::string format(const char* pattern, int value)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A full-window layer over a dimming mask, scaling about the window's centre as the arsenal's dialogs pop in.
engine::RefPtr<engine::Layer> newDimmedLayer()
{
    auto layer = engine::Layer::create();
    layer->setPosition(0, 0);
    CommonUtiles::pivotAtCentre(layer.get());
    // The mask lies at height 0, so whatever a dialog adds to this layer needs a height of 1 or
    // more to appear above it.
    CommonUtiles::newBgSprite("background/mask.png", winSize.width / 2, winSize.height / 2, layer.get(), 0);
    return layer;
}

engine::RefPtr<engine::Label> newWhiteLabel(const std::string& text, float size, engine::Size box)
{
    auto label = engine::Label::create(
        text, "Arial", size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor({ 255, 255, 255 });
    return label;
}

} // namespace

// Freezes the arsenal and opens the store over it. Codes 11 and 13 come from the slot and part
// dialogs, which stay open meanwhile, so for them the store is placed at the height meant for
// lying over a dialog.
void WeaponScene::openStore(int code)
{
    setMenuEnabled(false);
    store_ = ShopScene::open(this, this, code, code == 11 || code == 13 ? kStoreOverDialogZ : kStoreZ);
}

// The counterpart of buySlot's shortage path: it turns the slot dialog's buttons on again and
// shows the balances as they stand now. The arsenal's own menu stays frozen, since the dialog is
// still open.
void WeaponScene::setUnlockMenuFromShop()
{
    enable(slotBuyItem_, true);
    enable(slotCancelItem_, true);
    setCoinValue(gPlayerCoin);
    setDiamondValue(gPlayerDiamond);
}

// Does the same for the part dialog, whose buttons buyPart switched off when the diamonds did not
// suffice.
void WeaponScene::setPartBuyMenuFromShop()
{
    enable(partBuyItem_, true);
    enable(partCancelItem_, true);
    setCoinValue(gPlayerCoin);
    setDiamondValue(gPlayerDiamond);
}

// The layer grows from its starting scale past full size and settles back: with 0.2 and 1.2 it
// goes from 0.2 to 1.2 in 0.3 seconds, then to 1.0 in 0.1.
void WeaponScene::popIn(engine::Node* layer, float from, float overshoot)
{
    layer->setScale(from);
    layer->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, overshoot), engine::ScaleTo::create(0.1f, 1.0f)));
}

void WeaponScene::removeUnlockDialog()
{
    removeChildByTag(kUnlockDialogTag);
    unlockItem_ = nullptr;
}

// Covers a locked weapon's details with two ways to get it: the text names a map and the weapon's
// normal price in its own currency, while the button carries the diamond price that unlockWeapon
// charges.
void WeaponScene::showWeaponUnlockLayer(int n)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    // n is a knifeIndex on the knife tab and a gunIndex on the gun tabs.
    const int row = currentTab_ == WeaponCatalogue::knifeTab ? n : n + WeaponCatalogue::firstRifleGun;
    const int id = row + BalanceTables::firstWeaponId;

    // An earlier dialog is removed first, so moving from one locked weapon to the next does not
    // stack layers under the same tag.
    removeUnlockDialog();
    auto layer = engine::Layer::create();
    addChild(layer, 6, kUnlockDialogTag);

    const float x = w / 2 + 118 * s;
    auto mask = CommonUtiles::newSprite("background/mask.png", x, h / 2 + 10 * s, layer.get(), 0);
    const engine::Size maskSize = mask->getContentSize();
    // The scale is the wanted size divided by the picture's own. With s and r at 1 and a window
    // 800 wide, a 100 by 100 mask gets 566 / 100 = 5.66 across and 300 / 100 = 3 down. The test
    // avoids dividing by zero when the picture has no size.
    if (maskSize.width > 0 && maskSize.height > 0)
        mask->setScale((w - 234 * s) / maskSize.width * r, 300 * s / maskSize.height * r);
    CommonUtiles::newSprite("common/lock.png", x, h / 2 + 60 * s, layer.get(), 1);

    auto text = CommonUtiles::newSprite("common/weapon_unlock_text.png", x, h / 2 - 50 * s, layer.get(), 1);
    auto world = engine::Sprite::create(format("map/map_title%d.png", BalanceTables::weaponUnlockMap(id)));
    // From here on the places are in the text sprite's own coordinates, not the window's, so they
    // need no fScaleN: the children follow their parent's scale.
    world->setPosition(140, 17);
    world->setScale(0.8f);
    text->addChild(world);
    auto icon = engine::Sprite::create(BalanceTables::weaponPriceType(id) == BalanceTables::priceTypeCoins
            ? "common/icon_coin.png"
            : "common/icon_diamond.png");
    icon->setPosition(322, 17);
    icon->setScale(1.4f);
    text->addChild(icon);
    auto price = newWhiteLabel(std::to_string(BalanceTables::weaponPrice(id)), 20, {});
    price->setPosition(362, 17);
    text->addChild(price);

    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    layer->addChild(menu, 2);
    auto unlock = newItem(
        "button/btn_gunbuy.png", "button/btn_gunbuy.png", "button/btn_gunbuy.png", x, h / 2 - 110 * s, s * r, kUnlock);
    auto diamond = engine::Sprite::create("common/icon_diamond.png");
    diamond->setPosition(22, 22);
    unlock->addChild(diamond, 1);
    auto cost = newWhiteLabel(std::to_string(BalanceTables::weaponUnlockDiamondPrice(id)), 20, {});
    cost->setPosition(54, 22);
    unlock->addChild(cost, 1);
    menu->addChild(unlock);
    unlockItem_ = unlock.get();
}

// Builds the frame shared by the slot and part dialogs: a dimmed layer with a panel, one line of
// text, and cancel and buy buttons. The callers freeze the menu beforehand; the buttons' handlers
// in backCallBack release it.
engine::RefPtr<engine::Layer> WeaponScene::newDialogFrame(int tag, const std::string& text, int cancelTag, int buyTag)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = fScaleN * fScaleRetina;

    removeChildByTag(tag);
    auto layer = newDimmedLayer();
    auto panel = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, layer.get(), 1, true, 0.8f);
    auto label = newWhiteLabel(text, 24 * s, { 600 * s, 30 * s });
    label->setPosition(w / 2, h / 2 + 40 * s);
    layer->addChild(label, 2);

    // The bounding box is taken after the panel was placed and scaled, so the buttons follow its
    // visible edges.
    const engine::Rect box = panel->boundingBox();
    auto cancel = newItem("button/btn_cancel.png", "button/btn_cancel.png", "button/btn_cancel.png",
        box.minX() + 20 * s, box.minY() + 20 * s, sr, cancelTag);
    // Anchored at their outer lower corners, the buttons keep the distance of 20 * s from the
    // panel's edges however wide their pictures are.
    cancel->setAnchorPoint({ 0, 0 });
    auto buy = newItem("button/btn_buy3.png", "button/btn_buy3.png", "button/btn_buy3.png", box.maxX() - 20 * s,
        box.minY() + 20 * s, sr, buyTag);
    buy->setAnchorPoint({ 1, 0 });
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(cancel);
    menu->addChild(buy);
    layer->addChild(menu, 3);
    addChild(layer, 8, tag);

    layer->setScale(0.5f);
    layer->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
    // The buttons are kept by dialog so that the store can switch the right pair on again. Any tag
    // other than the slot dialog's lands in the part pair, so a third kind of dialog would need
    // its own branch.
    if (tag == kSlotDialogTag) {
        slotCancelItem_ = cancel.get();
        slotBuyItem_ = buy.get();
    } else {
        partCancelItem_ = cancel.get();
        partBuyItem_ = buy.get();
    }
    return layer;
}

void WeaponScene::showMyWeaponUnlockBuyLayer()
{
    setMenuEnabled(false);
    // This must give the same amount as buySlot, which works the price out anew when the player
    // confirms.
    const int price = (4 - lockedSlotCount_) * 60;
    newDialogFrame(kSlotDialogTag, format("Need %d diamonds for opening a weapon slot", price), kSlotCancel, kSlotBuy);
}

void WeaponScene::showWeaponPartBuyLayer(int part, int price)
{
    setMenuEnabled(false);
    const std::string name = WeaponCatalogue::name(currentTab_, selectedListIndex());
    char text[160];
    // Name, the word and the number are joined without spaces: part 2 at 20 diamonds reads "Need
    // 20 diamonds for buy", then the name followed directly by "Parts2".
    std::snprintf(text, sizeof text, "Need %d diamonds for buy %s%s%d", price, name.c_str(), "Parts", part);
    newDialogFrame(kPartDialogTag, text, kPartCancel, kPartBuy);
}

// The prompt supplies the layer and the place for the button; the button itself is added here with
// the tag kGuideBonus, which backCallBack answers only while the guide is at step 8.
void WeaponScene::showGuideBonusLayer()
{
    removeChildByTag(kGuideBonusTag);
    engine::Layer* layer = GuidePrompt::showBonusLayer(this, 8, kGuideBonusTag, guideBonus_);
    const engine::Vec2 at = GuidePrompt::bonusGetPlace();
    auto get = newItem("button/btn_getsoon.png", "button/btn_getsoon.png", "button/btn_getsoon.png", at.x, at.y,
        fScaleN * fScaleRetina, kGuideBonus);
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(get);
    layer->addChild(menu, 4);
    guideBonusItem_ = get.get();
}

// Shown after a purchase, an unlock or a completed set of parts. The menu is frozen here and not
// released by this method; that is left to what follows in removeNewWeaponLayer.
void WeaponScene::showNewWeaponEffectLayer(int i)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;

    setMenuEnabled(false);
    setTouchEnabled(true);
    removeChildByTag(kNewWeaponTag);
    auto layer = newDimmedLayer();
    auto light = CommonUtiles::newSprite("common/eff_light.png", w / 2, h / 2, layer.get(), 1);
    // The light swings between an opacity of 150 and 255, one round every 0.2 seconds, until the
    // layer is removed.
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.1f, 255))));
    CommonUtiles::newSprite("common/txt_get_newweapon.png", w / 2, h / 2 + 160 * s, layer.get(), 1);
    auto board = CommonUtiles::newSprite("background/bg_getnewweapon.png", w / 2, h / 2 - 20 * s, layer.get(), 1);
    auto picture = engine::Sprite::create(WeaponCatalogue::picture(currentTab_, i));
    const engine::Size boardSize = board->getContentSize();
    picture->setPosition(boardSize.width / 2, boardSize.height / 2);
    picture->setScale(1.2f);
    board->addChild(picture, 2);
    addChild(layer, 8, kNewWeaponTag);
    popIn(layer.get(), 0.2f, 1.2f);
}

// Closing the layer decides what comes next. At guide step 4, which buyWeapon reached, the guide
// goes on and no power is added here; otherwise the weapon's gain is counted up. Without a valid
// id the gain is 0.
void WeaponScene::removeNewWeaponLayer()
{
    removeChildByTag(kNewWeaponTag);
    if (guideRunning() && guideStep_ == 4) {
        guideStep5();
        return;
    }
    const int id = selectedWeaponId();
    openPowerShow(id > 0 ? BalanceTables::weaponPowerOnGet(id) : 0);
}

void WeaponScene::openPowerShow(int gain)
{
    // The arsenal stays frozen while the power counts up; the show gives it back when it closes.
    setMenuEnabled(false);
    // The sum is formed in 64 bits and capped, so a huge total stops at INT_MAX instead of
    // wrapping to a negative number: 2147483000 + 1000 becomes 2147483647.
    gPlayerPower = int(std::min<int64_t>(int64_t { gPlayerPower } + gain, INT_MAX));
    // The new power is stored before the show is created, so the gain counts even if no show comes
    // up.
    engine::SettingsStore::shared().setInt(ProgressKey::power, gPlayerPower);
    auto show = PowerShowScene::create(PowerShowOrigin::arsenal, gain);
    if (!show) {
        setMenuEnabled(true);
        return;
    }
    show->setPosition(0, 0);
    show->setWeaponScene(this);
    addChild(show, kPowerShowZ);
    powerShow_ = show;
}

// Runs after an upgrade: it refreshes the entry, plays the effect on the large picture and shows
// the message. For weapons the power gain follows after a short delay.
void WeaponScene::showWeaponUpgradeEffect(int index)
{
    changeWeaponProperty(index);
    setMenuEnabled(true);
    if (bigPicture_) {
        const engine::Size size = bigPicture_->getContentSize();
        auto effect = engine::Sprite::create();
        effect->setPosition(size.width / 2, size.height / 2 - 20);
        bigPicture_->addChild(effect, 1);
        effect->runAction(
            engine::Sequence::create(engine::Animate::create("weapon_upgrade_eff_anim"), engine::RemoveSelf::create()));
    }
    showMessage(kMessageDone, WeaponCatalogue::name(currentTab_, index) + " upgrading successed!");
    if (WeaponCatalogue::isWeaponTab(currentTab_)) {
        // The menu was just released for entries that bring no power. A weapon freezes it again so
        // that the selection cannot change through a button before showUpgradeAddPowerLayer reads
        // it.
        setMenuEnabled(false);
        scheduleOnce(&WeaponScene::showUpgradeAddPowerLayer, kPowerDelaySeconds);
    }
}

void WeaponScene::showUpgradeAddPowerLayer(float)
{
    const int id = selectedWeaponId();
    // The gain is looked up for the entry selected now, at the end of the delay. An upgrade adds
    // the weapon's step value, not the amount granted when it is first obtained.
    openPowerShow(id > 0 ? BalanceTables::weaponPowerPerUpgrade(id) : 0);
}
