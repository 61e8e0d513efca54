/*
 * Turns a particle plist into a ParticleConfig. loadParticleConfigFile gets the parsed tree from
 * loadPlistFile and hands it to particleConfigFromPlist, which reads the fields by key through
 * small helpers. A failed load or a root that is not a dictionary gives nullopt, while a missing
 * or unusable field value just gives that field's fallback. Order matters for the emission rate:
 * it may be derived from the particle limit and the lifespan, so both are read and clamped before
 * it.
 */
#include "engine/formats/ParticleConfig.h"

#include "engine/core/Log.h"
#include "engine/formats/Plist.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Numeric strings and booleans are accepted too, because getDouble converts them. A value beyond
// the float range counts as unusable: 1e39 is a valid double but yields the fallback.
float readFloat(const PlistValue& dict, const char* key, float fallback)
{
    const double value = dict.getDouble(key, fallback);
    // A float that cannot hold the value would turn into infinity and poison every particle.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e38)
        return fallback;
    return static_cast<float>(value);
}

// Appends the component to the prefix, so "startColor" reads "startColorRed" and its siblings. A
// missing component is 0, alpha included, and nothing is clamped to 0..1.
ParticleColor readColor(const PlistValue& dict, const std::string& prefix)
{
    ParticleColor c;
    c.r = readFloat(dict, (prefix + "Red").c_str(), 0.0f);
    c.g = readFloat(dict, (prefix + "Green").c_str(), 0.0f);
    c.b = readFloat(dict, (prefix + "Blue").c_str(), 0.0f);
    c.a = readFloat(dict, (prefix + "Alpha").c_str(), 0.0f);
    return c;
}

// Keeps "not given" apart from an explicit 0, which readFloat cannot do. Booleans are refused by
// the type check, since asDouble would turn true into 1. A string that is no number comes back as
// -1 and is dropped by the range check.
std::optional<float> readOptionalFloat(const PlistValue& dict, const char* key)
{
    const PlistValue* v = dict.find(key);
    if (!v || !(v->isNumber() || v->type() == PlistValue::Type::String))
        return std::nullopt;
    const double value = v->asDouble(-1.0);
    if (!std::isfinite(value) || value < 0.0 || value > 1.0e7)
        return std::nullopt;
    return static_cast<float>(value);
}

} // namespace

