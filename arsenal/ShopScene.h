#pragma once

// Placeholder until the store dialog is built: a plain dialog that shows its class name over the store's content
// page, so a purchase made while it is open reaches the page.

#include "arsenal/ShopOpener.h"
#include "engine/scene/Layer.h"

class ShopContentScene;

class ShopScene : public engine::Layer {
public:
    static constexpr int kNameLabelTag = 1;
    static constexpr int kContentTag = 2;
    static constexpr int kFirstReturnCode = 0;
    static constexpr int kLastReturnCode = 39;

    // shopReturnCode names the opener (0..39); another value is logged and kept.
    static engine::RefPtr<ShopScene> create(int shopReturnCode);

    const char* typeName() const override { return "ShopScene"; }
    bool init(int shopReturnCode);
    int getShopReturnCode() const { return shopReturnCode_; }
    ShopContentScene* getContent() const;
    // The opener the close calls back by the return code (see ShopOpener); not owned.
    void setOpener(ShopOpener* opener) { opener_ = opener; }
    ShopOpener* getOpener() const { return opener_; }

private:
    int shopReturnCode_ = 0;
    ShopOpener* opener_ = nullptr;
};
