/*
 * Builds the step trees that motion tables are written in and turns them into engine actions.
 * Small factories fill one Step each, and seq, loop and + nest them by value. reversed, netOf and
 * loopsIn then walk a finished tree without touching the engine. run sets a node's start rotation
 * and passes the step to build, which works down the tree through buildFinite and buildAll. The
 * Cues handed along supply the aim and the callbacks, so the same step can be built again with
 * other ones.
 */
#include "battle/Motion.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace motion {

namespace {

Step timed(Step::Kind kind, float seconds)
{
    Step s;
    s.kind = kind;
    s.seconds = seconds;
    return s;
}

// The group's own seconds stay 0; its length comes from the children once they are built.
Step group(Step::Kind kind, std::vector<Step> steps)
{
    Step s;
    s.kind = kind;
    s.children = std::move(steps);
    return s;
}

const char* cueName(Cue c)
{
    switch (c) {
    case Cue::effect:
        return "effect";
    case Cue::attackEnd:
        return "attackEnd";
    case Cue::remove:
        return "remove";
    case Cue::then:
        return "then";
    }
    return "?";
}

} // namespace

Step R(float seconds, Angle degrees)
{
    Step s = timed(Step::Kind::rotateBy, seconds);
    s.angle = degrees;
    return s;
}

Step RT(float seconds, float degrees)
{
    Step s = timed(Step::Kind::rotateTo, seconds);
    s.angle = degrees;
    return s;
}

Step M(float seconds, float x, float y)
{
    Step s = timed(Step::Kind::moveBy, seconds);
    s.value = { x, y };
    return s;
}

Step S(float seconds, float sx, float sy)
{
    Step s = timed(Step::Kind::scaleBy, seconds);
    s.value = { sx, sy };
    return s;
}

Step S(float seconds, float factor)
{
    return S(seconds, factor, factor);
}

Step ST(float seconds, float sx, float sy)
{
    Step s = timed(Step::Kind::scaleTo, seconds);
    s.value = { sx, sy };
    return s;
}

Step ST(float seconds, float size)
{
    return ST(seconds, size, size);
}

Step D(float seconds)
{
    return timed(Step::Kind::delay, seconds);
}

Step F(float seconds)
{
    return timed(Step::Kind::fadeOut, seconds);
}

Step I(float seconds)
{
    return timed(Step::Kind::fadeIn, seconds);
}

Step bezier(float seconds, engine::Vec2 control1, engine::Vec2 control2, engine::Vec2 end)
{
    Step s = timed(Step::Kind::bezierBy, seconds);
    s.control1 = control1;
    s.control2 = control2;
    s.value = end;
    return s;
}

// No duration is stored, since the engine action is made from the name and the repeat count alone.
Step anim(const std::string& name, unsigned times)
{
    Step s;
    s.kind = Step::Kind::animate;
    s.animation = name;
    s.times = times;
    return s;
}

Step cue(Cue c)
{
    Step s;
    s.kind = Step::Kind::cue;
    s.cue = c;
    return s;
}

Step seq(std::vector<Step> steps)
{
    // A lone step comes back unwrapped, so seq around a single loop is still a loop that build can
    // repeat.
    if (steps.size() == 1)
        return std::move(steps.front());
    return group(Step::Kind::sequence, std::move(steps));
}

// Keeps the loop node even around one child, because build looks for that kind to make the endless
// repeat.
Step loop(std::vector<Step> steps)
{
    return group(Step::Kind::loop, std::move(steps));
}

Step operator+(Step a, Step b)
{
    // A group on the left takes the new step in, so a + b + c is one group of three. A group on
    // the right is nested as it stands.
    if (a.kind == Step::Kind::together) {
        a.children.push_back(std::move(b));
        return a;
    }
    return group(Step::Kind::together, { std::move(a), std::move(b) });
}

