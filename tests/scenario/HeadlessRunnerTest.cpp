/*
 * Feeds scripted input to a HeadlessRunner and checks in which frame each event reaches the
 * running scene. A test parses script text, gives it to a runner and calls run, while a recording
 * layer and two host receivers append what arrives to one shared list. Each line in that list
 * starts with the director's frame count, so comparing the whole list checks timing and order
 * together. Controls named through KeyTouchMap have to be set before the frame that should touch
 * them. The last test needs no scene and checks only how a settings store is written as text.
 */
#include "engine/frontend/HeadlessRunner.h"
#include "support/EngineTestFixture.h"

#include "engine/actions/MoveActions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes every input it receives as "frame what" so a test can read when each event arrived.
struct RecordingLayer : Layer {
    // Not owned: it points at the fixture's list, which has to outlive every event delivered to
    // this layer.
    std::vector<std::string>* log;
    explicit RecordingLayer(std::vector<std::string>* l)
        : log(l)
    {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    void note(const std::string& what, const std::vector<Touch*>& touches)
    {
        for (Touch* t : touches) {
            // Coordinates are cut to whole points, so 10.9 would be noted as 10; the scripts here
            // use whole numbers. A batch of two touches gives two lines with the same frame.
            log->push_back(std::to_string(Director::shared().getFrameCount()) + " " + what + " " + std::to_string(t->id)
                + " " + std::to_string(int(t->location.x)) + "," + std::to_string(int(t->location.y)));
        }
    }
    void ccTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void ccTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void ccTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void keyBackClicked() override { log->push_back(std::to_string(Director::shared().getFrameCount()) + " back"); }
};

class HeadlessRunnerTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        auto scene = Scene::create();
        layer = makeRef<RecordingLayer>(&received);
        scene->addChild(layer.get());
        Director::shared().runWithScene(scene);
        // Both receivers capture the fixture and write to the list the layer uses, so their order
        // relative to touches and keys can be compared too.
        HostBridge::setVideoReceiver(
            [this] { received.push_back(std::to_string(Director::shared().getFrameCount()) + " video"); }, this);
        HostBridge::setPurchaseReceiver(
            [this](int n) {
                received.push_back(
                    std::to_string(Director::shared().getFrameCount()) + " purchase " + std::to_string(n));
            },
            this);
    }

    Script parse(const std::string& text)
    {
        Script script;
        std::string error;
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value. A bad script is reported with the parser's error, and the test then
        // goes on with whatever the script holds.
        EXPECT_TRUE(Script::parse(text, script, error)) << error;
        return script;
    }

    // Declared before the layer, so it is destroyed after the fixture has dropped its reference to
    // the layer that writes here.
    std::vector<std::string> received;
    RefPtr<RecordingLayer> layer;
    std::string printed;
};

} // namespace

TEST_F(HeadlessRunnerTest, EachEventArrivesInTheInputStepOfItsOwnFrameInScriptOrder)
{
    // A tap takes two frames: it begins in frame 3 and ends in frame 4, ahead of the touch
    // scripted for frame 4. The unmapped key in the last line reaches no receiver and leaves only
    // a log entry.
    Script script = parse("3 tap 10 20\n"
                          "4 down 5 1 2\n"
                          "4 move 5 3 4\n"
                          "6 up 5 3 4\n"
                          "6 key back\n"
                          "7 purchase 42\n"
                          "7 video\n"
                          "8 key jump\n");
    HeadlessRunner runner(script, [this](const std::string& s) { printed += s; });
    Log::startCapture();
    EXPECT_EQ(runner.run(10), 10u);
    const std::string log = Log::stopCapture();

    const std::vector<std::string> expected = {
        "3 began 0 10,20",
        "4 ended 0 10,20",
        "4 began 5 1,2",
        "4 moved 5 3,4",
        "6 ended 5 3,4",
        "6 back",
        "7 purchase 42",
        "7 video",
    };
    EXPECT_EQ(received, expected);
    // The number after "script:" is the line in the script, which here happens to equal the frame.
    EXPECT_NE(log.find("script:8: key 'jump' is not mapped"), std::string::npos) << log;
    EXPECT_TRUE(printed.empty());
}

TEST_F(HeadlessRunnerTest, AKeyTapsTheControlTheScreenNamedForItOnItsOwnTouch)
{
    KeyTouchMap::set("fire", { 100, 50 });
    Script script = parse("2 key fire\n");
    HeadlessRunner runner(script, [this](const std::string& s) { printed += s; });
    runner.run(4);

    // The id is asked for rather than written out, so the test does not depend on which number the
    // control has.
    const int id = KeyTouchMap::touchIdOf("fire");
    const std::vector<std::string> expected = {
        "2 began " + std::to_string(id) + " 100,50",
        "3 ended " + std::to_string(id) + " 100,50",
    };
    EXPECT_EQ(received, expected);
}

TEST_F(HeadlessRunnerTest, APressedControlStaysDownUntilItsRelease)
{
    KeyTouchMap::set("right", { 120, 60 });
    Script script = parse("2 press right\n9 release right\n");
    HeadlessRunner runner(script, [this](const std::string& s) { printed += s; });
    runner.run(12);

    const int id = KeyTouchMap::touchIdOf("right");
    const std::vector<std::string> expected = {
        "2 began " + std::to_string(id) + " 120,60",
        "9 ended " + std::to_string(id) + " 120,60",
    };
    EXPECT_EQ(received, expected);
}

