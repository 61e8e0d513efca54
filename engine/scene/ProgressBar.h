#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite by a percentage from 0 to 100 (clamped). Bar type: the picture is revealed from the
// midpoint (a fraction of its box) outwards along the axes whose change rate is 1; a rate of 0 keeps that
// axis whole. Radial type: a sweep clockwise around the midpoint. The sprite is held by the bar, not listed
// among its children, and is drawn at the bar's origin; the bar's content size is the sprite's.
class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };

    static RefPtr<ProgressBar> create(const RefPtr<Sprite>& sprite);
    static RefPtr<ProgressBar> create(const std::string& imagePath) { return create(Sprite::create(imagePath)); }

    ProgressBar();
    const char* typeName() const override { return "ProgressBar"; }
    void describe(std::string& out) const override;
    void draw(Canvas& canvas, const AffineTransform& toCanvas) override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Fractions of the box; clamped to 0..1.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return changeRate_; }
    void setReverseDirection(bool on) { reverse_ = on; }
    bool isReverseDirection() const { return reverse_; }

    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The part of the box (in the bar's own points) a bar-type bar shows now.
    Rect visibleRect() const;

    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B color) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_ { 0.5f, 0.5f };
    Vec2 changeRate_ { 1, 1 };
    bool reverse_ = false;
    float percentage_ = 0;
};

} // namespace engine
