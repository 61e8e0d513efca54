#pragma once

// The advertisement and rating calls into the host shell. Each is fire-and-forget: a host without the method
// simply shows nothing and the game goes on.
class AdsManager {
public:
    // The host helper's method for each call.
    static constexpr const char* kFullAdmobMethod = "showFullAdmob";
    static constexpr const char* kAdBuddizMethod = "showAdBuddiz";
    static constexpr const char* kAdBuddizVideoMethod = "showAdBuddizVideo";
    static constexpr const char* kRateMethod = "showRate";

    static void showFullAdmob();
    static void showAdBuddiz();
    static void showAdBuddizVideo();
    static void showRate();

    // The success screen's advertisement: an odd level shows showAdBuddiz, an even one showFullAdmob, exactly one
    // of the two each time.
    static void showLevelEndAd(int level);
};
