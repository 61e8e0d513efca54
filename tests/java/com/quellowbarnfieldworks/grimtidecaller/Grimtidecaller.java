package com.quellowbarnfieldworks.grimtidecaller;

/** The host's reward-video report: the native method binds to the library's export by this class's name. */
public class Grimtidecaller {
    public native void VideoResponse();
}
