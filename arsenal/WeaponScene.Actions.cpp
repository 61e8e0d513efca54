// What the arsenal's buttons do: tabs, the store, bullets, buying and unlocking, equipping and releasing, item packs
// and the armour repair, weapon parts, equip slots and the upgrade dialog.

#include "arsenal/WeaponScene.h"

#include "arsenal/WeaponUpgradeScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Rand48.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "foundation/Screens.h"

#include <cstdint>

namespace {

constexpr int kSoundDialogButton = 31;
constexpr int kSoundButton = 32;
constexpr int kSoundBuy = 33;
constexpr int kSoundTab = 72;
constexpr int kSoundEquip = 76;
constexpr int kStoreCode = 1;
// Besides kStoreCode, openStore compares with the literals 11 and 13 to choose the store's height,
// so kSlotStoreCode and kPartStoreCode must change together with it.
constexpr int kSlotStoreCode = 11;
constexpr int kPartStoreCode = 13;
constexpr int kSpinEntryWeapon = 2;
constexpr int kSpinEntryItemPack = 4;
constexpr int kMessageNotice = 1;
constexpr int kMessageDone = 2;
constexpr int kMessageRefusal = 3;
constexpr int kSlotPricePerOpenSlot = 60;
constexpr int kSlotPriceBase = 4;
// A weapon part is priced as a fraction of the whole weapon: a coin price is divided by 400, a
// diamond price by 4. The result is charged in diamonds in both cases.
constexpr int kCoinPartDivisor = 400;
constexpr int kDiamondPartDivisor = 4;
constexpr int kArmourItemId = 3;
constexpr int kRepairCoinsPerPoint = 30;
constexpr float kLeaveFadeSeconds = 0.5f;
constexpr int kKnifeJumpLimit = 174;
constexpr int kRifleJumpLimit = 684;

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

std::string key(const char* prefix, int number)
{
    return ProgressStore::key(prefix, number);
}

// A new gun comes with a full magazine and its starting reserve.
void fillNewGun(int weaponId)
{
    // Both counts are written over whatever is stored, so this belongs to the moment a gun is
    // gained and must not run again for a gun already in use.
    store().setInt(key(ProgressKey::bulletEquipCount, weaponId), ProgressStore::bulletEquipDefault(weaponId));
    store().setInt(key(ProgressKey::bulletStackCount, weaponId), ProgressStore::bulletStackDefault(weaponId));
}

} // namespace

