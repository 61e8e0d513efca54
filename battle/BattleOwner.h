#pragma once

// The fighting screen that the pause and save-me overlays call back into: the level battle scene (owner id 0) or
// one of the five boss battle scenes (owner ids 1 to 5). The overlay keeps it as a plain reference: the owner is
// the overlay's parent and outlives it.
class BattleOwner {
public:
    virtual ~BattleOwner() = default;

    // The pause overlay's continue: HUD menus back on, the frame driver again 0.3 s later.
    virtual void setMenuAndTimer() = 0;
    // The save-me overlay's paid revive (only offered with at least 20 diamonds).
    virtual void saveMeGame() = 0;
    // The save-me overlay's close: the defeat, once per fight.
    virtual void showGameFail() = 0;

    static constexpr int kFirstOwnerSceneId = 0;
    static constexpr int kLastOwnerSceneId = 5;
    static bool isOwnerSceneId(int ownerSceneId)
    {
        return ownerSceneId >= kFirstOwnerSceneId && ownerSceneId <= kLastOwnerSceneId;
    }
    // Whom an overlay created with `ownerSceneId` calls back: nobody for an id that names no fighting screen,
    // else the owner its opener set (nullptr, logged, when it set none).
    static BattleOwner* toCall(BattleOwner* owner, int ownerSceneId, const char* overlay);
};
