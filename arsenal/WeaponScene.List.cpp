// The arsenal's tabs, its masked list of entries, the finger that drags and taps it, and the scroll knob beside it.

#include "arsenal/WeaponScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/AMMaskedSprite.h"
#include "foundation/CommonUtiles.h"
#include "foundation/GameGlobals.h"
#include "foundation/ProgressStore.h"

#include <algorithm>

namespace {

constexpr const char* kSelectedPad = "common/itembar_select.png";
constexpr const char* kPlainPad = "common/gunhome_itempad.png";
constexpr float kListX = 110; // times fScaleN
constexpr float kListYFraction = 0.487f; // of the window height
// Entry i rests at 264 - 85 * i before scaling, so a larger index lies lower.
constexpr float kFirstItemY = 264;
constexpr float kItemSpacing = 85;
// An item's hit box around its position, and where the bounce puts the list's ends back.
constexpr float kItemHalfWidth = 86;
constexpr float kItemHalfHeight = 33;
// Entries are 85 apart but their hit boxes are 66 high, which leaves a gap of 19 where a touch
// hits no entry.
constexpr float kItemWidth = 173;
constexpr float kItemHeight = 66;
constexpr float kListTopRest = 310;
constexpr float kListBottomRest = 50;
constexpr float kBounceSeconds = 0.3f;
constexpr float kJumpSeconds = 0.3f;

// How far the list moves for the knob to cross its bar, by tab (times fScaleN). The item tab's is negative, so
// its knob runs against the list.
float knobDivisor(int tab)
{
    switch (tab) {
    case WeaponCatalogue::rifleTab:
        return 650;
    case WeaponCatalogue::itemTab:
        return -30;
    // The knife and pistol tabs share this value: 140 scaled units of list movement take the knob
    // along its whole travel.
    default:
        return 140;
    }
}

} // namespace

// The unscrolled place of an entry, in the list's own coordinates and not the scene's. At scale 1,
// entry 2 rests at (110, 94).
engine::Vec2 WeaponScene::basePosition(int i) const
{
    return { kListX * fScaleN, (kFirstItemY - kItemSpacing * i) * fScaleN };
}

// Makes the pads of all tabs at once, laid over each other, with those of the current tab visible.
// Changing tab is then a matter of visibility. listItems_ is one flat array, where entry i of a
// tab sits at firstEntry(tab) + i.
void WeaponScene::buildList()
{
    const float h = winSize.height;
    const float s = fScaleN;
    const float sr = fScaleN * fScaleRetina;
    const engine::Vec2 listCentre { kListX * s, kListYFraction * h };

    // The depths matter: backing pad 2, list 3, arrows 4, so entries scroll over the pad but pass
    // beneath the arrows.
    listPad_ = CommonUtiles::newSprite("common/weapon1_pad.png", listCentre.x, listCentre.y, this, 2).get();
    const engine::Rect padBox = listPad_->boundingBox();
    upArrow_ = CommonUtiles::newSprite("common/arrow_down.png", 107 * s, padBox.maxY() - 15 * s, this, 4).get();
    upArrow_->setFlipY(true);
    downArrow_ = CommonUtiles::newSprite("common/arrow_down.png", 107 * s, padBox.minY() + 15 * s, this, 4).get();

    auto mask = engine::Sprite::create("background/weapon_mask.png");
    mask->setScale(sr);
    auto list = AMMaskedSprite::initWithMaskSpite(mask.get());
    // Returning here leaves list_ and the pad pointers unfilled, which is why the touch code and
    // the pad loops test for null.
    if (!list) {
        engine::Log::line("WeaponScene: the list could not be made; the arsenal shows no entries");
        return;
    }
    // The bounding box counts the scale set on the mask, which the plain content size would not.
    const engine::Size listSize = mask->boundingBox().size;
    list->setContentSize(listSize);
    list->setPosition(listCentre);
    addChild(list, 3);
    list_ = list.get();
    listTouchRect_ = engine::Rect(0, listCentre.y - 166 * s, listSize.width, listSize.height);

    engine::SettingsStore& store = engine::SettingsStore::shared();
    for (int tab = 0; tab < WeaponCatalogue::tabCount; ++tab) {
        for (int i = 0; i < WeaponCatalogue::entriesOn(tab); ++i) {
            const engine::Vec2 at = basePosition(i);
            auto pad = CommonUtiles::newSprite(i == selection_[tab] ? kSelectedPad : kPlainPad, at.x, at.y, list_, 1);
            const engine::Size padSize = pad->getContentSize();
            auto picture = engine::Sprite::create(WeaponCatalogue::picture(tab, i));
            picture->setPosition(padSize.width / 2, padSize.height / 2);
            picture->setScale(0.6f);
            pad->addChild(picture);
            const int id = WeaponCatalogue::weaponId(tab, i);
            // The lock is drawn only for an entry with a weapon id above 0 whose unlock value is 0
            // or was never stored. Its tag lets it be found again on the pad.
            if (id > 0 && store.getInt(ProgressStore::key(ProgressKey::weaponUnlock, id), 0) == 0) {
                auto lock = engine::Sprite::create("common/lock.png");
                lock->setScale(0.3f);
                lock->setPosition(padSize.width / 2, padSize.height / 2 - 3);
                pad->addChild(lock, 1, kLockTag);
            }
            pad->setVisible(tab == currentTab_);
            listItems_[WeaponCatalogue::firstEntry(tab) + i] = pad.get();
        }
    }
}