// One handler serves the arsenal's buttons, told apart by tag. The order matters: the range check
// drops foreign tags, actionFitsSelection drops buttons that do not suit the selected entry, and
// only then do the tag ranges (tabs, parts, slots) and the single tags pick a method. A new tag
// has to lie within 0 to kLastButtonTag or it is logged and ignored.
void WeaponScene::backCallBack(engine::MenuItem* sender)
{
    if (!sender)
        return;
    const int tag = sender->getTag();
    if (tag < 0 || tag > kLastButtonTag) {
        engine::Log::line("WeaponScene: button tag %d is not one of the arsenal's; ignored", tag);
        return;
    }
    if (!actionFitsSelection(tag))
        return;
    // The tab tags must stay consecutive and in the order of the catalogue's tabs, since the
    // distance from kTabKnives is used directly as the tab index.
    if (tag >= kTabKnives && tag <= kTabItems) {
        pressTab(tag - kTabKnives, sender);
        return;
    }
    if (tag >= kPartFirst && tag < kPartFirst + WeaponCatalogue::partCount) {
        // Parts count from 1, in the storage keys as well as in the dialog text, hence the +1.
        // Slots count from 0 in memory and gain their +1 only when a key is built.
        pressPart(tag - kPartFirst + 1);
        return;
    }
    if (tag >= kSlotFirst && tag < kSlotFirst + kSlotCount) {
        pressSlot(tag - kSlotFirst);
        return;
    }
    switch (tag) {
    case kCoinAdd:
    case kDiamondAdd:
    case kShop:
        CommonUtiles::playBtnClkSound(kSoundButton);
        openStore(kStoreCode);
        break;
    case kBack:
        CommonUtiles::playBtnClkSound(kSoundButton);
        if (guideRunning())
            guideStep10();
        // The fade to the menu takes half a second, and the button is switched off for that time
        // so that a second tap does not ask for the change of screen again.
        enable(backItem_, false);
        Screens::show(ScreenId::MainMenu, kLeaveFadeSeconds);
        break;
    case kBulletBuy:
        CommonUtiles::playBtnClkSound(kSoundBuy);
        myWeaponListStopActions();
        buyBullets();
        // The guide moves on once its bullet step has been answered. The step number is compared
        // as well, so buying bullets at another point of the guide does not advance it.
        if (currentTab_ == WeaponCatalogue::rifleTab && guideRunning() && guideStep_ == 7)
            guideStep8();
        break;
    case kBulletMax:
        CommonUtiles::playBtnClkSound(kSoundBuy);
        showMessage(kMessageNotice, gMsgFullClip);
        myWeaponListStopActions();
        break;
    case kUnlock:
        CommonUtiles::playBtnClkSound(kSoundButton);
        unlockWeapon();
        break;
    case kBuy:
        CommonUtiles::playBtnClkSound(kSoundButton);
        buyWeapon();
        break;
    case kEquip:
        CommonUtiles::playBtnClkSound(kSoundButton);
        equipSelected();
        break;
    case kRelease:
        CommonUtiles::playBtnClkSound(kSoundButton);
        releaseSelected();
        break;
    case kUpgrade:
        CommonUtiles::playBtnClkSound(kSoundButton);
        openUpgradeDialog();
        break;
    case kUpgradeMax:
        showMessage(kMessageNotice, gMsgFullUpgrading);
        break;
    case kBuyOne:
    case kBuyTen:
        CommonUtiles::playBtnClkSound(kSoundBuy);
        buyItems(tag == kBuyOne ? 1 : 10);
        break;
    case kRepair:
        CommonUtiles::playBtnClkSound(kSoundBuy);
        repairArmour();
        break;
    case kSlotBuy:
        CommonUtiles::playBtnClkSound(kSoundDialogButton);
        buySlot();
        break;
    case kSlotCancel:
        CommonUtiles::playBtnClkSound(kSoundDialogButton);
        // Both dialogs froze the arsenal's menu when they opened, so each way out has to give it
        // back.
        setMenuEnabled(true);
        removeChildByTag(kSlotDialogTag);
        // The two buttons go away with the dialog, so the members that point to them are cleared
        // in the same step; otherwise they would still name items of a closed dialog.
        slotBuyItem_ = slotCancelItem_ = nullptr;
        myWeaponListStopActions();
        break;
    case kPartBuy:
        CommonUtiles::playBtnClkSound(kSoundDialogButton);
        buyPart();
        break;
    case kPartCancel:
        CommonUtiles::playBtnClkSound(kSoundDialogButton);
        setMenuEnabled(true);
        removeChildByTag(kPartDialogTag);
        partBuyItem_ = partCancelItem_ = nullptr;
        break;
    case kGuideBonus:
        if (guideRunning() && guideStep_ == 8)
            guideStep9();
        break;
    default:
        break;
    }
}

// Only a stored 1 counts as owned; a weapon with no entry in the store reads as 0 and is not
// owned.
bool WeaponScene::ownsWeapon(int weaponId)
{
    return store().getInt(key(ProgressKey::weaponBuy, weaponId), 0) == 1;
}

