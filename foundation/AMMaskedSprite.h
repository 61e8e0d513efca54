#pragma once

#include "engine/render/RenderTarget.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// A viewport of any shape for a scrolling list: the children are drawn into an off-screen picture, which is then
// erased wherever the mask picture is opaque. Only that picture reaches the screen, so children never show
// outside the mask's window. The picture is redrawn every frame, whether or not the children changed.
//
// Children are laid out in the mask's frame: (0, 0) is the mask's lower left corner.
class AMMaskedSprite : public engine::Node {
public:
    // The mask is scaled by the caller beforehand; the picture takes the mask's scaled bounding box, each side
    // truncated to whole points. A null mask gives nullptr and a log line.
    static engine::RefPtr<AMMaskedSprite> initWithMaskSpite(engine::Sprite* mask);

    AMMaskedSprite();
    const char* typeName() const override { return "AMMaskedSprite"; }

    void update(float dt) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    using engine::Node::addChild;

    // Only the off-screen picture is drawn, placed in the parent's coordinates; the children and the mask never
    // draw themselves.
    void draw(engine::Canvas& canvas, const engine::AffineTransform& toCanvas) override;
    void visit(engine::Canvas& canvas, const engine::AffineTransform& parentToCanvas) override;

    bool initWithMask(engine::Sprite* mask);
    // Places the picture's centre at p in the parent's coordinates and redraws. The node's own position plays no
    // part in drawing, so users place the list with this rather than with Node::setPosition.
    void setPosition(engine::Vec2 p);
    void setPosition(float x, float y) { setPosition(engine::Vec2 { x, y }); }
    void redraw();

    engine::Sprite* getMask() const { return mask_.get(); }
    engine::RenderTarget* getRenderTarget() const { return renderTarget_.get(); }

private:
    engine::RefPtr<engine::Sprite> mask_;
    engine::RefPtr<engine::RenderTarget> renderTarget_;
};
