/*
 * Feeds small plist texts through the plist reader and then the emitter conversion, and checks the
 * resulting settings. A single unusable value is clamped, replaced or left out and the config
 * still arrives, while a root of the wrong kind gives no config and an error text. Values that the
 * plist leaves out are either defaulted or derived from others, as the emission rate is.
 */
#include "engine/formats/ParticleConfig.h"
#include "engine/formats/Plist.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Wraps the entries in a plist with one dictionary, so a test lists just its keys.
PlistValue dict(const std::string& entries)
{
    auto value = parsePlist("<plist version=\"1.0\"><dict>" + entries + "</dict></plist>", nullptr);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a parse failure is
    // recorded here and the test goes on with a default value.
    EXPECT_TRUE(value);
    return value ? *value : PlistValue();
}

} // namespace

TEST(ParticleConfig, ReadsTheStandardEmitterKeys)
{
    // Number kinds are mixed: maxParticles is a real yet fills an integer, and contentWidth is an
    // integer yet fills a float. The unknown someNewerKey, with its nested dictionary, must not
    // upset the rest.
    const auto config = particleConfigFromPlist(dict(R"(
<key>configName</key><string>blood</string>
<key>maxParticles</key><real>40</real>
<key>duration</key><real>0.5</real>
<key>particleLifespan</key><real>0.8</real>
<key>particleLifespanVariance</key><real>0.2</real>
<key>angle</key><real>90</real>
<key>angleVariance</key><real>30</real>
<key>speed</key><real>120</real>
<key>startParticleSize</key><real>12</real>
<key>finishParticleSize</key><real>-1</real>
<key>gravityx</key><real>0</real>
<key>gravityy</key><real>-300</real>
<key>sourcePositionVariancex</key><real>4</real>
<key>sourcePositionVariancey</key><real>6</real>
<key>startColorRed</key><real>0.8</real>
<key>startColorAlpha</key><real>1</real>
<key>finishColorVarianceBlue</key><real>0.25</real>
<key>emitterType</key><real>1</real>
<key>maxRadius</key><real>50</real>
<key>blendFuncSource</key><integer>1</integer>
<key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>effect/dot.png</string>
<key>textureImageData</key><data>H4sI</data>
<key>contentWidth</key><integer>60</integer>
<key>contentHeight</key><real>30.5</real>
<key>someNewerKey</key><dict><key>x</key><true/></dict>
)"),
        nullptr);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->configName, "blood");
    EXPECT_EQ(config->maxParticles, 40);
    EXPECT_FLOAT_EQ(config->duration, 0.5f);
    EXPECT_FALSE(config->isInfinite());
    // No emissionRate key was given, so 40 particles / 0.8 s = 50 per second. The variance stays
    // out of it: 40 / (0.8 + 0.2) would give 40.
    EXPECT_FLOAT_EQ(config->emissionRate, 50.0f) << "derived from maxParticles / lifespan";
    EXPECT_FLOAT_EQ(config->particleLifespanVariance, 0.2f);
    EXPECT_FLOAT_EQ(config->angle, 90.0f);
    EXPECT_FLOAT_EQ(config->angleVariance, 30.0f);
    EXPECT_FLOAT_EQ(config->speed, 120.0f);
    EXPECT_FLOAT_EQ(config->startParticleSize, 12.0f);
    // A negative finish size passes through unclamped, unlike a negative lifespan or content size.
    EXPECT_FLOAT_EQ(config->finishParticleSize, -1.0f);
    EXPECT_FLOAT_EQ(config->gravityY, -300.0f);
    EXPECT_FLOAT_EQ(config->sourcePositionVarianceX, 4.0f);
    EXPECT_FLOAT_EQ(config->sourcePositionVarianceY, 6.0f);
    EXPECT_FLOAT_EQ(config->startColor.r, 0.8f);
    EXPECT_FLOAT_EQ(config->startColor.a, 1.0f);
    EXPECT_FLOAT_EQ(config->finishColorVariance.b, 0.25f);
    EXPECT_EQ(config->emitterType, ParticleConfig::EmitterType::Radial);
    EXPECT_FLOAT_EQ(config->maxRadius, 50.0f);
    EXPECT_EQ(config->blendFuncSource, 1);
    EXPECT_EQ(config->blendFuncDestination, 771);
    EXPECT_EQ(config->textureFileName, "effect/dot.png");
    EXPECT_TRUE(config->hasEmbeddedTexture);
    // Both sizes are optional and are dereferenced below, so a missing one has to stop the test
    // here.
    ASSERT_TRUE(config->contentWidth && config->contentHeight);
    EXPECT_FLOAT_EQ(*config->contentWidth, 60.0f);
    EXPECT_FLOAT_EQ(*config->contentHeight, 30.5f);
}

TEST(ParticleConfig, DefaultsClampsAndExplicitRate)
{
    const auto bare = particleConfigFromPlist(dict(""), nullptr);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->isInfinite()) << "no duration runs forever";
    EXPECT_EQ(bare->maxParticles, 0);
    EXPECT_FLOAT_EQ(bare->emissionRate, 0.0f) << "no lifespan: no division by zero";
    EXPECT_EQ(bare->blendFuncSource, 770);
    EXPECT_FALSE(bare->contentWidth);

    // Values out of range are settled key by key: 5000000 is capped at the limit, -7 becomes the
    // infinite duration and a lifespan of -2 becomes 0. The explicit rate of 33 survives that zero
    // lifespan, which without it would give 0 as in the bare case.
    const auto odd = particleConfigFromPlist(dict("<key>maxParticles</key><integer>5000000</integer>"
                                                  "<key>duration</key><real>-7</real>"
                                                  "<key>particleLifespan</key><real>-2</real>"
                                                  "<key>emissionRate</key><real>33</real>"
                                                  "<key>speed</key><real>1e300</real>"
                                                  "<key>contentWidth</key><real>-5</real>"),
        nullptr);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->maxParticles, ParticleConfig::kMaxParticlesLimit);
    EXPECT_FLOAT_EQ(odd->duration, ParticleConfig::kDurationInfinite);
    EXPECT_FLOAT_EQ(odd->particleLifespan, 0.0f);
    EXPECT_FLOAT_EQ(odd->emissionRate, 33.0f);
    // 1e300 fits a double but lies far beyond the float range of about 3.4e38.
    EXPECT_FLOAT_EQ(odd->speed, 0.0f) << "a value no float can hold falls back";
    EXPECT_FALSE(odd->contentWidth) << "a negative size is not a size";
}

TEST(ParticleConfig, NonDictionaryRootIsRefused)
{
    // An array root is a valid plist, so parsing succeeds and the refusal comes from the
    // conversion.
    const auto array = parsePlist("<plist><array/></plist>", nullptr);
    ASSERT_TRUE(array);
    std::string error;
    EXPECT_FALSE(particleConfigFromPlist(*array, &error));
    EXPECT_NE(error.find("dictionary"), std::string::npos);
    EXPECT_FALSE(loadParticleConfigFile("/nonexistent/particle/x.plist", &error));
}
