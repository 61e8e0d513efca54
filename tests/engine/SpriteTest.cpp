/*
 * Checks how sprites, frame animations, menu item images and progress bars choose the picture they
 * show and the size they report. The fixture writes small images of different sizes, so a node's
 * content size tells which picture it has. Animation tests attach a sprite to the running scene,
 * start an action and move time forward with step(), where six steps make up 0.1 s. Tests of wrong
 * input capture the log around the calls and then check that the node kept a usable state.
 */
#include "support/EngineTestFixture.h"

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/ImageCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Animation picture i measures 10i by 10i, which lets a test work out the expected size from the
// frame number.
class SpriteTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        res.writePng("player/a.png", 40, 30);
        res.writePng("player/b.png", 12, 50);
        res.writePng("anim/f1.png", 10, 10);
        res.writePng("anim/f2.png", 20, 20);
        res.writePng("anim/f3.png", 30, 30);
        runScene();
    }
};

} // namespace

// One sprite goes through a file, another file, a part of a file and no picture at all. The parent
// and anchor point set at the start must outlast the change of texture.
TEST_F(SpriteTest, ReplacingThePictureInPlaceUpdatesTheContentSize)
{
    auto empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(dump(empty.get()), " image=\"\"");

    auto sprite = Sprite::create("player/a.png");
    sprite->setAnchorPoint({ 0.5f, 0 });
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));

    sprite->setTexture("player/b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(12, 50));
    EXPECT_EQ(sprite->getImagePath(), "player/b.png");
    EXPECT_EQ(dump(sprite.get()), " image=\"player/b.png\"");
    EXPECT_EQ(sprite->getParent(), scene.get()) << "replaced in place";
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0));

    // The size follows the frame's rectangle, 8 by 6, and not the 40 by 30 image it is cut from.
    sprite->setDisplayFrame(SpriteFrame::create("player/a.png", Rect(4, 4, 8, 6)));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_EQ(sprite->getTextureRect(), Rect(4, 4, 8, 6));

    // An empty path takes the picture away, and the size drops to zero with it.
    sprite->setTexture("");
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, FlippingMirrorsThePictureOnlyAndNamedFramesReplaceIt)
{
    auto sprite = Sprite::create("player/a.png");
    sprite->setPosition(100, 100);
    Rect before = sprite->boundingBox();
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    // A flip changes neither the bounds nor the scale, so code that reads the scale or tests for
    // hits need not know about it.
    EXPECT_EQ(sprite->boundingBox(), before);
    EXPECT_EQ(sprite->getScaleX(), 1);

    SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create("player/b.png"), "hero_stand");
    auto named = Sprite::createWithSpriteFrameName("hero_stand");
    EXPECT_EQ(named->getContentSize(), Size(12, 50));
    // The frame passed here is a new object, so the comparison has to go by picture and rectangle,
    // not by pointer.
    EXPECT_TRUE(named->isFrameDisplayed(SpriteFrame::create("player/b.png")));

    Log::startCapture();
    // An unknown name still gives a sprite that can be used, empty and of size zero, and the log
    // says which name was missing.
    auto unknown = Sprite::createWithSpriteFrameName("no_such_frame");
    std::string log = Log::stopCapture();
    EXPECT_EQ(unknown->getContentSize(), Size(0, 0));
    EXPECT_NE(log.find("no_such_frame"), std::string::npos);
}

