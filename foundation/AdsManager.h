#pragma once

// The advertisement and rating calls into the host shell. Each is fire-and-forget: a host without the method
// simply shows nothing and the game goes on.
class AdsManager {
public:
    static void showFullAdmob();
    static void showAdBuddiz();
    static void showAdBuddizVideo();
    static void showRate();

    // The success screen's advertisement: an odd level shows showAdBuddiz, an even one showFullAdmob, exactly one
    // of the two each time.
    static void showLevelEndAd(int level);
};
