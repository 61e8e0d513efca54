#pragma once

// Placeholder until the store's content page is built: a plain page that shows its class name. It already
// takes the purchase callback and its pack requests, so a paid pack is credited while the real page is missing.

#include "engine/scene/Layer.h"

class ShopContentScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;

    static engine::RefPtr<ShopContentScene> create();

    ShopContentScene();
    ~ShopContentScene() override;
    const char* typeName() const override { return "ShopContentScene"; }
    bool init();
    void onExit() override;

    // The grant of a finished purchase, product 1..8; any other product credits nothing.
    void onBuyPoints(int product);

    // The eight pack buttons: each only asks the host; the credit arrives through onBuyPoints.
    void sendBuyCoin1();
    void sendBuyCoin2();
    void sendBuyCoin3();
    void sendBuyCoin4();
    void sendBuyDiamond1();
    void sendBuyDiamond2();
    void sendBuyDiamond3();
    void sendBuyDiamond4();
};
