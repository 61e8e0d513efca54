/*
 * Runs scripts of key, screen and finger actions and compares the touches that a layer heard,
 * frame by frame, with an expected list. HeldKeys turns a held key into a touch at the point
 * KeyTouchMap has for that control, and has to end and begin it again when the screen stops and
 * resumes taking touches. Each script step is posted to the director, so it runs in the input part
 * of its frame. The layer writes what it hears into a list of text lines, which is the result
 * being compared.
 */
#include "engine/input/HeldKeys.h"
#include "support/EngineTestFixture.h"

#include "engine/core/Director.h"
#include "engine/input/KeyTouchMap.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A screen with a control under each key: writes "frame began|ended who x,y" for every touch it hears, "who" the
// key's control or "finger" for touch 0; `busy` makes its controls take no touch for now.
struct Controls : Layer {
    // Points at the fixture's list, which is written to but not owned here.
    std::vector<std::string>* log;
    bool busy = false;
    explicit Controls(std::vector<std::string>* l)
        : log(l)
    {
        setTouchEnabled(true);
    }
    // A touch carries only an id, so the control is found by asking which key name maps to that
    // id. An id that belongs to no key is written as "finger". Coordinates are cut to whole
    // numbers to keep the lines easy to compare.
    void note(const char* what, const std::vector<Touch*>& touches)
    {
        for (const Touch* t : touches) {
            const auto& names = KeyTouchMap::names();
            auto it = std::find_if(
                names.begin(), names.end(), [t](const std::string& n) { return KeyTouchMap::touchIdOf(n) == t->id; });
            log->push_back(std::to_string(Director::shared().getFrameCount()) + " " + what + " "
                + (it == names.end() ? std::string("finger") : *it) + " " + std::to_string(int(t->location.x)) + ","
                + std::to_string(int(t->location.y)));
        }
    }
    void ccTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void ccTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    // Answers the same for every control. It does not stop the layer from hearing touches: a key
    // pressed while busy still writes a "began" line.
    bool takesControlTouch(const std::string&) const override { return !busy; }
};

enum class Act {
    Press,
    Release,
    Name, // the screen names the control's point
    Move, // and names it somewhere else
    Refuse, // the screen's controls stop taking touches (it treats their fingers as lifted)
    Accept,
    Busy,
    Free,
    TouchOff,
    TouchOn,
    DeliveryOff, // a scene transition
    DeliveryOn,
    FingerDown, // a real finger on the control
    FingerUp,
};

// One scripted action. Steps of the same frame run in the order they are listed, so a control can
// be named and its screen made busy before a later press.
struct Step {
    int frame;
    Act act;
    const char* control = "right";
};

class HeldKeysTest : public EngineTestFixture {
protected:
    // Also called by hand before each case of the table, so it has to rebuild everything: the base
    // resets the director, which puts the frame count back to 0, and the list is emptied of the
    // previous case's lines.
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        heard.clear();
        scene = Scene::create();
        controls = makeRef<Controls>(&heard);
        scene->addChild(controls.get());
        Director::shared().runWithScene(scene);
    }

    // Gives two distinct points, so that the log shows which control was touched. Names other than
    // "jump" share the second point.
    static Vec2 pointOf(const std::string& control) { return control == "jump" ? Vec2(300, 60) : Vec2(120, 60); }

    // Paired actions share one branch, and the comparison with the "on" member supplies the flag.
    // Move names the same control 20 to the right of its usual point, so 120 becomes 140.
    void act(const Step& s)
    {
        TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
        switch (s.act) {
        case Act::Press:
            HeldKeys::press(s.control);
            break;
        case Act::Release:
            HeldKeys::release(s.control);
            break;
        case Act::Name:
            KeyTouchMap::set(s.control, pointOf(s.control), controls.get());
            break;
        case Act::Move:
            KeyTouchMap::set(s.control, pointOf(s.control) + Vec2(20, 0), controls.get());
            break;
        case Act::Refuse:
        case Act::Accept:
            KeyTouchMap::setAccepting(controls.get(), s.act == Act::Accept);
            break;
        case Act::Busy:
        case Act::Free:
            controls->busy = s.act == Act::Busy;
            break;
        case Act::TouchOff:
        case Act::TouchOn:
            controls->setTouchEnabled(s.act == Act::TouchOn);
            break;
        case Act::DeliveryOff:
        case Act::DeliveryOn:
            dispatcher.setDispatchEvents(s.act == Act::DeliveryOn);
            break;
        case Act::FingerDown:
            // Id 0 stands for the real finger, which goes straight to the dispatcher and not
            // through HeldKeys.
            dispatcher.touchBegan(0, pointOf(s.control));
            break;
        case Act::FingerUp:
            dispatcher.touchEnded(0, pointOf(s.control));
            break;
        }
    }

    // Each step happens in the input step of its frame, as a front end's key event does.
    std::vector<std::string> play(const std::vector<Step>& steps)
    {
        int last = 0;
        for (const Step& s : steps)
            last = std::max(last, s.frame);
        // Runs three frames beyond the last step, so that a touch sent late, or one that should
        // not come at all, still gets into the log. Steps are posted just before their frame runs,
        // which makes the frame number in the log match the one in the script.
        for (int frame = 1; frame <= last + 3; ++frame) {
            for (const Step& s : steps)
                if (s.frame == frame)
                    Director::shared().post([this, s] { act(s); });
            step();
        }
        return heard;
    }

    std::vector<std::string> heard;
    RefPtr<Controls> controls;
};

