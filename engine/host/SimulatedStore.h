#pragma once

#include <array>
#include <optional>
#include <string>

namespace engine {

// The desktop's stand-in for the host shell: logs the advertisement and rating calls, and answers the eight
// currency-pack purchases and the reward video the way a phone's host would, through the exported callbacks,
// so the answer arrives on a later frame exactly as it would from the host.
//
// Modes (--purchases): grant reports every purchase and every watched video; decline logs the request and
// reports nothing (a cancelled payment, a video closed early); none leaves the purchase methods unregistered,
// as on a host without a store, so the game's calls find nothing.
class SimulatedStore {
public:
    enum class Mode { Grant, Decline, None };

    // Method names in product order: product n (1..8) is bought by kPurchaseMethods[n - 1].
    static constexpr std::array<const char*, 8> kPurchaseMethods = {
        "onRecieveBuyCoin1Message",
        "onRecieveBuyCoin2Message",
        "onRecieveBuyCoin3Message",
        "onRecieveBuyCoin4Message",
        "onRecieveBuyDiamond1Message",
        "onRecieveBuyDiamond2Message",
        "onRecieveBuyDiamond3Message",
        "onRecieveBuyDiamond4Message",
    };
    static constexpr const char* kVideoMethod = "showAdBuddizVideo";
    static constexpr std::array<const char*, 3> kLoggedMethods = { "showFullAdmob", "showAdBuddiz", "showRate" };
    static constexpr const char* kSignature = "()V";

    // Registers the handlers for the mode on the host helper class, replacing an earlier install.
    static void install(Mode mode);
    // Removes every handler this class registers.
    static void uninstall();

    // "grant", "decline" or "none"; anything else is nullopt (the caller logs and picks a default).
    static std::optional<Mode> parseMode(const std::string& text);
    static const char* modeName(Mode mode);
};

} // namespace engine
