#pragma once

#include "battle/BattleOwner.h"
#include "battle/BattleRecords.h"
#include "battle/BattleRules.h"
#include "battle/BattleVariant.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "foundation/ShopOpener.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItem;
class MenuItemSprite;
class ProgressBar;
class Sprite;
class TileMap;
struct Touch;
enum class TextHAlignment;
} // namespace engine

class Enemy;
class Player;

// The base layer of every fighting screen: the level battle scene, the tutorial level and the five boss fights.
// It holds what they share (the hero and his poses, the HUD, the move pad and fire button, the purchase dialogs,
// gun fire and casings, grenades and the missile strike, hero damage, the jump and the terrain under the hero)
// and each screen adds only its own. Its members carry the game's names and are read and written directly by the
// files of the class and of its screens, as the game's code does; a second struct mirroring them would only drift.
//
// The class is one class in several files, by concern:
//   BattleScene.cpp             set-up shared by the screens, the driver's schedule, coordinates
//   BattleScene.Controls.cpp    touches, the HUD handler, menus on and off, the desktop keys' points
//   BattleScene.Hud.cpp         the HUD's nodes and counters, toasts, currency writes
//   BattleScene.Purchases.cpp   the four purchase dialogs and the store's re-enablers
//   BattleScene.Gunfire.cpp     the gun, the sixteen shot patterns, reloads, casings
//   BattleScene.Blasts.cpp      grenades, the missile strike, bursts
//   BattleScene.Effects.cpp     hit numbers, coin drops, broken boxes, impacts
//   BattleScene.Shots.cpp       shots in flight (steps, turns, shrapnel) and the damage every weapon rolls
//   BattleScene.HeroHealth.cpp  hero damage and healing, blood, the low-HP alarm
//   BattleScene.HeroMotion.cpp  the run and scroll, the vertical step (jump arc, falls, camera, roads, boxes,
//                               platforms), pose ends
//   BattleScene.Zombies.cpp     what the level and the tutorial do alike with their zombies and coins
//   BattleScene.Hits.cpp        what plain shots, the knife and blasts do to a map's boxes and zombies
//   BattleScene.Outcome.cpp     what a win books, the end overlays' entrance
class BattleScene : public engine::Layer, public BattleOwner, public ShopOpener {
public:
    static constexpr int kMaxRoads = 40;
    static constexpr int kMaxHiddenEnemies = 40;
    static constexpr int kMaxEquippedGuns = 5;
    static constexpr int kWeaponPadSlots = 4;

    // HudButtonTag: the tags of the HUD's and the purchase dialogs' items, the cases of backCallBack.
    enum HudButtonTag {
        kTagPause = 0,
        kTagShop = 1,
        kTagJump = 2,
        kTagGrenade = 3,
        kTagKnife = 4,
        kTagMedicine = 5,
        kTagMissile = 6,
        kTagBuyGrenade = 7,
        kTagCancelGrenade = 8,
        kTagBuyMedicine = 9,
        kTagCancelMedicine = 10,
        kTagBuyMissile = 11,
        kTagCancelMissile = 12,
        kTagBuyBullet = 13,
        kTagCancelBullet = 14,
        kTagWeaponChange = 15,
        kTagWeaponSlot1 = 16, // to 19
        kTagLast = 19,
    };

    // BattleNodeTag: tags of child nodes the screens look for.
    enum BattleNodeTag {
        kTagSaveMe = 60,
        kTagMissileDialog = 61,
        kTagMedicineDialog = 62,
        kTagGrenadeDialog = 63,
        kTagBulletDialog = 64,
        kTagBox = 1000,
        kTagHighBox = 1001,
        kTagPlatform = 1002,
        kTagHighBoxHpBack = 1003,
        kTagHighBoxHpBar = 1004,
        kTagReloadIndicator = 10011,
        kTagFlyingCoin = 10012, // a picked-up coin on its way to the purse
    };