// Guards against a button that outlived its selection. Actions tied to an entry must match the row
// on show, and some also need the weapon owned or not yet owned. For example, kEquip on a weapon
// that is not owned is logged and refused, and so is kBuy on one that is.
bool WeaponScene::actionFitsSelection(int tag) const
{
    enum class Needs { Nothing, Owned, NotOwned };
    Needs needs = Needs::Nothing;
    if (tag >= kPartFirst && tag < kPartFirst + WeaponCatalogue::partCount) {
        needs = Needs::NotOwned;
    } else {
        switch (tag) {
        case kBulletBuy:
        case kEquip:
        case kUpgrade:
            needs = Needs::Owned;
            break;
        case kUnlock:
        case kBuy:
        case kPartBuy:
            needs = Needs::NotOwned;
            break;
        case kBulletMax:
        case kRelease:
        case kUpgradeMax:
        case kBuyOne:
        case kBuyTen:
        case kRepair:
            break;
        default:
            // Tabs, slots, the store, the way back and the dialogs' cancel buttons do not depend
            // on the selected entry, so they skip both checks below.
            return true;
        }
    }
    // rowTab_ and rowSpec_ say which entry the action row stands for. If either differs from the
    // current selection, the press would act on a different weapon from the one its button was
    // shown for.
    if (rowTab_ != currentTab_ || rowSpec_ != WeaponCatalogue::specIndex(currentTab_, selectedListIndex())) {
        engine::Log::line("WeaponScene: button %d belongs to another entry than the one selected (tab %d, entry %d); "
                          "ignored",
            tag, currentTab_, selectedListIndex());
        return false;
    }
    const int id = selectedWeaponId();
    // The last comparison covers both needs at once: for Owned it passes when ownsWeapon is true,
    // for NotOwned when it is false. An entry without a weapon id passes too, and the handlers
    // that need an id test it again themselves.
    if (needs == Needs::Nothing || id < 0 || ownsWeapon(id) == (needs == Needs::Owned))
        return true;
    engine::Log::line("WeaponScene: button %d needs weapon %d %s; ignored", tag, id,
        needs == Needs::Owned ? "owned" : "not yet owned");
    return false;
}

void WeaponScene::pressTab(int tab, engine::MenuItem* sender)
{
    // The highlight is set before the early return below, so pressing the tab that is already open
    // still leaves it drawn as selected and the others as unselected.
    for (Item* item : tabItems_) {
        if (!item)
            continue;
        if (item == sender)
            item->selected();
        else
            item->unselected();
    }
    // The guide's rifle tab leads on also when the rifles already show: it is then the one button left on, and the
    // tab is shown again so that its action row is there for the next step.
    const bool guideTab = tab == WeaponCatalogue::rifleTab && guideRunning() && guideStep_ == 2;
    if (tab == currentTab_ && !guideTab)
        return;
    CommonUtiles::playBtnClkSound(kSoundTab);
    // selection_ keeps one entry for each tab, so coming back to a tab shows the entry last chosen
    // there.
    switchToTab(tab, selection_[tab]);
    if (guideTab)
        guideStep3();
}

// Checks the balance without taking anything. A balance equal to the price is enough; below it the
// player gets the message and the store opens, so a caller that receives false must return before
// changing any state.
bool WeaponScene::canPay(int priceType, int price, int storeCode)
{
    const bool coins = priceType == BalanceTables::priceTypeCoins;
    if ((coins ? gPlayerCoin : gPlayerDiamond) >= price)
        return true;
    showMessage(kMessageNotice, coins ? gMsgNoEnoughGold : gMsgNoEnoughDiamonds);
    openStore(storeCode);
    return false;
}

// Takes the price without testing the balance, so callers compare first, through canPay or on
// their own. Any price type other than coins is taken from the diamonds, the same split canPay
// uses.
void WeaponScene::charge(int priceType, int price)
{
    if (priceType == BalanceTables::priceTypeCoins)
        setCoinValue(gPlayerCoin - price);
    else
        setDiamondValue(gPlayerDiamond - price);
}

void WeaponScene::pulse(engine::Node* label)
{
    if (!label)
        return;
    // ScaleBy works relative to the current scale. Without the stop and the reset, a second
    // purchase while the label stands at 1.2 would grow it to 1.68 and bring it back to 1.2
    // instead of 1.0.
    label->stopAllActions();
    label->setScale(1.0f);
    auto grow = engine::ScaleBy::create(0.1f, 1.4f);
    label->runAction(engine::Sequence::create(grow, grow->reverse()));
}

