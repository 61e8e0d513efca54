#pragma once

namespace engine {

// Puts every engine singleton back to its first state: a fresh director, empty image, sprite-frame, animation and
// font caches, no registered CPU pictures, the log on standard error with no capture and no once-only keys, the
// recording null audio, an empty host bridge and no simulated store, the unscripted generator at its initial
// state, the system clock, an empty key-to-control map and a fresh in-memory settings store. Tests call it before
// and after each case.
void resetEngineSingletons();

} // namespace engine