// With three frames of 0.1 s, frame 2 appears on step 6 and frame 3 on step 12, and the round ends
// on step 18. The table checks the step just before each change as well as the step of the change,
// which catches an error of one step.
TEST_F(SpriteTest, AnimateShowsFrameIOnceElapsedReachesITimesTheDelay)
{
    auto animation = Animation::create(
        { SpriteFrame::create("anim/f1.png"), SpriteFrame::create("anim/f2.png"), SpriteFrame::create("anim/f3.png") },
        0.1f);
    AnimationCache::shared().addAnimation(animation, "test_anim");

    struct Case {
        const char* name;
        unsigned times;
        // step number -> frame shown after it (0 = nothing yet)
        std::vector<std::pair<int, int>> expected;
        // The action is still running on every step below this number and gone from it onwards: 3
        // frames x 6 steps = 18 for one round, 36 for two. The last frame stays on the sprite
        // afterwards.
        int doneAfter;
    } cases[] = {
        { "once", 1, { { 0, 0 }, { 1, 1 }, { 5, 1 }, { 6, 2 }, { 11, 2 }, { 12, 3 }, { 18, 3 }, { 40, 3 } }, 18 },
        { "twice", 2, { { 1, 1 }, { 12, 3 }, { 17, 3 }, { 18, 1 }, { 24, 2 }, { 30, 3 }, { 36, 3 }, { 50, 3 } }, 36 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::create();
        scene->addChild(sprite);
        sprite->runAction(Animate::create("test_anim", c.times));
        int at = 0;
        for (auto [stepNo, frame] : c.expected) {
            // The table holds steps counted from the start, while step() moves on from the current
            // one, so only the difference is passed.
            step(stepNo - at);
            at = stepNo;
            SCOPED_TRACE("after step " + std::to_string(stepNo));
            // Starting the action shows nothing by itself; the first frame needs one step. Until
            // then the sprite has no image path to compare.
            if (frame == 0) {
                EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
                continue;
            }
            EXPECT_EQ(sprite->getImagePath(), "anim/f" + std::to_string(frame) + ".png");
            EXPECT_EQ(sprite->getContentSize(), Size(10.0f * frame, 10.0f * frame));
            EXPECT_EQ(sprite->numberOfRunningActions(), stepNo < c.doneAfter ? 1u : 0u);
        }
        sprite->removeFromParent();
    }
}

// A round of two frames takes 12 steps, so step 120 is the start of round 11 and shows frame 1.
// Checking that late shows that no time is gained or lost between rounds.
TEST_F(SpriteTest, AnimateRepeatedForeverStartsEachRoundFromTheFirstFrame)
{
    auto animation
        = Animation::create({ SpriteFrame::create("anim/f1.png"), SpriteFrame::create("anim/f2.png") }, 0.1f);
    auto sprite = Sprite::create("player/a.png");
    scene->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    // Frame k of the whole run shows once 6k steps (k x 0.1 s) have passed, so round 2 begins on step 12.
    struct Case {
        int step;
        int frame;
    } cases[] = { { 1, 1 }, { 5, 1 }, { 6, 2 }, { 11, 2 }, { 12, 1 }, { 17, 1 }, { 18, 2 }, { 120, 1 }, { 126, 2 } };
    int at = 0;
    for (const Case& c : cases) {
        step(c.step - at);
        at = c.step;
        EXPECT_EQ(sprite->getImagePath(), "anim/f" + std::to_string(c.frame) + ".png") << "step " << c.step;
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

// An unknown name, an animation without frames and a null animation must each give an action that
// runAction accepts and that is finished within two steps, leaving the picture as it was.
TEST_F(SpriteTest, AnimateOnBadInputDoesNothingAndLogs)
{
    auto sprite = Sprite::create("player/a.png");
    scene->addChild(sprite);
    Log::startCapture();
    sprite->runAction(Animate::create("never_added"));
    sprite->runAction(Animate::create(Animation::create().get()));
    // The cast gives the null the type Animation*, so the call takes the overload for animations
    // and not the one for names.
    sprite->runAction(Animate::create(static_cast<Animation*>(nullptr)));
    step(2);
    std::string log = Log::stopCapture();
    EXPECT_NE(log.find("never_added"), std::string::npos);
    EXPECT_EQ(sprite->getImagePath(), "player/a.png");
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);

    // A node that is not a sprite is left alone.
    auto node = Node::create();
    scene->addChild(node);
    auto animation = Animation::create({ SpriteFrame::create("anim/f1.png") }, 0.1f);
    node->runAction(Animate::create(animation));
    step(10);
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
}

// The size comes from the normal image, while the description follows the state: normal, selected
// or disabled.
TEST_F(SpriteTest, MenuItemImagesAreReplacedInPlaceAndTheCurrentOneIsDescribed)
{
    auto item = MenuItemImage::create("player/a.png", "player/b.png", "anim/f1.png");
    // The unusual opacity is a marker. If the selected sprite were rebuilt when its picture
    // changes, the value would be lost.
    item->getSelectedImage()->setOpacity(150);
    EXPECT_EQ(item->getContentSize(), Size(40, 30));
    EXPECT_EQ(dump(item.get()), " image=\"player/a.png\"");
    item->selected();
    EXPECT_EQ(dump(item.get()), " image=\"player/b.png\"");
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(dump(item.get()), " image=\"anim/f1.png\"");
    item->setEnabled(true);

    // Kept to compare addresses later: callers may hold this pointer across a change of image.
    Sprite* selectedBefore = item->getSelectedImage();
    item->setNormalImage("player/b.png");
    item->setSelectedImage("player/a.png");
    EXPECT_EQ(item->getContentSize(), Size(12, 50));
    EXPECT_EQ(item->getSelectedImage(), selectedBefore) << "same sprite, new picture";
    EXPECT_EQ(item->getSelectedImage()->getOpacity(), 150);
    EXPECT_EQ(item->getChildrenCount(), 0u) << "the looks are not children";

    // An item without selected/disabled looks shows its normal one in every state.
    auto plain = MenuItemImage::create("player/a.png", "");
    // The empty path means that there is no selected image, and no disabled one was given, so both
    // states fall back to the normal picture.
    plain->selected();
    plain->setEnabled(false);
    EXPECT_EQ(dump(plain.get()), " image=\"player/a.png\"");
}

// First checks the range 0 to 100, then which part of the 40 by 30 picture a horizontal bar shows.
TEST_F(SpriteTest, ProgressBarClampsItsPercentageAndRevealsFromTheMidpoint)
{
    auto bar = ProgressBar::create(Sprite::create("player/a.png"));
    EXPECT_EQ(bar->getContentSize(), Size(40, 30));
    struct Case {
        float set;
        float expected;
    } clampCases[] = { { -5, 0 }, { 0, 0 }, { 42.5f, 42.5f }, { 100, 100 }, { 250, 100 }, { NAN, 0 } };
    for (const Case& c : clampCases) {
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.expected) << c.set;
    }

    bar->setType(ProgressBar::Type::Bar);
    // A rate of 1 in x and 0 in y ties only the width to the percentage, so the height stays 30
    // even at 0 percent.
    bar->setBarChangeRate({ 1, 0 });
    struct RectCase {
        Vec2 midpoint;
        float percent;
        Rect shown;
    } rectCases[] = {
        { { 0, 0.5f }, 50, Rect(0, 0, 20, 30) }, // fills from the left
        { { 1, 0.5f }, 25, Rect(30, 0, 10, 30) }, // fills from the right end
        { { 0, 0.5f }, 0, Rect(0, 0, 0, 30) },
        { { 0, 0.5f }, 100, Rect(0, 0, 40, 30) },
    };
    // The midpoint's x picks the edge that stays fixed. At 25 percent the width is 40 x 0.25 = 10;
    // with x = 1 the strip ends at the right edge and so starts at 40 - 10 = 30.
    for (const RectCase& c : rectCases) {
        bar->setMidpoint(c.midpoint);
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->visibleRect(), c.shown) << c.midpoint.x << " " << c.percent;
    }
}
