// What the ready screen's buttons do: the store, back and play, the lucky box, the ready items, the packs and the
// armour repair. Every purchase goes through the currency write and saves what it bought at once.
#include "level/GameReadyScene.h"

#include "arsenal/ShopScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Rand48.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/LoadingScene.h"
#include "foundation/ProgressStore.h"
#include "foundation/Screens.h"

#include <string>

namespace {

engine::SettingsStore& store()
{
    return engine::SettingsStore::shared();
}

// The zombie boosts do not add up: a draw only ever raises them to its own value.
void raiseKeyTo(const char* key, int value)
{
    // A missing key counts as 0, so a first positive draw is stored as it is. After that a stored
    // 20 stays 20 on a draw of 10 and becomes 30 on a draw of 30.
    if (store().getInt(key, 0) < value)
        store().setInt(key, value);
}

void addGunBoost(int amount)
{
    ProgressStore::addToCount(ProgressKey::readyPistolAttackAdd, 0, amount);
    ProgressStore::addToCount(ProgressKey::readyRifleAttackAdd, 0, amount);
    ProgressStore::addToCount(ProgressKey::readyKnifeAttackAdd, 0, amount);
}

} // namespace

void GameReadyScene::backCallBack(engine::MenuItem* sender)
{
    const int tag = sender->getTag();
    if (tag < 0 || tag >= kButtonCount)
        return;
    CommonUtiles::playBtnClkSound(tag <= kPlayTag ? 32 : 31);
    switch (tag) {
    case kCoinAddTag:
    case kDiamondAddTag:
        openShop();
        break;
    case kBackTag:
        setMenuEnabled(false);
        Screens::show(ScreenId::MainMenu, kFadeSeconds);
        break;
    case kPlayTag:
        startLevel();
        break;
    case kLuckyBoxTag:
        drawLuckyBox();
        break;
    case kMedicinePackTag:
        buyPack(ProgressKey::medicine, ProgressDefault::medicine);
        break;
    case kGrenadePackTag:
        buyPack(ProgressKey::grenade, ProgressDefault::grenade);
        break;
    case kArmourTag:
        repairArmour();
        break;
    default:
        // Ready items are numbered three below their tags, so tag 5 buys item 2. A new button
        // needs its own case above, or its tag is taken for an item and used as an index.
        buyReadyItem(tag - 3);
        break;
    }
}

void GameReadyScene::openShop()
{
    // The menu stays off while the store is up; the dialog turns it on again through
    // setMenuEnabled(true) when it closes. This screen is both its parent and its opener.
    setMenuEnabled(false);
    shopLayer_ = ShopScene::open(this, this, kShopReturnCode, kShopZ);
}

void GameReadyScene::startLevel()
{
    setMenuEnabled(false);
    // One of each item held goes into this level.
    int* count = itemCounts_;
    // count[n] belongs to item n + 1, and count[0], the lucky box's place, is left alone. The
    // boosts add up: holding items 2 and 5 gives 20 + 40 = 60 to each of pistol, rifle and knife.
    if (count[1] > 0) {
        addGunBoost(20);
        --count[1];
    }
    if (count[2] > 0) {
        ProgressStore::addToCount(ProgressKey::readyBombAttackAdd, 0, 20);
        --count[2];
    }
    if (count[3] > 0) {
        store().setInt(ProgressKey::readyGetcoinAdd, 1);
        --count[3];
    }
    if (count[4] > 0) {
        addGunBoost(40);
        --count[4];
    }
    if (count[5] > 0) {
        ProgressStore::addToCount(ProgressKey::readyBombAttackAdd, 0, 40);
        --count[5];
    }
    // So far the counts were lowered in memory only. Without this write the used items would still
    // be in the saved counts after the level.
    for (int k = 2; k <= kReadyItemCount; ++k)
        store().setInt(ProgressStore::key(ProgressKey::startItem, k), count[k - 1]);
    engine::Director::shared().replaceScene(LoadingScene::scene(), kFadeSeconds);
}

void GameReadyScene::drawLuckyBox()
{
    if (gPlayerCoin < kLuckyBoxPrice) {
        showMessage(1, gMsgNoEnoughGold);
        openShop();
        return;
    }
    setCoinValue(gPlayerCoin - kLuckyBoxPrice);
    bounceIcon(1);

    const int outcome = int(engine::Rand48::lrand48() % BalanceTables::luckyBoxOutcomeCount);
    luckyBoxLabel_->setString(GameTexts::luckyBoxInfo(outcome));
    const int boost = BalanceTables::luckyBoxBoost(outcome);
    // Three outcomes share a kind: 0-2 pistol, 3-5 rifle, 6-8 knife, 9-11 enemy attack, 12-14
    // enemy hp, 15 and up bombs. Outcome 7 gives 7 / 3 = 2, the knife. The text and the boost are
    // looked up by the same number, so their order must match.
    switch (outcome / 3) {
    case 0:
        ProgressStore::addToCount(ProgressKey::readyPistolAttackAdd, 0, boost);
        break;
    case 1:
        ProgressStore::addToCount(ProgressKey::readyRifleAttackAdd, 0, boost);
        break;
    case 2:
        ProgressStore::addToCount(ProgressKey::readyKnifeAttackAdd, 0, boost);
        break;
    case 3:
        raiseKeyTo(ProgressKey::readyEnemyAttackMinus, boost);
        break;
    case 4:
        raiseKeyTo(ProgressKey::readyEnemyHpMinus, boost);
        break;
    default:
        ProgressStore::addToCount(ProgressKey::readyBombAttackAdd, 0, boost);
        break;
    }
    flyLuckyBox();

    if (guidePending()) {
        const float w = winSize.width;
        const float s = fScaleN;
        showGuideText(GameTexts::guideInfo(23));
        finger_->setPosition(w - 64 * s, 60 * s);
        showCircleEffect({ w - 64 * s, 50 * s });
        // The whole menu goes off first and then play alone is enabled, so the guide leads on to
        // starting the level.
        setMenuEnabled(false);
        buttons_[kPlayTag]->setEnabled(true);
    }
}

