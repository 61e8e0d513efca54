#pragma once

#include <optional>
#include <string>

namespace engine {

class PlistValue;

struct ParticleColor {
    float r = 0.0f; // 0..1
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// The emitter description of a particle plist, in its standard keys. Unknown keys are ignored; absent keys keep
// the defaults below.
struct ParticleConfig {
    static constexpr float kDurationInfinite = -1.0f;
    static constexpr int kMaxParticlesLimit = 10000;
    enum class EmitterType { Gravity = 0, Radial = 1 };

    std::string configName;
    int maxParticles = 0; // clamped to 0..kMaxParticlesLimit
    float duration = kDurationInfinite; // seconds; any negative value is stored as kDurationInfinite
    float emissionRate = 0.0f; // per second: "emissionRate" when given and positive, else maxParticles / lifespan
    float particleLifespan = 0.0f; // seconds, at least 0
    float particleLifespanVariance = 0.0f;
    float angle = 0.0f; // degrees
    float angleVariance = 0.0f;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float sourcePositionX = 0.0f;
    float sourcePositionY = 0.0f;
    float sourcePositionVarianceX = 0.0f;
    float sourcePositionVarianceY = 0.0f;
    float startParticleSize = 0.0f;
    float startParticleSizeVariance = 0.0f;
    float finishParticleSize = 0.0f; // -1 means "same as the start size"
    float finishParticleSizeVariance = 0.0f;
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelerationVariance = 0.0f;
    float rotationStart = 0.0f;
    float rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f;
    float rotationEndVariance = 0.0f;
    ParticleColor startColor;
    ParticleColor startColorVariance;
    ParticleColor finishColor;
    ParticleColor finishColorVariance;
    EmitterType emitterType = EmitterType::Gravity;
    float maxRadius = 0.0f; // radial emitters
    float maxRadiusVariance = 0.0f;
    float minRadius = 0.0f;
    float minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f;
    float rotatePerSecondVariance = 0.0f;
    int blendFuncSource = 770; // GL factor values as written: 0 zero, 1 one, 770 src alpha, 771 one minus src alpha
    int blendFuncDestination = 771;
    bool yCoordFlipped = false;
    std::string textureFileName;
    bool hasEmbeddedTexture = false; // "textureImageData" present (its pixels are not decoded here)
    // An explicit content size, for emitters whose box is used as a hit box ("contentWidth"/"contentHeight").
    std::optional<float> contentWidth;
    std::optional<float> contentHeight;

    bool isInfinite() const { return duration < 0.0f; }
};

// Reads the standard keys from a plist dictionary; nullopt (with *error and a log line) when it is not one.
std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& root, std::string* error);
// Loads a particle plist file.
std::optional<ParticleConfig> loadParticleConfigFile(const std::string& path, std::string* error);

} // namespace engine
