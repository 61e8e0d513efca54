package org.grimtide.testhost;

import java.util.ArrayList;
import java.util.List;

/** Every call the game made into a test helper, as "Class.method@thread", in order. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String helper, String method) {
        calls.add(helper + "." + method + "@" + Thread.currentThread().getName());
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
