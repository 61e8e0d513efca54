/*
 * Logs most advertisement requests and passes them to the host helper class by method name; the
 * level-end call picks between two of them.
 */
#include "foundation/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace {

// The signature ()V means the host method takes no arguments and returns nothing.
void callHost(const char* method)
{
    engine::HostBridge::callStaticVoid(engine::HostBridge::helperClass(), method, "()V");
}

} // namespace

void AdsManager::showFullAdmob()
{
    engine::Log::line("show FullScreenAdmob");
    callHost(kFullAdmobMethod);
}

void AdsManager::showAdBuddiz()
{
    engine::Log::line("show AdBuddiz");
    callHost(kAdBuddizMethod);
}

void AdsManager::showAdBuddizVideo()
{
    engine::Log::line("show AdBuddiz Video");
    callHost(kAdBuddizVideoMethod);
}

void AdsManager::showRate()
{
    callHost(kRateMethod);
}

void AdsManager::showLevelEndAd(int level)
{
    // Testing against 0 rather than 1 also counts negative odd levels, where the remainder is -1.
    if (level % 2 != 0)
        showAdBuddiz();
    else
        showFullAdmob();
}
