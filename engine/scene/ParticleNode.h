#pragma once

#include "engine/formats/ParticleConfig.h"
#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace engine {

// A particle emitter read from a plist. The emitter sits at the node's position (anchor (0.5, 0.5)); its
// content size, used only as a hit box, is the plist's "contentWidth" x "contentHeight" (0 where absent) or
// whatever setContentSize gives. Time counts from the node's first step on a running scene. A finite
// emitter (duration >= 0) emits for its duration; with auto-removal on it removes itself, with clean-up,
// on the step where duration + the longest particle life (lifespan + its variance) has passed, once the
// last particle has died. A plist that is missing or unreadable gives an emitter that shows nothing and has
// already ended (one log line): with auto-removal it goes on its first step, so a lost effect file cannot
// leave nodes piling up.
class ParticleNode : public Node {
public:
    static constexpr int kMaxDrawnParticles = 6;

    static RefPtr<ParticleNode> create(const std::string& plistPath);

    ParticleNode();
    const char* typeName() const override { return "ParticleNode"; }
    void describe(std::string& out) const override;

    const std::string& getPlistPath() const { return plistPath_; }
    // nullptr when the plist could not be read.
    const ParticleConfig* getConfig() const { return config_ ? &*config_ : nullptr; }

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Seconds from the start to the death of the last particle; negative for an endless emitter.
    double getLifetime() const;
    double getElapsed() const { return elapsed_; }
    // Still emitting new particles.
    bool isActive() const;
    // Particles are still alive (or being emitted).
    bool isRunningEmitter() const;
    // Stops emitting now; the particles already out live on, and auto-removal follows their end.
    void stopSystem();
    // Starts emitting again from time 0.
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const AffineTransform& toCanvas) override;

private:
    double longestLife() const;

    std::string plistPath_;
    std::optional<ParticleConfig> config_;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double stoppedAt_ = -1; // elapsed time when stopSystem() ended emission, else -1
};

} // namespace engine
