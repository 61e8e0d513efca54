#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Node;
}
class ShopScene;

// Whoever opens the store dialog: a screen, or one of its purchase dialogs. The dialog keeps a reference to its
// opener (not owned: the opener is its parent and outlives it) and, when it closes, makes exactly the one call its
// return code names. An opener overrides the calls its codes use; the others do nothing.
//
//   code                            call on close
//   0 title, 1 arsenal, 2 level,    setMenuEnabled(true)
//   3 ready screen, 4 item gift,
//   5 weapon gift, 6-10 bosses 1-5,
//   38 bonus card pick, 39 save-me
//   11 arsenal unlock dialog        setUnlockMenuFromShop()
//   12 upgrade dialog               setMenuFromShop()
//   13 arsenal part dialog          setPartBuyMenuFromShop()
//   14, 18, 22, 26, 30, 34          setBuyMedicineMenuFromShop()   (level, then bosses 1-5)
//   15, 19, 23, 27, 31, 35          setBuyGrenadeMenuFromShop()
//   16, 20, 24, 28, 32, 36          setBuyMissileMenuFromShop()
//   17, 21, 25, 29, 33, 37          setBuyBulletMenuFromShop()
class ShopOpener {
public:
    virtual ~ShopOpener() = default;

    virtual void setMenuEnabled(bool enabled) { }
    virtual void setUnlockMenuFromShop() { }
    virtual void setMenuFromShop() { }
    virtual void setPartBuyMenuFromShop() { }
    virtual void setBuyMedicineMenuFromShop() { }
    virtual void setBuyGrenadeMenuFromShop() { }
    virtual void setBuyMissileMenuFromShop() { }
    virtual void setBuyBulletMenuFromShop() { }

    // How an opener shows the store, once it has frozen the buttons it wants back: the dialog for `code` at (0, 0)
    // with this opener as its opener, added to `parent` at `z` and popped in (ShopScene::popIn) unless `popIn` is
    // false (the gift offers show it at once). The dialog is returned for the opener to keep; the parent owns it.
    engine::RefPtr<ShopScene> openStore(engine::Node* parent, int code, int z, bool popIn = true);
};