// Adds one magazine to the selected gun for its clip price in coins. The fullness test comes
// before canPay, so a full gun costs nothing and does not send the player to the store.
void WeaponScene::buyBullets()
{
    const int gun = selectedGun();
    if (gun < 0)
        return;
    // Gun indices start at 0 while the weapon ids used in the storage keys start the guns at 16,
    // so gun 0 has id 16.
    const int id = gun + 16;
    const std::string loadedKey = key(ProgressKey::bulletEquipCount, id);
    const std::string reserveKey = key(ProgressKey::bulletStackCount, id);
    // The counts are widened to 64 bits so that their sum cannot overflow an int before it is
    // compared with the limit.
    const int64_t loaded = store().getInt(loadedKey, ProgressStore::bulletEquipDefault(id));
    const int64_t reserve = store().getInt(reserveKey, ProgressStore::bulletStackDefault(id));
    if (loaded + reserve > kEndlessReserve - 1) {
        showMessage(kMessageNotice, gMsgFullClip);
        return;
    }
    const int price = BalanceTables::gunClipPrice(gun);
    if (!canPay(BalanceTables::priceTypeCoins, price, kStoreCode))
        return;
    addGunMagazine(id);
    charge(BalanceTables::priceTypeCoins, price);
    if (amountLabel_) {
        pulse(amountLabel_);
        // The label is built from the stored counts after addGunMagazine, loaded rounds first and
        // reserve second, rather than from the values read before the purchase.
        amountLabel_->setString(
            std::to_string(store().getInt(loadedKey, 0)) + "/" + std::to_string(store().getInt(reserveKey, 0)));
    }
}

// Buys the selected weapon in its own currency. The new-weapon layer shown at the end leads on to
// the power gain, or to guide step 5, when removeNewWeaponLayer closes it.
void WeaponScene::buyWeapon()
{
    const int id = selectedWeaponId();
    if (id < 0)
        return;
    const int priceType = BalanceTables::weaponPriceType(id);
    const int price = BalanceTables::weaponPrice(id);
    if (!canPay(priceType, price, kStoreCode))
        return;
    // The step is advanced only after canPay has succeeded, so a player who is sent to the store
    // stays at step 3 and can try again.
    if (currentTab_ == WeaponCatalogue::rifleTab && guideRunning() && guideStep_ == 3)
        guideStep4();
    addSpinPoints(BalanceTables::spinPointsByAction(kSpinEntryWeapon));
    store().setInt(key(ProgressKey::weaponBuy, id), 1);
    // A bought weapon is marked as unlocked too, so the two flags agree whether the weapon came
    // from here or from unlockWeapon.
    store().setInt(key(ProgressKey::weaponUnlock, id), 1);
    if (WeaponCatalogue::isGunTab(currentTab_))
        fillNewGun(id);
    charge(priceType, price);
    const int selection = selectedListIndex();
    changeWeaponProperty(selection);
    showNewWeaponEffectLayer(selection);
}

// Unlocking always costs diamonds, whatever currency the weapon is normally sold in, and it also
// marks the weapon as bought: no second payment follows.
void WeaponScene::unlockWeapon()
{
    const int id = selectedWeaponId();
    if (id < 0)
        return;
    const int price = BalanceTables::weaponUnlockDiamondPrice(id);
    if (!canPay(BalanceTables::priceTypeDiamonds, price, kStoreCode))
        return;
    addSpinPoints(BalanceTables::spinPointsByAction(kSpinEntryWeapon));
    store().setInt(key(ProgressKey::weaponUnlock, id), 1);
    store().setInt(key(ProgressKey::weaponBuy, id), 1);
    if (WeaponCatalogue::isGunTab(currentTab_))
        fillNewGun(id);
    charge(BalanceTables::priceTypeDiamonds, price);
    // The unlock dialog covers the details of the locked weapon, so it goes before
    // changeWeaponProperty refreshes them.
    removeUnlockDialog();
    const int selection = selectedListIndex();
    // listItems_ holds the entries of the tabs in one row, so the tab's first entry is added to
    // the position within the tab to find the right pad.
    if (engine::Sprite* pad = listItems_[WeaponCatalogue::firstEntry(currentTab_) + selection])
        pad->removeChildByTag(kLockTag);
    changeWeaponProperty(selection);
    showNewWeaponEffectLayer(selection);
}

