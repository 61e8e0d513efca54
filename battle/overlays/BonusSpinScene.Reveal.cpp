// The reveal: the backs fly in one pair at a time, swell and turn to show every prize, the faces gather in the
// middle of their row and the backs spread out again face down. The prizes stay in their slots throughout.
#include "battle/overlays/BonusSpinScene.h"

#include "engine/actions/Actions.h"
#include "foundation/GameGlobals.h"

#include <cstdlib>

namespace {

// Seconds a card waits by its distance from the middle slot: 0 for slot 2, 0.1 for slots 1 and 3,
// 0.2 for slots 0 and 4. The middle cards therefore move first, both gathering and spreading.
float spreadDelay(int slot)
{
    return std::abs(slot - 2) * 0.1f;
}

} // namespace

// Each tick sends the next slot of both rows on its way. The tick after the last pair stops the
// timer and starts the rest of the reveal as one timed chain.
void BonusSpinScene::spinItemMoveTimer1(float)
{
    const float sr = fScaleN * fScaleRetina;
    if (flyInStep_ < kCardCount) {
        const int k = flyInStep_;
        for (int row = 0; row < kRowCount; ++row) {
            engine::MenuItemSprite* back = backs_[row][k];
            back->runAction(engine::MoveTo::create(0.15f, { slotX(k), rowY(row) }));
            back->runAction(engine::ScaleTo::create(0.2f, sr));
        }
        ++flyInStep_;
        return;
    }
    // Must stop here, or each later tick would start the whole chain again.
    unschedule(&BonusSpinScene::spinItemMoveTimer1);
    for (auto& row : backs_) {
        for (engine::MenuItemSprite* back : row) {
            back->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                engine::ScaleBy::create(0.08f, 1.2f), engine::ScaleBy::create(0.08f, 0.83f),
                engine::ScaleBy::create(0.08f, 1.2f), engine::ScaleTo::create(0.08f, sr * 0.05f, sr * 1.2f)));
        }
    }
    // The waits must outlast the motions they cover. The backs need 0.2 + 4 x 0.08 = 0.52 seconds,
    // so the faces appear at 0.56; gathering takes at most 0.32 of its 0.7, and spreading at most
    // 0.4 of its 1.0.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.56f), engine::CallFunc::create([this] {
        hideAllItemBtn();
        showAllItemSprite();
        scaleAddAllItemSprite();
    }),
        engine::DelayTime::create(0.08f + 1.0f), engine::CallFunc::create([this] { moveCenterAllItemSprite(); }),
        engine::DelayTime::create(0.7f), engine::CallFunc::create([this] { moveSpreadAllItemBtn(); }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { showAllItemBtn(); })));
}

void BonusSpinScene::hideAllItemBtn()
{
    for (auto& row : backs_) {
        for (engine::MenuItemSprite* back : row)
            back->setVisible(false);
    }
}

void BonusSpinScene::showAllItemSprite()
{
    const float sr = fScaleN * fScaleRetina;
    for (auto& row : faces_) {
        for (engine::Sprite* face : row) {
            // Starts as narrow as the backs have just become, so the swap looks like one card
            // turning over.
            face->setScale(sr * 0.05f, sr);
            face->setVisible(true);
        }
    }
}

void BonusSpinScene::scaleAddAllItemSprite()
{
    const float sr = fScaleN * fScaleRetina;
    for (auto& row : faces_) {
        for (engine::Sprite* face : row)
            face->runAction(engine::ScaleTo::create(0.08f, sr));
    }
}

void BonusSpinScene::moveCenterAllItemSprite()
{
    for (int row = 0; row < kRowCount; ++row) {
        for (int i = 0; i < kCardCount; ++i) {
            faces_[row][i]->runAction(engine::Sequence::create(engine::DelayTime::create(spreadDelay(i)),
                engine::MoveTo::create(0.12f, { winSize.width / 2, rowY(row) })));
        }
    }
}

// Only x is set, as the backs already stand at their row's height. The faces stay hidden in the
// middle; pickCard places a face again before showing it.
void BonusSpinScene::moveSpreadAllItemBtn()
{
    const float sr = fScaleN * fScaleRetina;
    hideAllItemSprite();
    for (int row = 0; row < kRowCount; ++row) {
        for (int i = 0; i < kCardCount; ++i) {
            engine::MenuItemSprite* back = backs_[row][i];
            back->setVisible(true);
            back->setScale(sr * 0.05f, sr);
            back->setPositionX(winSize.width / 2);
            back->runAction(engine::Sequence::create(engine::ScaleTo::create(0.08f, sr),
                engine::DelayTime::create(spreadDelay(i)), engine::MoveTo::create(0.12f, { slotX(i), rowY(row) })));
        }
    }
}

// The backs are already visible by now; this makes them and the close button answer to presses.
void BonusSpinScene::showAllItemBtn()
{
    setMenuEnabled(true);
}

void BonusSpinScene::hideAllItemSprite()
{
    for (auto& row : faces_) {
        for (engine::Sprite* face : row)
            face->setVisible(false);
    }
}

// Run by pickCard's face sequence once the back has had its 0.16 seconds to turn.
void BonusSpinScene::showSpinNode(engine::Node* node)
{
    node->setVisible(true);
}

void BonusSpinScene::hideSpinNode(engine::Node* node)
{
    node->setVisible(false);
}
