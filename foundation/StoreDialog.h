#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class ShopOpener;

// The store dialog as the screens below the arsenal know it (the battle core and its overlays): they open it through
// here and find it among their children by this type. The dialog is the arsenal's ShopScene, and the launch (app/)
// installs the opener that builds it, so that the battle core never includes the arsenal.
class StoreDialog : public engine::Layer {
public:
    using Opener
        = engine::RefPtr<StoreDialog> (*)(engine::Node* parent, ShopOpener* opener, int code, int z, bool popIn);

    static void installOpener(Opener opener);

    // The dialog for return code `code` (see ShopOpener) at (0, 0), calling `opener` back when it closes, added to
    // `parent` at z and popped in unless popIn is false; the parent owns it. Before the launch has installed the
    // opener, nothing opens: one log line and nullptr.
    static engine::RefPtr<StoreDialog> open(
        engine::Node* parent, ShopOpener* opener, int code, int z, bool popIn = true);
};
