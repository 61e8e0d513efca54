#include "app/DemoScene.h"
#include "engine/scene/Node.h"

#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using Check = DemoScene::RenderCheck;

namespace {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows from the top

    // x from the left, y from the bottom (game points at one pixel a point).
    Rgba at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return {};
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return { p[0], p[1], p[2], p[3] };
    }
};

bool near(Rgba c, Rgba want, int tolerance = 40)
{
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance
        && std::abs(c.b - want.b) <= tolerance;
}

std::string describe(Rgba c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

void writePng(const fs::path& path, int w, int h, const std::vector<uint8_t>& rgba)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), w * 4, nullptr)) << path;
}

bool readPng(const fs::path& path, Picture& out)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// A w x h picture painted by a function of (x, y from the top).
template <class Paint> std::vector<uint8_t> paint(int w, int h, Paint colourAt)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = colourAt(x, y);
            rgba.insert(rgba.end(), { uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a) });
        }
    return rgba;
}

const Rgba kBackdrop { 90, 90, 90, 255 };
const Rgba kRed { 255, 0, 0, 255 };
const Rgba kGreen { 0, 255, 0, 255 };
const Rgba kBlue { 0, 0, 255, 255 };

// One way of getting a window with no display, and so one kind of renderer: the offscreen driver gives an
// accelerated renderer where EGL is there (custom blend modes), the dummy driver the software renderer (masks
// composed in memory). Both must draw the same picture.
struct Display {
    const char* name;
    const char* environment;
};

const Display kDisplays[] = {
    // The GL driver it loads keeps a few allocations past exit that the sanitizer build would report as ours.
    { "offscreen", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0" },
    { "software", "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software" },
};

// Runs the real grimtide binary with a window on a machine without a display, in a fresh folder with the
// render-check pictures in known colours.
class SdlScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "grimtide-sdl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "res/check");
        writePng(dir / "res" / Check::kBackdrop, 8, 8, paint(8, 8, [](int, int) { return kBackdrop; }));
        writePng(dir / "res" / Check::kArrow, 40, 20, paint(40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; }));
        const int side = Check::kMaskedSide;
        writePng(dir / "res" / Check::kMaskedChild, side, side, paint(side, side, [](int, int) { return kBlue; }));
        writePng(dir / "res" / Check::kMask, side, side, paint(side, side, [side](int x, int) {
            return x < side / 2 ? Rgba { 255, 255, 255, 255 } : Rgba {};
        }));
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    int run(const std::string& environment, const std::vector<std::string>& args)
    {
        GameRunResult r = runGame(dir, args, environment);
        err = r.err;
        return r.exitCode;
    }

    bool hasWindow() const { return err.find("has no window front end") == std::string::npos; }

    fs::path dir;
    std::string err;
};

