#pragma once

#include "engine/core/Rand48.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

// The next results of lrand48, in order; once they run out the test fails loudly rather than guess. The generator
// is taken over at each push, so a fixture member works even though the fixture's set-up resets the engine.
class QueuedRandom {
public:
    QueuedRandom() = default;
    ~QueuedRandom() { engine::Rand48::setScript(nullptr); }
    QueuedRandom(const QueuedRandom&) = delete;
    QueuedRandom& operator=(const QueuedRandom&) = delete;

    void push(std::initializer_list<long> values)
    {
        engine::Rand48::setScript([this] { return next(); });
        values_.insert(values_.end(), values);
    }
    size_t left() const { return values_.size(); }
    int taken() const { return taken_; }

private:
    long next()
    {
        ++taken_;
        if (values_.empty()) {
            ADD_FAILURE() << "lrand48 called with no queued value left";
            return 0;
        }
        long v = values_.front();
        values_.pop_front();
        return v;
    }
    std::deque<long> values_;
    int taken_ = 0;
};
