#include "battle/BattleScene.h"

#include "engine/scene/MenuItemSprite.h"

namespace {
// The store closed over a purchase dialog: its two buttons work again, cancel first. A dialog that has gone in the
// meantime keeps nothing to enable.
void reenable(BattleScene* scene, int dialogTag, engine::MenuItemSprite* cancel, engine::MenuItemSprite* buy)
{
    if (!scene->getChildByTag(dialogTag))
        return;
    if (cancel)
        cancel->setEnabled(true);
    if (buy)
        buy->setEnabled(true);
}
} // namespace

void BattleScene::showBuyMedicineLayer() { }

void BattleScene::showBuyGrenadeLayer() { }

void BattleScene::showBuyMissileLayer() { }

void BattleScene::showBuyBulletLayer() { }

void BattleScene::setBuyMedicineMenuFromShop()
{
    reenable(this, kTagMedicineDialog, cancelMedicineItem, buyMedicineItem);
}

void BattleScene::setBuyGrenadeMenuFromShop()
{
    reenable(this, kTagGrenadeDialog, cancelGrenadeItem, buyGrenadeItem);
}

void BattleScene::setBuyMissileMenuFromShop()
{
    reenable(this, kTagMissileDialog, cancelMissileItem, buyMissileItem);
}

void BattleScene::setBuyBulletMenuFromShop()
{
    reenable(this, kTagBulletDialog, cancelBulletItem, buyBulletItem);
}

void BattleScene::buyFromDialog(int tag) { }

void BattleScene::cancelDialog(int tag) { }