TEST_F(HeldKeysTest, AHeldKeyGoesDownOnItsControlOnceTheControlTakesTouchesAndUpAtItsRelease)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    };
    // A press on a ready control is heard in its own frame, but a change that lets a waiting key
    // go down shows one frame later: named in frame 5, began in 6. After a refusal lifted in frame
    // 7 the key's old touch ends and a new one begins, both in frame 8. With delivery off the
    // press was not heard at all, so there is no old touch to end. "jump" is a key that taps: it
    // is not pressed again after a dialog, nor sent late once its control is named. The finger is
    // left alone in the same way.
    const std::vector<Case> cases = {
        { "pressed before its control is named", { { 2, Act::Press }, { 5, Act::Name }, { 9, Act::Release } },
            { "6 began right 120,60", "9 ended right 120,60" } },
        { "let go before its control is named", { { 2, Act::Press }, { 4, Act::Release }, { 6, Act::Name } }, {} },
        { "pressed during a scene transition",
            { { 1, Act::Name }, { 1, Act::DeliveryOff }, { 2, Act::Press }, { 5, Act::DeliveryOn },
                { 8, Act::Release } },
            { "6 began right 120,60", "8 ended right 120,60" } },
        { "held while its screen lets go of its controls (a dialog) and takes them again",
            { { 1, Act::Name }, { 2, Act::Press }, { 4, Act::Refuse }, { 7, Act::Accept }, { 10, Act::Release } },
            { "2 began right 120,60", "8 ended right 120,60", "8 began right 120,60", "10 ended right 120,60" } },
        { "held while its screen switches touch off and on",
            { { 1, Act::Name }, { 2, Act::Press }, { 4, Act::TouchOff }, { 7, Act::TouchOn }, { 10, Act::Release } },
            { "2 began right 120,60", "8 ended right 120,60", "8 began right 120,60", "10 ended right 120,60" } },
        { "pressed while its screen takes no touches on its controls",
            { { 1, Act::Name }, { 1, Act::Refuse }, { 2, Act::Press }, { 5, Act::Accept }, { 8, Act::Release } },
            { "2 began right 120,60", "6 ended right 120,60", "6 began right 120,60", "8 ended right 120,60" } },
        { "pressed while its control is busy",
            { { 1, Act::Name }, { 1, Act::Busy }, { 2, Act::Press }, { 5, Act::Free }, { 8, Act::Release } },
            { "2 began right 120,60", "6 ended right 120,60", "6 began right 120,60", "8 ended right 120,60" } },
        { "let go before its screen takes touches again",
            { { 1, Act::Name }, { 2, Act::Press }, { 4, Act::Refuse }, { 6, Act::Release }, { 8, Act::Accept } },
            { "2 began right 120,60", "6 ended right 120,60" } },
        { "taken at once, it stays down and nothing more happens until its release",
            { { 1, Act::Name }, { 2, Act::Press }, { 9, Act::Release } },
            { "2 began right 120,60", "9 ended right 120,60" } },
        { "its control moves", { { 1, Act::Name }, { 2, Act::Press }, { 4, Act::Move }, { 7, Act::Release } },
            { "2 began right 120,60", "5 ended right 120,60", "5 began right 140,60", "7 ended right 140,60" } },
        { "a key that taps its control, pressed before the control is named",
            { { 2, Act::Press, "jump" }, { 5, Act::Name, "jump" }, { 9, Act::Release, "jump" } }, {} },
        { "a key that taps its control, held through a dialog",
            { { 1, Act::Name, "jump" }, { 2, Act::Press, "jump" }, { 4, Act::Refuse, "jump" },
                { 6, Act::Accept, "jump" }, { 9, Act::Release, "jump" } },
            { "2 began jump 300,60", "9 ended jump 300,60" } },
        { "a finger held through a dialog",
            { { 1, Act::Name }, { 2, Act::FingerDown }, { 4, Act::Refuse }, { 6, Act::Accept }, { 9, Act::FingerUp } },
            { "2 began finger 120,60", "9 ended finger 120,60" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the frame numbers would run on from the previous case and its named
        // controls and held keys could affect this one.
        SetUp();
        EXPECT_EQ(play(c.steps), c.heard);
        // Each script that presses "right" also releases it, so a key still held here would mean
        // that a release was lost.
        EXPECT_FALSE(HeldKeys::isHeld("right"));
    }
}

TEST_F(HeldKeysTest, ASecondPressOfAHeldKeyAndAReleaseOfAKeyNotHeldDoNothing)
{
    KeyTouchMap::set("fire", { 700, 60 }, controls.get());
    HeldKeys::press("fire");
    // The second press must not start another touch; the single "began" line at the end shows it.
    HeldKeys::press("fire");
    EXPECT_TRUE(HeldKeys::isHeld("fire"));
    // The result tells whether the key was held: true for the first release, false for a repeat or
    // for a key that was not pressed.
    EXPECT_TRUE(HeldKeys::release("fire"));
    EXPECT_FALSE(HeldKeys::release("fire"));
    EXPECT_FALSE(HeldKeys::release("right"));
    // This name has no control on the screen; pressing it must neither mark it as held nor reach
    // the layer.
    HeldKeys::press("teleport");
    EXPECT_FALSE(HeldKeys::isHeld("teleport"));
    // No frame has run since SetUp, so both lines carry frame 0: press and release send their
    // touches at once when the control is ready.
    EXPECT_EQ(heard, (std::vector<std::string> { "0 began fire 700,60", "0 ended fire 700,60" }));
}

} // namespace
