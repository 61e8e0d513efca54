#pragma once

#include <functional>
#include <string>

namespace engine {

// What a Java host drives: the game's start, its frames, touches, the back key, going to the background and
// coming back, and its stop. The JNI methods of org.grimtide.engine.NativeGame forward here.
//
// Threads: start, step, the background and foreground calls, stop and the helper-class setting are meant for one
// thread, the host's frame thread; they are serialised with one lock, so a stray call from another thread waits
// instead of racing the frame. Touches and the back key are queued and may come from any thread. A surface call
// made from inside a frame (a helper method calling back in) is refused with a log line: it would deadlock.
class NativeGame {
public:
    // Runs the game's first scene; the library sets it when it is loaded.
    using Launch = std::function<void()>;
    static void setLaunch(Launch launch);

    // Window size in points and the folder of the settings file (created when missing). False, with a log line,
    // when the game already runs, a size is not positive, the folder cannot be had or there is nothing to launch.
    static bool start(int width, int height, const std::string& userDir);
    // One frame of 1/60 s. False once the game has ended (the back key on the title screen, the exit dialog) or
    // when it does not run: the host then stops it and finishes.
    static bool step();

    enum class Touch { Down, Move, Up };
    // One finger by id (0 or more), in window points, origin at the lower left, y up; delivered in the next frame.
    static void touch(Touch phase, int id, float x, float y);
    static void backKey();

    // At once, between frames: no actions or timers run while in the background, and the music pauses.
    static void enterBackground();
    static void enterForeground();

    // Ends the run: the game's own end, then the scenes leave and the settings store is compacted to disk.
    // A later start begins a new run.
    static void stop();

    // The host's helper class, as a class path ("org/grimtide/engine/HostHelper"); false, with a log line and the
    // current class kept, for a path that is not one (empty, dotted, a descriptor).
    static bool setHelperClass(const std::string& classPath);

    static bool isRunning();
};

} // namespace engine
