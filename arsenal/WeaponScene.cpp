/*
 * Builds the weapon screen in three timed phases and decides when its buttons respond. init reads
 * the equip slots and puts up the background, guide nodes and currency pads; showInitTabTimer
 * follows with the tabs, corner buttons and slot bar, and showInitContentTimer with the list and
 * stats panel. Buttons made by newItem all report to backCallBack and are told apart by tag, and
 * getMenuItem turns the same tags back into items. setControlsEnabled is the gate for input: it
 * turns nothing on until the last phase has set contentReady_.
 */
#include "arsenal/WeaponScene.h"

#include "arsenal/PowerShowScene.h"
#include "arsenal/ShopScene.h"
#include "arsenal/WeaponUpgradeScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/AMMaskedSprite.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GuidePrompt.h"
#include "foundation/ProgressStore.h"

namespace {

constexpr const char* kMusic = "sound/music_weapon.mp3";
constexpr int kOpenSoundId = 68;
constexpr float kSecondTimer = 1.0f;

// The menu sits at its parent's origin, so items added to it are placed in the parent's own
// coordinates. The parent holds the menu as a child, so a caller may let the returned reference
// go.
engine::RefPtr<engine::Menu> newMenu(engine::Node* parent, int z)
{
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return menu;
}

// The currency icon's glint: its animation, then a rest, for ever.
void addGlint(engine::Node* icon, engine::Vec2 at, const char* animation, float rest)
{
    auto light = engine::Sprite::create();
    light->setPosition(at);
    icon->addChild(light, 1);
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Animate::create(animation), engine::DelayTime::create(rest))));
}

} // namespace

WeaponScene::WeaponScene() = default;

WeaponScene::~WeaponScene() = default;

engine::RefPtr<WeaponScene::Item> WeaponScene::newItem(const std::string& normal, const std::string& selected,
    const std::string& disabled, float x, float y, float scale, int tag, bool dimSelected)
{
    // The handler holds a plain pointer to this screen, so an item made here must not outlive it.
    auto handler = [this](engine::MenuItem* sender) { backCallBack(sender); };
    return dimSelected ? CommonUtiles::newMenuSprite(normal, selected, disabled, x, y, scale, tag, handler)
                       : CommonUtiles::newMenuSprite1(normal, selected, disabled, x, y, scale, tag, handler);
}

