package org.grimtide.testhost;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;
import org.grimtide.engine.NativeGame;

/**
 * A Java host shell for the game's library, the way a phone's would be: it loads libgrimtide.so, offers the helper
 * class the game calls (recording each call), reports purchases and watched videos through the two exported
 * callbacks, and plays through the native surface. Run with the scenario's name; any failed check throws.
 *
 *   play     the launch and the splash; on the title screen a reward video, background and foreground, the rate
 *            button on a host without "showRate" and on one without a helper class; the store with a purchase
 *            while its page is open, products 0 and 9, a purchase from another Java thread, a purchase after the
 *            store closed; then the title left and a video that credits nothing; a purchase reported just
 *            before the stop, and one between two runs
 *   threads  callbacks from other Java threads while frames run, host calls from a thread the VM does not know,
 *            the back key on the title screen, which ends the game, and a video reported just before the stop
 *   refusals what a host may get wrong: a bad window, no user folder, input before the start or off the screen
 */
public final class HostShellTest {
    private static final String MAIN = Thread.currentThread().getName();
    private static final int COINS = 5000; // what a first game holds
    private static final int DIAMONDS = 50;

    private final Path userDir;
    private final com.game.grimtidecaller.Grimtidecaller store = new com.game.grimtidecaller.Grimtidecaller();
    private final com.quellowbarnfieldworks.grimtidecaller.Grimtidecaller video =
            new com.quellowbarnfieldworks.grimtidecaller.Grimtidecaller();

