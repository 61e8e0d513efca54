package org.grimtide.testhost;

/** A helper of an older host: the advertisements are there, the rating page is not. */
public final class HelperWithoutRate {
    private HelperWithoutRate() {}

    private static void record(String method) {
        CallLog.record("HelperWithoutRate", method);
    }

    public static void showFullAdmob() { record("showFullAdmob"); }
    public static void showAdBuddiz() { record("showAdBuddiz"); }
    public static void showAdBuddizVideo() { record("showAdBuddizVideo"); }
}