// A press of the move pad or fire before the screen names the control is kept, and the control goes down once it
// is named; a press of a control that only taps is lost then, with a line that says so.
TEST_F(HeadlessRunnerTest, APressBeforeTheScreenNamesItsControlIsKeptForAHeldControlAndLoggedForATap)
{
    Script script = parse("2 press right\n2 press jump\n6 release right\n6 release jump\n");
    HeadlessRunner runner(script, [this](const std::string& s) { printed += s; });
    Log::startCapture();
    // The first run covers frames 1 to 3 and the second goes on with 4 to 8, since the frame count
    // carries over. Both presses fall due in frame 2, before either control has a point.
    runner.run(3);
    KeyTouchMap::set("right", { 120, 60 });
    KeyTouchMap::set("jump", { 300, 60 });
    runner.run(5);
    const std::string log = Log::stopCapture();

    const int id = KeyTouchMap::touchIdOf("right");
    const std::vector<std::string> expected = {
        "4 began " + std::to_string(id) + " 120,60",
        "6 ended " + std::to_string(id) + " 120,60",
    };
    EXPECT_EQ(received, expected);
    EXPECT_NE(log.find("script:2: control 'jump' is not mapped\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("control 'right' is not mapped\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("script:4:"), std::string::npos) << "the release of a press that was lost says nothing more";
}

TEST_F(HeadlessRunnerTest, BackgroundHoldsActionsUntilForegroundAndDumpsShowTheFrame)
{
    auto mover = Node::create();
    // 60 points in one second is 1 point a frame, so x equals the number of frames in which
    // actions ran: 4 before the hold, 5 after frame 7.
    mover->runAction(MoveBy::create(1, { 60, 0 }));
    layer->addChild(mover.get());
    // frames 1-4 move; 5 and 6 are held; from 7 on it moves again
    Script script = parse("5 background\n4 dump\n6 dump\n7 foreground\n7 dump\n");
    HeadlessRunner runner(script, [this](const std::string& s) { printed += s; });
    runner.run(7);

    EXPECT_FLOAT_EQ(mover->getPositionX(), 5);
    EXPECT_NE(printed.find("# frame 4\nScene "), std::string::npos) << printed;
    EXPECT_NE(printed.find("# frame 6\nScene "), std::string::npos) << printed;
    const std::string heldLine = "\n    Node tag=-1 z=0 pos=(4,0) scale=(1,1) visible=1\n";
    // The second search starts one character past the first match, so it succeeds only if the same
    // line was printed twice, once by each dump.
    const size_t firstHeld = printed.find(heldLine);
    ASSERT_NE(firstHeld, std::string::npos) << printed;
    EXPECT_NE(printed.find(heldLine, firstHeld + 1), std::string::npos) << "still at 4 in the frame 6 dump";
    EXPECT_NE(printed.find("# frame 7\n"), std::string::npos);
    EXPECT_NE(printed.find("\n    Node tag=-1 z=0 pos=(5,0)"), std::string::npos) << printed;
}

TEST_F(HeadlessRunnerTest, TheRunStopsWhenTheGameEndsAndReportsEventsItNeverReached)
{
    auto ender = Node::create();
    layer->addChild(ender.get());
    // The end comes from inside frame 3, and that frame still counts as run.
    ender->scheduleOnce(
        "end", [](float) { Director::shared().end(); }, 0.05f);
    Script script = parse("2 key back\n100 video\n");
    HeadlessRunner runner(script, {});
    Log::startCapture();
    const uint64_t ran = runner.run(1000);
    const std::string log = Log::stopCapture();

    EXPECT_EQ(ran, 3u) << "0.05 s is three frames";
    EXPECT_EQ(received, std::vector<std::string> { "2 back" });
    // The back key was delivered in frame 2, so only the video event for frame 100 is left over.
    EXPECT_NE(log.find("1 events (the first from line 2)"), std::string::npos) << log;
}

TEST_F(HeadlessRunnerTest, ADriverAddsInputAfterTheScriptsOwnInItsFrameAndCanEndTheRun)
{
    Script script = parse("3 key back\n");
    std::vector<uint64_t> asked;
    HeadlessRunner::Driver driver = [&](uint64_t frame, std::vector<ScriptEvent>& events) {
        asked.push_back(frame);
        if (frame == 3) {
            ScriptEvent down;
            down.kind = ScriptEvent::Kind::Down;
            down.touchId = 2;
            down.point = { 7, 8 };
            events.push_back(down);
        }
        // The driver is asked before each frame. Its no for frame 5 keeps that frame from running,
        // so five questions give four frames.
        return frame < 5;
    };
    HeadlessRunner runner(script, {}, driver);
    EXPECT_EQ(runner.run(100), 4u) << "the driver said no before frame 5 ran";
    EXPECT_EQ(runner.framesRun(), 4u);
    EXPECT_EQ(asked, (std::vector<uint64_t> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(received, (std::vector<std::string> { "3 back", "3 began 2 7,8" }));
}

TEST(HeadlessRunnerStoreTest, StoreTextIsSortedKeyValueLinesWithEachKeyEscapedOntoOneLine)
{
    MemorySettingsStore store;
    store.setInt("zombies", 12);
    store.setBool("audio_on", false);
    store.setInt("best", -3);
    store.setInt("two\nlines", 1);
    store.setInt("a=b\\c", 2);
    // An equals sign, a backslash and a line break inside a key are each escaped with a backslash,
    // so the first bare equals sign ends the key and each entry stays on one line.
    EXPECT_EQ(HeadlessRunner::storeText(store), "a\\=b\\\\c=2\naudio_on=false\nbest=-3\ntwo\\nlines=1\nzombies=12\n");
}
