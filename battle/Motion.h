#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// The motion notation the part rigs, poses, walk cycles, attacks and deaths are written in, as plain data, and the
// one builder that turns it into engine actions. A table cell reads like the animator's sheet:
//
//     loop(R(0.4, -5), R(0.4, 5))                       rotate by -5 then 5 degrees, 0.4 s each, for ever
//     seq(D(0.1), M(0.3, -6, -20), F(0.1), remove)      wait, move, fade out, then take the sprite away
//     M(0.2, 0, -50) + R(0.2, 80)                       both at once; the group lasts as long as its longest
//
// Every step is relative to the part's state when that step starts (RT is the one absolute turn). Rotations are
// degrees, positive clockwise. Because a motion is data, tests can read it back: a loop must end where it began.
namespace motion {

// The moments a timeline hands back to its actor.
enum class Cue {
    effect, // the attack's effect sprite appears
    attackEnd, // the attack pose is over
    remove, // the node takes itself away
    then, // the actor's own follow-up (the hero's knife swing)
};

// An angle that may follow the zombie's aim: constant + aimFactor x aim.
struct Angle {
    float constant = 0;
    float aimFactor = 0;
    constexpr Angle(float degrees)
        : constant(degrees)
    { }
    constexpr Angle(float c, float factor)
        : constant(c)
        , aimFactor(factor)
    { }
};
// The aim of the current attack, for cells such as R(0.2, aim + 25).
struct Aim { };
inline constexpr Aim aim {};
constexpr Angle operator+(Aim, float c)
{
    return { c, 1 };
}
constexpr Angle operator-(float c, Aim)
{
    return { c, -1 };
}

struct Step {
    enum class Kind {
        rotateBy,
        rotateTo,
        moveBy,
        scaleBy,
        scaleTo,
        delay,
        fadeOut,
        fadeIn,
        bezierBy,
        animate, // a named animation of the animation cache
        hide,
        show,
        cue,
        sequence,
        together,
        loop,
    };

    Kind kind = Kind::delay;
    float seconds = 0;
    engine::Vec2 value; // move: (x, y); scale: (sx, sy); bezier: end point
    Angle angle { 0 }; // rotations
    engine::Vec2 control1, control2; // bezier
    std::string animation;
    unsigned times = 1; // animate
    Cue cue = Cue::then;
    std::vector<Step> children; // sequence, together, loop
};

// A table cell: an optional start rotation ("starts at a°") and an optional motion. An empty cell is a part that
// keeps still (in a pose: its idle motion is stopped, "held").
struct Motion {
    std::optional<float> startsAt;
    std::optional<Step> step;

    Motion() = default;
    Motion(Step s)
        : step(std::move(s))
    { }
    bool empty() const { return !step; }
};

inline const Motion none {};
inline const Motion held {};

Step R(float seconds, Angle degrees);
Step RT(float seconds, float degrees);
Step M(float seconds, float x, float y);
Step S(float seconds, float sx, float sy);
Step S(float seconds, float s);
// Scale to an absolute size (the bosses' wing beats and settling poses); like RT it cannot be summed.
Step ST(float seconds, float sx, float sy);
Step ST(float seconds, float s);
Step D(float seconds);
Step F(float seconds);
Step I(float seconds);
Step bezier(float seconds, engine::Vec2 control1, engine::Vec2 control2, engine::Vec2 end);
Step anim(const std::string& name, unsigned times = 1);
Step cue(Cue c);
// The part disappears, or shows again, at once.
inline const Step hide = [] {
    Step s;
    s.kind = Step::Kind::hide;
    return s;
}();
inline const Step show = [] {
    Step s;
    s.kind = Step::Kind::show;
    return s;
}();
inline const Step effect = cue(Cue::effect);
inline const Step attackEnd = cue(Cue::attackEnd);
inline const Step remove = cue(Cue::remove);
inline const Step then = cue(Cue::then);

Step seq(std::vector<Step> steps);
template <class... Ts> Step seq(Ts... steps)
{
    return seq(std::vector<Step> { Step(std::move(steps))... });
}
Step loop(std::vector<Step> steps);
template <class... Ts> Step loop(Ts... steps)
{
    return loop(std::vector<Step> { Step(std::move(steps))... });
}
// Together: both start at once.
Step operator+(Step a, Step b);
// The step followed by its reverse ("... over 0.5 s and back").
Step andBack(const Step& s);
// The relative step played backwards; cues and delays stay as they are.
Step reversed(const Step& s);

Motion startsAt(float degrees);
Motion startsAt(float degrees, Step s);

// Where a motion leaves its part, relative to where it started: moved by, turned by, scaled by. Absolute turns
// and the open end of a loop cannot be summed; `exact` says whether the sum holds.
struct Net {
    engine::Vec2 move;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    bool exact = true;
};
Net netOf(const Step& s);
// Every loop inside the step (the step itself included), outermost first.
std::vector<const Step*> loopsIn(const Step& s);

// What the cues of a timeline call, and the aim its angles follow. A cue with nothing to call is logged and
// skipped.
struct Cues {
    std::function<void()> effect;
    std::function<void()> attackEnd;
    std::function<void(engine::Node*)> remove;
    std::function<void()> then;
    float aim = 0;
};

// The engine action of a step: a loop becomes an endless repeat (and may only stand outermost), the rest keep
// the engine's timing rules.
engine::RefPtr<engine::Action> build(const Step& s, const Cues& cues = {});
// Applies a cell to a node: its start rotation, then its motion (if any). Returns the running action or nullptr.
engine::Action* run(engine::Node* node, const Motion& m, const Cues& cues = {});

} // namespace motion
