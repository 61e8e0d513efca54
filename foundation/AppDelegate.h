#pragma once

// The start-up object: the first game code that runs. The program's main loop calls these once the window (or
// the host shell's drawing surface) exists and the settings store is installed:
//
//   AppDelegate::applicationDidFinishLaunching();   // once, before any frame
//   ... frames ...
//   AppDelegate::applicationDidEnterBackground();   // the app leaves the screen
//   AppDelegate::applicationWillEnterForeground();  // and comes back
//   AppDelegate::applicationWillTerminate();        // once, on the way out
//
// The frame interval is the engine's fixed 1/60 s, so launch has nothing to set for it.
class AppDelegate {
public:
    // Layout globals from the director's window, the launch grants with their one flush, the host-shell
    // fallbacks, then the splash screen as the first scene. Returns true, as the engine expects of a launch.
    static bool applicationDidFinishLaunching();
    // Stops the frame loop; pauses the music when the music switch (read again from the store) is on.
    static void applicationDidEnterBackground();
    // Restarts the frame loop; resumes the music when the music switch is on.
    static void applicationWillEnterForeground();
    // Ends the audio player: music and effects stop and the audio backend is released.
    static void applicationWillTerminate();
};
