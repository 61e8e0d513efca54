/*
 * Builds two fixed screens completely while they are being created, with sizes taken from the
 * window size the Director reports at that moment. The demo scene places its nodes at fractions of
 * the window, and its buttons write to the status line through a pointer kept by the constructor.
 * The render check is a plain Scene laid out at fixed coordinates, so its pixels can be compared.
 * Its masked picture is drawn into an off-screen target once during building and again on each
 * scheduled call.
 */
#include "app/DemoScene.h"

#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

#include <string>

using namespace engine;

RefPtr<Scene> DemoScene::create()
{
    return makeRef<DemoScene>();
}

DemoScene::DemoScene()
{
    const Size win = Director::shared().getWinSize();
    setContentSize(win);

    auto background = Sprite::create("demo/background.png");
    background->setAnchorPoint({ 0, 0 });
    const Size picture = background->getContentSize();
    // A picture without width or height keeps its own scale, because the division would have no
    // usable result. Otherwise each axis is stretched separately: a 400 x 240 picture in an 800 x
    // 480 window gets 2 and 2.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(win.width / picture.width, win.height / picture.height);
    addChild(background.get(), -1, kTagBackground);

    auto spinner = Sprite::create("demo/block.png");
    spinner->setPosition(win.width * 0.15f, win.height * 0.7f);
    // A full turn ends at the angle it started from, so the repeat shows no jump.
    spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    addChild(spinner.get(), 0, kTagSpinner);

    // Out and back in two seconds, so a run of a multiple of 120 frames ends where it began.
    auto walker = Sprite::create("demo/block.png");
    walker->setScale(0.5f);
    walker->setPosition(win.width * 0.25f, win.height * 0.5f);
    // The two moves cancel out, so repeats add no drift: in a window 800 wide the block goes from
    // 200 to 600 and back.
    walker->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1, { win.width * 0.5f, 0 }), MoveBy::create(1, { -win.width * 0.5f, 0 }))));
    addChild(walker.get(), 0, kTagWalker);

    auto status = Label::create("tap a button", "Arial", 24);
    status->setAnchorPoint({ 0.5f, 0.5f });
    status->setPosition(win.width * 0.5f, win.height * 0.875f);
    addChild(status.get(), 1, kTagStatus);
    // A plain pointer is enough because the label stays a child of this scene.
    status_ = status.get();

    auto menu = Menu::create();
    for (int n = 1; n <= 3; ++n) {
        // The number is captured by value, so each button reports its own n rather than the loop's
        // last one.
        auto item = MenuItemImage::create(
            "demo/block.png", "", [this, n](MenuItem*) { status_->setString("tapped " + std::to_string(n)); });
        item->setTag(n);
        // n - 2 gives -1, 0 and 1, which centres the row: 250, 400 and 550 in a window 800 wide.
        item->setPosition(win.width * (0.5f + 0.1875f * float(n - 2)), win.height * 0.2f);
        auto caption = Label::create(std::to_string(n), "Arial", 20);
        caption->setAnchorPoint({ 0.5f, 0.5f });
        caption->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(caption.get());
        menu->addChild(item.get());
    }
    addChild(menu.get(), 2, kTagMenu);
}

RefPtr<Scene> DemoScene::createRenderCheck()
{
    using Check = RenderCheck;
    auto scene = Scene::create();
    const Size win = Director::shared().getWinSize();
    scene->setContentSize(win);

    auto backdrop = Sprite::create(Check::kBackdrop);
    backdrop->setAnchorPoint({ 0, 0 });
    const Size picture = backdrop->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        backdrop->setScale(win.width / picture.width, win.height / picture.height);
    scene->addChild(backdrop.get(), -1);

    auto arrow = Sprite::create(Check::kArrow);
    arrow->setPosition(Check::kArrowX, Check::kArrowY);
    arrow->setScaleX(Check::kArrowScaleX);
    arrow->setRotation(Check::kArrowRotation);
    scene->addChild(arrow.get());

    // The list-window rule: the children go down first, then the mask writes only alpha, keeping the
    // destination where the mask is clear and erasing it where the mask is opaque.
    auto target = RenderTarget::create(Check::kMaskedSide, Check::kMaskedSide);
    auto child = Sprite::create(Check::kMaskedChild);
    child->setAnchorPoint({ 0, 0 });
    auto mask = Sprite::create(Check::kMask);
    mask->setAnchorPoint({ 0, 0 });
    // The stored alpha is multiplied by one minus the mask's alpha, so 1 leaves 0 and 0 leaves it
    // unchanged.
    mask->setBlendFunc({ BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha });
    // The child and the mask are never added to the scene; the references copied into this
    // function keep them alive after the method returns.
    auto redraw = [target, child, mask](float) {
        target->clear(0, 0, 0, 0);
        target->begin();
        target->visit(child.get());
        // This has to follow the child's drawing, or the child's colours would not be written.
        target->setColorMask(false, false, false, true);
        target->visit(mask.get());
        target->end();
    };
    // Drawn once now, so the target has its picture before the first scheduled call.
    redraw(0);
    scene->schedule("redraw-mask", redraw);
    Sprite* shown = target->getSprite();
    shown->setPosition(Check::kMaskedX, Check::kMaskedY);
    scene->addChild(shown);

    auto label
        = Label::create(Check::kLabelText, "Arial", Check::kLabelSize, Size(Check::kLabelWidth, Check::kLabelHeight));
    label->setPosition(Check::kLabelX, Check::kLabelY);
    scene->addChild(label.get());
    return scene;
}
