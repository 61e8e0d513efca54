/*
 * Draws rectangles, sprites, menu items, progress bars and whole scenes into small CPU canvases
 * and compares single pixels with values worked out by hand. Nodes are drawn by visit(), which
 * takes the canvas and a parent transform; the fade test instead steps the director and lets
 * SceneRenderer draw what is current. Row 0 of a canvas is the bottom one, while registered
 * pictures list their rows from the top. Pictures need both a file in the resource folder and
 * registered pixels, set up before each test.
 */
#include "support/EngineTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace engine;

namespace {

// A picture's size and its colours come from different places: the PNG file gives the size of the
// sprite's box, the registered pixels give what fills it. So red.png makes an 8 x 8 sprite
// although only one red pixel is registered for it.
class CanvasTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        // This reset clears the registered pictures, so it must run before the registrations
        // below.
        EngineTestFixture::SetUp();
        // A 2 x 2 picture, one colour per corner (rows from the top).
        res.writePng("img/quad.png", 2, 2);
        res.writePng("img/red.png", 8, 8);
        res.writePng("img/green.png", 8, 8);
        res.use();
        CpuCanvas::registerImagePixels("img/quad.png", 2, 2,
            { 255, 0, 0, 255, 0, 255, 0, 255, /* bottom row */ 0, 0, 255, 255, 255, 255, 255, 255 });
        CpuCanvas::registerImagePixels("img/red.png", 1, 1, { 255, 0, 0, 255 });
        CpuCanvas::registerImagePixels("img/green.png", 1, 1, { 0, 255, 0, 255 });
    }
};

TEST_F(CanvasTest, BlendFactorsApplyToColourAndAlphaAlike)
{
    using F = BlendFactor;
    struct Case {
        F src, dst;
        Color4B source, destination, expected;
    };
    // An alpha of 102 is a factor of 0.4 and 51 is 0.2. In the first case red is 255 * 0.4 = 102,
    // blue is 255 * 0.6 = 153, and alpha is 102 * 0.4 + 255 * 0.6 = 193.8, rounded to 194. With
    // One and One, blue would reach 300 and is held at 255.
    const Case cases[] = {
        { F::SrcAlpha, F::OneMinusSrcAlpha, { 255, 0, 0, 102 }, { 0, 0, 255, 255 }, { 102, 0, 153, 194 } },
        { F::One, F::Zero, { 10, 20, 30, 40 }, { 0, 0, 255, 255 }, { 10, 20, 30, 40 } },
        { F::Zero, F::One, { 10, 20, 30, 40 }, { 0, 0, 255, 255 }, { 0, 0, 255, 255 } },
        { F::Zero, F::OneMinusSrcAlpha, { 9, 9, 9, 102 }, { 0, 0, 255, 255 }, { 0, 0, 153, 153 } },
        { F::One, F::One, { 100, 50, 200, 100 }, { 100, 100, 100, 100 }, { 200, 150, 255, 200 } },
        { F::SrcAlpha, F::One, { 200, 0, 0, 51 }, { 10, 10, 10, 10 }, { 50, 10, 10, 20 } },
        { F::OneMinusSrcAlpha, F::SrcAlpha, { 255, 255, 255, 51 }, { 0, 100, 200, 255 }, { 204, 224, 244, 92 } },
        { F::Zero, F::SrcAlpha, { 1, 2, 3, 51 }, { 0, 100, 200, 255 }, { 0, 20, 40, 51 } },
    };
    for (const Case& c : cases) {
        CpuCanvas canvas(3, 3);
        canvas.clear(c.destination);
        // Only the middle pixel of the 3 x 3 canvas is filled, so two opposite corners can show
        // that the fill stays within its rectangle.
        canvas.fillRect(Rect(1, 1, 1, 1), AffineTransform::identity(), c.source, { c.src, c.dst });
        EXPECT_EQ(show(canvas.pixelAt(1, 1)), show(c.expected))
            << "factors " << int(c.src) << "/" << int(c.dst) << " over " << show(c.destination);
        EXPECT_EQ(canvas.pixelAt(0, 0), c.destination) << "outside the rectangle nothing changes";
        EXPECT_EQ(canvas.pixelAt(2, 2), c.destination);
    }
}

