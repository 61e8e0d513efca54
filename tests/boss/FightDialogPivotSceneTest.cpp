/*
 * Opens each dialog of a fight in the level and in boss fights 1 and 5, and checks that it grows
 * about the window's centre and ends up filling the window. A table pairs a dialog's name with a
 * function that shows it and returns its layer; the loop builds a new fight for every pairing, so
 * no dialog inherits state from the one before. Each layer is sampled after 3 steps, while it must
 * still be scaling, and again 40 steps later at full size. The pause overlay then goes on through
 * its quit question and its closing.
 */
#include "boss/BossFixture.h"

#include "battle/overlays/GameFailScene.h"
#include "battle/overlays/GamePauseScene.h"
#include "battle/overlays/GameSuccessScene.h"
#include "support/MenuTap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A full-window layer pulses in place while it scales: the window's centre stays where it is drawn.
void expectCentreInPlace(const engine::Node* layer, const std::string& what)
{
    // The point is given in the layer's own coordinates, so a wrong pivot shows up as a shift: at
    // scale 0.5 about the lower-left corner it would be drawn at a quarter of the window's width
    // and height.
    const engine::Vec2 centre { winSize.width / 2, winSize.height / 2 };
    const engine::Vec2 shown = layer->convertToWorldSpace(centre);
    // At scale 1 any pivot gives the same picture, so a layer that has already settled would prove
    // nothing.
    EXPECT_NE(layer->getScale(), 1.0f) << what << " is still scaling";
    EXPECT_NEAR(shown.x, centre.x, 0.01) << what;
    EXPECT_NEAR(shown.y, centre.y, 0.01) << what;
}

// Once grown, it covers the window exactly.
void expectFillsTheWindow(const engine::Node* layer, const std::string& what)
{
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f) << what;
    const engine::Rect box = layer->boundingBox();
    EXPECT_NEAR(box.minX(), 0, 0.01) << what;
    EXPECT_NEAR(box.minY(), 0, 0.01) << what;
}

// Searches direct children only and returns the first whose dynamic type is T or derives from it,
// or null.
template <class T> T* childOf(const engine::Node* parent)
{
    for (const auto& child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get()))
            return found;
    return nullptr;
}

class FightDialogPivotSceneTest : public BossFixture {
protected:
    // The level (0, level 1) or boss fight k, with its driver running.
    BattleScene* openFight(int k)
    {
        if (k == 0) {
            writeFlatLevel(1);
            openLevel(1);
            stepUntilDriverRuns();
            return scene;
        }
        openBoss(k);
        stepUntilFightStarts();
        return fight;
    }
    // The casts are unchecked, so k must be the value openFight was given: 0 for a GameScene,
    // anything else for a BossBattleScene.
    void successOf(BattleScene& battle, int k)
    {
        if (k == 0)
            static_cast<GameScene&>(battle).successEffectTimer(0);
        else
            static_cast<BossBattleScene&>(battle).successEffectTimer(0);
    }
};

// The fight's dialogs pop in about the window's centre, in the level and the boss fights alike, rather than growing
// from the lower-left corner their full-window layers are placed by: the four purchase dialogs of the HUD, the pause
// overlay, its quit question and its way out, and the save-me, fail and success overlays.
TEST_F(FightDialogPivotSceneTest, TheFightsDialogsScaleAboutTheWindowCentre)
{
    using Open = std::function<engine::Node*(BattleScene&, int)>;
    struct Dialog {
        const char* name;
        Open open;
    };
    auto offer = [](void (BattleScene::*show)(), int tag) {
        return [show, tag](BattleScene& battle, int) {
            (battle.*show)();
            return battle.getChildByTag(tag);
        };
    };
    const Dialog dialogs[] = {
        { "HP box offer", offer(&BattleScene::showBuyMedicineLayer, BattleScene::kTagMedicineDialog) },
        { "grenade offer", offer(&BattleScene::showBuyGrenadeLayer, BattleScene::kTagGrenadeDialog) },
        { "missile offer", offer(&BattleScene::showBuyMissileLayer, BattleScene::kTagMissileDialog) },
        { "bullet offer", offer(&BattleScene::showBuyBulletLayer, BattleScene::kTagBulletDialog) },
        { "pause",
            [](BattleScene& battle, int) {
                battle.pauseGame();
                return battle.pauseLayer.get();
            } },
        { "save-me",
            [](BattleScene& battle, int) {
                // One hit point less one leaves none, so the save-me layer comes up through the
                // damage path instead of being shown directly.
                battle.playerHP = 1;
                battle.decreasePlayerHPValue(1);
                return battle.saveMeLayer.get();
            } },
        { "fail",
            [](BattleScene& battle, int) -> engine::Node* {
                battle.showGameFail();
                return childOf<GameFailScene>(&battle);
            } },
        { "success",
            [this](BattleScene& battle, int k) -> engine::Node* {
                successOf(battle, k);
                return childOf<GameSuccessScene>(&battle);
            } },
    };
    for (int k : { 0, 1, 5 }) {
        for (const Dialog& dialog : dialogs) {
            const std::string what = std::string(dialog.name) + (k ? " of boss " + std::to_string(k) : " of the level");
            SCOPED_TRACE(what);
            // gtest sets a fixture up once per test, but each of the 24 pairings (8 dialogs in 3
            // fights) needs its own fight, so the set-up is repeated by hand.
            startFresh();
            SetUp();
            BattleScene* battle = openFight(k);
            engine::Node* layer = dialog.open(*battle, k);
            ASSERT_NE(layer, nullptr);
            step(3);
            expectCentreInPlace(layer, what);
            step(40);
            expectFillsTheWindow(layer, what);

            auto* pause = dynamic_cast<GamePauseScene*>(layer);
            if (!pause)
                continue;
            tapItem(pause->getButton(GamePauseScene::kQuitTag));
            engine::Node* question = pause->getChildByTag(GamePauseScene::kReturnLayerTag);
            ASSERT_NE(question, nullptr);
            step(3);
            expectCentreInPlace(question, what + ": the quit question");
            step(40);
            expectFillsTheWindow(question, what + ": the quit question");
            // The question has to be cancelled before the pause overlay's own continue button is
            // tapped.
            tapItem(pause->getButton(GamePauseScene::kQuitCancelTag));
            tapItem(pause->getButton(GamePauseScene::kContinueTag));
            // After 15 steps the overlay must still exist and be part-way through its closing
            // scale, since the check rejects scale 1.
            step(15);
            expectCentreInPlace(pause, what + " going");
        }
    }
}

} // namespace
