/*
 * Holds the one function that builds the store dialog: installOpener sets it, replacing an earlier
 * one, and open hands its arguments on to it unchanged.
 */
#include "foundation/StoreDialog.h"

#include "engine/core/Log.h"

namespace {
StoreDialog::Opener installedOpener = nullptr;
}

void StoreDialog::installOpener(Opener opener)
{
    installedOpener = opener;
}

engine::RefPtr<StoreDialog> StoreDialog::open(engine::Node* parent, ShopOpener* opener, int code, int z, bool popIn)
{
    if (!installedOpener) {
        engine::Log::line("StoreDialog: no store installed for code %d; the store stays closed", code);
        return nullptr;
    }
    return installedOpener(parent, opener, code, z, popIn);
}