// Lays out three pieces that share one x: the bar, the fill that grows over it and the knob on
// top. It needs listPad_ for its height and falls back on the window's top edge without it.
void WeaponScene::buildScrollIndicator()
{
    const float s = fScaleN;
    const float sr = fScaleN * fScaleRetina;
    const float top = (listPad_ ? listPad_->boundingBox().maxY() : winSize.height) - 10 * s;

    scrollBar_ = CommonUtiles::newSprite("common/weapon_vert_line_bg.png", 223 * s, top, this, 2).get();
    scrollBar_->setAnchorPoint({ 0.5f, 1 });

    auto fill = engine::ProgressBar::create("common/weapon_vert_line.png");
    fill->setType(engine::ProgressBar::Type::Bar);
    fill->setAnchorPoint({ 0.5f, 1 });
    fill->setScale(sr);
    fill->setPosition(scrollBar_->getPosition());
    // The midpoint at the top and a change rate in y alone make the fill grow downwards from the
    // bar's top edge, following the knob.
    fill->setMidpoint({ 0.5f, 1 });
    fill->setBarChangeRate({ 0, 1 });
    fill->setPercentage(0);
    addChild(fill, 3);
    scrollFill_ = fill.get();

    scrollKnob_ = CommonUtiles::newSprite("common/weapon_vert_line_point.png", 223 * s, top, this, 4).get();
    // The knob is first made at the bar's top edge and then lowered, because knobTop needs the
    // knob's own height.
    scrollKnob_->setPositionY(knobTop());
}

// Half a knob below the bar's top edge, so the knob stays within the bar. With a bar from 100 to
// 400 and a knob 20 high, the centre runs between 390 here and 110 in knobBottom.
float WeaponScene::knobTop() const
{
    return scrollBar_->boundingBox().maxY() - scrollKnob_->boundingBox().size.height / 2;
}

float WeaponScene::knobBottom() const
{
    return scrollBar_->boundingBox().minY() + scrollKnob_->boundingBox().size.height / 2;
}

// Moves the knob by the share of its travel that matches a list movement of dy. At scale 1 on the
// rifle tab, dragging the list up by 65 lowers the knob by a tenth of its travel, since the
// divisor there is 650.
void WeaponScene::moveKnobBy(float dy)
{
    if (!scrollBar_ || !scrollKnob_)
        return;
    const engine::Rect bar = scrollBar_->boundingBox();
    const float travel = bar.size.height - scrollKnob_->boundingBox().size.height;
    scrollKnob_->setPositionY(scrollKnob_->getPositionY() - dy * travel / (knobDivisor(currentTab_) * fScaleN));
    if (scrollFill_ && bar.size.height > 0) {
        // The fill reaches from the bar's top to the knob's centre: with a 300 high bar ending at
        // 400 and the knob at 325, that is 25 percent. The knob is not clamped until afterwards,
        // so the percentage needs a clamp of its own.
        const float filled = (bar.maxY() - scrollKnob_->getPositionY()) * 100 / bar.size.height;
        scrollFill_->setPercentage(std::clamp(filled, 0.0f, 100.0f));
    }
    clampKnob();
}

void WeaponScene::clampKnob()
{
    if (!scrollBar_ || !scrollKnob_)
        return;
    // The top bound wins if a short bar cannot hold the knob.
    scrollKnob_->setPositionY(std::min(std::max(scrollKnob_->getPositionY(), knobBottom()), knobTop()));
}

// Draws whatever selection_[tab] holds, so a caller sets the selection first.
void WeaponScene::repaintPads(int tab)
{
    for (int i = 0; i < WeaponCatalogue::entriesOn(tab); ++i) {
        if (engine::Sprite* pad = listItems_[WeaponCatalogue::firstEntry(tab) + i])
            pad->setTexture(i == selection_[tab] ? kSelectedPad : kPlainPad);
    }
}

