package org.grimtide.engine;

import org.grimtide.testhost.CallLog;

/** The test host's helper class under its default name: every method the game calls, each only recorded. */
public final class HostHelper {
    private HostHelper() {}

    private static void record(String method) {
        CallLog.record("HostHelper", method);
    }

    public static void showFullAdmob() { record("showFullAdmob"); }
    public static void showAdBuddiz() { record("showAdBuddiz"); }
    public static void showAdBuddizVideo() { record("showAdBuddizVideo"); }
    public static void showRate() { record("showRate"); }
    public static void onRecieveBuyCoin1Message() { record("onRecieveBuyCoin1Message"); }
    public static void onRecieveBuyCoin2Message() { record("onRecieveBuyCoin2Message"); }
    public static void onRecieveBuyCoin3Message() { record("onRecieveBuyCoin3Message"); }
    public static void onRecieveBuyCoin4Message() { record("onRecieveBuyCoin4Message"); }
    public static void onRecieveBuyDiamond1Message() { record("onRecieveBuyDiamond1Message"); }
    public static void onRecieveBuyDiamond2Message() { record("onRecieveBuyDiamond2Message"); }
    public static void onRecieveBuyDiamond3Message() { record("onRecieveBuyDiamond3Message"); }
    public static void onRecieveBuyDiamond4Message() { record("onRecieveBuyDiamond4Message"); }
}
