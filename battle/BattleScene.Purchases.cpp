#include "battle/BattleScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "foundation/StoreDialog.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kOfferDiamonds = 20; // every in-level offer costs this much
constexpr int kClickSound = 31;
constexpr int kBoughtSound = 47;
constexpr int kFirstGunWeaponId = 16;

enum class Goods { Grenades, Medicine, Missiles, Bullets };

// One offer of the four. Its buy and cancel buttons are the scene's members while the dialog is open.
struct PurchaseOffer {
    Goods goods;
    int dialogTag;
    int buyTag;
    int cancelTag;
    const char* text; // formatted with the price and the amount
    int amount;
    int BattleVariant::*storeCode;
    engine::MenuItemSprite* BattleScene::*buy;
    engine::MenuItemSprite* BattleScene::*cancel;
};

// In the order of their buy tags 7, 9, 11, 13 (each cancel tag is its buy tag + 1).
const PurchaseOffer kOffers[] = {
    { Goods::Grenades, BattleScene::kTagGrenadeDialog, BattleScene::kTagBuyGrenade, BattleScene::kTagCancelGrenade,
        "Need %d diamonds for %d grenades", 10, &BattleVariant::grenadeStoreCode, &BattleScene::buyGrenadeItem,
        &BattleScene::cancelGrenadeItem },
    { Goods::Medicine, BattleScene::kTagMedicineDialog, BattleScene::kTagBuyMedicine, BattleScene::kTagCancelMedicine,
        "Need %d Diamonds for %d HP-Box", 10, &BattleVariant::medicineStoreCode, &BattleScene::buyMedicineItem,
        &BattleScene::cancelMedicineItem },
    { Goods::Missiles, BattleScene::kTagMissileDialog, BattleScene::kTagBuyMissile, BattleScene::kTagCancelMissile,
        "Need %d diamonds for %d missiles", 5, &BattleVariant::missileStoreCode, &BattleScene::buyMissileItem,
        &BattleScene::cancelMissileItem },
    { Goods::Bullets, BattleScene::kTagBulletDialog, BattleScene::kTagBuyBullet, BattleScene::kTagCancelBullet,
        "Need %d diamonds for full bullets", 0, &BattleVariant::bulletStoreCode, &BattleScene::buyBulletItem,
        &BattleScene::cancelBulletItem },
};

const PurchaseOffer& offerOf(Goods goods)
{
    return kOffers[int(goods)];
}

// The offer a buy or cancel button belongs to; nullptr for any other tag.
const PurchaseOffer* offerOfButton(int tag)
{
    for (const PurchaseOffer& offer : kOffers)
        if (tag == offer.buyTag || tag == offer.cancelTag)
            return &offer;
    return nullptr;
}

} // namespace

namespace {

void setButtonsEnabled(BattleScene* scene, const PurchaseOffer& offer, bool on)
{
    // Cancel first, as the store's re-enablers do.
    if (engine::MenuItemSprite* cancel = scene->*offer.cancel)
        cancel->setEnabled(on);
    if (engine::MenuItemSprite* buy = scene->*offer.buy)
        buy->setEnabled(on);
}

void openDialog(BattleScene* scene, const PurchaseOffer& offer)
{
    const float s = fScaleN;
    const float w = winSize.width;
    const float h = winSize.height;
    scene->removeChildByTag(offer.dialogTag, true);

    auto layer = engine::Layer::create();
    layer->setPosition(0, 0);
    scene->addChild(layer, BattleScene::kZOverlay, offer.dialogTag);
    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, layer, 0);
    auto panel = CommonUtiles::newSprite("background/bg_msg.png", w / 2, h / 2, layer, 1, true, 0.8f);

    char text[96];
    std::snprintf(text, sizeof text, offer.text, kOfferDiamonds, offer.amount);
    auto label = engine::Label::create(
        text, "Arial", s * 30, { 600 * s, 40 * s }, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor({ 255, 255, 255 });
    label->setAnchorPoint({ 0.5f, 0.5f });
    label->setPosition(w / 2, h / 2 + s * 40);
    layer->addChild(label, 2);

    const engine::Rect box = panel->boundingBox();
    const float scale = s * fScaleRetina;
    auto cancel = scene->newMenuSprite("button/btn_cancel.png", "button/btn_cancel.png", "button/btn_cancel.png",
        box.minX() + s * 20, box.minY() + s * 20, scale, offer.cancelTag);
    cancel->setAnchorPoint({ 0, 0 });
    auto buy = scene->newMenuSprite("button/btn_buy3.png", "button/btn_buy3.png", "button/btn_buy3.png",
        box.maxX() - s * 20, box.minY() + s * 20, scale, offer.buyTag);
    buy->setAnchorPoint({ 1, 0 });
    auto menu = engine::Menu::create(cancel, buy);
    menu->setPosition(0, 0);
    layer->addChild(menu, 2);
    scene->*offer.cancel = cancel.get();
    scene->*offer.buy = buy.get();

    DialogMotion::swellIn(layer.get());
}

void closeDialog(BattleScene* scene, const PurchaseOffer& offer)
{
    setButtonsEnabled(scene, offer, false);
    scene->removeChildByTag(offer.dialogTag, true);
    scene->*offer.cancel = nullptr;
    scene->*offer.buy = nullptr;
}

} // namespace

