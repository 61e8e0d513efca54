// A pick: the checks that can refuse it (all before any charge), the price, the weighted draw among the row's
// cards still in play, the swap that puts the drawn prize under the pressed card, its turn and the grant.
#include "battle/overlays/BonusSpinScene.h"

#include "engine/actions/Actions.h"
#include "foundation/BalanceTables.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/ProgressStore.h"
#include "foundation/StoreDialog.h"

#include <cstdio>
#include <numeric>
#include <string>
#include <utility>

void BonusSpinScene::pickCard(int row, int slot)
{
    if (picked_[row][slot])
        return;
    if (picks_[row] >= kPicksPerRow) {
        CommonUtiles::playBtnClkSound(32);
        showMessage(2, gMsgExtractionOut);
        return;
    }
    // The cards still in play, the pressed one among them; a prize of weight 0 is shown but never drawn.
    int weights[kCardCount] = {};
    for (int i = 0; i < kCardCount; ++i) {
        if (!picked_[row][i] || i == slot)
            weights[i] = BalanceTables::spinPrizeWeight(prizes_[row][i]);
    }
    // Only weightless prizes left (a diamond row dealt a rarity-2 card of weight 0 comes here at its third pick):
    // nothing could be drawn, so the pick is refused before it costs anything.
    if (std::accumulate(std::begin(weights), std::end(weights), 0) <= 0) {
        CommonUtiles::playBtnClkSound(32);
        showMessage(2, gMsgExtractionOut);
        return;
    }
    const bool coins = row == kCoinRow;
    const int price = coins ? bonusPickCoinPrice[picks_[row]] : bonusPickDiamondPrice[picks_[row]];
    if ((coins ? gPlayerCoin : gPlayerDiamond) < price) {
        CommonUtiles::playBtnClkSound(32);
        showMessage(1, coins ? gMsgNoEnoughGold : gMsgNoEnoughDiamonds);
        setMenuEnabled(false);
        shopLayer_ = StoreDialog::open(this, this, kShopReturnCode, kShopZ);
        return;
    }

    CommonUtiles::playBtnClkSound(70);
    if (coins)
        ProgressStore::changeCoins(-price);
    else
        ProgressStore::changeDiamonds(-price);
    picked_[row][slot] = true;

    updatePriceLine(row);

    const float sr = fScaleN * fScaleRetina;
    engine::MenuItemSprite* back = backs_[row][slot];
    back->setEnabled(false);
    back->runAction(engine::Sequence::create(engine::ScaleBy::create(0.08f, 1.2f),
        engine::ScaleTo::create(0.08f, sr * 0.05f, sr * 1.2f),
        engine::CallFuncN::create([this](engine::Node* node) { hideSpinNode(node); })));

    ++picks_[row];
    if (picks_[row] < kPicksPerRow) {
        // Once a row has been picked from, both rows write the next price the same way ("x20"); only the diamond
        // row's opening price has the space ("x 10").
        char text[32];
        std::snprintf(text, sizeof text, "x%d", (coins ? bonusPickCoinPrice : bonusPickDiamondPrice)[picks_[row]]);
        amounts_[row]->setString(text);
    }

    const int drawn = drawWeightedSlot(weights);
    std::swap(prizes_[row][drawn], prizes_[row][slot]);
    std::swap(faces_[row][drawn], faces_[row][slot]);
    faces_[row][drawn]->setPositionX(slotX(drawn));
    faces_[row][slot]->setPositionX(slotX(slot));

    engine::Sprite* face = faces_[row][slot];
    face->setScale(sr * 0.05f, sr * 1.2f);
    face->runAction(engine::Sequence::create(engine::DelayTime::create(0.16f),
        engine::CallFuncN::create([this](engine::Node* node) { showSpinNode(node); }),
        engine::ScaleTo::create(0.08f, sr * 1.2f), engine::ScaleTo::create(0.08f, sr)));

    getBonusValue(prizes_[row][slot]);
}

// The line above a row says what its next pick costs; after the row's third pick there is none.
void BonusSpinScene::updatePriceLine(int row)
{
    const bool lastPick = picks_[row] == kPicksPerRow - 1;
    if (row == kCoinRow) {
        captions_[kCoinRow]->setString("Need");
        captions_[kCoinRow]->setPositionX(captions_[kDiamondRow]->getPositionX());
        icons_[kCoinRow]->setVisible(!lastPick);
        amounts_[kCoinRow]->setVisible(!lastPick);
        captions_[kCoinRow]->setVisible(!lastPick);
        return;
    }
    if (lastPick) {
        icons_[kDiamondRow]->setVisible(false);
        amounts_[kDiamondRow]->setVisible(false);
        captions_[kDiamondRow]->setVisible(false);
    }
}
