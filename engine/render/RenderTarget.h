#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Sprite.h"

#include <memory>
#include <string>

namespace engine {

class Node;

// An off-screen picture of width x height whole points (one pixel per point unless the backend's canvas is
// denser), cleared to transparent when made. Nodes are drawn into it between begin() and end() at their own
// transform relative to the target: a node at (0, 0) with anchor (0, 0) lands at its lower left, whatever its
// parent. getSprite() shows the picture anywhere in a scene: its image path is a synthetic name
// ("rendertarget:N") that canvases resolve to this target's pixels, and its content size is width x height.
// The target is not a node; whoever draws with it holds it.
class RenderTarget : public Ref {
public:
    static constexpr int kMaxSide = 8192;

    // A side below 0 or above kMaxSide is clamped, with a log line; a 0 side gives a target that shows nothing.
    static RefPtr<RenderTarget> create(int width, int height);
    // The live target a synthetic image path names; nullptr for any other path or a target already gone.
    static RenderTarget* find(const std::string& imagePath);

    RenderTarget(int width, int height);
    ~RenderTarget() override;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::string& getImagePath() const { return imagePath_; }
    Sprite* getSprite() const { return sprite_.get(); }
    Canvas& getCanvas() const { return *canvas_; }

    // Channels 0..1 (clamped); all four channels are set, whatever the colour mask.
    void clear(float red, float green, float blue, float alpha);
    void begin();
    // Also switches every colour channel back on, so a mask cannot outlive one pass.
    void end();
    bool isDrawing() const { return drawing_; }

    // The node and its subtree (skipped when the node is invisible).
    void visit(Node* node);
    // The node's own picture only, without its children.
    void draw(Node* node);
    void setColorMask(bool red, bool green, bool blue, bool alpha);

private:
    bool readyToDraw(const Node* node, const char* what) const;

    int width_;
    int height_;
    std::string imagePath_;
    std::unique_ptr<Canvas> canvas_;
    RefPtr<Sprite> sprite_;
    bool drawing_ = false;
};

} // namespace engine
