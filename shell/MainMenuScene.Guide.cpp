// The menu tutorial's prompts: the mask, the two guide bars with the guide girl, the pulsing circle and the finger,
// the copies of the buttons they point at, and the guide bonus picture.

#include "shell/MainMenuScene.h"
#include "engine/actions/Actions.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/GameTexts.h"
#include "foundation/GuidePrompt.h"
#include "foundation/MenuParts.h"

using engine::TextHAlignment;
using engine::Vec2;

namespace {

// The copies share the bars' z, so a copied button is drawn over the mask instead of being dimmed
// with the page behind it.
constexpr int kCopyZ = GuidePrompt::kBarZ;
constexpr int kRerollCost = 200;
constexpr int kSpinCost = 10;
constexpr int kGuideBonusCoins = 500;

} // namespace

// Runs in init before the timers are set, because the show and hide methods below use these
// pointers without a null check. The nodes are made once and stay children of the scene; a prompt
// only moves them, sets their text and switches their visibility.
void MainMenuScene::buildGuideNodes()
{
    const float s = fScaleN;
    const GuidePrompt prompt = GuidePrompt::build(this);
    guideMask = prompt.mask;
    guideBar = prompt.bar;
    guideLabel = prompt.label;
    guideCircle = prompt.circle;
    guideFinger = prompt.finger;

    guideBar2 = CommonUtiles::newSprite("common/guide_bar2.png", 60 * s, 20 * s, this, GuidePrompt::kBarZ).get();
    guideBar2->setAnchorPoint({ 0, 0 });
    MenuParts::addPicture(guideBar2, "common/guide_girl.png", 40, -4)->setAnchorPoint({ 0.5f, 0 });
    guideLabel2 = MenuParts::addLabel(
        guideBar2, "", "Arial", 20, { 260, 100 }, TextHAlignment::Left, { 0, 0.5f }, { 120, 64 }, 1)
                      .get();
    guideBar2->setVisible(false);
}

void MainMenuScene::showGuideText(int line)
{
    GuidePrompt::showText(guideBar, guideLabel, GameTexts::guideInfo(line));
}

void MainMenuScene::showGuideText2(int line)
{
    GuidePrompt::showText(guideBar2, guideLabel2, GameTexts::guideInfo(line), 30);
}

void MainMenuScene::showCircleEffect(Vec2 p)
{
    guideCircle->setPosition(p);
    guideCircle->setVisible(true);
}

// The circle is centred on p itself, while the finger sits 10 points to the left and 10 up. With s
// = 1 and p = (400, 300) the finger goes to (390, 310) and the circle to (400, 300).
void MainMenuScene::pointFingerAt(Vec2 p)
{
    const float s = fScaleN;
    guideFinger->setPosition(p.x - 10 * s, p.y + 10 * s);
    guideFinger->setVisible(true);
    showCircleEffect(p);
}

void MainMenuScene::hideFingerAndCircle()
{
    guideFinger->setVisible(false);
    guideCircle->setVisible(false);
}

// Leaves the finger, the circle and the lower bar as they are; steps that used the finger also
// call hideFingerAndCircle.
void MainMenuScene::hideUpperGuide()
{
    guideMask->setVisible(false);
    guideBar->setVisible(false);
}

// Only tags 0 to 3 are switched; the back and arsenal buttons keep their state. As the change goes
// through setItemEnabled, "off" is also the stored wish, so a spin's hold that ends during the
// step doesn't turn the tabs on again.
void MainMenuScene::lockTabs()
{
    setTabsEnabled(false);
    markTab(kMainMenuTabAct);
}

void MainMenuScene::unlockTabs()
{
    setTabsEnabled(true);
    markTab(kMainMenuTabAct);
}

void MainMenuScene::addCostLabel(engine::Node* button, int cost)
{
    MenuParts::addLabel(button, MenuParts::number(cost), "Arial", 20, { 100, 30 }, TextHAlignment::Center,
        { 0.5f, 0.5f }, { 74, 54 }, 1);
}

// Takes the member by reference so that it becomes null along with the removal; otherwise it would
// go on pointing at a node the scene has let go. Calling it with no copy on screen is harmless.
void MainMenuScene::removeCopy(engine::Sprite*& copy)
{
    if (copy)
        copy->removeFromParent(true);
    copy = nullptr;
}

// The one numbered step that uses the lower bar, and it leaves the tabs alone. openReadyScreen
// ends it through hideGuide1.
void MainMenuScene::showGuide1()
{
    const float s = fScaleN;
    guideMask->setVisible(true);
    showGuideText2(20);
    pointFingerAt({ winSize.width / 2 + 210 * s, winSize.height / 2 + 110 * s });
}

