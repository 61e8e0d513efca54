#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class Show : public ActionInstant {
public:
    static RefPtr<Show> create() { return makeRef<Show>(); }
    void update(double t) override;
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<Action> reverse() const override; // Hide
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create() { return makeRef<Hide>(); }
    void update(double t) override;
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<Action> reverse() const override; // Show
};

// Calls a function. Its reverse is a copy: a call-back marks a moment, which a reversed sequence keeps.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn)
        : fn_(std::move(fn))
    { }
    void update(double t) override;
    RefPtr<Action> clone() const override { return create(fn_); }
    RefPtr<Action> reverse() const override { return clone(); }

private:
    std::function<void()> fn_;
};

// Calls a function with the action's node.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn)
        : fn_(std::move(fn))
    { }
    void update(double t) override;
    RefPtr<Action> clone() const override { return create(fn_); }
    RefPtr<Action> reverse() const override { return clone(); }

private:
    std::function<void(Node*)> fn_;
};

// Removes its node from the parent with clean-up, which stops this action and every other of the subtree.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create() { return makeRef<RemoveSelf>(); }
    void update(double t) override;
    RefPtr<Action> clone() const override { return create(); }
    RefPtr<Action> reverse() const override { return clone(); }
};

} // namespace engine
