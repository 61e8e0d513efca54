package org.grimtide.engine;

/**
 * The game's native surface, as a Java host drives it. Load the library first with
 * {@code System.loadLibrary("grimtide")}.
 *
 * <p>Points are window points with the origin at the lower left and y up. start, step, the background and
 * foreground calls, stop and setHelperClass belong on the host's frame thread; touches and the back key may come
 * from any thread and are delivered in the next step.
 */
public final class NativeGame {
    private NativeGame() {}

    /** Starts the game in a window of width x height points, keeping its progress in userDir. */
    public static native boolean start(int width, int height, String userDir);

    /** Runs one frame of 1/60 s; false once the game has ended, and the host should then stop and finish. */
    public static native boolean step();

    public static native void touchDown(int id, float x, float y);

    public static native void touchMove(int id, float x, float y);

    public static native void touchUp(int id, float x, float y);

    public static native void backKey();

    public static native void enterBackground();

    public static native void enterForeground();

    /** Ends the run and writes the progress to disk; a later start begins a new run. */
    public static native void stop();

    /**
     * The class whose static "()V" methods the game calls, as a class path with slashes. The default is
     * "org/grimtide/engine/HostHelper".
     */
    public static native boolean setHelperClass(String classPath);
}