Step reversed(const Step& s)
{
    Step r = s;
    switch (s.kind) {
    case Step::Kind::rotateBy:
        // Both parts change sign so the turn cancels at whatever aim is used: aim + 25 becomes
        // -aim - 25.
        r.angle = { -s.angle.constant, -s.angle.aimFactor };
        break;
    case Step::Kind::moveBy:
        r.value = -s.value;
        break;
    case Step::Kind::scaleBy:
        // The inverse factor undoes the scale, 2 becoming 0.5. Zero has no inverse and stays 0,
        // which avoids a division by zero.
        r.value = { s.value.x != 0 ? 1 / s.value.x : 0, s.value.y != 0 ? 1 / s.value.y : 0 };
        break;
    case Step::Kind::fadeOut:
        r.kind = Step::Kind::fadeIn;
        break;
    case Step::Kind::fadeIn:
        r.kind = Step::Kind::fadeOut;
        break;
    case Step::Kind::bezierBy:
        // Control points are relative to the start, and the way back starts at the old end, so
        // they swap and shift by it. Controls (0, 50) and (100, 50) with end (100, 0) become (0,
        // 50) and (-100, 50) with end (-100, 0).
        r.control1 = s.control2 - s.value;
        r.control2 = s.control1 - s.value;
        r.value = -s.value;
        break;
    case Step::Kind::sequence:
    case Step::Kind::loop:
        r.children.clear();
        // Last child first, so each step is undone from the state it left behind.
        for (auto it = s.children.rbegin(); it != s.children.rend(); ++it)
            r.children.push_back(reversed(*it));
        break;
    case Step::Kind::together:
        r.children.clear();
        for (const Step& child : s.children)
            r.children.push_back(reversed(child));
        break;
    // An absolute turn or scale does not record where it began, so there is nothing to compute a
    // way back from.
    case Step::Kind::rotateTo:
    case Step::Kind::scaleTo:
    case Step::Kind::delay:
    case Step::Kind::animate:
    case Step::Kind::hide:
    case Step::Kind::show:
    case Step::Kind::cue:
        break;
    }
    return r;
}

// Takes twice the time of the step, and a cue inside it is called in both halves.
Step andBack(const Step& s)
{
    return group(Step::Kind::sequence, { s, reversed(s) });
}

Motion startsAt(float degrees)
{
    Motion m;
    m.startsAt = degrees;
    return m;
}

Motion startsAt(float degrees, Step s)
{
    Motion m(std::move(s));
    m.startsAt = degrees;
    return m;
}

Net netOf(const Step& s)
{
    Net net;
    switch (s.kind) {
    case Step::Kind::rotateBy:
        net.rotation = s.angle.constant;
        // The aim is unknown here, so the sum holds only for an angle that does not follow it.
        net.exact = s.angle.aimFactor == 0;
        break;
    case Step::Kind::moveBy:
    case Step::Kind::bezierBy:
        net.move = s.value;
        break;
    case Step::Kind::scaleBy:
        net.scaleX = s.value.x;
        net.scaleY = s.value.y;
        break;
    // A loop's children are not summed; to check that it ends where it began, sum them one by one.
    case Step::Kind::rotateTo:
    case Step::Kind::scaleTo:
    case Step::Kind::loop:
        net.exact = false;
        break;
    case Step::Kind::sequence:
    case Step::Kind::together:
        // Moves and turns add up while scales multiply, so factors 2 and 0.5 give 1. One inexact
        // child makes the whole sum inexact.
        for (const Step& child : s.children) {
            Net n = netOf(child);
            net.move = net.move + n.move;
            net.rotation += n.rotation;
            net.scaleX *= n.scaleX;
            net.scaleY *= n.scaleY;
            net.exact = net.exact && n.exact;
        }
        break;
    case Step::Kind::delay:
    case Step::Kind::fadeOut:
    case Step::Kind::fadeIn:
    case Step::Kind::animate:
    case Step::Kind::hide:
    case Step::Kind::show:
    case Step::Kind::cue:
        break;
    }
    return net;
}

// The pointers lead into the given tree, so it must outlive the result and keep its children
// unchanged.
std::vector<const Step*> loopsIn(const Step& s)
{
    std::vector<const Step*> found;
    if (s.kind == Step::Kind::loop)
        found.push_back(&s);
    for (const Step& child : s.children)
        for (const Step* inner : loopsIn(child))
            found.push_back(inner);
    return found;
}