std::optional<ParticleConfig> particleConfigFromPlist(const PlistValue& root, std::string* error)
{
    if (!root.isDict()) {
        const std::string message = "particle plist root is not a dictionary";
        Log::line("particles: %s", message.c_str());
        if (error)
            *error = message;
        return std::nullopt;
    }
    const PlistValue& d = root;
    ParticleConfig c;
    // Read first because the clamp message below prints it.
    c.configName = d.getString("configName");

    // Clamped while still 64 bits wide, before narrowing to int: 5000000000 becomes 10000.
    const int64_t maxParticles = d.getInt("maxParticles", 0);
    c.maxParticles = static_cast<int>(std::clamp<int64_t>(maxParticles, 0, ParticleConfig::kMaxParticlesLimit));
    if (c.maxParticles != maxParticles)
        Log::line("particles %s: maxParticles %lld clamped to %d", c.configName.c_str(),
            static_cast<long long>(maxParticles), c.maxParticles);

    c.duration = readFloat(d, "duration", ParticleConfig::kDurationInfinite);
    if (c.duration < 0.0f)
        c.duration = ParticleConfig::kDurationInfinite;
    c.particleLifespan = std::max(0.0f, readFloat(d, "particleLifespan", 0.0f));
    c.particleLifespanVariance = readFloat(d, "particleLifespanVariance", 0.0f);
    // Without a positive rate, the rate that keeps maxParticles alive is used: 500 particles
    // living 2 seconds give 250 per second. With a lifespan of 0 the rate stays 0, which avoids
    // the division.
    const float rate = readFloat(d, "emissionRate", 0.0f);
    if (rate > 0.0f)
        c.emissionRate = rate;
    else if (c.particleLifespan > 0.0f)
        c.emissionRate = static_cast<float>(c.maxParticles) / c.particleLifespan;

    c.angle = readFloat(d, "angle", 0.0f);
    c.angleVariance = readFloat(d, "angleVariance", 0.0f);
    c.speed = readFloat(d, "speed", 0.0f);
    c.speedVariance = readFloat(d, "speedVariance", 0.0f);
    // Keys are matched exactly, so the lower-case axis letter here and the short "AccelVariance"
    // spelling below must stay as they are.
    c.sourcePositionX = readFloat(d, "sourcePositionx", 0.0f);
    c.sourcePositionY = readFloat(d, "sourcePositiony", 0.0f);
    c.sourcePositionVarianceX = readFloat(d, "sourcePositionVariancex", 0.0f);
    c.sourcePositionVarianceY = readFloat(d, "sourcePositionVariancey", 0.0f);
    c.startParticleSize = readFloat(d, "startParticleSize", 0.0f);
    c.startParticleSizeVariance = readFloat(d, "startParticleSizeVariance", 0.0f);
    c.finishParticleSize = readFloat(d, "finishParticleSize", 0.0f);
    c.finishParticleSizeVariance = readFloat(d, "finishParticleSizeVariance", 0.0f);
    c.gravityX = readFloat(d, "gravityx", 0.0f);
    c.gravityY = readFloat(d, "gravityy", 0.0f);
    c.radialAcceleration = readFloat(d, "radialAcceleration", 0.0f);
    c.radialAccelerationVariance = readFloat(d, "radialAccelVariance", 0.0f);
    c.tangentialAcceleration = readFloat(d, "tangentialAcceleration", 0.0f);
    c.tangentialAccelerationVariance = readFloat(d, "tangentialAccelVariance", 0.0f);
    c.rotationStart = readFloat(d, "rotationStart", 0.0f);
    c.rotationStartVariance = readFloat(d, "rotationStartVariance", 0.0f);
    c.rotationEnd = readFloat(d, "rotationEnd", 0.0f);
    c.rotationEndVariance = readFloat(d, "rotationEndVariance", 0.0f);
    c.startColor = readColor(d, "startColor");
    c.startColorVariance = readColor(d, "startColorVariance");
    c.finishColor = readColor(d, "finishColor");
    c.finishColorVariance = readColor(d, "finishColorVariance");

    // Exactly 1 selects Radial; any other number, such as 2, falls back to Gravity.
    c.emitterType
        = d.getInt("emitterType", 0) == 1 ? ParticleConfig::EmitterType::Radial : ParticleConfig::EmitterType::Gravity;
    c.maxRadius = readFloat(d, "maxRadius", 0.0f);
    c.maxRadiusVariance = readFloat(d, "maxRadiusVariance", 0.0f);
    c.minRadius = readFloat(d, "minRadius", 0.0f);
    c.minRadiusVariance = readFloat(d, "minRadiusVariance", 0.0f);
    c.rotatePerSecond = readFloat(d, "rotatePerSecond", 0.0f);
    c.rotatePerSecondVariance = readFloat(d, "rotatePerSecondVariance", 0.0f);

    c.blendFuncSource = static_cast<int>(std::clamp<int64_t>(d.getInt("blendFuncSource", 770), 0, 0xFFFF));
    c.blendFuncDestination = static_cast<int>(std::clamp<int64_t>(d.getInt("blendFuncDestination", 771), 0, 0xFFFF));
    c.yCoordFlipped = d.getInt("yCoordFlipped", 0) == 1;
    c.textureFileName = d.getString("textureFileName");
    c.hasEmbeddedTexture = !d.getString("textureImageData").empty();
    c.contentWidth = readOptionalFloat(d, "contentWidth");
    c.contentHeight = readOptionalFloat(d, "contentHeight");
    return c;
}

std::optional<ParticleConfig> loadParticleConfigFile(const std::string& path, std::string* error)
{
    // loadPlistFile has already logged the failure and filled *error, so nothing is added here.
    const std::optional<PlistValue> plist = loadPlistFile(path, error);
    if (!plist)
        return std::nullopt;
    return particleConfigFromPlist(*plist, error);
}

} // namespace engine
