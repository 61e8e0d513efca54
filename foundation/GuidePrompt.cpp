/*
 * Builds the hidden nodes of a tutorial prompt and hands them to the screen as plain pointers.
 * build attaches everything to the parent and starts the endless circle and finger animations at
 * once, so a screen only has to place and unhide those nodes. showText later works on the bar and
 * label from that result. The bonus layer is independent of the prompt: showBonusLayer creates a
 * fresh one per call, and bonusGetPlace gives a point in its coordinates.
 */
#include "foundation/GuidePrompt.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/scene/LabelBMFont.h"
#include "foundation/CommonUtiles.h"
#include "foundation/DialogMotion.h"
#include "foundation/GameGlobals.h"

GuidePrompt GuidePrompt::build(engine::Node* parent, int maskZ)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;
    const float r = fScaleRetina;
    GuidePrompt prompt;

    prompt.mask = CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, parent, maskZ).get();
    prompt.mask->setVisible(false);

    // The z constants serve as offsets from maskZ: with maskZ 10 the bar lands at 10 + 5 - 4 = 11,
    // the circle at 12 and the finger at 13.
    prompt.bar
        = CommonUtiles::newSprite("common/guide_bar1.png", w - 60 * s, h - 190 * s, parent, maskZ + kBarZ - kMaskZ)
              .get();
    prompt.bar->setAnchorPoint({ 1, 0 });
    prompt.bar->setVisible(false);
    auto girl = engine::Sprite::create("common/guide_girl.png");
    girl->setAnchorPoint({ 0.5f, 0 });
    girl->setPosition(365, 0);
    prompt.bar->addChild(girl);
    auto label = engine::Label::create(
        "", "Arial", 20, engine::Size { 270, 100 }, engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setColor({ 255, 255, 255 });
    label->setAnchorPoint({ 0, 0.5f });
    label->setPosition(40, 66);
    prompt.bar->addChild(label);
    prompt.label = label.get();

    prompt.circle = CommonUtiles::newSprite("common/guide_circle.png", 0, 0, parent, maskZ + kCircleZ - kMaskZ).get();
    prompt.circle->setVisible(false);
    prompt.circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(0.4f, 3), engine::FadeTo::create(0.4f, 100)),
        engine::CallFuncN::create([s, r](engine::Node* circle) {
            // ScaleBy multiplies the current scale, so without this reset the pulses would grow to
            // 3, 9, then 27 times the size and stay faint at opacity 100. The scales are captured
            // by value because the action outlives build.
            circle->setOpacity(255);
            circle->setScale(s * r);
        }))));

    prompt.finger
        = CommonUtiles::newSprite("animation/finger1.png", w / 2, 60 * s, parent, maskZ + kFingerZ - kMaskZ).get();
    prompt.finger->setAnchorPoint({ 1, 1 });
    // The negative x scale mirrors the finger about its anchor; code that rescales it must keep
    // the sign.
    prompt.finger->setScaleX(-s * r);
    prompt.finger->setVisible(false);
    prompt.finger->runAction(engine::RepeatForever::create(engine::Animate::create("guide_finger_anim")));
    return prompt;
}

void GuidePrompt::showText(engine::Sprite* bar, engine::Label* label, const std::string& text, float nudge)
{
    bar->setVisible(true);
    // Both moves are relative and cancel out (-30, then +30), so the bar must finish the sequence
    // to end up where it started.
    bar->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.1f, { nudge, 0 }), engine::MoveBy::create(0.1f, { -nudge, 0 })));
    label->setString(text);
}

engine::Layer* GuidePrompt::showBonusLayer(engine::Node* parent, int z, int tag, int coins)
{
    const float w = winSize.width;
    const float h = winSize.height;
    const float s = fScaleN;

    auto layer = engine::Layer::create();
    layer->setPosition(0, 0);
    CommonUtiles::newBgSprite("background/mask.png", w / 2, h / 2, layer.get(), 0);
    CommonUtiles::newSprite("background/bg_gift_guide.png", w / 2, h / 2, layer.get(), 1);
    auto bar = CommonUtiles::newSprite("common/titlebar.png", w / 2, h, layer.get(), 2);
    bar->setAnchorPoint({ 0.5f, 1 });
    auto title = engine::Sprite::create("common/title_guide_bonus.png");
    title->setPosition(221, 42);
    bar->addChild(title);
    auto amount = engine::LabelBMFont::create("x " + std::to_string(coins), "fonts/score_font.fnt");
    CommonUtiles::setAdjustScale(amount.get());
    amount->setPosition(w / 2 + 120 * s, h / 2 - 10 * s);
    layer->addChild(amount, 2);
    CommonUtiles::newSprite("common/coin1.png", w / 2, h / 2 + 20 * s, layer.get(), 3, true, 1.5f);

    if (parent)
        parent->addChild(layer, z, tag);
    DialogMotion::growIn(layer.get(), 0.3f, 0.1f);
    return layer.get();
}

// With a window height of 640 and a scale of 1 the y is 320 - 190 = 130. Window coordinates serve
// as layer coordinates because showBonusLayer puts its layer at (0, 0).
engine::Vec2 GuidePrompt::bonusGetPlace()
{
    return { winSize.width / 2, winSize.height / 2 - 190 * fScaleN };
}
