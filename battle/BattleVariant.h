#pragma once

// What tells the fighting screens apart where they share their controls, purchases and hero damage: ids and
// switches, no behaviour. The level battle scene uses level(), the five boss fights boss(1..5), the tutorial
// tutorial().
struct BattleVariant {
    int ownerSceneId = 0; // given to the pause and save-me overlays
    int storeReturnCode = 2; // the HUD's store button
    int medicineStoreCode = 14; // the purchase dialogs, when diamonds are short
    int grenadeStoreCode = 15;
    int missileStoreCode = 16;
    int bulletStoreCode = 17;
    int storeZ = 90; // z of the store opened from the HUD
    int worldFactorCap = 3; // zombie damage grows with the world up to this factor
    bool savesPlayerHp = true; // "player_hp" carries the level's HP into its boss fight
    float knifeFreeDelay = 0.2f; // seconds from the knife's hit test until the knife is free again
    bool itemButtonsClick = false; // grenade, HP box and missile buttons play the click
    bool buyClicksOnPress = true; // buy buttons click when pressed (else only when diamonds are short)
    bool zeroMultiplierKills = true; // a critical hit with multiplier 0 kills outright (a boss only takes the hit)

    // The tutorial's zombies: they strike a hero at any height, are in view by their x alone, and only the edge they
    // walk into stops them.
    bool zombieBlowsAtAnyHeight = false;
    bool zombieViewByXOnly = false;
    bool zombieStoppedOnlyAhead = false;

    static constexpr BattleVariant level() { return {}; }

    static constexpr BattleVariant boss(int k)
    {
        BattleVariant v;
        v.ownerSceneId = k;
        v.storeReturnCode = 5 + k;
        v.medicineStoreCode = 14 + 4 * k;
        v.grenadeStoreCode = 15 + 4 * k;
        v.missileStoreCode = 16 + 4 * k;
        v.bulletStoreCode = 17 + 4 * k;
        v.storeZ = 10;
        v.worldFactorCap = 4;
        v.savesPlayerHp = false;
        v.knifeFreeDelay = 0.15f;
        v.itemButtonsClick = true;
        v.buyClicksOnPress = false;
        v.zeroMultiplierKills = false;
        return v;
    }

    // The tutorial opens no overlay or store and carries its HP nowhere.
    static constexpr BattleVariant tutorial()
    {
        BattleVariant v;
        v.savesPlayerHp = false;
        v.zombieBlowsAtAnyHeight = true;
        v.zombieViewByXOnly = true;
        v.zombieStoppedOnlyAhead = true;
        return v;
    }
};
