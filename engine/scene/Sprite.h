#pragma once

#include "engine/cache/SpriteFrame.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace engine {

// A picture on the scene graph. Its content size is the picture's size in points (0 when it shows nothing);
// replacing the picture in place updates it. Flipping mirrors the picture only: the box and anchor stay.
class Sprite : public Node {
public:
    // An empty sprite: size 0 until a frame is shown.
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& imagePath);
    static RefPtr<Sprite> create(const std::string& imagePath, Rect rect);
    static RefPtr<Sprite> createWithSpriteFrame(const SpriteFrame& frame);
    // A named frame of the sprite-frame cache; an unknown name gives an empty sprite and a log line.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();
    const char* typeName() const override { return "Sprite"; }
    void describe(std::string& out) const override;

    // Replace the picture in place (an empty path clears it).
    void setTexture(const std::string& imagePath) { setDisplayFrame(SpriteFrame::create(imagePath)); }
    void setImage(const std::string& imagePath) { setTexture(imagePath); }
    void setDisplayFrame(const SpriteFrame& frame);
    SpriteFrame getDisplayFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame& frame) const { return frame_ == frame; }
    const std::string& getImagePath() const { return frame_.imagePath; }
    // The part of the image shown, in the image's points (the whole image unless a frame rect was given).
    Rect getTextureRect() const;
    // The picture was missing and is drawn as a stand-in.
    bool isPlaceholder() const { return placeholder_; }

    void setFlipX(bool on) { flipX_ = on; }
    void setFlipY(bool on) { flipY_ = on; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Canvas& canvas, const AffineTransform& toCanvas) override;

private:
    SpriteFrame frame_;
    bool placeholder_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
};

} // namespace engine
