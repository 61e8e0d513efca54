/*
 * Runs particle nodes in a live scene and checks when an emitter ends, how large it is, what it
 * draws and what happens when its plist cannot be read. The set-up writes the plist files before a
 * test creates nodes from them, then starts the scene. Time moves through step(n), where 60 steps
 * make one second, so lifetimes are checked to the exact frame.
 */
#include "support/EngineTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/headless/CpuCanvas.h"
#include "engine/scene/ParticleNode.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::string plist(const std::string& entries)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

class ParticleNodeTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, so it is called explicitly, ahead of the writes
        // through the fixture's res.
        EngineTestFixture::SetUp();
        // Finite: 0.5 s of emission, particles live up to 0.5 + 0.25 s, so the last one dies at 1.25 s.
        res.write("particle/burst.plist",
            plist("<key>maxParticles</key><integer>20</integer><key>duration</key><real>0.5</real>"
                  "<key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0.25</real>"
                  "<key>startParticleSize</key><real>4</real><key>startColorRed</key><real>1</real>"
                  "<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
                  "<key>contentWidth</key><integer>60</integer><key>contentHeight</key><real>30</real>"));
        // A duration of -1 emits until stopped, and with no lifespan variance the particles live 1
        // s.
        res.write("particle/smoke.plist",
            plist("<key>maxParticles</key><integer>20</integer><key>duration</key><real>-1</real>"
                  "<key>particleLifespan</key><real>1</real>"));
        // The text stops after a key with its elements still open, so the XML itself does not
        // parse.
        res.write("particle/broken.plist", "<plist><dict><key>duration</key>");
        runScene();
    }
};

TEST_F(ParticleNodeTest, FiniteEmitterRemovesItselfWhenItsLastParticleDies)
{
    auto burst = ParticleNode::create("particle/burst.plist");
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    EXPECT_DOUBLE_EQ(burst->getLifetime(), 1.25);
    // 30 steps reach the end of emission at 0.5 s. The 44 after them make 74, about 1.233 s, one
    // step short of the 1.25 s lifetime.
    step(30);
    EXPECT_FALSE(burst->isActive()) << "emission ends after its 0.5 s";
    EXPECT_TRUE(burst->isRunningEmitter());
    step(44);
    EXPECT_EQ(burst->getParent(), scene.get()) << "74 steps: a particle is still alive";
    step(1);
    EXPECT_EQ(burst->getParent(), nullptr) << "75 steps = 1.25 s";
    EXPECT_TRUE(burst->isCleanedUp());

    auto kept = ParticleNode::create("particle/burst.plist");
    scene->addChild(kept);
    step(120);
    EXPECT_EQ(kept->getParent(), scene.get()) << "without auto-removal a finished emitter stays";

    auto endless = ParticleNode::create("particle/smoke.plist");
    endless->setAutoRemoveOnFinish(true);
    scene->addChild(endless);
    step(600);
    EXPECT_EQ(endless->getParent(), scene.get()) << "an endless emitter never finishes";
    // Stopping ends emission, but the node waits for the particles already out: 59 steps are too
    // few, and the 60th completes their 1 s.
    endless->stopSystem();
    step(59);
    EXPECT_EQ(endless->getParent(), scene.get());
    step(1);
    EXPECT_EQ(endless->getParent(), nullptr) << "stopped, it goes once its particles' 1 s has passed";
}

TEST_F(ParticleNodeTest, ContentSizeIsTheHitBoxAroundThePosition)
{
    auto cloud = ParticleNode::create("particle/burst.plist");
    EXPECT_EQ(cloud->getContentSize(), Size(60, 30));
    cloud->setPosition(100, 200);
    cloud->setScale(0.5f);
    // The box is centred on the position: 60 by 30 at half scale is 30 by 15, so it starts at 100
    // - 15 = 85 and 200 - 7.5 = 192.5.
    Rect box = cloud->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 85);
    EXPECT_FLOAT_EQ(box.minY(), 192.5f);
    EXPECT_FLOAT_EQ(box.size.width, 30);
    EXPECT_FLOAT_EQ(box.size.height, 15);
    // A size set by hand takes over from the one in the plist.
    cloud->setContentSize({ 10, 10 });
    EXPECT_EQ(cloud->getContentSize(), Size(10, 10));
    auto plain = ParticleNode::create("particle/smoke.plist");
    EXPECT_EQ(plain->getContentSize(), Size(0, 0)) << "no size in the plist: no hit box";

    std::string out;
    // The exact match shows that the position, scale and size set above add nothing to the
    // description.
    cloud->describe(out);
    EXPECT_EQ(out, " plist=\"particle/burst.plist\"");
    EXPECT_STREQ(cloud->typeName(), "ParticleNode");
}

TEST_F(ParticleNodeTest, MissingOrBrokenPlistGivesAQuietNode)
{
    for (const char* path : { "particle/none.plist", "particle/broken.plist" }) {
        // The capture spans create alone, so the path has to turn up in what loading logs.
        Log::startCapture();
        auto node = ParticleNode::create(path);
        std::string log = Log::stopCapture();
        ASSERT_TRUE(node) << path;
        EXPECT_EQ(node->getConfig(), nullptr);
        EXPECT_NE(log.find(path), std::string::npos) << log;
        node->setAutoRemoveOnFinish(true);
        scene->addChild(node);
        CpuCanvas canvas(4, 4);
        // Visiting a node without a config must paint nothing, so the fresh canvas stays
        // transparent at its corner.
        node->visit(canvas, {});
        EXPECT_EQ(canvas.pixelAt(0, 0).a, 0);
        step(1);
        EXPECT_EQ(node->getParent(), nullptr) << path << ": a lost effect does not linger";
    }
}

TEST_F(ParticleNodeTest, DrawingIsDeterministicAndStopsWithTheParticles)
{
    auto burst = ParticleNode::create("particle/burst.plist");
    burst->setPosition(30, 30);
    scene->addChild(burst);
    // Paints a new canvas on each call, so two pictures taken without a step between them match
    // only if drawing leaves the particles' state alone.
    auto picture = [&] {
        CpuCanvas canvas(60, 60);
        burst->visit(canvas, {});
        std::vector<Color4B> out;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                out.push_back(canvas.pixelAt(x, y));
        return out;
    };
    auto painted = [](const std::vector<Color4B>& p) {
        int n = 0;
        for (Color4B c : p)
            n += c.a != 0;
        return n;
    };
    step(10);
    auto once = picture();
    EXPECT_GT(painted(once), 0);
    EXPECT_EQ(once, picture());
    // 120 steps leave ample room for the 75-step lifetime, and -1 would mean the emitter was still
    // running after them. Auto-removal was not switched on, so the finished node can be drawn once
    // more.
    ASSERT_NE(stepUntil(120, [&] { return !burst->isRunningEmitter(); }), -1);
    EXPECT_EQ(painted(picture()), 0) << "after its lifetime the emitter shows nothing";
}

} // namespace
