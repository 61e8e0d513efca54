/*
 * Checks drawing into an off-screen target by reading single pixels back, with the CPU compositor
 * switched on so there are real pixels to read. The tests create targets, draw sprites between
 * begin() and end(), and look at the result through pixels(). The pictures are small PNG files
 * written by the fixture, with pixel data registered under the same paths. The compositor switch
 * is static and outlives a test, so SetUp and TearDown set it as a pair.
 */
#include "support/EngineTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/headless/NullCanvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderTargetTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        // Has to come before a test creates its target: the kind of canvas is settled at creation,
        // and pixels() needs a CpuCanvas.
        RenderBackend::useCpuCompositor(true);
        res.writePng("list/row.png", 8, 4);
        res.writePng("list/mask.png", 8, 4);
        res.writePng("list/dot.png", 2, 2);
        res.use();
        // One registered pixel is enough for an 8x4 picture of a single colour: it is stretched
        // over the sprite's size.
        CpuCanvas::registerImagePixels("list/row.png", 1, 1, { 0, 0, 255, 255 });
        CpuCanvas::registerImagePixels("list/dot.png", 1, 1, { 0, 255, 0, 255 });
        // The mask: opaque on columns 0-3, 20 % on 4-5, clear on 6-7.
        std::vector<uint8_t> mask;
        // Row by row, four bytes a pixel, 8 * 4 * 4 = 128 bytes in all. Alpha 51 is 255 * 0.2.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                mask.insert(mask.end(), { 255, 255, 255, uint8_t(x < 4 ? 255 : x < 6 ? 51 : 0) });
        CpuCanvas::registerImagePixels("list/mask.png", 8, 4, mask);
    }
    void TearDown() override
    {
        RenderBackend::useCpuCompositor(false);
        EngineTestFixture::TearDown();
    }

    // A cast to a reference throws std::bad_cast if the target has another kind of canvas, so a
    // wrong set-up fails here.
    static CpuCanvas& pixels(RenderTarget& target) { return dynamic_cast<CpuCanvas&>(target.getCanvas()); }
};

// What a masked list does each frame: draw the children, then erase through the mask with alpha-only writes.
TEST_F(RenderTargetTest, MaskSpriteErasesTheChildrenWhereItIsOpaque)
{
    auto target = RenderTarget::create(8, 4);
    auto child = Sprite::create("list/row.png");
    child->setAnchorPoint({ 0, 0 });
    auto mask = Sprite::create("list/mask.png");
    // Leaves destination * (1 - mask alpha): under alpha 51 a 255 becomes 255 * 0.8 = 204, under
    // alpha 255 it becomes 0.
    mask->setBlendFunc({ BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha });
    mask->setPosition(4, 2); // centred: it covers the target from (0, 0)

    target->clear(0, 0, 0, 0);
    target->begin();
    target->visit(child);
    // Without this the blend would scale the colours too, and the blue in column 4 would drop to
    // 204 along with the alpha.
    target->setColorMask(false, false, false, true);
    target->visit(mask);
    target->setColorMask(true, true, true, true);
    target->end();

    CpuCanvas& texture = pixels(*target);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(show(texture.pixelAt(0, y)), show({ 0, 0, 255, 0 })) << "opaque mask: gone, colour kept";
        EXPECT_EQ(show(texture.pixelAt(3, y)), show({ 0, 0, 255, 0 }));
        EXPECT_EQ(show(texture.pixelAt(4, y)), show({ 0, 0, 255, 204 })) << "20 % mask takes 20 % of the alpha";
        EXPECT_EQ(show(texture.pixelAt(7, y)), show({ 0, 0, 255, 255 })) << "clear mask: untouched";
    }

    // The target's own sprite, drawn over a red screen with ordinary blending.
    CpuCanvas screen(10, 6);
    screen.clear({ 255, 0, 0, 255 });
    Sprite* shown = target->getSprite();
    // The target's colours are not multiplied by their alpha, so the source factor has to be
    // SrcAlpha. With One, the blue kept under alpha 0 would add to the red and show as magenta.
    shown->setBlendFunc({ BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha });
    shown->setAnchorPoint({ 0, 0 });
    // From (1, 1) the 8x4 sprite covers x 1 to 8 and y 1 to 4, so (8, 4) is its last pixel.
    shown->setPosition(1, 1);
    shown->visit(screen, {});
    EXPECT_EQ(show(screen.pixelAt(1, 1)), show({ 255, 0, 0, 255 })) << "hidden where the mask is opaque";
    EXPECT_EQ(show(screen.pixelAt(8, 4)), show({ 0, 0, 255, 255 })) << "shown where it is clear";
    EXPECT_EQ(show(screen.pixelAt(9, 4)), show({ 255, 0, 0, 255 })) << "outside the target's box";
    EXPECT_EQ(show(screen.pixelAt(8, 5)), show({ 255, 0, 0, 255 }));
}