    // Z-orders on the screen layer.
    enum BattleZ {
        kZBackdrop = 0,
        kZGameLayer = 1,
        kZHudPads = 7,
        kZHudControls = 8,
        kZBloodOverlay = 9,
        kZOverlay = 10,
        kZDialogStore = 11,
        kZGuideMask = 12,
        kZGuideBars = 13,
        kZGuideCircle = 14,
        kZGuideFinger = 15,
        kZToast = 100,
    };

    // Z-orders inside gameLayer.
    enum GameLayerZ {
        kZBackgroundMap = 0,
        kZLevelMap = 1,
        kZHero = 3,
        kZBullet = 4,
        kZLandingDust = 4,
        kZFlash = 5,
    };

    // Action tags on this layer.
    static constexpr int kActionDelayedStart = 0x5747;
    static constexpr int kActionMissileShake = 0x5748;

    // Which control a finger holds.
    enum class TouchRole { MovingKey, ShootingKey };

    using SpriteList = std::vector<engine::RefPtr<engine::Sprite>>;
    using EnemyList = std::vector<engine::RefPtr<Enemy>>;

    explicit BattleScene(const BattleVariant& variant);
    ~BattleScene() override;

    // --- the frame driver (BattleScene.cpp). Each screen has its own updateTimer; these schedule and stop it.
    virtual void updateTimer(float dt) = 0;
    void startUpdateTimer();
    void stopUpdateTimer();
    bool isUpdateTimerRunning() const;
    // The driver again after `seconds`: one tagged action on this layer, so that the pause can call it off. It does
    // not start once the fight is over.
    void startUpdateTimerAfter(float seconds);
    void cancelDelayedStart();
    // Won, failed, or the revive offer is up: nothing may start the fight again.
    bool fightIsOver() const;

    // --- the node that holds the world: the level map of a section, or a boss arena. Zombies, boxes and coins
    // live in it; the hero and his shots live in gameLayer. TruePos turns its points into gameLayer points,
    // MapPos back.
    virtual engine::Node* worldMap() const = 0;
    engine::Vec2 TruePos(engine::Vec2 p) const;
    float TruePosX(float x) const;
    float TruePosY(float y) const;
    engine::Vec2 MapPos(engine::Vec2 p) const;
    float MapPosX(float x) const;
    float MapPosY(float y) const;
    // gameLayer's visible width and height, in design points.
    static float visibleWidth();
    static float visibleHeight();

    // The hit rectangles in gameLayer points: the hero (48 x 100 around his feet), a box or platform of the world
    // (its picture less 20 points each side and 10 on top), a zombie (by its type's body size).
    engine::Rect heroHitBox() const;
    engine::Rect boxHitRect(const engine::Node* box) const;
    // The same rectangle of a box in the world's own points, where the zombies and their shots test it.
    static engine::Rect boxInsetRect(const engine::Node* box);
    engine::Rect zombieHitBox(const Enemy* zombie) const;
    // The box of a node of the world map, in gameLayer points.
    engine::Rect onLayerRect(const engine::Node* mapNode) const;

    // A zombie still in the fight, and its body box in the world's own points (where blasts are measured).
    static bool isLive(const Enemy* zombie);
    static engine::Rect zombieMapBox(const Enemy* zombie);

    // How far the live zombies' hit boxes reach as they stand: a shot box that does not meet it meets none of them,
    // so a pass measures the crowd once instead of box by box for every shot. A kill during the pass only leaves
    // it wider than it need be.
    struct CrowdReach {
        bool meets(const engine::Rect& r) const
        {
            return anywhere || (any && !(maxX < r.minX() || r.maxX() < minX || maxY < r.minY() || r.maxY() < minY));
        }
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
        bool anywhere = false; // a box that is not a number: every shot is left to the exact test
    };
    CrowdReach liveZombieReach() const;