void MainMenuScene::showGuide2()
{
    guideMask->setVisible(true);
    showGuideText(36);
    lockTabs();
}

void MainMenuScene::showGuide3()
{
    guideMask->setVisible(true);
    showGuideText(37);
    lockTabs();
}

void MainMenuScene::showWheelGuide(int line, Vec2 p, engine::Sprite*& copy, const char* image)
{
    guideMask->setVisible(true);
    showGuideText(line);
    pointFingerAt(p);
    // A step shown twice would otherwise overwrite the pointer and leave the first copy on screen
    // with nothing to remove it.
    removeCopy(copy);
    copy = CommonUtiles::newSprite(image, p.x, p.y, this, kCopyZ).get();
    lockTabs();
}

void MainMenuScene::showGuide4()
{
    // The bonus picture comes off before the first wheel step, so that it doesn't lie over the
    // wheel buttons.
    removeChildByTag(kGuideBonusTag);
    const float s = fScaleN;
    showWheelGuide(
        37, { winSize.width / 2 - 79 * s, winSize.height / 2 - 28 * s }, spinButtonCopy1, "button/btn_spin_1.png");
    // Has to follow showWheelGuide, which creates the copy and sets spinButtonCopy1 through its
    // reference parameter.
    addCostLabel(spinButtonCopy1, kRerollCost);
}

void MainMenuScene::showGuide5()
{
    const float s = fScaleN;
    showWheelGuide(
        38, { winSize.width / 2 + 91 * s, winSize.height / 2 - 28 * s }, spinButtonCopy2, "button/btn_spin_2.png");
    MenuParts::addPicture(spinButtonCopy2, "common/icon_diamond.png", 35, 54, 1);
    addCostLabel(spinButtonCopy2, kSpinCost);
}

void MainMenuScene::showGuide6()
{
    const float s = fScaleN;
    showWheelGuide(
        39, { winSize.width / 2 + 324 * s, winSize.height / 2 - 110 * s }, spinHelpCopy, "button/btn_spin_help.png");
}

// A step with text alone: it points at nothing, so a finger or circle still showing is switched
// off.
void MainMenuScene::showGuide7()
{
    guideMask->setVisible(true);
    showGuideText(40);
    hideFingerAndCircle();
    lockTabs();
}

void MainMenuScene::showGuide8()
{
    guideMask->setVisible(true);
    showGuideText(41);
    hideFingerAndCircle();
    lockTabs();
}

void MainMenuScene::hideGuide1()
{
    guideMask->setVisible(false);
    guideBar2->setVisible(false);
    hideFingerAndCircle();
}

// The tabs stay locked here, as they do after steps 4 to 7. Only hideGuide3 and hideGuide8 unlock
// them, so the player can't leave the activities page between the steps in between.
void MainMenuScene::hideGuide2()
{
    hideUpperGuide();
    hideFingerAndCircle();
}

void MainMenuScene::hideGuide3()
{
    hideUpperGuide();
    unlockTabs();
}

void MainMenuScene::hideGuide4()
{
    hideUpperGuide();
    hideFingerAndCircle();
    removeCopy(spinButtonCopy1);
}

void MainMenuScene::hideGuide5()
{
    hideUpperGuide();
    hideFingerAndCircle();
    removeCopy(spinButtonCopy2);
}

void MainMenuScene::hideGuide6()
{
    hideUpperGuide();
    hideFingerAndCircle();
    removeCopy(spinHelpCopy);
}

void MainMenuScene::hideGuide7()
{
    hideUpperGuide();
    hideFingerAndCircle();
}

void MainMenuScene::hideGuide8()
{
    hideUpperGuide();
    hideFingerAndCircle();
    unlockTabs();
}

void MainMenuScene::showGuideBonusLayer()
{
    // Removing by tag first keeps a single bonus layer when this is called again. The same tag
    // lets showGuide4 and removePages find the layer without a pointer to it.
    removeChildByTag(kGuideBonusTag);
    engine::Layer* layer = GuidePrompt::showBonusLayer(this, GuidePrompt::kMaskZ, kGuideBonusTag, kGuideBonusCoins);
    // Only the picture of the button: the activities page lays the real one over it and pays the bonus.
    const Vec2 get = GuidePrompt::bonusGetPlace();
    CommonUtiles::newSprite("button/btn_getsoon.png", get.x, get.y, layer, 2);
}