void WeaponScene::equipAnimation(int slot)
{
    Item* pad = slotPads_[slot];
    if (!pad)
        return;
    // The sprite starts without a picture and lives only for the animation. It sits at height 2,
    // above the weapon picture at 1, and RemoveSelf keeps repeated equipping from piling up
    // sprites on the pad.
    auto effect = engine::Sprite::create();
    effect->setPosition(52, 45);
    pad->addChild(effect, 2);
    effect->runAction(
        engine::Sequence::create(engine::Animate::create("myweapon_equip_anim"), engine::RemoveSelf::create()));
}

// Fills one gun slot and keeps its three records in step: the picture on the pad, equipSlots_ and
// the stored value. Without a pad it returns before touching any of them. The caller checks
// beforehand that the slot is open and the gun may go there.
void WeaponScene::putGunInSlot(int slot, int gun)
{
    Item* pad = slotPads_[slot];
    if (!pad)
        return;
    if (slotPictures_[slot])
        slotPictures_[slot]->removeFromParent();
    auto picture = engine::Sprite::create(WeaponCatalogue::gunPicture(gun));
    picture->setPosition(52, 45);
    picture->setScale(0.6f);
    pad->addChild(picture, 1);
    slotPictures_[slot] = picture.get();
    equipSlots_[slot] = gun;
    // Slots are stored counting from 1, so slot 0, the knife, lies under number 1 and the first
    // gun slot under number 2.
    store().setInt(key(ProgressKey::equipWeapon, slot + 1), gun);
}

// A knife always replaces the one in slot 0. A gun goes into the first open, empty slot; when
// there is none, equip mode starts and pressSlot finishes the job with the slot the player taps.
void WeaponScene::equipSelected()
{
    if (currentTab_ == WeaponCatalogue::knifeTab) {
        const int knife = selectedListIndex();
        const std::string picture = WeaponCatalogue::picture(WeaponCatalogue::knifeTab, knife);
        if (slotPictures_[0]) {
            // An existing picture only changes its texture and keeps its place and scale; a sprite
            // is created just for a slot that has none yet.
            slotPictures_[0]->setTexture(picture);
        } else if (Item* pad = slotPads_[0]) {
            auto sprite = engine::Sprite::create(picture);
            sprite->setPosition(52, 45);
            sprite->setScale(0.6f);
            pad->addChild(sprite, 1);
            slotPictures_[0] = sprite.get();
        }
        equipSlots_[0] = knife;
        store().setInt(key(ProgressKey::equipWeapon, 1), knife);
        // The knife is stored under two keys, the slot's and currentKnife, and both have to be
        // written together or their readers would disagree.
        store().setInt(ProgressKey::currentKnife, knife);
        equipAnimation(0);
        equipItem_->setVisible(false);
        releaseItem_->setVisible(true);
        return;
    }
    const int gun = selectedGun();
    if (gun < 0)
        return;
    // The search starts at 1 because slot 0 belongs to the knife. A slot that is still locked is
    // passed over even though it holds nothing.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (slotOpen_[slot] && equipSlots_[slot] < 0) {
            CommonUtiles::playBtnClkSound(kSoundEquip);
            putGunInSlot(slot, gun);
            equipAnimation(slot);
            equipItem_->setVisible(false);
            releaseItem_->setVisible(true);
            if (guideRunning() && guideStep_ == 6)
                guideStep7();
            return;
        }
    }
    // While the slots already wobble, another press must not add a second endless rotation to each
    // of them.
    if (equipMode_)
        return;
    // No free slot: the filled ones wobble until the player picks the one to replace.
    equipMode_ = true;
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (equipSlots_[slot] >= 0 && slotPads_[slot]) {
            // The turns of 10, -20 and 10 degrees add up to zero, so each round of 0.8 seconds
            // ends at the angle it began with and the pad does not drift while it repeats.
            slotPads_[slot]->runAction(
                engine::RepeatForever::create(engine::Sequence::create(engine::RotateBy::create(0.2f, 10),
                    engine::RotateBy::create(0.4f, -20), engine::RotateBy::create(0.2f, 10))));
        }
    }
}