TEST_F(SdlScreenshotTest, TheWindowDrawsTransformsMasksAndTextWhereTheNodesSay)
{
    // Where the arrow's halves must land: the engine's own transform of its content box.
    auto arrow = engine::Node::create();
    arrow->setContentSize({ 40, 20 });
    arrow->setAnchorPoint({ 0.5f, 0.5f });
    arrow->setPosition(Check::kArrowX, Check::kArrowY);
    arrow->setScaleX(Check::kArrowScaleX);
    arrow->setRotation(Check::kArrowRotation);
    const engine::Vec2 redAt = arrow->nodeToParentTransform().apply({ 10, 10 });
    const engine::Vec2 greenAt = arrow->nodeToParentTransform().apply({ 30, 10 });
    // Mirrored then turned clockwise: the left (red) half ends up below the centre.
    ASSERT_LT(redAt.y, Check::kArrowY);
    ASSERT_GT(greenAt.y, Check::kArrowY);

    for (const Display& display : kDisplays) {
        SCOPED_TRACE(display.name);
        fs::path shot = dir / (std::string(display.name) + ".png");
        int status = run(std::string(display.environment) + " SDL_AUDIODRIVER=dummy",
            { "--demo", "render-check", "--frames", "3", "--userdir", (dir / "user").string(), "--resources",
                (dir / "res").string(), "--screenshot", shot.string() });
        if (!hasWindow())
            GTEST_SKIP() << "grimtide was built without its window";
        ASSERT_EQ(status, 0) << err;
        Picture picture;
        ASSERT_TRUE(readPng(shot, picture)) << err;
        ASSERT_EQ(picture.width, 800);
        ASSERT_EQ(picture.height, 480);

        EXPECT_TRUE(near(picture.at(4, 4), kBackdrop)) << describe(picture.at(4, 4));
        EXPECT_TRUE(near(picture.at(int(redAt.x), int(redAt.y)), kRed))
            << describe(picture.at(int(redAt.x), int(redAt.y)));
        EXPECT_TRUE(near(picture.at(int(greenAt.x), int(greenAt.y)), kGreen))
            << describe(picture.at(int(greenAt.x), int(greenAt.y)));
        // The arrow is 20 wide once turned: nothing of it 15 points to its sides.
        EXPECT_TRUE(near(picture.at(int(Check::kArrowX) - 15, int(Check::kArrowY)), kBackdrop));
        EXPECT_TRUE(near(picture.at(int(Check::kArrowX) + 15, int(Check::kArrowY)), kBackdrop));

        // The masked child is erased where the mask is opaque (its left half) and shows where it is clear.
        const int half = Check::kMaskedSide / 4;
        const Rgba hidden = picture.at(int(Check::kMaskedX) - half, int(Check::kMaskedY));
        const Rgba shown = picture.at(int(Check::kMaskedX) + half, int(Check::kMaskedY));
        EXPECT_TRUE(near(hidden, kBackdrop)) << "hidden half " << describe(hidden);
        EXPECT_TRUE(near(shown, kBlue)) << "shown half " << describe(shown);

        // The label's text puts light pixels inside its box and none in an empty box of the same size above it.
        auto lightPixels = [&](float bottom) {
            int count = 0;
            for (int y = int(bottom); y < int(bottom + Check::kLabelHeight); ++y)
                for (int x = int(Check::kLabelX - Check::kLabelWidth / 2);
                     x < int(Check::kLabelX + Check::kLabelWidth / 2); ++x)
                    count += picture.at(x, y).r > 180 && picture.at(x, y).g > 180 && picture.at(x, y).b > 180;
            return count;
        };
        EXPECT_GT(lightPixels(Check::kLabelY - Check::kLabelHeight / 2), 100);
        EXPECT_EQ(lightPixels(Check::kLabelY + Check::kLabelHeight), 0);
    }
}

TEST_F(SdlScreenshotTest, WithoutASoundDeviceTheGameRunsSilentWithOneLogLine)
{
    for (const char* driver : { "dummy", "no-such-driver" }) {
        SCOPED_TRACE(driver);
        int status = run(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=") + driver,
            { "--frames", "3", "--userdir", (dir / "user").string() });
        if (!hasWindow())
            GTEST_SKIP() << "grimtide was built without its window";
        EXPECT_EQ(status, 0) << err;
        size_t lines = 0;
        for (size_t at = err.find("audio:"); at != std::string::npos; at = err.find("audio:", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << err;
        EXPECT_NE(err.find("silent"), std::string::npos) << err;
    }
}

// A screenshot run is for its picture: one that cannot be had is never a success.
TEST_F(SdlScreenshotTest, AScreenshotThatCannotBeTakenOrWrittenIsReportedWithANonZeroStatus)
{
    const std::string user = (dir / "user").string();
    // Into a folder that is not there: refused before anything runs or is written.
    int status = run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
        { "--frames", "2", "--userdir", user, "--screenshot", (dir / "no/such/folder/x.png").string() });
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("does not exist"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(user));

    // With --headless there is no picture to take.
    status = run("", { "--headless", "--frames", "2", "--userdir", user, "--screenshot", (dir / "x.png").string() });
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("cannot be used with --headless"), std::string::npos) << err;

    // Without a display the window cannot open, so nothing is run.
    status = run("SDL_VIDEODRIVER=no-such-display SDL_AUDIODRIVER=dummy",
        { "--frames", "2", "--userdir", user, "--screenshot", (dir / "x.png").string() });
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("--screenshot needs a window"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "x.png"));

    // The file cannot be written when the run ends (here the name is a folder): the run still ends, and says so.
    fs::create_directory(dir / "taken.png");
    status = run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
        { "--frames", "2", "--userdir", user, "--screenshot", (dir / "taken.png").string() });
    if (!hasWindow())
        GTEST_SKIP() << "grimtide was built without its window";
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("screenshot: cannot write"), std::string::npos) << err;
}

} // namespace