namespace {

// Declared early because buildAll and buildFinite call each other.
engine::RefPtr<engine::FiniteTimeAction> buildFinite(const Step& s, const Cues& cues);

// Children that build to nothing are dropped, so the list can be shorter than the steps, or empty.
std::vector<engine::RefPtr<engine::FiniteTimeAction>> buildAll(const std::vector<Step>& steps, const Cues& cues)
{
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> actions;
    actions.reserve(steps.size());
    for (const Step& child : steps)
        if (auto a = buildFinite(child, cues))
            actions.push_back(std::move(a));
    return actions;
}

engine::RefPtr<engine::FiniteTimeAction> buildCue(Cue c, const Cues& cues)
{
    switch (c) {
    case Cue::effect:
        if (cues.effect)
            return engine::CallFunc::create(cues.effect);
        break;
    case Cue::attackEnd:
        if (cues.attackEnd)
            return engine::CallFunc::create(cues.attackEnd);
        break;
    case Cue::then:
        if (cues.then)
            return engine::CallFunc::create(cues.then);
        break;
    case Cue::remove:
        // A given callback runs in place of the engine's own removal and receives the node.
        if (cues.remove)
            return engine::CallFuncN::create(cues.remove);
        return engine::RemoveSelf::create();
    }
    // The key carries the cue's name, so one missing cue does not silence the message for another.
    engine::Log::once(
        std::string("motion-cue-") + cueName(c), "motion: the cue \"%s\" has nothing to call; skipped", cueName(c));
    return nullptr;
}

engine::RefPtr<engine::FiniteTimeAction> buildFinite(const Step& s, const Cues& cues)
{
    using namespace engine;
    switch (s.kind) {
    case Step::Kind::rotateBy:
        // The aim is fixed at this point: aim + 25 with an aim of 30 turns by 55 degrees, and a
        // later aim needs a new build.
        return RotateBy::create(s.seconds, s.angle.constant + s.angle.aimFactor * cues.aim);
    case Step::Kind::rotateTo:
        return RotateTo::create(s.seconds, s.angle.constant);
    case Step::Kind::moveBy:
        return MoveBy::create(s.seconds, s.value);
    case Step::Kind::scaleBy:
        return ScaleBy::create(s.seconds, s.value.x, s.value.y);
    case Step::Kind::scaleTo:
        return ScaleTo::create(s.seconds, s.value.x, s.value.y);
    case Step::Kind::hide:
        return Hide::create();
    case Step::Kind::show:
        return Show::create();
    case Step::Kind::delay:
        return DelayTime::create(s.seconds);
    case Step::Kind::fadeOut:
        return FadeOut::create(s.seconds);
    case Step::Kind::fadeIn:
        return FadeIn::create(s.seconds);
    case Step::Kind::bezierBy:
        return BezierBy::create(s.seconds, s.control1, s.control2, s.value);
    case Step::Kind::animate:
        return Animate::create(s.animation, s.times);
    case Step::Kind::cue:
        return buildCue(s.cue, cues);
    case Step::Kind::sequence: {
        auto actions = buildAll(s.children, cues);
        // Counted after the dropped children, so a sequence of two with one unset cue becomes the
        // other action alone.
        if (actions.size() == 1)
            return actions.front();
        return Sequence::create(std::move(actions));
    }
    case Step::Kind::together: {
        auto actions = buildAll(s.children, cues);
        if (actions.size() == 1)
            return actions.front();
        return Spawn::create(std::move(actions));
    }
    case Step::Kind::loop:
        Log::once("motion-inner-loop", "motion: a loop inside a sequence or group never ends; left out");
        // Null makes buildAll leave out just this loop, while its siblings still play.
        return nullptr;
    }
    return nullptr;
}

} // namespace

engine::RefPtr<engine::Action> build(const Step& s, const Cues& cues)
{
    if (s.kind != Step::Kind::loop)
        return buildFinite(s, cues);
    // The children go through buildFinite, so a loop directly inside this one is left out too.
    auto actions = buildAll(s.children, cues);
    // Happens when, for example, the loop holds only cues without callbacks; there is nothing to
    // repeat.
    if (actions.empty())
        return nullptr;
    if (actions.size() == 1)
        return engine::RepeatForever::create(actions.front());
    return engine::RepeatForever::create(engine::Sequence::create(std::move(actions)));
}

engine::Action* run(engine::Node* node, const Motion& m, const Cues& cues)
{
    if (!node)
        return nullptr;
    // Set before the action starts, because relative turns count from it: a start of 30 with a
    // turn by 10 ends at 40. It applies even when the cell has no step.
    if (m.startsAt)
        node->setRotation(*m.startsAt);
    if (!m.step)
        return nullptr;
    auto action = build(*m.step, cues);
    return action ? node->runAction(action) : nullptr;
}

} // namespace motion