// The order counts. changeWeaponProperty reads currentTab_, so the tab is set before it runs, and
// it may open an unlock dialog for a locked weapon, so the old dialog is removed before it and not
// after. The pads keep the scroll position they had.
void WeaponScene::switchToTab(int tab, int selection)
{
    if (!WeaponCatalogue::valid(tab, selection)) {
        engine::Log::line("WeaponScene: tab %d has no entry %d; showing its first", tab, selection);
        selection = 0;
    }
    currentTab_ = tab;
    selection_[tab] = selection;
    for (int t = 0; t < WeaponCatalogue::tabCount; ++t) {
        for (int i = 0; i < WeaponCatalogue::entriesOn(t); ++i) {
            if (engine::Sprite* pad = listItems_[WeaponCatalogue::firstEntry(t) + i])
                pad->setVisible(t == tab);
        }
    }
    repaintPads(tab);
    removeUnlockDialog();
    changeWeaponProperty(selection);
}

// This and the three methods after it only fix the tab; switchToTab does the work and replaces an
// invalid selection with 0.
void WeaponScene::addKnifeLayer(int selection)
{
    switchToTab(WeaponCatalogue::knifeTab, selection);
}

void WeaponScene::addPistolLayer(int selection)
{
    switchToTab(WeaponCatalogue::pistolTab, selection);
}

void WeaponScene::addRifleLayer(int selection)
{
    switchToTab(WeaponCatalogue::rifleTab, selection);
}

void WeaponScene::addItemLayer(int selection)
{
    switchToTab(WeaponCatalogue::itemTab, selection);
}

// Returns the entry of the current tab under a point given in scene coordinates, or -1 for a gap,
// an empty area or a list that was not made.
int WeaponScene::touchedIndex(engine::Vec2 point) const
{
    if (!list_)
        return -1;
    const float s = fScaleN;
    const engine::Size size = list_->getContentSize();
    // Moves the point into the list's coordinates, whose origin is the list's lower left corner. A
    // touch on the list's centre becomes half its width and half its height.
    const engine::Vec2 inList = point - engine::Vec2 { kListX * s, kListYFraction * winSize.height }
        + engine::Vec2 { size.width / 2, size.height / 2 };
    for (int i = 0; i < WeaponCatalogue::entriesOn(currentTab_); ++i) {
        const engine::Sprite* pad = listItems_[WeaponCatalogue::firstEntry(currentTab_) + i];
        if (!pad)
            continue;
        const engine::Vec2 at = pad->getPosition();
        const engine::Rect box(at.x - kItemHalfWidth * s, at.y - kItemHalfHeight * s, kItemWidth * s, kItemHeight * s);
        if (box.containsPoint(inList))
            return i;
    }
    return -1;
}

bool WeaponScene::ccTouchBegan(engine::Touch* touch)
{
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    touchCurrent_ = point;
    touchPrevious_ = point;
    // Every touch starts a drag of its own; one cut off when touches went off leaves nothing behind.
    dragging_ = false;
    touchedIndex_ = -1;
    // While the new weapon layer is up, a touch only dismisses it. dragging_ stays false, so the
    // rest of the same touch does nothing.
    if (getChildByTag(kNewWeaponTag)) {
        removeNewWeaponLayer();
        return true;
    }
    touchStart_ = point;
    if (contentReady_ && list_ && listTouchRect_.containsPoint(point)) {
        if (guideRunning() && guideStep_ == 1)
            guideStep2();
        dragging_ = true;
        // Only remembered here; whether it counts as a choice is settled in ccTouchEnded, once it
        // is known how far the finger went.
        touchedIndex_ = touchedIndex(point);
    }
    return true;
}

void WeaponScene::ccTouchMoved(engine::Touch* touch)
{
    if (!dragging_)
        return;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    touchCurrent_ = point;
    if (listTouchRect_.containsPoint(point)) {
        const float dy = point.y - touchPrevious_.y;
        for (int i = 0; i < WeaponCatalogue::entriesOn(currentTab_); ++i) {
            if (engine::Sprite* pad = listItems_[WeaponCatalogue::firstEntry(currentTab_) + i])
                pad->setPositionY(pad->getPositionY() + dy);
        }
        moveKnobBy(dy);
    }
    // Updated even while the finger is outside the list. When it comes back, only the last small
    // step moves the entries, not the whole way it travelled outside.
    touchPrevious_ = point;
}

