package org.grimtide.testhost;

/**
 * Host calls made the way the game makes them, but from a thread the Java VM does not know (a native thread
 * started for the call) or from the calling Java thread. Lives in its own small library, grimtide_probe.
 */
public final class ThreadProbe {
    static {
        System.loadLibrary("grimtide_probe");
    }

    private ThreadProbe() {}

    /** Calls classPath.method "()V" from a new native thread; whether the method was found. */
    public static native boolean callFromNativeThread(String classPath, String method);

    /** The same on the calling thread. */
    public static native boolean callOnThisThread(String classPath, String method);
}
