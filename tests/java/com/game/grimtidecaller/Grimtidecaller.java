package com.game.grimtidecaller;

/** The host's purchase report: the native method binds to the library's export by this class's name. */
public class Grimtidecaller {
    public native void IAPResponse(int product);
}
