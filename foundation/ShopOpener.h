#pragma once

// Whoever opens the store dialog: a screen, or one of its purchase dialogs. The dialog keeps a reference to its
// opener (not owned: the opener is its parent and outlives it) and, when it closes, makes exactly the one call its
// return code names. An opener overrides the calls its codes use; the others do nothing. The dialog itself is the
// arsenal's; the screens below the arsenal open it through StoreDialog::open.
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
};