    // --- what shots, the knife and blasts do to the boxes and zombies of a map (BattleScene.Hits.cpp)
    // KillWeaponClass: the kill counters a kill raises.
    enum class KillWeaponClass { None, Pistol, Rifle, Knife };
    // One rolled hit on a live zombie: its number, then its death or its new HP. True when it died.
    bool hitZombie(
        Enemy* zombie, const BattleRules::DamageRoll& roll, KillWeaponClass weapon, bool knifeDeath, bool dropsCoin);
    // The fixed step that ends every kill. Here only what every screen does: the HP, the death, the coin (none from
    // the exploding zombie or the plane), out of the list; the level books its mission, counters and score around it.
    virtual void killBookkeeping(Enemy* zombie, int hp, KillWeaponClass weapon, bool knifeDeath, bool dropsCoin);
    // A breakable box gives a coin, bursts and leaves the obstacles and the map.
    void breakBox(engine::Sprite* box);
    // A tall box takes damage: its bar drops and shakes it, or it breaks (without a coin).
    void tallBoxHit(engine::Sprite* box, int damage);

    // The common end call-back of one-shot effects: stops the node and removes it with clean-up.
    void removeNode(engine::Node* node);

    // --- controls (BattleScene.Controls.cpp)
    void ccTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void ccTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void ccTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void ccTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override { } // the back key does nothing during a fight
    // Whether the move pad ("left", "right") or the fire button would take a touch now (a held desktop key waits
    // for that); the HUD's menu items always say yes.
    bool takesControlTouch(const std::string& control) const override;
    void onExit() override;
    // The HUD items' handler, by tag; the tutorial has items and answers of its own.
    virtual void backCallBack(engine::MenuItem* sender);
    void setMenuEnabled(bool enabled) override;
    engine::RefPtr<engine::MenuItemSprite> newMenuSprite(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag);
    engine::RefPtr<engine::MenuItemSprite> newMenuSprite1(const std::string& normal, const std::string& selected,
        const std::string& disabled, float x, float y, float scale, int tag);
    // Where the desktop's keys and a script's key, press and release events touch this screen's controls.
    void setControlKeyPoints();
    void clearControlKeyPoints();
    // Moves the knob back to the pad's rest point.
    void resetMovePadKnob();
    void turnHeroToward(engine::Vec2 finger);
    // Whether a touch on the move pad or the fire button takes it now.
    bool movePadTakesTouch() const;
    bool fireButtonTakesTouch() const;
    // The jump button: a jump from the ground or a fall, or the spin of a second jump.
    void playerJump();
    // The other HUD buttons, each with the hero states it may act in.
    void pauseGame();
    void openStoreFromHud();
    void throwGrenade();
    void swingKnife();
    void useMedicine();
    void useMissile();
    // What a grenade and an HP box do once the button may act: the throw in its pose, the heal with its sparkle.
    void startGrenadeThrow();
    void useMedicineBox(int heal);
    void toggleWeaponPad();
    void chooseWeaponSlot(int slot); // 1 to 4
    void moveWeaponPad(bool up);

