#pragma once

#include "engine/core/Log.h"

#include <cstdio>

// Fuzz inputs are broken on purpose, and every one of them makes the parsers log; millions of such lines would bury
// the fuzzer's own report. Each target calls this first: the log goes to /dev/null for the rest of the process.
inline void quietLog()
{
    static std::FILE* sink = [] {
        std::FILE* f = std::fopen("/dev/null", "w");
        engine::Log::setFile(f);
        return f;
    }();
    (void)sink;
}