    private HostShellTest(Path userDir) {
        this.userDir = userDir;
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("grimtide");
        Path dir = Files.createTempDirectory("grimtide-host");
        try {
            HostShellTest test = new HostShellTest(dir);
            String scenario = args.length > 0 ? args[0] : "";
            switch (scenario) {
                case "play":
                    test.play();
                    break;
                case "threads":
                    test.threads();
                    break;
                case "refusals":
                    test.refusals();
                    break;
                default:
                    throw new IllegalArgumentException("scenario play, threads or refusals, not '" + scenario + "'");
            }
            System.out.println("java host: " + scenario + " passed");
        } finally {
            try (Stream<Path> files = Files.walk(dir)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
    }

    private void play() throws Exception {
        launchToTitle();
        check(CallLog.calls().isEmpty(), "the launch and the splash call nothing of the host: " + CallLog.calls());

        // A reward video asked for on the title screen and reported watched: 500 coins, in the next frame, once.
        tap(400, 50);
        expectCalls("HostHelper.showAdBuddizVideo@" + MAIN);
        video.VideoResponse();
        expect(COINS, DIAMONDS, "nothing is credited before the next frame");
        frames(1);
        expect(COINS + 500, DIAMONDS, "the watched video credits 500 coins");
        frames(60);
        expect(COINS + 500, DIAMONDS, "and only once");

        // In the background nothing runs: the title's play-time clock stands still until the game comes back.
        int clock = settings().getInt("timeline_time", 0);
        NativeGame.enterBackground();
        frames(120);
        check(settings().getInt("timeline_time", 0) == clock, "the play-time clock stands still in the background");
        NativeGame.enterForeground();
        frames(120);
        check(settings().getInt("timeline_time", 0) > clock, "and runs again in the foreground");

        // A host without "showRate", then one without a helper class at all: the rate button does nothing, no
        // Java exception escapes a frame, and the game goes on calling what is there.
        check(NativeGame.setHelperClass("org/grimtide/testhost/HelperWithoutRate"), "the helper class is a setting");
        tap(650, 50);
        frames(30);
        expectCalls();
        tap(400, 50);
        expectCalls("HelperWithoutRate.showAdBuddizVideo@" + MAIN);
        check(NativeGame.setHelperClass("org/grimtide/testhost/NoSuchHelper"), "any class path is taken");
        tap(650, 50);
        tap(400, 50);
        frames(30);
        expectCalls();
        check(!NativeGame.setHelperClass(""), "an empty class path is refused");
        check(!NativeGame.setHelperClass("org.grimtide.engine.HostHelper"), "so is a dotted one");
        check(!NativeGame.setHelperClass("Lorg/grimtide/engine/HostHelper;"), "and a descriptor");
        check(NativeGame.setHelperClass("org/grimtide/engine/HostHelper"), "the default helper again");

        // The store from the title's store button; diamond pack 1 asks the host, whose report credits 2000.
        tap(740, 60);
        frames(60);
        tap(160, 145);
        expectCalls("HostHelper.onRecieveBuyDiamond1Message@" + MAIN);
        store.IAPResponse(5);
        expect(COINS + 500, DIAMONDS, "the purchase waits for the next frame");
        frames(1);
        expect(COINS + 500, DIAMONDS + 2000, "product 5 credits 2000 diamonds while the store page is open");
        frames(60);
        expect(COINS + 500, DIAMONDS + 2000, "and only once");

        store.IAPResponse(0);
        store.IAPResponse(9);
        frames(30);
        expect(COINS + 500, DIAMONDS + 2000, "products 0 and 9 credit nothing");

        Thread billing = new Thread(() -> store.IAPResponse(8), "billing");
        billing.start();
        billing.join();
        expect(COINS + 500, DIAMONDS + 2000, "a report from another thread is not applied on that thread");
        frames(1);
        expect(COINS + 500, DIAMONDS + 2100, "but in the next frame, once");
        frames(30);
        expect(COINS + 500, DIAMONDS + 2100, "and only once");

        tap(744, 431); // the store's close button
        frames(30);
        store.IAPResponse(5);
        frames(1);
        expect(COINS + 500, DIAMONDS + 4100, "a paid purchase reported after the store closed is still credited");
        expectCalls();

        // Play leaves the title screen; a video reported after that credits nothing.
        tap(600, 210);
        frames(120);
        video.VideoResponse();
        frames(30);
        expect(COINS + 500, DIAMONDS + 4100, "a video reported after the title screen was left credits nothing");

        // A purchase the host reports just before it stops the game, with no frame in between, is still credited.
        store.IAPResponse(5);
        NativeGame.stop();
        SettingsFile saved = settings();
        check(saved.getInt("coin", 0) == COINS + 500 && saved.getInt("diamond", 0) == DIAMONDS + 6100,
                "the stopped game's settings file holds the credits, the last report's too");
        check(saved.getInt("spin_total_point", 0) == 30 + 4 * 50, "30 points at launch and 50 for each pack");

        // One reported while no game runs waits for the next run's first frame.
        store.IAPResponse(8);
        check(NativeGame.start(800, 480, userDir.toString()), "the game starts again");
        expect(COINS + 500, DIAMONDS + 6100, "nothing is credited before a frame");
        frames(1);
        expect(COINS + 500, DIAMONDS + 6200, "the report made between runs is credited in the first frame");
        NativeGame.stop();
    }

    private void threads() throws Exception {
        launchToTitle();

        // Reports from several Java threads while the frame thread steps: each is applied once, in a frame.
        final int threads = 4;
        final int reports = 25;
        List<Thread> billing = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            billing.add(new Thread(() -> {
                for (int i = 0; i < reports; ++i)
                    store.IAPResponse(8);
            }, "billing-" + t));
        }
        billing.forEach(Thread::start);
        while (billing.stream().anyMatch(Thread::isAlive))
            frames(1);
        for (Thread t : billing)
            t.join();
        frames(1);
        expect(COINS, DIAMONDS + threads * reports * 100, "every report from every thread is credited once");

        Thread watcher = new Thread(video::VideoResponse, "video");
        watcher.start();
        watcher.join();
        expect(COINS, DIAMONDS + threads * reports * 100, "a video from another thread waits for the next frame");
        frames(1);
        expect(COINS + 500, DIAMONDS + threads * reports * 100, "and is credited there once");

        // A host call from a native thread the VM has never seen: attached for the call, found, recorded on a
        // thread of its own; a missing method or class there finds nothing and throws nothing.
        CallLog.clear();
        check(ThreadProbe.callFromNativeThread("org/grimtide/engine/HostHelper", "showRate"),
                "a native thread's host call reaches the helper");
        List<String> calls = CallLog.calls();
        check(calls.size() == 1 && calls.get(0).startsWith("HostHelper.showRate@")
                        && !calls.get(0).equals("HostHelper.showRate@" + MAIN),
                "recorded on the native thread: " + calls);
        check(!ThreadProbe.callFromNativeThread("org/grimtide/engine/HostHelper", "showNothing"),
                "a missing method is not found");
        check(!ThreadProbe.callFromNativeThread("org/grimtide/testhost/NoSuchHelper", "showRate"),
                "a missing class is not found");
        // The host's own thread stays attached after a call made on it.
        check(ThreadProbe.callOnThisThread("org/grimtide/engine/HostHelper", "showAdBuddiz"),
                "a call on the host's thread reaches the helper");
        check(!ThreadProbe.callOnThisThread("org/grimtide/engine/HostHelper", "showNothing"),
                "a missing method on the host's thread is not found");
        expectCalls(calls.get(0), "HostHelper.showAdBuddiz@" + MAIN);
        frames(10);

        // The back key, from any thread, on the title screen ends the game at once.
        Thread back = new Thread(NativeGame::backKey, "back");
        back.start();
        back.join();
        check(!NativeGame.step(), "the back key on the title screen ends the game");
        // A video the host reports as it stops the game, with no frame in between, still reaches the title screen.
        video.VideoResponse();
        NativeGame.stop();
        expect(COINS + 1000, DIAMONDS + threads * reports * 100, "the ended game's credits are on disk");
    }

    private void refusals() throws Exception {
        // Nothing runs and nothing is written until a start with a real window and folder.
        NativeGame.touchDown(0, 400, 240);
        NativeGame.backKey();
        NativeGame.enterBackground();
        NativeGame.enterForeground();
        NativeGame.stop();
        check(!NativeGame.step(), "no frame runs before a start");
        String dir = userDir.toString();
        check(!NativeGame.start(0, 480, dir), "a window without width is refused");
        check(!NativeGame.start(800, -480, dir), "a window of negative height is refused");
        check(!NativeGame.start(800, 480, null), "a start without a user folder is refused");
        check(!NativeGame.start(800, 480, ""), "a start with an empty user folder is refused");
        Path file = userDir.resolve("taken");
        Files.write(file, new byte[] { 1 });
        check(!NativeGame.start(800, 480, file.resolve("game").toString()), "a folder that cannot be made is refused");
        try (Stream<Path> files = Files.list(userDir)) {
            check(files.count() == 1, "the refused starts wrote nothing");
        }

        // Fingers with no id or no place are dropped, and the game goes on.
        check(NativeGame.start(800, 480, dir), "the game starts");
        frames(2);
        NativeGame.touchDown(-1, 400, 240);
        NativeGame.touchDown(1, Float.NaN, 240);
        NativeGame.touchUp(1, 400, Float.POSITIVE_INFINITY);
        frames(320);
        check(settings().getInt("spin_total_point", 0) == 30, "the launch granted its spin points once");
        NativeGame.stop();
        NativeGame.stop();
        check(!NativeGame.step(), "a stopped game does not step");
        check(NativeGame.start(800, 480, dir), "a stopped game starts again");
        frames(10);
        NativeGame.stop();
        check(settings().getInt("spin_total_point", 0) == 60, "the second run went on from the first one's progress");
    }

    // A saved game whose tutorial is done and whose day's bonus is taken, so the title screen opens the
    // first-weapon gift by itself; then the launch, the splash and the title screen's opening.
    private void launchToTitle() throws IOException {
        long today = System.currentTimeMillis() / 1000 / 86400;
        SettingsFile.write(userDir, List.of("first_guide=bool:true", "main_guide1=bool:true",
                "is_daily_reward=bool:true", "first_login_day=int:" + today));
        check(NativeGame.start(800, 480, userDir.toString()), "the game starts");
        check(!NativeGame.start(800, 480, userDir.toString()), "a second start is refused");
        frames(320);
        tap(740, 431); // the gift offer's close button
        frames(180);
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i)
            check(NativeGame.step(), "the game goes on");
    }

    // Down in one frame, up in the next, as a finger's tap.
    private static void tap(float x, float y) {
        NativeGame.touchDown(0, x, y);
        frames(1);
        NativeGame.touchUp(0, x, y);
        frames(1);
    }

    private SettingsFile settings() throws IOException {
        return SettingsFile.read(userDir);
    }

    private void expect(int coins, int diamonds, String what) throws IOException {
        SettingsFile s = settings();
        int c = s.getInt("coin", COINS);
        int d = s.getInt("diamond", DIAMONDS);
        check(c == coins && d == diamonds,
                what + ": expected " + coins + " coins and " + diamonds + " diamonds, found " + c + " and " + d);
    }

    // The host calls since the last check, then forgets them.
    private static void expectCalls(String... expected) {
        List<String> calls = CallLog.calls();
        CallLog.clear();
        check(calls.equals(List.of(expected)), "host calls: expected " + List.of(expected) + ", got " + calls);
    }

    private static void check(boolean ok, String what) {
        if (!ok)
            throw new AssertionError(what);
    }
}