    // --- the HUD (BattleScene.Hud.cpp)
    // Builds the pads, bars, labels, item menus, move pad, fire button, weapon pad and blood flash; the target bar
    // shows `targetValue`, or "BOSS" on a boss level.
    void buildHud(int targetValue);
    // The HP, armour and bullet pads at the top left (the tutorial's armour pad has no bar).
    void buildStatusPads(bool withArmourBar);
    static std::string gunPicture(int gunIndex);
    // The HUD's pieces: a bar on a pad at (129, y), a picture and an "Arial" label on a parent.
    static engine::ProgressBar* addBar(engine::Node* pad, const std::string& image, float y, float percent);
    static engine::Sprite* addChildSprite(
        engine::Node* parent, const std::string& image, engine::Vec2 at, float scale = 1);
    static engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, engine::Size box,
        engine::TextHAlignment align, engine::Vec2 at, engine::Color3B colour, engine::Vec2 anchor = { 0.5f, 0.5f });
    void setBulletCount(int loaded, int reserveCount);
    void setMissileCount(int n);
    void setMedicineCount(int n);
    void setGrenadeCount(int n);
    void showMessage(int kind, const std::string& text);
    void setCoinValue(int value);
    void setPlayerDiamond(int value);

    // --- purchases (BattleScene.Purchases.cpp)
    void showBuyMedicineLayer();
    void showBuyGrenadeLayer();
    void showBuyMissileLayer();
    void showBuyBulletLayer();
    void setBuyMedicineMenuFromShop() override;
    void setBuyGrenadeMenuFromShop() override;
    void setBuyMissileMenuFromShop() override;
    void setBuyBulletMenuFromShop() override;
    // The buy and cancel buttons of the dialogs (tags 7 to 14).
    void buyFromDialog(int tag);
    void cancelDialog(int tag);

    // --- the gun (BattleScene.Gunfire.cpp)
    void playerShootGun(float dt);
    void playerShootPistol1();
    void playerShootPistol2();
    void playerShootRifle1();
    void playerShootRifle2();
    void playerShootRifle3();
    void playerShootRifle4();
    void playerShootRifle5();
    void playerShootRifle6();
    void showBulletShell();
    void checkBulletShellMove(float dt);
    void removeBulletRecharge(engine::Node* node);
    void removeFire(engine::Node* node);

    // What one knife swing hits, 0.15 s into the swing: each screen its own targets.
    virtual void checkHitEnemyWithKnife() { }

    // --- grenades and the missile strike (BattleScene.Blasts.cpp)
    void playerShootGrenadeShow();
    void checkHitEnemyWithGrenade(float dt);
    void playerShootMissile();
    void checkHitEnemyWithMissile();
    void missileVibrateEnd(engine::Node* node);
    void showBombExplode(engine::Vec2 p, int kind);

    // --- hit effects (BattleScene.Effects.cpp)
    void showEnemyHitValueEffect(int value, engine::Vec2 p, bool critical, bool instantKill);
    void showCreateCoinOfKill(engine::Vec2 p);
    void showBoxBrokenEffect(engine::Vec2 p);
    void showBulletCollisionOverEffect(engine::Vec2 p);
    void showExplodeBulletCollisionEffect(engine::Vec2 p);
    // The two sprites of a burst on `parent`: a fireball that swells and shrinks away at `fireAt`, and a flash that
    // swells and settles at `flashAt`. An explosive bullet's burst on the map, an egg that hits the hero on him.
    void showBurst(engine::Node* parent, int z, engine::Vec2 fireAt, engine::Vec2 flashAt);

    // --- shots in flight and the damage rolls (BattleScene.Shots.cpp). Each screen's passes decide what its shots
    // meet (roads, boxes and zombies, or a boss on its floor); how a shot flies, turns and bursts into shrapnel,
    // and what every weapon's hit is worth, is the same everywhere.
    // One straight step at the shot's gun speed, in points a frame (not scaled by the frame time).
    void moveShot(engine::Sprite* shot, float speed);
    // Beyond the visible extent by more than half the shot's width (which serves both axes).
    bool shotLeftView(const engine::Sprite* shot) const;
    // Takes shot i out of its list and off the screen.
    void removeShot(SpriteList& list, size_t i);
    // The first road, in map order, that the gameLayer box touches; -1 for none.
    int roadTouching(const engine::Rect& box) const;
    // One hit of a shot (by its tag, the gun's WeaponId) or of the knife: base, factor, critical, ready boost.
    BattleRules::DamageRoll rollShotDamage(int tag) const;
    BattleRules::DamageRoll rollKnifeDamage() const;
    // The hits that are never critical: a shot's or the knife's on a tall box, a grenade (boosted only when it
    // burst on a road) and the missile strike.
    int rollShotPlainDamage(int tag) const;
    int rollKnifePlainDamage() const;
    int rollGrenadeDamage(bool boosted) const;
    int rollMissileDamage() const;
    // Turns a homing shot a sixth of the way toward p, the shorter way round.
    void turnShotToward(engine::Sprite* shot, engine::Vec2 p);
    // The shrapnel a bursting bullet of the two murder rifles scatters into the homing list (none for the others).
    void scatterShrapnel(const engine::Sprite* bullet);
    // A shrapnel piece's fading line from p0 toward p1.
    void drawShrapnelTrail(int tag, engine::Vec2 p0, engine::Vec2 p1);

    // --- hero damage (BattleScene.HeroHealth.cpp)
    void addPlayerHPValue(int n);
    // One hit of a HurtKind: armour first, then HP, the bar, the blood flash or the low-HP alarm, the revive offer
    // at 0. Virtual because the tutorial refills the hero instead of letting him fall.
    virtual void decreasePlayerHPValue(int hurtKind);
    // A zombie's or boss's hit that lands: unless a hit is already showing (playerHurtLock), it locks, hurts and
    // bleeds. False when the lock swallowed it.
    bool applyPlayerHit(int hurtKind);
    void showPlayerBloodEffect();
    void removeBloodText(engine::Node* node);
    void alertHPEffectTimer(float dt);
    void enemyShootBody(engine::Node* zombie);
    // The revive offer goes away without an answer: a kill during the offer won the fight.
    void closeSaveMeOffer();

    // --- the end of a fight, alike in the level and the boss fights (BattleScene.Outcome.cpp)
    // What a win books: a first clear (with the weapons a world's fifth level unlocks), the results the success
    // screen reads ("level_score", "level_coin", "level_time"), the virtual score, the level's coin reward, the
    // grade (of the whole seconds saved, and the kills for the missions that count them) and the daily counters it
    // feeds.
    void recordWin(int kills);

    // --- the hero's motion and the ends of his poses (BattleScene.HeroMotion.cpp)
    // The run of a sectioned map, `s` points a frame in a view `w` wide: the hero walks to the middle of the view,
    // then the world map scrolls under him (the background at 0.3 of its pace) until the map shows its end, where
    // he walks on; at the right edge he is held 30 points short and heroAtRightEnd says what comes next.
    void runRight(float s, float w);
    void runLeft(float s, float w);
    void scrollMaps(float dx);
    void setMapsX(float worldX);
    // The last step of every driver frame: the jump arc, falls, the vertical camera, landing on roads, slopes,
    // boxes and platforms, walls and head bumps.
    void verticalStep(float dt);
    void playerJumpOver();
    void removeJumpOver(engine::Node* node);
    void playerRotateOver();
    void playerUseKnifeOver();
    void playerUseGrenadeOver();
    void playerUseMissileOver();

    // --- what the level and the tutorial do alike with zombies and coins (BattleScene.Zombies.cpp)
    // The zombies' turn every frame: each notices, chases or strikes the hero, then falls, climbs or is stopped by
    // the ground (the variant says what the tutorial's zombies leave out).
    void enemyAutoMove(float dt);
    float getEnemyAttackRotation(Enemy* zombie);
    void checkShowHideEnemy(float dt);
    void enemyShootKnife(engine::Node* zombie);
    // Moves the zombies' thrown knives and resolves them against roads, solid boxes and the hero; true when one was
    // used up, which ends the hero's hit test for the frame.
    bool checkHitPlayerWithKnives(float dt);
    // A zombie projectile that ran into a road or a solid box shows its impact there; true when it did.
    bool projectileStopped(const engine::Sprite* shot);
    // Takes entry i out of the list and its node (with its flight record) out of the world; true, for the passes
    // that end at their first removal.
    bool useUpProjectile(SpriteList& list, size_t i);
    // A zombie coming in at world point `at`: appear 1 a puff, 3 a column growing upwards, others nothing.
    void showAppearEffect(int appear, engine::Vec2 at);
    // A hidden entry's zombie, with its appear effect, into the world 16 points below the entry's point, at `z`.
    Enemy* spawnHiddenEnemy(const HiddenEnemyRecord& entry, int z, int mark);
    void checkGetCoin();
    void removeGetCoin(engine::Node* coin);
    void removeEffCoin(engine::Node* coin);
    // Credits at once the coins still flying to the purse, for a fight that books its coins now (a win, the boss
    // hand-over): they count in what is booked and none is lost with the screen.
    void settleFlyingCoins();

