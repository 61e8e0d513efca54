/*
 * Draws a mask and its children through the CPU canvas and reads pixels back to see where the
 * children survive. The fixture turns the CPU compositor on for each test and undoes that and the
 * image registrations afterwards. The remaining tests build the node without drawing it, to check
 * the size of its render target and what a null mask gives.
 */
#include "foundation/AMMaskedSprite.h"

#include "engine/core/Log.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/render/RenderBackend.h"
#include "support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::Color4B;
using engine::CpuCanvas;

// RGBA rows from the top, one colour everywhere except that the columns from `split` on get `right`.
std::vector<uint8_t> twoColumns(int width, int height, int split, Color4B left, Color4B right)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A split of 50 on a width of 100 gives columns 0 to 49 the left colour and 50 to 99
            // the right one. Passing one colour twice makes a solid image.
            Color4B c = x < split ? left : right;
            rgba.insert(rgba.end(), { c.r, c.g, c.b, c.a });
        }
    }
    return rgba;
}

class AMMaskedSpriteTest : public GameTestFixture {
protected:
    void SetUp() override
    {
        GameTestFixture::SetUp();
        engine::RenderBackend::useCpuCompositor(true);
    }
    void TearDown() override
    {
        // The compositor switch and the registered images are static state, so they would carry
        // over into later tests if they were left set.
        engine::RenderBackend::useCpuCompositor(false);
        CpuCanvas::clearRegisteredImages();
        GameTestFixture::TearDown();
    }
};

// The list window's mask: 100 x 50, opaque over its left half, transparent over its right half.
constexpr int kMaskW = 100;
constexpr int kMaskH = 50;
constexpr Color4B kRed { 255, 0, 0, 255 };
constexpr Color4B kBlue { 0, 0, 255, 255 };

TEST_F(AMMaskedSpriteTest, HidesChildrenUnderTheOpaquePartAndShowsThemUnderTheTransparentPart)
{
    CpuCanvas::registerImagePixels("test/mask.png", kMaskW, kMaskH,
        twoColumns(kMaskW, kMaskH, kMaskW / 2, { 255, 255, 255, 255 }, { 0, 0, 0, 0 }));
    CpuCanvas::registerImagePixels("test/red.png", 10, 10, twoColumns(10, 10, 10, kRed, kRed));

    auto layer = engine::Layer::create();
    auto mask = engine::Sprite::create("test/mask.png", engine::Rect(0, 0, kMaskW, kMaskH));
    auto list = AMMaskedSprite::initWithMaskSpite(mask.get());
    ASSERT_TRUE(list);
    layer->addChild(list.get());
    list->setPosition(engine::Vec2 { 200, 150 }); // the picture spans x 150..250, y 125..175

    auto hidden = engine::Sprite::create("test/red.png", engine::Rect(0, 0, 10, 10));
    hidden->setPosition(20, 25); // in the mask's frame, under its opaque half
    list->addChild(hidden.get(), 1);
    auto shown = engine::Sprite::create("test/red.png", engine::Rect(0, 0, 10, 10));
    shown->setPosition(75, 25); // under its transparent half
    list->addChild(shown.get(), 1);
    // The node's own position must not move the picture.
    static_cast<engine::Node&>(*list).setPosition(37, 11);

    CpuCanvas screen(400, 300);
    screen.clear(kBlue);
    layer->visit(screen, screen.pointsToPixels());

    // The channels are cast to int because gtest would print 8-bit values as characters.
    auto expectPixel = [&](int x, int y, Color4B want, const char* what) {
        Color4B got = screen.pixelAt(x, y);
        EXPECT_EQ(int(got.r), int(want.r)) << what;
        EXPECT_EQ(int(got.g), int(want.g)) << what;
        EXPECT_EQ(int(got.b), int(want.b)) << what;
        EXPECT_EQ(int(got.a), int(want.a)) << what;
    };
    // The picture's corner is at 150, 125, so the child at 20, 25 is centred on 170, 150 and the
    // one at 75, 25 on 225, 150.
    expectPixel(170, 150, kBlue, "child under the opaque half");
    expectPixel(225, 150, kRed, "child under the transparent half, as if drawn directly");
    // A 10 point square centred on 225, 150 covers x 220 to 229 and y 145 to 154, so this is its
    // last pixel.
    expectPixel(229, 154, kRed, "the same child's far corner");
    expectPixel(200 - 37, 150 - 11, kBlue, "nothing where the node's own position would put the picture");
    expectPixel(100, 100, kBlue, "outside the window");
}

TEST_F(AMMaskedSpriteTest, TextureTakesTheMasksScaledBoxTruncatedToWholePoints)
{
    struct Case {
        float width, height, scale;
        int textureW, textureH;
    };
    // Width and height are multiplied by the scale and then cut, not rounded: 300.7 gives 300 and
    // 50 x 1.5 gives 75. A height of 0.4 gives 0, and a node must still come back.
    const Case cases[] = {
        { 300.7f, 200.2f, 1, 300, 200 },
        { 100, 50, 1.5f, 150, 75 },
        { 99.9f, 0.4f, 1, 99, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at scale " << c.scale);
        auto mask = engine::Sprite::create("test/mask.png", engine::Rect(0, 0, c.width, c.height));
        mask->setScale(c.scale);
        auto list = AMMaskedSprite::initWithMaskSpite(mask.get());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getRenderTarget()->getWidth(), c.textureW);
        EXPECT_EQ(list->getRenderTarget()->getHeight(), c.textureH);
    }
}

TEST_F(AMMaskedSpriteTest, NoMaskGivesNoNodeAndALogLine)
{
    // Capture has to start before the call, since the message is logged while the node is being
    // refused.
    engine::Log::startCapture();
    auto list = AMMaskedSprite::initWithMaskSpite(nullptr);
    std::string log = engine::Log::stopCapture();
    EXPECT_FALSE(list);
    EXPECT_NE(log.find("AMMaskedSprite"), std::string::npos);
}

} // namespace