// Accepts null, because many item fields stay empty until a later phase, and the enabling pass
// runs over them before that.
void WeaponScene::enable(engine::MenuItem* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

bool WeaponScene::init()
{
    const float w = winSize.width;
    const float h = winSize.height;

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    CommonUtiles::startScreenMusic(kMusic);
    CommonUtiles::playBtnClkSound(kOpenSoundId);

    // The later phases read this state: the slot bar draws from what readSlots fills in, and the
    // content phase opens on the knife tab with entry 0 selected.
    currentTab_ = WeaponCatalogue::knifeTab;
    selection_.fill(0);
    dialogSlot_ = -1;
    equipMode_ = false;
    readSlots();

    background_ = CommonUtiles::newBgSprite("background/bg_weapon.png", w / 2, h / 2, this, 0).get();
    buildGuideNodes();
    buildCurrencyPads();
    // Nothing answers a press until the last set-up step has drawn the selection it would act on.
    setControlsEnabled(false);

    schedule(&WeaponScene::onSecondTimer, kSecondTimer);
    // This runs once after 0.5 s, and that phase schedules the next one itself, so the content
    // phase can't overtake the tabs and slot bar it follows.
    scheduleOnce(&WeaponScene::showInitTabTimer, kPhaseSeconds);
    return true;
}

void WeaponScene::onExit()
{
    // These references are dropped while the layer is still whole, before the base class does its
    // own exit work.
    upgradeDialog_ = nullptr;
    powerShow_ = nullptr;
    store_ = nullptr;
    engine::Layer::onExit();
}

void WeaponScene::readSlots()
{
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // Starts from zero so that a repeated read doesn't add to the old count. With slots 1 and 2
    // open and the other four locked, the loop ends at 4.
    lockedSlotCount_ = 0;
    for (int k = 0; k < kSlotCount; ++k) {
        // Saved slots are numbered from 1 and the arrays from 0, hence k + 1. A slot with no saved
        // unlock flag reads as 0, which means locked.
        equipSlots_[k] = ProgressStore::readEquipWeapon(k + 1);
        slotOpen_[k] = store.getInt(ProgressStore::key(ProgressKey::myweaponUnlock, k + 1), 0) != 0 ? 1 : 0;
        if (!slotOpen_[k])
            ++lockedSlotCount_;
    }
}

void WeaponScene::buildGuideNodes()
{
    const GuidePrompt prompt = GuidePrompt::build(this, kGuideMaskZ);
    guideMask_ = prompt.mask;
    guideBar_ = prompt.bar;
    guideLabel_ = prompt.label;
    guideCircle_ = prompt.circle;
    guideFinger_ = prompt.finger;
}

void WeaponScene::buildCurrencyPads()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;

    struct Pad {
        float x;
        const char* icon;
        engine::Vec2 glintAt;
        const char* glint;
        float rest;
        int tag;
    };
    const Pad pads[] = {
        { w - 249 * s, "common/icon_coin.png", { 12, 12 }, "coin_light_eff_anim", 1.0f, kCoinAdd },
        { w - 88 * s, "common/icon_diamond.png", { 12, 11 }, "diamond_light_eff_anim", 1.3f, kDiamondAdd },
    };
    for (const Pad& p : pads) {
        // The pad is placed from the right and top edges of the screen with scaled offsets. Its
        // children use plain offsets, because their positions are relative to the pad.
        auto pad = CommonUtiles::newSprite("common/count_pad.png", p.x, h - 37 * fScaleY, this, 1);
        auto icon = engine::Sprite::create(p.icon);
        icon->setPosition(14, 15);
        pad->addChild(icon, 1);
        addGlint(icon.get(), p.glintAt, p.glint, p.rest);
        // The tag is what tells the two passes apart: it picks the amount shown here and, at the
        // end of the pass, the fields that keep the pad, label and button.
        int value = p.tag == kCoinAdd ? gPlayerCoin : gPlayerDiamond;
        auto label = engine::Label::create(std::to_string(value), "Arial", 22, engine::Size { 200, 30 },
            engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        // Anchored at its left edge, the text starts at x 32 beside the icon and grows to the
        // right as the number gets longer.
        label->setAnchorPoint({ 0, 0.5f });
        label->setColor({ 255, 255, 255 });
        label->setPosition(32, 15);
        pad->addChild(label, 1);
        auto item = newItem("button/btn_add.png", "button/bts_add.png", "button/btn_add.png", 136, 15, 1, p.tag, false);
        newMenu(pad.get(), 2)->addChild(item);
        if (p.tag == kCoinAdd) {
            coinPad_ = pad.get();
            coinLabel_ = label.get();
            coinAddItem_ = item.get();
        } else {
            diamondPad_ = pad.get();
            diamondLabel_ = label.get();
            diamondAddItem_ = item.get();
        }
    }
}

void WeaponScene::showInitTabTimer(float)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = fScaleN * fScaleRetina;

    const float tabX[WeaponCatalogue::tabCount] = { 53 * s, 165 * s, 282 * s, 408 * s };
    auto tabMenu = newMenu(this, 1);
    for (int t = 0; t < WeaponCatalogue::tabCount; ++t) {
        std::string n = std::to_string(t + 1);
        // Image names count tabs from 1, while tags count from kTabKnives, which is 0. getMenuItem
        // relies on the tags following tab order without gaps.
        auto item = newItem("button/btn_weapon_tab" + n + ".png", "button/bts_weapon_tab" + n + ".png",
            "button/btn_weapon_tab" + n + ".png", tabX[t], h + 41 * fScaleY, sr, kTabKnives + t, false);
        // With the anchor on the bottom edge, a tab starts 41 units above the top of the screen,
        // wholly out of sight. It drops 120 and springs back 20, so its bottom edge rests 59 units
        // below the top, in units of fScaleY.
        item->setAnchorPoint({ 0.5f, 0 });
        tabMenu->addChild(item);
        item->runAction(engine::Sequence::create(
            engine::MoveBy::create(0.2f, { 0, -120 * fScaleY }), engine::MoveBy::create(0.08f, { 0, 20 * fScaleY })));
        tabItems_[t] = item.get();
    }

    auto cornerMenu = newMenu(this, 7);
    auto back = newItem(
        "button/btn_back.png", "button/bts_back.png", "button/btn_back.png", -100 * s, -70 * s, sr, kBack, false);
    // Starts off-screen and overshoots before settling: x goes -100, 80, 50 and y goes -70, 60,
    // 40, in units of s. The shop button mirrors this on the right and rests 50 in from both
    // edges.
    back->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.2f, { 180 * s, 130 * s }), engine::MoveBy::create(0.08f, { -30 * s, -20 * s })));
    cornerMenu->addChild(back);
    backItem_ = back.get();
    auto shop
        = newItem("button/btn_shop.png", "button/btn_shop.png", "button/btn_shop.png", w + 100 * s, -70 * s, sr, kShop);
    shop->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.2f, { -180 * s, 140 * s }), engine::MoveBy::create(0.08f, { 30 * s, -20 * s })));
    cornerMenu->addChild(shop);
    shopItem_ = shop.get();

    buildSlotBar();

    // setControlsEnabled marks the current tab only when it turns controls on, so until the
    // content phase the mark has to be made here.
    if (tabItems_[currentTab_])
        tabItems_[currentTab_]->selected();
    // The call in init found no tab, corner or slot items to switch off, so it is repeated now
    // that they exist.
    setControlsEnabled(false);
    scheduleOnce(&WeaponScene::showInitContentTimer, kPhaseSeconds);
}