protected:
    // Hooks where the screens really differ. Each names what varies; the defaults are the boss fights'.
    // A touch-began the guide or the story dialogue takes first (used up when it returns true).
    virtual bool guideTakesTouches(const std::vector<engine::Touch*>& touches) { return false; }
    // A pending tutorial prompt holds the move pad or the fire button back; the first touch that takes one may
    // answer a prompt (the touch then works as usual).
    virtual bool movePadHeldBack() const { return false; }
    virtual bool fireButtonHeldBack() const { return false; }
    virtual void movePadTouched() { }
    virtual void fireButtonTouched() { }
    // The weapon-change lesson's steps after the weapon pad opened and after a slot was chosen.
    virtual void guideAfterWeaponPad() { }
    virtual void guideAfterWeaponSlot() { }
    // What the pause button stops besides the driver, and what the pause overlay's continue resumes.
    virtual void pauseWorld() { }
    // What a grenade's blast and the missile strike hit.
    virtual void grenadeBlast(const engine::Rect& blastBox, bool roadBurst);
    virtual void missileKillEnemy() { }
    // Fall damage on landing, by the air time.
    virtual void checkPlayerFalling() { }
    // What a zombie's attack launches 0.2 s into its pose: a thrown knife for the knife thrower, else a blow; the
    // level adds its eggs, shots and planes.
    virtual void launchZombieAttack(Enemy* zombie);
    // One zombie's turn in the AI (BattleScene.Zombies.cpp).
    void decideZombie(Enemy* zombie, engine::Vec2 hero, float dt);
    void groundZombie(Enemy* zombie, float dt);
    void backToPatrol(Enemy* zombie);
    void faceHero(Enemy* zombie, float heroX);
    bool zombieInView(const Enemy* zombie) const;
    // The run has brought the hero to the right edge of the map's last screen: the way on, if there is one.
    virtual void heroAtRightEnd() { }
    // The hero is down (no HP, out of time, fallen out of the map): the fight stops under the revive offer, with
    // any purchase dialog and store closed. Never over a fight already won or lost, and once per offer.
    virtual void showSaveMe();
    bool saveMeMayOpen() const;

    // The revive's shared steps, called by each screen's saveMeGame in its own order: the offer forgotten, the HUD
    // and the driver back at once; the 20 diamonds and the two HP boxes and two grenades; the free missile strike,
    // which uses up no missile.
    void resumeFromSaveMe();
    void payForRevive();
    void fireFreeMissileStrike();

    // The passes' pieces (BattleScene.Hits.cpp). Plain and piercing bullets: the first removal ends the pass for
    // the frame.
    void straightShotPass(SpriteList& list, bool piercing);
    void shotHitsZombie(Enemy* zombie, int tag);
    // The zombies and obstacles as they stand, for a pass that may take several of them out of their lists; the
    // buffers are kept, so a pass allocates nothing.
    const EnemyList& enemiesNow();
    const SpriteList& obstaclesNow();
    // boxHitRect of each obstacle, in the order of `obstacles`, for a pass that ends at its first change to them.
    const std::vector<engine::Rect>& obstacleHitRectsNow();
    // Every box and tall box whose hit rectangle (in map points, or gameLayer points) meets `area`: boxes break,
    // tall boxes take damage() each.
    void hitBoxesIn(const engine::Rect& area, bool mapPoints, const std::function<int()>& damage);

    // Set-up shared by the screens: items, armour, the knife, the equipped guns with the current one first (a
    // saved gun that is not equipped gives way to the first equipped one, and is saved), the loaded rounds.
    void loadEquipment();
    // The hero touches the weapon lying in the map: it is the gun in hand for this fight (only "current_gun" is
    // saved; it joins neither the owned guns nor the slots), fully loaded. True when it was picked up.
    bool pickUpLevelWeapon();

    // The pieces of one trigger pull (BattleScene.Gunfire.cpp): the list a gun's bullets join, its muzzle flash, a
    // bullet `ahead` points along the aim from the flash with a spread in degrees, the reload and the empty gun.
    SpriteList& bulletListOf(int gunIndex);
    engine::Sprite* addMuzzleFlash(const std::string& image);
    // A flash that fades out in 0.1 s and goes: the single-shot pistols and every rifle that fires bullets.
    engine::Sprite* addFadingMuzzleFlash(const std::string& image);
    engine::Sprite* addBullet(
        SpriteList& list, const std::string& image, engine::Vec2 flash, float ahead, float spread);
    void startReload();
    // The gun is dry, magazine and reserve: the level and the bosses offer a refill, the tutorial does nothing.
    virtual void runOutOfAmmunition();
    // Whether a trigger pull of this gun sends its shots out (it takes its round and plays its sound either way):
    // every gun does in the level and the bosses' arenas; the tutorial steps only its one plain bullet list.
    virtual bool gunShoots(int gunIndex) const { return true; }

    // Road i and a solid obstacle (tall box or platform; breakable boxes are not) in gameLayer points.
    engine::Rect roadRect(int i) const;
    static bool isSolid(const engine::Node* obstacle);

    // The vertical step's halves and its camera.
    void airStep(float dt);
    void groundStep();
    void moveViewRising(float dy);
    void moveViewFalling(float dy);
    void putFeetRising(float y);
    void putFeetFalling(float y);
    void wallStop(const engine::Rect& obstacle);

