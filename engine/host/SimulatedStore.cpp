/*
 * Puts handlers on the host bridge that log each call and, in grant mode, answer purchases and the
 * video through the exported callbacks, which queue a report instead of calling the receiver
 * directly. One shared state holds the names, the mode and a record of what was registered.
 * Installing always takes the recorded handlers off before adding new ones, and a stored mode is
 * what marks the store as installed.
 */
#include "engine/host/SimulatedStore.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

#include <utility>

namespace engine {

namespace {

struct State {
    SimulatedStore::Methods methods;
    std::optional<SimulatedStore::Mode> mode; // none: not installed
    std::vector<std::string> registered; // what install put on the host bridge, to take off again
    std::string registeredClass; // the helper class they went on (the setting may change in between)
};

State& state()
{
    static State s;
    return s;
}

void registerHandler(const std::string& method, HostBridge::Handler handler)
{
    HostBridge::registerHandler(state().registeredClass, method, SimulatedStore::kSignature, std::move(handler));
    state().registered.push_back(method);
}

void registerHandlers(SimulatedStore::Mode mode, const SimulatedStore::Methods& methods)
{
    using Mode = SimulatedStore::Mode;
    // Handlers capture the name by value, since the list referred to here is the stored one, which
    // setMethods overwrites.
    for (const std::string& method : methods.logged)
        registerHandler(method, [method] { Log::info("simulated host: %s", method.c_str()); });
    if (!methods.video.empty()) {
        registerHandler(methods.video, [mode, method = methods.video] {
            // None takes the else branch too: the video handler exists in that mode but reports
            // nothing.
            if (mode == Mode::Grant) {
                Log::info("simulated host: %s, reporting the video as watched", method.c_str());
                Java_com_quellowbarnfieldworks_grimtidecaller_Grimtidecaller_VideoResponse(nullptr, nullptr);
            } else {
                Log::info("simulated host: %s, closed before the end", method.c_str());
            }
        });
    }
    if (mode == Mode::None)
        return;
    // Products count from 1 and the list from 0: with three names, purchases[2] reports product 3.
    for (int product = 1; product <= static_cast<int>(methods.purchases.size()); ++product) {
        const std::string& method = methods.purchases[product - 1];
        registerHandler(method, [mode, method, product] {
            if (mode == Mode::Grant) {
                Log::info("simulated store: %s, product %d granted", method.c_str(), product);
                Java_com_game_grimtidecaller_Grimtidecaller_IAPResponse(nullptr, nullptr, product);
            } else {
                Log::info("simulated store: %s, product %d declined", method.c_str(), product);
            }
        });
    }
}

void unregisterHandlers()
{
    // Goes by the recorded names, because setMethods has already replaced the method list when
    // install gets here.
    for (const std::string& method : state().registered)
        HostBridge::unregisterHandler(state().registeredClass, method, SimulatedStore::kSignature);
    state().registered.clear();
}

} // namespace

void SimulatedStore::setMethods(Methods methods)
{
    state().methods = std::move(methods);
    if (state().mode)
        install(*state().mode);
}

void SimulatedStore::install(Mode mode)
{
    // Must come before registeredClass changes, or the old handlers would be looked up under the
    // new class and stay behind.
    unregisterHandlers();
    state().mode = mode;
    state().registeredClass = HostBridge::helperClass();
    registerHandlers(mode, state().methods);
}

void SimulatedStore::uninstall()
{
    unregisterHandlers();
    // The names are kept, so a later install works without another setMethods.
    state().mode.reset();
}

void SimulatedStore::reset()
{
    // Handlers come off first, as the next line wipes the record needed to find them.
    unregisterHandlers();
    state() = State {};
}

std::optional<SimulatedStore::Mode> SimulatedStore::parseMode(const std::string& text)
{
    // The match is exact, so "Grant" gives nullopt.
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