TEST_F(CanvasTest, AlphaOnlyWritesKeepTheColour)
{
    CpuCanvas canvas(2, 1);
    canvas.clear({ 10, 20, 30, 200 });
    // With the three colour channels masked, white cannot reach them and only alpha follows the
    // blend.
    canvas.setColorMask(false, false, false, true);
    canvas.fillRect(Rect(0, 0, 1, 1), {}, kWhite, { BlendFactor::One, BlendFactor::Zero });
    // The source alpha is 1, so the old alpha is kept by a factor of 1 - 1 = 0 and the 200 becomes
    // 0.
    canvas.fillRect(Rect(1, 0, 1, 1), {}, kWhite, { BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha });
    EXPECT_EQ(show(canvas.pixelAt(0, 0)), show({ 10, 20, 30, 255 }));
    EXPECT_EQ(show(canvas.pixelAt(1, 0)), show({ 10, 20, 30, 0 }));
    // The mask stays in force until it is changed, so it is opened again to show that a full write
    // then replaces the colour too.
    canvas.setColorMask(true, true, true, true);
    canvas.fillRect(Rect(0, 0, 1, 1), {}, kWhite, { BlendFactor::One, BlendFactor::Zero });
    EXPECT_EQ(canvas.pixelAt(0, 0), kWhite);
}

// Each case places the 2 x 2 picture (red, green over blue, white) as a sprite and lists where its four
// corners must land. Worked by hand from the node's transform, not from the compositor's code.
TEST_F(CanvasTest, AffineQuadsLandWhereTheirTransformSays)
{
    struct Region {
        int x0, x1, y0, y1; // inclusive pixel ranges
        Color4B color;
    };
    struct Case {
        const char* name;
        // Called after the anchor and position are set, so a case changes only scale, rotation or
        // flip around the point (10, 10).
        std::function<void(Sprite&)> place;
        std::vector<Region> regions;
    };
    // Traced for red in the first case: it is the top left quarter, which scaling stretches to x 0
    // to 3 and y 2 to 4. A clockwise quarter turn sends (x, y) to (y, -x), giving x 2 to 4 and y
    // -3 to 0. Moved by (10, 10), that covers pixels 12 to 13 across and 7 to 9 up. A negative
    // scale mirrors the box about the anchor, so it lies left of x = 10, while a flip swaps the
    // colours inside a box that stays put.
    const std::vector<Case> cases = {
        { "rotated 90 degrees clockwise, scaled (3, 2)",
            [](Sprite& s) {
                s.setScale(3, 2);
                s.setRotation(90);
            },
            { { 12, 13, 7, 9, kRed }, { 12, 13, 4, 6, kGreen }, { 10, 11, 7, 9, kBlue }, { 10, 11, 4, 6, kWhite } } },
        { "mirrored by a negative x scale", [](Sprite& s) { s.setScale(-3, 2); },
            { { 7, 9, 12, 13, kRed }, { 4, 6, 12, 13, kGreen }, { 7, 9, 10, 11, kBlue }, { 4, 6, 10, 11, kWhite } } },
        { "flipped picture in an unmoved box",
            [](Sprite& s) {
                s.setScale(3, 2);
                s.setFlipX(true);
            },
            { { 13, 15, 12, 13, kRed }, { 10, 12, 12, 13, kGreen }, { 13, 15, 10, 11, kBlue },
                { 10, 12, 10, 11, kWhite } } },
    };
    for (const Case& c : cases) {
        CpuCanvas canvas(20, 20);
        auto sprite = Sprite::create("img/quad.png");
        sprite->setAnchorPoint({ 0, 0 });
        sprite->setPosition(10, 10);
        c.place(*sprite);
        sprite->visit(canvas, AffineTransform::identity());
        // Grows by one per pixel checked, 4 regions of 6 pixels making 24. The regions do not
        // overlap, so it equals the area of the quad.
        int covered = 0;
        for (const Region& r : c.regions)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x, ++covered)
                    EXPECT_EQ(show(canvas.pixelAt(x, y)), show(r.color)) << c.name << " at " << x << "," << y;
        // The canvas starts transparent, so a nonzero alpha marks a painted pixel; a surplus means
        // that something was drawn outside the regions.
        int painted = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                painted += canvas.pixelAt(x, y).a != 0;
        EXPECT_EQ(painted, covered) << c.name << ": nothing outside the quad";
    }
}