void BattleScene::showBuyMedicineLayer()
{
    openDialog(this, offerOf(Goods::Medicine));
}

void BattleScene::showBuyGrenadeLayer()
{
    openDialog(this, offerOf(Goods::Grenades));
}

void BattleScene::showBuyMissileLayer()
{
    openDialog(this, offerOf(Goods::Missiles));
}

void BattleScene::showBuyBulletLayer()
{
    openDialog(this, offerOf(Goods::Bullets));
}

namespace {
// The store closed over a purchase dialog: its two buttons work again, if the dialog is still open and the fight
// has not ended meanwhile.
void reenable(BattleScene* scene, Goods goods)
{
    const PurchaseOffer& offer = offerOf(goods);
    if (scene->fightIsOver() || !scene->getChildByTag(offer.dialogTag))
        return;
    setButtonsEnabled(scene, offer, true);
}
} // namespace

void BattleScene::setBuyMedicineMenuFromShop()
{
    reenable(this, Goods::Medicine);
}

void BattleScene::setBuyGrenadeMenuFromShop()
{
    reenable(this, Goods::Grenades);
}

void BattleScene::setBuyMissileMenuFromShop()
{
    reenable(this, Goods::Missiles);
}

void BattleScene::setBuyBulletMenuFromShop()
{
    reenable(this, Goods::Bullets);
}

void BattleScene::buyFromDialog(int tag)
{
    const PurchaseOffer* offer = offerOfButton(tag);
    if (!offer)
        return;
    if (variant.buyClicksOnPress)
        CommonUtiles::playBtnClkSound(kClickSound);
    setButtonsEnabled(this, *offer, false);
    if (gPlayerDiamond < kOfferDiamonds) {
        // The dialog waits under the store, its buttons off, until the store's close turns them on again.
        if (!variant.buyClicksOnPress)
            CommonUtiles::playBtnClkSound(kClickSound);
        showMessage(1, gMsgNoEnoughDiamonds);
        shopLayer = StoreDialog::open(this, this, variant.*offer->storeCode, kZDialogStore);
        return;
    }
    setPlayerDiamond(gPlayerDiamond - kOfferDiamonds);
    // The counts mirror their keys (read through the range check at the fight's start); each setter writes its key.
    switch (offer->goods) {
    case Goods::Grenades:
        grenadeCount = ProgressStore::saturatedSum(grenadeCount, offer->amount);
        setGrenadeCount(grenadeCount);
        break;
    case Goods::Medicine:
        medicineCount = ProgressStore::saturatedSum(medicineCount, offer->amount);
        setMedicineCount(medicineCount);
        break;
    case Goods::Missiles:
        missileCount = ProgressStore::saturatedSum(missileCount, offer->amount);
        setMissileCount(missileCount);
        break;
    case Goods::Bullets: {
        // As many whole magazines as fit under 999 in reserve, the rest loaded: 990 and 9 for a 30-round gun.
        const int m = std::max(BalanceTables::gunMagazineSize(currentGun), 1);
        reserve = m * (kEndlessReserve / m);
        magazine = kEndlessReserve - reserve;
        auto& store = engine::SettingsStore::shared();
        const int weaponId = currentGun + kFirstGunWeaponId;
        store.setInt(ProgressStore::key(ProgressKey::bulletEquipCount, weaponId), magazine);
        store.setInt(ProgressStore::key(ProgressKey::bulletStackCount, weaponId), reserve);
        setBulletCount(magazine, reserve);
        break;
    }
    }
    if (!variant.buyClicksOnPress)
        CommonUtiles::playBtnClkSound(kBoughtSound);
    setMenuEnabled(true);
    // The refill dialog is the one that stopped the driver. Over a finished fight nothing starts again.
    if (offer->goods == Goods::Bullets && !fightIsOver())
        startUpdateTimer();
    closeDialog(this, *offer);
    // The missiles come with one strike at once that uses none of them.
    if (offer->goods == Goods::Missiles && !fightIsOver())
        playerShootMissile();
}

void BattleScene::cancelDialog(int tag)
{
    const PurchaseOffer* offer = offerOfButton(tag);
    if (!offer)
        return;
    CommonUtiles::playBtnClkSound(kClickSound);
    setMenuEnabled(true);
    if (offer->goods == Goods::Bullets && !fightIsOver())
        startUpdateTimer();
    closeDialog(this, *offer);
}