void WeaponScene::refuseRelease()
{
    static const char* const refusals[] = { gMsgKillWithHand, gMsgLeaveWeapon, gMsgDontRelease };
    // lrand48 yields no negative numbers, so the remainder is 0, 1 or 2. The 3 must follow the
    // length of the array above.
    showMessage(kMessageRefusal, refusals[engine::Rand48::lrand48() % 3]);
}

// The player must keep a knife and at least one gun, so the knife is refused outright and a gun is
// released only if another one stays equipped.
void WeaponScene::releaseSelected()
{
    if (currentTab_ == WeaponCatalogue::knifeTab) {
        refuseRelease();
        return;
    }
    const int gun = selectedGun();
    if (gun < 0)
        return;
    int held = -1;
    int occupied = 0;
    // One pass gathers both answers: how many gun slots are filled, and the first slot that holds
    // the selected gun.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (equipSlots_[slot] >= 0)
            ++occupied;
        if (held < 0 && equipSlots_[slot] == gun)
            held = slot;
    }
    if (held < 0)
        return;
    // With two guns equipped one may go; with one left the release is refused and the slot stays
    // as it is.
    if (occupied <= 1) {
        refuseRelease();
        return;
    }
    equipSlots_[held] = -1;
    // -1 marks an empty slot in memory and in the store alike. Zero would not do, because it is a
    // valid gun index.
    store().setInt(key(ProgressKey::equipWeapon, held + 1), -1);
    if (slotPictures_[held]) {
        slotPictures_[held]->removeFromParent();
        slotPictures_[held] = nullptr;
    }
    equipItem_->setVisible(true);
    releaseItem_->setVisible(false);
}

// Serves the two pack sizes, one piece or ten. Entries without an item id and the armour are
// turned away, the latter because repairArmour handles it.
void WeaponScene::buyItems(int count)
{
    const int itemId = WeaponCatalogue::itemId(currentTab_, selectedListIndex());
    if (itemId < 1 || itemId == kArmourItemId)
        return;
    // The pack's price is charged as it stands, not multiplied by count: index 0 holds the price
    // of one piece, index 1 that of the pack of ten.
    const int price = BalanceTables::itemPackPrice(itemId, count == 1 ? 0 : 1);
    if (!canPay(BalanceTables::priceTypeCoins, price, kStoreCode))
        return;
    addSpinPoints(BalanceTables::spinPointsByAction(kSpinEntryItemPack));
    const bool grenade = itemId == 1;
    const char* itemKey = grenade ? ProgressKey::grenade : ProgressKey::medicine;
    // The default is the count to start from when nothing has been stored yet. The returned total
    // goes straight to the label.
    const int now
        = ProgressStore::addToCount(itemKey, grenade ? ProgressDefault::grenade : ProgressDefault::medicine, count);
    charge(BalanceTables::priceTypeCoins, price);
    if (amountLabel_) {
        pulse(amountLabel_);
        amountLabel_->setString(std::to_string(now));
    }
}

// Restores the armour to its full value in one payment for the missing points: 12 missing points
// cost 12 * 30 = 360 coins. Undamaged armour gives a price of 0, and nothing happens.
void WeaponScene::repairArmour()
{
    if (currentTab_ != WeaponCatalogue::itemTab)
        return;
    const int full = ProgressStore::fullBodyArmor();
    const int price = ProgressStore::missingBodyArmor() * kRepairCoinsPerPoint;
    if (price <= 0)
        return;
    if (!canPay(BalanceTables::priceTypeCoins, price, kStoreCode))
        return;
    store().setInt(ProgressKey::bodyarmor, full);
    charge(BalanceTables::priceTypeCoins, price);
    if (repairPriceLabel_)
        repairPriceLabel_->setString("0");
    if (amountLabel_) {
        pulse(amountLabel_);
        amountLabel_->setString(std::to_string(full) + "/" + std::to_string(full));
    }
}

