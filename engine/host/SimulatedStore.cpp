#include "engine/host/SimulatedStore.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace engine {

void SimulatedStore::uninstall()
{
    for (const char* method : kPurchaseMethods)
        HostBridge::unregisterHandler(kHostHelperClass, method, kSignature);
    for (const char* method : kLoggedMethods)
        HostBridge::unregisterHandler(kHostHelperClass, method, kSignature);
    HostBridge::unregisterHandler(kHostHelperClass, kVideoMethod, kSignature);
}

void SimulatedStore::install(Mode mode)
{
    uninstall();
    for (const char* method : kLoggedMethods) {
        HostBridge::registerHandler(
            kHostHelperClass, method, kSignature, [method] { Log::line("simulated host: %s", method); });
    }
    HostBridge::registerHandler(kHostHelperClass, kVideoMethod, kSignature, [mode] {
        if (mode == Mode::Grant) {
            Log::line("simulated host: %s, reporting the video as watched", kVideoMethod);
            Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(nullptr, nullptr);
        } else {
            Log::line("simulated host: %s, closed before the end", kVideoMethod);
        }
    });
    if (mode == Mode::None)
        return;
    for (int product = 1; product <= static_cast<int>(kPurchaseMethods.size()); ++product) {
        const char* method = kPurchaseMethods[product - 1];
        HostBridge::registerHandler(kHostHelperClass, method, kSignature, [mode, method, product] {
            if (mode == Mode::Grant) {
                Log::line("simulated store: %s, product %d granted", method, product);
                Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(nullptr, nullptr, product);
            } else {
                Log::line("simulated store: %s, product %d declined", method, product);
            }
        });
    }
}

std::optional<SimulatedStore::Mode> SimulatedStore::parseMode(const std::string& text)
{
    if (text == "grant")
        return Mode::Grant;
    if (text == "decline")
        return Mode::Decline;
    if (text == "none")
        return Mode::None;
    return std::nullopt;
}

const char* SimulatedStore::modeName(Mode mode)
{
    switch (mode) {
    case Mode::Grant:
        return "grant";
    case Mode::Decline:
        return "decline";
    case Mode::None:
        return "none";
    }
    return "unknown";
}

} // namespace engine