// The box jumps off its row and flies down to the result pad, with a trail of fading stars behind it.
void GameReadyScene::flyLuckyBox()
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const engine::Vec2 start { w / 2 - 300 * s, h - 130 * s };
    const engine::Vec2 pad { w - 160 * s, 50 * s };
    // Builds a new sequence of 0.4 + 0.5 = 0.9 s at each call, so the box and each star run their
    // own.
    auto flight = [&] {
        return engine::Sequence::create(
            engine::JumpBy::create(0.4f, { 150 * s, 0 }, 20 * s, 1), engine::MoveTo::create(0.5f, pad));
    };

    readyBoxIcon_->setVisible(true);
    readyBoxIcon_->setPosition(start);
    // Drops a flight still under way from an earlier draw; its closing call would hide the box in
    // the middle of the new one.
    readyBoxIcon_->stopAllActions();
    readyBoxIcon_->runAction(
        engine::Sequence::create(flight(), engine::CallFunc::create([this] { readyBoxIconHide(); })));

    for (int i = 0; i < kStarCount; ++i) {
        // A star of an earlier draw may still be flying under this tag.
        removeChildByTag(kStarTagFirst + i, true);
        auto star = engine::Sprite::create("common/star_effect.png");
        star->setScale(0.7f * s * fScaleRetina);
        star->setPosition(start);
        // Later stars are fainter and fade sooner: star 0 goes from 255 to 200 in 0.6 s, star 5
        // from 205 to 100 in 0.45 s. The fade target reaches 0 at star 10, so more than 11 stars
        // would take it below zero.
        star->setOpacity(uint8_t(255 - 10 * i));
        addChild(star, 3, kStarTagFirst + i);
        star->runAction(engine::FadeTo::create(0.6f - 0.03f * i, 200 - 20 * i));
        star->runAction(engine::Sequence::create(engine::DelayTime::create(0.02f * i), flight(),
            engine::CallFuncN::create([this](engine::Node* node) { removeNode(node); })));
    }
}

void GameReadyScene::buyReadyItem(int readyItem)
{
    const int price = BalanceTables::readyItemPrice(readyItem);
    if (readyItem <= 3) {
        if (gPlayerCoin < price) {
            showMessage(1, gMsgNoEnoughGold);
            openShop();
            return;
        }
        setCoinValue(gPlayerCoin - price);
    } else {
        if (gPlayerDiamond < price) {
            showMessage(1, gMsgNoEnoughDiamonds);
            openShop();
            return;
        }
        setDiamondValue(gPlayerDiamond - price);
    }
    bounceIcon(readyItem);
    int& count = itemCounts_[readyItem - 1];
    // The count in memory takes the new saved total, so the label below shows what is stored.
    count = ProgressStore::addToCount(ProgressStore::key(ProgressKey::startItem, readyItem), 0, 1);
    redMarks_[readyItem - 1]->setVisible(true);
    countLabels_[readyItem - 1]->setString(std::to_string(count));
}

void GameReadyScene::bounceIcon(int readyItem)
{
    engine::Sprite* icon = itemIcons_[readyItem - 1];
    // ScaleBy multiplies the current scale, so a tap during a bounce would start from a swollen
    // icon. Stopping and resetting first makes each bounce go from 1.25 to 1.25 * 1.3 = 1.625 in
    // width and back.
    icon->stopAllActions();
    icon->setScale(1.25f, 1.0f);
    auto swell = engine::ScaleBy::create(0.1f, 1.3f);
    icon->runAction(engine::Sequence::create(swell, swell->reverse()));
}

void GameReadyScene::buyPack(const char* key, int defaultCount)
{
    if (gPlayerDiamond < kPackPrice) {
        showMessage(1, gMsgNoEnoughDiamonds);
        openShop();
        return;
    }
    showMessage(1, gMsgSuccess);
    setDiamondValue(gPlayerDiamond - kPackPrice);
    // defaultCount stands in for a key not saved yet, so the pack adds to the starting stock and
    // not to zero.
    ProgressStore::addToCount(key, defaultCount, kPackSize);
}

void GameReadyScene::repairArmour()
{
    if (armourPrice_ <= 0) {
        showMessage(1, gMsgGotAlready);
        return;
    }
    if (gPlayerDiamond < armourPrice_) {
        showMessage(1, gMsgNoEnoughDiamonds);
        openShop();
        return;
    }
    showMessage(1, gMsgPurchased);
    setDiamondValue(gPlayerDiamond - armourPrice_);
    // A price of 0 marks the armour as whole, so another tap ends at the first check instead of
    // paying again.
    armourPrice_ = 0;
    // Sets the value for the armour's level instead of adding to what is left, so a repair cannot
    // pile up.
    store().setInt(ProgressKey::bodyarmor, BalanceTables::itemEffectByLevel(3, armourLevel_));
    armourPriceLabel_->setString("0");
}