// Works out a part's price and asks for confirmation; part_ and partPrice_ carry the choice over
// to buyPart. A part the player already holds opens no dialog.
void WeaponScene::pressPart(int part)
{
    const int id = selectedWeaponId();
    if (id < 0)
        return;
    const int price = BalanceTables::weaponPrice(id);
    part_ = part;
    // Integer division drops the remainder: 8000 coins give 8000 / 400 = 20 diamonds, while a
    // weapon of 90 diamonds gives 90 / 4 = 22.
    partPrice_ = BalanceTables::weaponPriceType(id) == BalanceTables::priceTypeCoins ? price / kCoinPartDivisor
                                                                                     : price / kDiamondPartDivisor;
    if (store().getInt(ProgressStore::key(ProgressKey::weaponPart, part, id), 0) == 0)
        showWeaponPartBuyLayer(part_, partPrice_);
}

void WeaponScene::buyPart()
{
    const int id = selectedWeaponId();
    if (id < 0)
        return;
    // The balance is compared here instead of through canPay because the dialog stays open beneath
    // the store: its buttons are switched off first, and setPartBuyMenuFromShop turns them on
    // again.
    if (gPlayerDiamond < partPrice_) {
        showMessage(kMessageNotice, gMsgNoEnoughDiamonds);
        enable(partBuyItem_, false);
        enable(partCancelItem_, false);
        openStore(kPartStoreCode);
        return;
    }
    grantWeaponPart(part_, id);
    charge(BalanceTables::priceTypeDiamonds, partPrice_);
    // This runs after grantWeaponPart, so the new part is counted. The set is complete only if
    // each part from 1 to partCount is stored as 1.
    bool complete = true;
    for (int p = 1; p <= WeaponCatalogue::partCount; ++p)
        complete = complete && store().getInt(ProgressStore::key(ProgressKey::weaponPart, p, id), 0) == 1;
    const int selection = selectedListIndex();
    showWeaponMenu(WeaponCatalogue::specIndex(currentTab_, selection));
    // A completed set is celebrated like a bought weapon, and that layer keeps the menu frozen.
    // Otherwise the menu has to be released here, since the dialog froze it.
    if (complete)
        showNewWeaponEffectLayer(selection);
    else
        setMenuEnabled(true);
    removeChildByTag(kPartDialogTag);
    partBuyItem_ = partCancelItem_ = nullptr;
}

// A tap on a slot means different things by state, tested in this order: the knife slot shows the
// knives, a running guide allows only its own step, a locked slot offers its purchase, an empty
// one does nothing, equip mode replaces the gun, and otherwise the list moves to the gun held.
void WeaponScene::pressSlot(int slot)
{
    // Remembered for buySlot, which runs later from the dialog's button and has no other way to
    // know which slot was meant.
    dialogSlot_ = slot;
    if (slot == 0) {
        CommonUtiles::playBtnClkSound(kSoundTab);
        for (int t = 0; t < WeaponCatalogue::tabCount; ++t) {
            if (tabItems_[t] && t == WeaponCatalogue::knifeTab)
                tabItems_[t]->selected();
            else if (tabItems_[t])
                tabItems_[t]->unselected();
        }
        addKnifeLayer(equipSlots_[0]);
        jumpListTo(WeaponCatalogue::knifeTab, selection_[WeaponCatalogue::knifeTab], kKnifeJumpLimit);
        return;
    }
    if (guideRunning()) {
        if (guideStep_ == 5)
            guideStep6();
        return;
    }
    if (!slotOpen_[slot]) {
        CommonUtiles::playBtnClkSound(kSoundTab);
        showMyWeaponUnlockBuyLayer();
        return;
    }
    const int held = equipSlots_[slot];
    if (held < 0)
        return;
    if (equipMode_) {
        CommonUtiles::playBtnClkSound(kSoundEquip);
        const int gun = selectedGun();
        if (gun < 0)
            return;
        // A tab switched while the slots wobble may show a gun the player does not own.
        if (!ownsWeapon(selectedWeaponId())) {
            engine::Log::line("WeaponScene: gun %d is not owned; slot %d keeps its gun", gun, slot + 1);
            return;
        }
        // The chosen gun may already sit in another slot (a tab was switched while the slots wobbled); a second
        // copy of it would only crowd the weapon pad.
        for (int other = 1; other < kSlotCount; ++other) {
            if (other != slot && equipSlots_[other] == gun)
                return;
        }
        // The replacement is complete once the slot is filled, so the wobble is stopped and the
        // row changes from equip to release.
        putGunInSlot(slot, gun);
        equipAnimation(slot);
        myWeaponListStopActions();
        equipItem_->setVisible(false);
        releaseItem_->setVisible(true);
        return;
    }
    CommonUtiles::playBtnClkSound(kSoundTab);
    const int tab = WeaponCatalogue::tabOfGun(held);
    const int listIndex = WeaponCatalogue::listIndexOfGun(held);
    for (int t = 0; t < WeaponCatalogue::tabCount; ++t) {
        if (tabItems_[t] && t == tab)
            tabItems_[t]->selected();
        else if (tabItems_[t])
            tabItems_[t]->unselected();
    }
    switchToTab(tab, listIndex);
    // The list's jump limit depends on the tab: pistols share the knives' limit, the other guns
    // use the larger one.
    jumpListTo(tab, listIndex, tab == WeaponCatalogue::pistolTab ? kKnifeJumpLimit : kRifleJumpLimit);
}