public:
    const BattleVariant variant;

    // The overlays open over the fight (children of this layer). An overlay removes itself when it closes, so the
    // scene holds its own reference: a closed overlay is detached but never a dangling pointer.
    engine::RefPtr<engine::Node> pauseLayer;
    engine::RefPtr<engine::Node> saveMeLayer;
    engine::RefPtr<engine::Node> shopLayer;

    // The world.
    engine::Layer* gameLayer = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::TileMap* backgroundMap = nullptr;
    engine::Sprite* weaponPickup = nullptr; // the weapon lying in the map, tagged gunIndex + 1; null when none

    // The HUD.
    engine::Sprite* hpPad = nullptr;
    engine::Sprite* armourPad = nullptr;
    engine::Sprite* bulletPad = nullptr;
    engine::Sprite* targetBar = nullptr;
    engine::Sprite* movePad = nullptr;
    engine::Sprite* movePadKnob = nullptr;
    engine::Sprite* fireButton = nullptr;
    engine::Sprite* landingDust = nullptr;
    engine::Sprite* bloodOverlay = nullptr;
    engine::Sprite* weaponPad = nullptr;
    engine::Sprite* weaponPadIcons[kWeaponPadSlots] = {};
    engine::Sprite* weaponIcon = nullptr;
    engine::ProgressBar* hpBar = nullptr;
    engine::ProgressBar* armourBar = nullptr;
    engine::ProgressBar* targetProgress = nullptr;
    engine::Label* bulletLabel = nullptr;
    engine::Label* targetLabel = nullptr;
    engine::Label* medicineLabel = nullptr;
    engine::Label* missileLabel = nullptr;
    engine::Label* grenadeLabel = nullptr;
    engine::MenuItemSprite* pauseItem = nullptr;
    engine::MenuItemSprite* shopItem = nullptr;
    engine::MenuItemSprite* medicineItem = nullptr;
    engine::MenuItemSprite* missileItem = nullptr;
    engine::MenuItemSprite* jumpItem = nullptr;
    engine::MenuItemSprite* grenadeItem = nullptr;
    engine::MenuItemSprite* knifeItem = nullptr;
    engine::MenuItemSprite* weaponChangeItem = nullptr;
    engine::MenuItemSprite* weaponSlotItems[kWeaponPadSlots] = {};
    engine::MenuItemSprite* buyMedicineItem = nullptr;
    engine::MenuItemSprite* cancelMedicineItem = nullptr;
    engine::MenuItemSprite* buyGrenadeItem = nullptr;
    engine::MenuItemSprite* cancelGrenadeItem = nullptr;
    engine::MenuItemSprite* buyMissileItem = nullptr;
    engine::MenuItemSprite* cancelMissileItem = nullptr;
    engine::MenuItemSprite* buyBulletItem = nullptr;
    engine::MenuItemSprite* cancelBulletItem = nullptr;

    Player* player = nullptr;

    // Boxes and platforms (children of the world map), live zombies, the hero's shots by kind, grenades, casings,
    // thrown zombie knives, dropped coins.
    SpriteList obstacles;
    EnemyList enemies;
    SpriteList bullets;
    SpriteList explosiveBullets;
    SpriteList piercingBullets;
    SpriteList homingBullets;
    SpriteList flameBullets;
    SpriteList laserBullets;
    SpriteList grenades;
    SpriteList shells;
    SpriteList enemyKnives;
    SpriteList coins;

    // The hero's flags.
    bool jumpCarriesMotion = false; // the current jump goes on moving the hero sideways
    bool doubleJumpUsed = false;
    bool knifeBusy = false;
    bool playerHurtLock = false; // a hit's blood text is showing: further hits do nothing

    // The ground of the world, in world-map points, and its kinds (BattleRules::kRoad...).
    engine::Rect roads[kMaxRoads] = {};
    int roadTypes[kMaxRoads] = {};
    int roadCount = 0;
    HiddenEnemyRecord hiddenEnemies[kMaxHiddenEnemies] = {};

    // Touches, in this layer's points.
    engine::Vec2 touchPoint;
    engine::Vec2 lastMovePoint;
    std::map<int, TouchRole> touchRoleMap;
    // The points this screen gave the desktop's keys, to take back only its own when it leaves.
    std::map<std::string, engine::Vec2> keyPoints;

    bool isMoving = false; // a finger holds the move pad
    bool isShooting = false; // a finger holds the fire button
    bool levelEnded = false; // won or failed: nothing restarts the fight

    int currentLevel = 1; // "current_level"
    int missionType = 1; // MissionType of the level
    int completeLevel = 0; // "complete_level"
    int selectedMap = 1; // "selected_map", the world
    int mapWidth = 0; // of the world map, in points
    int mapHeight = 0;

    float airTime = 0; // seconds since the current jump or fall began
    float fireTimer = 0; // seconds since the last shot

    int playerHP = 100;
    int maxArmour = 0;
    int armour = 0;
    int missileCount = 0;
    int medicineCount = 0;
    int grenadeCount = 0;
    int magazine = 0; // shots loaded in the current gun
    int reserve = 0; // shots in reserve; 999 is endless
    int levelScore = 0;
    int levelCoins = 0;
    // Seconds the driver has run. Summed in doubles: a float sum of frame times falls ever further behind, a few
    // hundredths of a second over a level's five minutes, enough to lose a whole second.
    double levelTime = 0;
    int useGrenade = 0; // "use_grenade"
    int currentKnife = 0; // knifeIndex
    int currentGun = 0; // gunIndex
    int equippedGuns[kMaxEquippedGuns] = { -1, -1, -1, -1, -1 }; // the current gun first
    int equippedGunCount = 0;
    int knifeLevel = 0;
    int shellCounter = 0; // shots since the last casing
    bool reloading = false;

    EnemyList enemySnapshot;
    SpriteList obstacleSnapshot;
    std::vector<engine::Rect> obstacleHitRects;
};