TEST_F(RenderTargetTest, NodesLandAtTheirPositionRelativeToTheTarget)
{
    auto target = RenderTarget::create(6, 6);
    auto holder = Node::create();
    // Far outside the 6x6 target: if visit() applied the parent's transform, the dot would miss
    // the target altogether.
    holder->setPosition(100, 100);
    auto dot = Sprite::create("list/dot.png");
    dot->setAnchorPoint({ 0, 0 });
    holder->addChild(dot);
    auto second = Sprite::create("list/dot.png");
    second->setPosition(4, 4); // anchor (0.5, 0.5): covers 3..4
    target->begin();
    target->visit(dot);
    target->draw(second.get());
    target->end();
    CpuCanvas& texture = pixels(*target);
    EXPECT_EQ(texture.pixelAt(0, 0).g, 255) << "a node at (0, 0) lands at the lower left, whatever its parent";
    EXPECT_EQ(texture.pixelAt(1, 1).g, 255);
    // The gap between the two dots. Nothing cleared this target, so it also shows that a new one
    // starts transparent.
    EXPECT_EQ(texture.pixelAt(2, 2).a, 0);
    EXPECT_EQ(texture.pixelAt(3, 3).g, 255);
    EXPECT_EQ(texture.pixelAt(4, 4).g, 255);
    EXPECT_EQ(texture.pixelAt(5, 5).a, 0);

    // Components go in as 0 to 1 and read back as 0 to 255.
    target->clear(1, 0, 0, 1);
    EXPECT_EQ(show(texture.pixelAt(0, 0)), show({ 255, 0, 0, 255 }));
}

TEST_F(RenderTargetTest, SpriteNamesTheTargetAndMisuseIsLoggedNotFatal)
{
    Log::startCapture();
    // Lives outside the block so the name can still be looked up once the target is gone.
    std::string path;
    {
        auto target = RenderTarget::create(300, 200);
        path = target->getImagePath();
        EXPECT_EQ(path.rfind("rendertarget:", 0), 0u);
        EXPECT_EQ(RenderTarget::find(path), target.get());
        EXPECT_EQ(target->getSprite()->getImagePath(), path);
        EXPECT_EQ(target->getSprite()->getContentSize(), Size(300, 200));
        EXPECT_FALSE(target->getSprite()->isPlaceholder());

        auto other = RenderTarget::create(4, 4);
        EXPECT_NE(other->getImagePath(), path);
        auto dot = Sprite::create("list/dot.png");
        other->visit(dot); // not between begin() and end()
        other->begin();
        other->visit(nullptr);
        other->end();
        other->end();
        // Centred on (0, 0), the dot would cover this pixel, so alpha 0 proves that the early
        // visit() drew nothing.
        EXPECT_EQ(pixels(*other).pixelAt(0, 0).a, 0);
    }
    EXPECT_EQ(RenderTarget::find(path), nullptr) << "a target that is gone resolves to nothing";
    // Sizes are clamped, not refused: -5 becomes 0 and 100000 becomes kMaxSide. This has to run
    // before stopCapture() for its log line to be found.
    auto odd = RenderTarget::create(-5, 100000);
    EXPECT_EQ(odd->getWidth(), 0);
    EXPECT_EQ(odd->getHeight(), RenderTarget::kMaxSide);
    std::string log = Log::stopCapture();
    EXPECT_EQ(log.find("ImageCache"), std::string::npos) << "the synthetic picture is not a missing file:\n" << log;
    EXPECT_NE(log.find("outside begin()/end()"), std::string::npos) << log;
    EXPECT_NE(log.find("null node"), std::string::npos) << log;
    EXPECT_NE(log.find("end() without begin()"), std::string::npos) << log;
    EXPECT_NE(log.find("out of range"), std::string::npos) << log;

    RenderBackend::useCpuCompositor(false);
    auto headless = RenderTarget::create(4, 4);
    EXPECT_NE(dynamic_cast<NullCanvas*>(&headless->getCanvas()), nullptr) << "headless default draws nothing";
}

} // namespace