void WeaponScene::buildSlotBar()
{
    const float w = winSize.width;
    const float s = fScaleN;

    slotBar_ = CommonUtiles::newSprite("common/myweapon_pad.png", w / 2, -120 * s, this, 7).get();
    slotBar_->setAnchorPoint({ 0.5f, 0 });
    // The moves add up to 120, which cancels the starting offset of -120: the bar bounces and
    // comes to rest with its bottom edge on the bottom of the screen.
    slotBar_->runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, { 0, 160 * s }),
        engine::MoveBy::create(0.08f, { 0, -40 * s }), engine::MoveBy::create(0.06f, { 0, 20 * s }),
        engine::MoveBy::create(0.06f, { 0, -20 * s })));

    auto menu = newMenu(slotBar_, 1);
    for (int k = 0; k < kSlotCount; ++k) {
        const bool open = slotOpen_[k] != 0;
        // A locked slot gets the other picture but keeps its tag and handler, so pressing it still
        // reaches backCallBack. Pads are 85 apart, with centres from 68 for slot 0 to 493 for slot
        // 5.
        auto pad = open ? newItem("button/btn_weaponpad.png", "button/bts_weaponpad.png", "button/btn_weaponpad.png",
                       85.0f * k + 68, 58, 1, kSlotFirst + k, false)
                        : newItem("button/btd_weaponpad.png", "button/btd_weaponpad.png", "button/btd_weaponpad.png",
                            85.0f * k + 68, 58, 1, kSlotFirst + k, false);
        menu->addChild(pad);
        slotPads_[k] = pad.get();
        // A negative entry means an empty slot. Slot 0 holds an index into the knife tab and the
        // others hold a gun index, so the same number names different weapons and needs a
        // different picture lookup.
        if (open && equipSlots_[k] >= 0) {
            std::string picture = k == 0 ? WeaponCatalogue::picture(WeaponCatalogue::knifeTab, equipSlots_[k])
                                         : WeaponCatalogue::gunPicture(equipSlots_[k]);
            auto sprite = engine::Sprite::create(picture);
            sprite->setPosition(52, 45);
            sprite->setScale(0.6f);
            pad->addChild(sprite, 1);
            slotPictures_[k] = sprite.get();
        }
        equipAnimation(k);
    }
}

void WeaponScene::showInitContentTimer(float)
{
    buildList();
    buildScrollIndicator();
    buildStatsPanel();
    const int knife = selection_[WeaponCatalogue::knifeTab];
    showWeaponRightSpec(knife);
    showWeaponMenu(knife);
    // Has to be set before the next call, which would otherwise treat its true as false. The guide
    // comes last, once the list, panel and buttons are in place.
    contentReady_ = true;
    setControlsEnabled(true);
    if (guideRunning())
        guideStep1();
}

void WeaponScene::onSecondTimer(float)
{
    timeLineClockTick();
}

