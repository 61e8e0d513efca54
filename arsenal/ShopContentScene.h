#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"

#include <string>

// The store's content page: the player's coin and diamond figures and the eight currency packs. A pad only asks
// the host to start that purchase; the host reports a finished one later, and the grant goes to whichever page is
// registered then (the last page set up; a page that leaves withdraws only itself). With no page registered the
// purchase is still credited, without figures or toast.
class ShopContentScene : public engine::Layer {
public:
    static constexpr int kPackLayerTag = 10;
    // Pads 0..3 are the coin packs 1..4, pads 4..7 the diamond packs 1..4.
    static constexpr int kPadCount = 8;
    static constexpr int kCoinPacks = 4;

    static engine::RefPtr<ShopContentScene> create() { return engine::createLayer<ShopContentScene>(); }

    ShopContentScene();
    ~ShopContentScene() override;
    const char* typeName() const override { return "ShopContentScene"; }
    bool init();
    void onExit() override;

    // The grant of a finished purchase, product 1..8: the pack's currency and spin points, the figures and the
    // "Purchased!" toast. Any other product changes and shows nothing.
    void onBuyPoints(int product);

    // The pads' handler: pad tag 0..7 asks for its pack.
    void backCallBack(engine::MenuItem* sender);
    void sendBuyCoin1();
    void sendBuyCoin2();
    void sendBuyCoin3();
    void sendBuyCoin4();
    void sendBuyDiamond1();
    void sendBuyDiamond2();
    void sendBuyDiamond3();
    void sendBuyDiamond4();

    void showMessage(int kind, const std::string& text);

    engine::Label* getCoinLabel() const { return coinLabel_.get(); }
    engine::Label* getDiamondLabel() const { return diamondLabel_.get(); }
    engine::Node* getPackLayer() const { return getChildByTag(kPackLayerTag); }

private:
    engine::RefPtr<engine::Sprite> addFigure(float x, float y, const char* icon, engine::RefPtr<engine::Label>& label);
    void addCoinLayer();
    void addPad(engine::Node* packLayer, int tag, int pack);
    void refreshFigures();

    engine::RefPtr<engine::Sprite> coinPad_;
    engine::RefPtr<engine::Sprite> diamondPad_;
    engine::RefPtr<engine::Label> coinLabel_;
    engine::RefPtr<engine::Label> diamondLabel_;
};