TEST_F(CanvasTest, TintOpacityAndUnregisteredPictures)
{
    CpuCanvas canvas(4, 2);
    canvas.clear({ 0, 0, 0, 255 });
    auto plain = Sprite::create("img/unknown.png"); // no pixels registered: opaque white, 64 x 64 placeholder
    plain->setAnchorPoint({ 0, 0 });
    // Shrinks the 64 x 64 placeholder to 2 x 2, so it fills the left half of the canvas and leaves
    // the right half to the second sprite.
    plain->setScale(2.0f / 64);
    plain->setColor({ 255, 128, 0 });
    plain->setOpacity(255);
    plain->visit(canvas, {});
    EXPECT_EQ(show(canvas.pixelAt(1, 1)), show({ 255, 128, 0, 255 }));
    auto faded = Sprite::create("img/red.png");
    faded->setAnchorPoint({ 0, 0 });
    faded->setPosition(2, 0);
    // A quarter of the 8 x 8 box is 2 x 2, which at x = 2 covers columns 2 and 3.
    faded->setScale(0.25f);
    faded->setOpacity(51);
    faded->visit(canvas, {});
    // 20 % red over opaque black; the alpha goes through the same blend: 0.2 * 0.2 + 1 * 0.8.
    EXPECT_EQ(show(canvas.pixelAt(3, 1)), show({ 51, 0, 0, 214 }));
    EXPECT_EQ(show(canvas.pixelAt(2, 0)), show({ 51, 0, 0, 214 }));
}

TEST_F(CanvasTest, VisitOrderInvisibleNodesAndMenuImages)
{
    CpuCanvas canvas(8, 8);
    auto parent = Sprite::create("img/red.png");
    parent->setAnchorPoint({ 0, 0 });
    auto below = Sprite::create("img/green.png");
    below->setAnchorPoint({ 0, 0 });
    // The green child covers only the lower left 4 x 4 pixels, so (1, 1) would turn green if it
    // were drawn after its parent.
    below->setScale(0.5f);
    parent->addChild(below, -1);
    auto hidden = Sprite::create("img/green.png");
    hidden->setAnchorPoint({ 0, 0 });
    // At full size and with z 5 this child would cover the whole parent if it were drawn.
    hidden->setVisible(false);
    parent->addChild(hidden, 5);
    parent->visit(canvas, {});
    EXPECT_EQ(canvas.pixelAt(1, 1), kRed) << "a child with negative z is drawn under its parent";
    EXPECT_EQ(canvas.pixelAt(7, 7), kRed) << "an invisible child is not drawn";

    CpuCanvas menu(8, 8);
    auto item = MenuItemSprite::create(Sprite::create("img/green.png"), Sprite::create("img/red.png"));
    // The badge is 2 x 2 at the item's lower left corner, so pixel (0, 1) is its top left one,
    // which is red.
    auto badge = Sprite::create("img/quad.png");
    badge->setAnchorPoint({ 0, 0 });
    item->addChild(badge);
    item->setAnchorPoint({ 0, 0 });
    item->visit(menu, {});
    EXPECT_EQ(menu.pixelAt(7, 7), kGreen) << "the normal image fills the item's box";
    EXPECT_EQ(menu.pixelAt(0, 1), kRed) << "the item's children are drawn over its image";
    item->selected();
    // Drawn over the first result without clearing; the opaque selected image hides the green left
    // there.
    item->visit(menu, {});
    EXPECT_EQ(menu.pixelAt(7, 7), kRed) << "pressed, the selected image shows";
}