void WeaponScene::setMenuEnabled(bool on)
{
    // Passing the current amounts through the setters brings the labels up to date with changes
    // made outside this screen. This happens when controls are turned off as well as on.
    setCoinValue(gPlayerCoin);
    setDiamondValue(gPlayerDiamond);
    setControlsEnabled(on);
}

// Safe to call at any phase, since missing items are skipped. Buttons of the slot, part and guide
// bonus dialogs are not handled here.
void WeaponScene::setControlsEnabled(bool on)
{
    // A request to turn on before the content phase becomes a request to turn off, for touches and
    // buttons alike.
    on = on && contentReady_;
    setTouchEnabled(on);
    for (int t = 0; t < WeaponCatalogue::tabCount; ++t) {
        Item* tab = tabItems_[t];
        if (!tab)
            continue;
        tab->setEnabled(on);
        // Marks exactly one tab when turning on, which also clears a highlight left on another
        // tab. When turning off, neither call is made.
        if (on && t == currentTab_)
            tab->selected();
        else if (on)
            tab->unselected();
    }
    for (Item* item : { coinAddItem_, diamondAddItem_, backItem_, shopItem_ })
        enable(item, on);
    for (Item* pad : slotPads_)
        enable(pad, on);
    for (Item* item : { bulletBuyItem_, bulletMaxItem_, equipItem_, releaseItem_, upgradeItem_, upgradeMaxItem_ })
        enable(item, on);
    enable(buyItem_, on);
    for (Item* part : partItems_)
        enable(part, on);
    // The buy and part buttons were switched on just above, so this check must come after them to
    // take that back. The unlock button changes state only while its layer is present.
    if (getChildByTag(kUnlockDialogTag)) {
        enable(unlockItem_, on);
        // A locked weapon is bought only through its unlock button.
        if (on) {
            enable(buyItem_, false);
            for (Item* part : partItems_)
                enable(part, false);
        }
    }
    for (Item* item : { buyOneItem_, buyTenItem_, repairItem_ })
        enable(item, on);
}

void WeaponScene::setCoinValue(int value)
{
    ProgressStore::setCoinValue(value);
    // Shows the stored amount and not the argument, because the write may have clamped it. The
    // label is null until the currency pads are built.
    if (coinLabel_)
        coinLabel_->setString(std::to_string(gPlayerCoin));
}

void WeaponScene::setDiamondValue(int value)
{
    ProgressStore::setDiamondValue(value);
    if (diamondLabel_)
        diamondLabel_->setString(std::to_string(gPlayerDiamond));
}

void WeaponScene::showMessage(int kind, const std::string& text)
{
    CommonUtiles::showMessage(this, kind, text);
}

WeaponScene::Item* WeaponScene::getMenuItem(int tag) const
{
    // The three runs of tags turn into array indexes by subtracting their first tag: 21 gives
    // partItems_[2] and 25 gives slotPads_[2]. The result can be null even for a known tag if its
    // item hasn't been built, so callers must check.
    if (tag >= kTabKnives && tag <= kTabItems)
        return tabItems_[tag - kTabKnives];
    if (tag >= kPartFirst && tag < kPartFirst + WeaponCatalogue::partCount)
        return partItems_[tag - kPartFirst];
    if (tag >= kSlotFirst && tag < kSlotFirst + kSlotCount)
        return slotPads_[tag - kSlotFirst];
    switch (tag) {
    case kCoinAdd:
        return coinAddItem_;
    case kDiamondAdd:
        return diamondAddItem_;
    case kBack:
        return backItem_;
    case kShop:
        return shopItem_;
    case kBulletBuy:
        return bulletBuyItem_;
    case kBulletMax:
        return bulletMaxItem_;
    case kUnlock:
        return unlockItem_;
    case kBuy:
        return buyItem_;
    case kEquip:
        return equipItem_;
    case kRelease:
        return releaseItem_;
    case kUpgrade:
        return upgradeItem_;
    case kUpgradeMax:
        return upgradeMaxItem_;
    case kBuyOne:
        return buyOneItem_;
    case kBuyTen:
        return buyTenItem_;
    case kRepair:
        return repairItem_;
    case kSlotBuy:
        return slotBuyItem_;
    case kSlotCancel:
        return slotCancelItem_;
    case kPartBuy:
        return partBuyItem_;
    case kPartCancel:
        return partCancelItem_;
    case kGuideBonus:
        return guideBonusItem_;
    default:
        return nullptr;
    }
}
