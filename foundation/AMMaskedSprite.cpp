#include "foundation/AMMaskedSprite.h"

#include "engine/core/Log.h"

#include <cmath>

using engine::BlendFactor;

engine::RefPtr<AMMaskedSprite> AMMaskedSprite::initWithMaskSpite(engine::Sprite* mask)
{
    auto node = engine::makeRef<AMMaskedSprite>();
    if (!node->initWithMask(mask))
        return nullptr;
    return node;
}

AMMaskedSprite::AMMaskedSprite() = default;

bool AMMaskedSprite::initWithMask(engine::Sprite* mask)
{
    if (!mask) {
        engine::Log::line("AMMaskedSprite: no mask sprite; nothing to show the list through");
        return false;
    }
    mask_ = mask;
    // Where the mask is opaque it removes what the children put down (destination alpha times 1 - mask alpha).
    mask_->setBlendFunc({ BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha });

    engine::Rect box = mask_->boundingBox();
    float width = box.size.width;
    float height = box.size.height;
    mask_->setPosition(width / 2, height / 2);

    // A non-finite or negative box would make no sensible picture; RenderTarget clamps what is left.
    int w = std::isfinite(width) && width > 0 ? int(width) : 0;
    int h = std::isfinite(height) && height > 0 ? int(height) : 0;
    renderTarget_ = engine::RenderTarget::create(w, h);
    renderTarget_->getSprite()->setPosition(0, 0);
    renderTarget_->getSprite()->setBlendFunc({ BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha });

    redraw();
    scheduleUpdate();
    return true;
}

void AMMaskedSprite::update(float)
{
    redraw();
}

void AMMaskedSprite::addChild(engine::Node* child, int zOrder, int tag)
{
    engine::Node::addChild(child, zOrder, tag);
    redraw();
}

void AMMaskedSprite::setPosition(engine::Vec2 p)
{
    if (renderTarget_)
        renderTarget_->getSprite()->setPosition(p);
    redraw();
}

void AMMaskedSprite::redraw()
{
    if (!renderTarget_ || !mask_)
        return;
    engine::RenderTarget& target = *renderTarget_;
    target.clear(0, 0, 0, 0);
    target.begin();
    // A child removed while drawing must not break the walk.
    auto children = getChildren();
    for (const auto& child : children)
        target.visit(child.get());
    target.setColorMask(false, false, false, true);
    target.visit(mask_.get());
    target.setColorMask(true, true, true, true);
    target.end();
}

void AMMaskedSprite::draw(engine::Canvas& canvas, const engine::AffineTransform& toCanvas)
{
    if (!renderTarget_)
        return;
    // Back from this node's space to the parent's: the picture is placed there.
    engine::AffineTransform parentToCanvas = toCanvas.concat(parentToNodeTransform());
    renderTarget_->getSprite()->visit(canvas, parentToCanvas);
}

void AMMaskedSprite::visit(engine::Canvas& canvas, const engine::AffineTransform& parentToCanvas)
{
    if (!isVisible() || !renderTarget_)
        return;
    renderTarget_->getSprite()->visit(canvas, parentToCanvas);
}
