/*
 * Shows a particle effect from a plist as a small set of coloured squares. No particle is stored:
 * draw() works out each one's age, place, size and colour from elapsed_ alone, which update()
 * advances. stoppedAt_ is negative until stopSystem() records the moment emission ended, and both
 * the lifetime queries and draw() read it. Without a loaded config the node stays in the tree,
 * draws nothing and counts as finished.
 */
#include "engine/scene/ParticleNode.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/scene/TreeDumpText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
BlendFactor blendFactorFromGl(int value, BlendFactor fallback)
{
    // Values other than these four take the caller's fallback.
    switch (value) {
    case 0:
        return BlendFactor::Zero;
    case 1:
        return BlendFactor::One;
    case 770:
        return BlendFactor::SrcAlpha;
    case 771:
        return BlendFactor::OneMinusSrcAlpha;
    default:
        return fallback;
    }
}

uint8_t channel(float v)
{
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, while 1 gives 255.5, cut to 255.
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
} // namespace

RefPtr<ParticleNode> ParticleNode::create(const std::string& plistPath)
{
    auto node = makeRef<ParticleNode>();
    node->plistPath_ = plistPath;
    std::string file = ImageCache::shared().fullPath(plistPath);
    std::string error;
    if (file.empty())
        Log::line("ParticleNode: plist \"%s\" not found; the emitter shows nothing", plistPath.c_str());
    else if (!(node->config_ = loadParticleConfigFile(file, &error)))
        Log::line(
            "ParticleNode: plist \"%s\" unreadable (%s); the emitter shows nothing", plistPath.c_str(), error.c_str());
    if (node->config_)
        node->setContentSize({ node->config_->contentWidth.value_or(0), node->config_->contentHeight.value_or(0) });
    return node;
}

ParticleNode::ParticleNode()
{
    setAnchorPoint({ 0.5f, 0.5f });
}

void ParticleNode::describe(std::string& out) const
{
    appendQuotedField(out, "plist", plistPath_);
}

double ParticleNode::longestLife() const
{
    if (!config_)
        return 0;
    // The longest a particle may last, so a lifespan of 1 with variance 0.5 gives 1.5; a negative
    // sum counts as 0.
    return std::max(0.0, preciseSeconds(config_->particleLifespan) + preciseSeconds(config_->particleLifespanVariance));
}

double ParticleNode::getLifetime() const
{
    if (!config_)
        return 0;
    // Particles born at the stop still live out their time. With duration 2 and longest life 1.5
    // the effect lasts 3.5, but stopped at 1 it ends at 2.5. A result of -1 means it has no end.
    if (stoppedAt_ >= 0)
        return stoppedAt_ + longestLife();
    if (config_->isInfinite())
        return -1;
    return preciseSeconds(config_->duration) + longestLife();
}

bool ParticleNode::isActive() const
{
    if (!config_ || stoppedAt_ >= 0)
        return false;
    // Tells whether new particles are still being born; isRunningEmitter() stays true longer,
    // until the last may have died.
    return config_->isInfinite() || elapsed_ < preciseSeconds(config_->duration) - kTimeEpsilon;
}

bool ParticleNode::isRunningEmitter() const
{
    double lifetime = getLifetime();
    return lifetime < 0 || elapsed_ < lifetime - kTimeEpsilon;
}

void ParticleNode::stopSystem()
{
    // A second stop keeps the first moment, so it does not prolong the effect.
    if (stoppedAt_ < 0)
        stoppedAt_ = elapsed_;
}

void ParticleNode::resetSystem()
{
    elapsed_ = 0;
    stoppedAt_ = -1;
}

void ParticleNode::onEnter()
{
    Node::onEnter();
    // A cleaned-up node gets no timer until addChild() clears the flag.
    if (!isCleanedUp())
        scheduleUpdate();
}

void ParticleNode::update(float dt)
{
    elapsed_ += double(dt);
    // An emitter without a config has lifetime 0, so with autoRemove_ set it leaves on its first
    // update.
    if (autoRemove_ && !isRunningEmitter() && getParent())
        removeFromParent(true);
}

void ParticleNode::draw(Canvas& canvas, const AffineTransform& toCanvas)
{
    // A stand-in look, the same every run: a few particles on fixed headings across the emitter's spread,
    // each at its own phase of one lifespan, growing or shrinking and changing colour as the plist says.
    if (!config_)
        return;
    const ParticleConfig& c = *config_;
    double life = preciseSeconds(c.particleLifespan);
    int count = std::min(c.maxParticles, kMaxDrawnParticles);
    if (life <= 0 || count <= 0)
        return;
    // Negative stands for emission without end.
    double emitEnd = stoppedAt_ >= 0 ? stoppedAt_ : c.isInfinite() ? -1 : preciseSeconds(c.duration);
    Size size = getContentSize();
    Vec2 anchor = getAnchorPoint();
    Vec2 source { anchor.x * size.width, anchor.y * size.height };
    BlendFunc blend { blendFactorFromGl(c.blendFuncSource, BlendFactor::SrcAlpha),
        blendFactorFromGl(c.blendFuncDestination, BlendFactor::OneMinusSrcAlpha) };
    float startSize = std::max(c.startParticleSize, 1.0f);
    // A negative finish size means the particle keeps its start size.
    float endSize = c.finishParticleSize < 0 ? startSize : std::max(c.finishParticleSize, 0.0f);
    for (int i = 0; i < count; ++i) {
        // Spaces the particles evenly over one lifespan. With life 2, count 4 and elapsed_ 3,
        // particle 1 has age (3 + 0.5) mod 2 = 1.5 and was born at 1.5.
        double age = std::fmod(elapsed_ + life * i / count, life);
        double born = elapsed_ - age;
        // Skips births before the start or after emission ended, so the effect fills up at first
        // and thins out at the end.
        if (born < 0 || (emitEnd >= 0 && born > emitEnd))
            continue;
        float k = float(age / life);
        // Runs from -1 to 1: three particles with angle 90 and variance 30 head for 60, 90 and 120
        // degrees. A lone particle takes the middle, which also avoids dividing by zero.
        float spread = count > 1 ? float(2 * i) / float(count - 1) - 1 : 0;
        double heading = (c.angle + c.angleVariance * spread) * std::numbers::pi / 180;
        float t = float(age);
        Vec2 at { source.x + float(std::cos(heading)) * c.speed * t + 0.5f * c.gravityX * t * t,
            source.y + float(std::sin(heading)) * c.speed * t + 0.5f * c.gravityY * t * t };
        float side = startSize + (endSize - startSize) * k;
        if (side <= 0)
            continue;
        auto mix = [k](float a, float b) { return a + (b - a) * k; };
        // The node's opacity scales alpha alone.
        Color4B color { channel(mix(c.startColor.r, c.finishColor.r)), channel(mix(c.startColor.g, c.finishColor.g)),
            channel(mix(c.startColor.b, c.finishColor.b)),
            channel(mix(c.startColor.a, c.finishColor.a) * float(getOpacity()) / 255) };
        canvas.fillRect(Rect(at.x - side / 2, at.y - side / 2, side, side), toCanvas, color, blend);
    }
}

} // namespace engine