TEST_F(CanvasTest, ProgressBarDrawsOnlyItsVisiblePart)
{
    CpuCanvas canvas(8, 8);
    auto bar = ProgressBar::create("img/quad.png");
    bar->setType(ProgressBar::Type::Bar);
    // The midpoint at x = 0 anchors growth at the left edge and the change rate of (1, 0) limits
    // it to the horizontal. Half of a 2 pixel picture scaled by 4 is 4 pixels, so columns 0 to 3
    // show at full height.
    bar->setMidpoint({ 0, 0.5f });
    bar->setBarChangeRate({ 1, 0 });
    bar->setPercentage(50);
    bar->setAnchorPoint({ 0, 0 });
    bar->setScale(4);
    bar->visit(canvas, {});
    EXPECT_EQ(canvas.pixelAt(0, 7), kRed);
    EXPECT_EQ(canvas.pixelAt(3, 0), kBlue);
    EXPECT_EQ(canvas.pixelAt(4, 7), kNone) << "the right half is not shown yet";
    EXPECT_EQ(canvas.pixelAt(7, 0), kNone);
}

TEST_F(CanvasTest, FadeDrawsTheOutgoingSceneThenTheIncomingOne)
{
    Director& director = Director::shared();
    director.setWindowSize({ 8, 8 });
    auto makeScene = [](const char* image) {
        auto scene = Scene::create();
        auto sprite = Sprite::create(image);
        sprite->setAnchorPoint({ 0, 0 });
        scene->addChild(sprite);
        return scene;
    };
    // These references keep both scenes alive for the whole test, so the raw pointers collected
    // below can still be compared after the director has let the old scene go.
    RefPtr<Scene> first = makeScene("img/red.png");
    RefPtr<Scene> second = makeScene("img/green.png");
    director.runWithScene(first);
    director.mainLoopStep();

    SceneRenderer renderer;
    CpuCanvas canvas(8, 8);
    ASSERT_TRUE(renderer.render(canvas));
    EXPECT_EQ(canvas.pixelAt(4, 4), kRed);

    director.replaceScene(second, 0.5f);
    std::vector<Scene*> drawn;
    // One above the largest channel value, so the first comparison cannot fail.
    int previousRed = 256;
    for (int frame = 1; frame <= 32; ++frame) {
        director.mainLoopStep();
        ASSERT_TRUE(renderer.render(canvas));
        drawn.push_back(renderer.lastDrawnScene());
        Color4B p = canvas.pixelAt(4, 4);
        // Both pictures are pure colours at 255, so a black veil of strength b leaves 255 - b. The
        // checks allow a difference of 1 for rounding.
        int expected = 255 - director.transitionBlackness();
        if (renderer.lastDrawnScene() == first.get()) {
            EXPECT_LE(std::abs(p.r - expected), 1) << "frame " << frame;
            EXPECT_LE(p.r, previousRed) << "the old scene darkens, frame " << frame;
            previousRed = p.r;
        } else {
            EXPECT_LE(std::abs(p.g - expected), 1) << "frame " << frame;
            EXPECT_EQ(p.r, 0);
        }
    }
    // 0.5 s is 30 frames: the first 14 steps show the old scene, the midpoint is black, then the new one.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(drawn[size_t(i)], first.get()) << "frame " << i + 1;
    // Index i is frame i + 1. Index 14, frame 15, is the black midpoint and is left unchecked,
    // since either scene would look the same there. The last two of the 32 frames lie past the end
    // of the fade.
    for (size_t i = 15; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], second.get()) << "frame " << i + 1;
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(canvas.pixelAt(4, 4), kGreen) << "after the fade the new scene shows unveiled";

    director.stopAnimation();
    EXPECT_FALSE(renderer.render(canvas)) << "nothing is drawn while the director is stopped";
}

} // namespace