// Opens the slot remembered by pressSlot. Slot 0 is refused along with numbers out of range,
// because the knife slot is not for sale.
void WeaponScene::buySlot()
{
    myWeaponListStopActions();
    const int slot = dialogSlot_;
    if (slot < 1 || slot >= kSlotCount) {
        engine::Log::line("WeaponScene: no slot chosen for the slot purchase; nothing bought");
        return;
    }
    // The price rises by 60 with each slot opened: 60 with three still locked, 120 with two, 180
    // with one. showMyWeaponUnlockBuyLayer repeats this formula with literal numbers for its text,
    // so both must change together.
    const int price = (kSlotPriceBase - lockedSlotCount_) * kSlotPricePerOpenSlot;
    if (gPlayerDiamond < price) {
        showMessage(kMessageNotice, gMsgNoEnoughDiamonds);
        // The dialog remains under the store, so its buttons are turned off until
        // setUnlockMenuFromShop enables them again.
        enable(slotBuyItem_, false);
        enable(slotCancelItem_, false);
        openStore(kSlotStoreCode);
        return;
    }
    slotOpen_[slot] = 1;
    store().setInt(key(ProgressKey::myweaponUnlock, slot + 1), 1);
    charge(BalanceTables::priceTypeDiamonds, price);
    // Lowered only after the price was worked out and charged; doing it earlier would already ask
    // for the next slot's price.
    --lockedSlotCount_;
    if (Item* pad = slotPads_[slot]) {
        // A locked slot's pad looks different from an open one, so the pictures are exchanged on
        // the spot instead of rebuilding the pad.
        pad->setNormalImage("button/btn_weaponpad.png");
        pad->setSelectedImage("button/bts_weaponpad.png");
        pad->setDisabledImage("button/btn_weaponpad.png");
    }
    setMenuEnabled(true);
    removeChildByTag(kSlotDialogTag);
    slotBuyItem_ = slotCancelItem_ = nullptr;
    showMessage(kMessageDone, gMsgSlotOpened);
}

// The menu is frozen before the dialog is created, so the path on which no dialog comes back has
// to release it, or the arsenal would stay without working buttons.
void WeaponScene::openUpgradeDialog()
{
    setMenuEnabled(false);
    myWeaponListStopActions();
    auto dialog = WeaponUpgradeScene::create(currentTab_, selectedListIndex());
    if (!dialog) {
        setMenuEnabled(true);
        return;
    }
    dialog->setPosition(0, 0);
    // The dialog receives the arsenal so that it can report back to this scene.
    dialog->setArsenal(this);
    addChild(dialog, kStoreZ);
    upgradeDialog_ = dialog;
}