void WeaponScene::ccTouchEnded(engine::Touch* touch)
{
    if (!dragging_)
        return;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    touchCurrent_ = point;
    dragging_ = false;
    const int index = touchedIndex_;
    touchedIndex_ = -1;
    bounceList();
    // A choice needs a finger that came down on an entry and was lifted close to where it started.
    // Tapping the entry already selected is ignored, which saves rebuilding the panel.
    if (index >= 0 && point.distance(touchStart_) < kTapTravel * fScaleN && index != selection_[currentTab_])
        selectTapped(index);
}

void WeaponScene::ccTouchCancelled(engine::Touch* touch)
{
    // A lost finger puts the list back in place but chooses nothing.
    if (!dragging_)
        return;
    dragging_ = false;
    touchedIndex_ = -1;
    bounceList();
}

// Slides the entries back when an end has been pulled inside the list's resting edges. buildList
// fills every pad or none, so testing the first and last is enough before the loops.
void WeaponScene::bounceList()
{
    const int count = WeaponCatalogue::entriesOn(currentTab_);
    const int first = WeaponCatalogue::firstEntry(currentTab_);
    engine::Sprite* head = listItems_[first];
    engine::Sprite* tail = listItems_[first + count - 1];
    if (!head || !tail)
        return;
    const float s = fScaleN;
    // A bounce still running is stopped where it is, so two never add up past the rest position.
    for (int i = 0; i < count; ++i)
        listItems_[first + i]->stopAllActions();
    const float top = head->boundingBox().maxY();
    const float bottom = tail->boundingBox().minY();
    float shift = 0;
    // At scale 1, a first entry whose top is at 280 gives a shift of 30 up, and a last entry whose
    // bottom is at 90 gives 40 down. The top is tested first and wins if both apply.
    if (top < kListTopRest * s)
        shift = kListTopRest * s - top;
    else if (bottom > kListBottomRest * s)
        shift = kListBottomRest * s - bottom;
    if (shift != 0) {
        for (int i = 0; i < count; ++i)
            listItems_[first + i]->runAction(engine::MoveBy::create(kBounceSeconds, { 0, shift }));
    }
    clampKnob();
}

void WeaponScene::selectTapped(int index)
{
    selection_[currentTab_] = index;
    repaintPads(currentTab_);
    removeUnlockDialog();
    changeWeaponProperty(index);
    // Choosing another weapon ends any slot choice in progress; choosing an item leaves equipMode_
    // alone.
    if (WeaponCatalogue::isWeaponTab(currentTab_))
        myWeaponListStopActions();
}

// Scrolls a tab so that an entry comes up, at most by limit, which stands for the knob's whole
// travel and must be above 0. At scale 1 with a limit of 650, index 3 lifts the list 255 and takes
// the knob 39 percent down; index 10 would need 850 and is held at 650.
void WeaponScene::jumpListTo(int tab, int listIndex, int limit)
{
    const float s = fScaleN;
    const float lift = std::min(kItemSpacing * listIndex, float(limit));
    const int first = WeaponCatalogue::firstEntry(tab);
    for (int i = 0; i < WeaponCatalogue::entriesOn(tab); ++i) {
        engine::Sprite* pad = listItems_[first + i];
        if (!pad)
            continue;
        // Old moves are stopped and the pad is put at its base first, since MoveBy is relative and
        // would otherwise add to an earlier scroll or bounce.
        pad->stopAllActions();
        pad->setPosition(basePosition(i));
        pad->runAction(engine::MoveBy::create(kJumpSeconds, { 0, lift * s }));
    }
    if (!scrollBar_ || !scrollKnob_ || !scrollFill_)
        return;
    const float travel = scrollBar_->boundingBox().size.height - scrollKnob_->boundingBox().size.height;
    scrollKnob_->stopAllActions();
    scrollKnob_->setPositionY(knobTop());
    scrollKnob_->runAction(engine::MoveBy::create(kJumpSeconds, { 0, -travel * lift / limit }));
    scrollFill_->stopAllActions();
    scrollFill_->runAction(engine::ProgressFromTo::create(kJumpSeconds, 0, lift * 100 / limit));
}

// Leaves equip mode and quiets the slot pads. Slot 0 is passed over because it holds the knife.
// Rotation is reset because an action stopped halfway would leave its pad tilted.
void WeaponScene::myWeaponListStopActions()
{
    equipMode_ = false;
    for (int k = 1; k < kSlotCount; ++k) {
        if (Item* pad = slotPads_[k]) {
            pad->stopAllActions();
            pad->setRotation(0);
        }
    }
}
