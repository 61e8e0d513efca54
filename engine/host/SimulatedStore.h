#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The desktop's stand-in for the host shell: logs the advertisement and rating calls, and answers the currency-pack
// purchases and the reward video the way a phone's host would, through the exported callbacks, so the answer
// arrives on a later frame exactly as it would from the host.
//
// The engine knows none of the host's method names: the game names them (setMethods), at start-up. The two calls
// may come in either order; whichever comes second registers the handlers.
//
// Modes (--purchases): grant reports every purchase and every watched video; decline logs the request and
// reports nothing (a cancelled payment, a video closed early); none leaves the purchase methods unregistered,
// as on a host without a store, so the game's calls find nothing.
class SimulatedStore {
public:
    enum class Mode { Grant, Decline, None };

    // The host methods the store stands in for: `purchases` in product order (product n is bought by
    // purchases[n - 1]), the reward video, and the calls it only logs. All are static void methods of the host
    // helper class with the signature kSignature.
    struct Methods {
        std::vector<std::string> purchases;
        std::string video;
        std::vector<std::string> logged;
    };
    static constexpr const char* kSignature = "()V";

    // Replaces the names; when the store is installed, its handlers move to the new names.
    static void setMethods(Methods methods);
    // Registers the handlers for the mode on the host helper class, replacing an earlier install.
    static void install(Mode mode);
    // Removes every handler this class registered.
    static void uninstall();
    // Tests: not installed, no names.
    static void reset();

    // "grant", "decline" or "none"; anything else is nullopt (the caller logs and picks a default).
    static std::optional<Mode> parseMode(const std::string& text);
    static const char* modeName(Mode mode);
};

} // namespace engine
