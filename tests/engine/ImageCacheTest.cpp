#include "support/EngineTestFixture.h"

#include "engine/cache/ImageCache.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ImageCacheTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        res.use();
    }

    // Counts the log lines that mention `path` while `fn` runs.
    template <class F> int logLinesAbout(const std::string& path, F fn)
    {
        Log::startCapture();
        fn();
        std::string log = Log::stopCapture();
        int n = 0;
        for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1))
            ++n;
        return n;
    }
};

} // namespace

TEST_F(ImageCacheTest, SizeComesFromThePngHeaderWithoutALogLine)
{
    res.writePng("button/ok.png", 37, 21);
    ImageInfo info;
    EXPECT_EQ(logLinesAbout("ok.png", [&] { info = ImageCache::shared().get("button/ok.png"); }), 0);
    EXPECT_EQ(info.size, Size(37, 21));
    EXPECT_FALSE(info.isPlaceholder);
    EXPECT_EQ(info.filePath, res.path("button/ok.png"));
    EXPECT_TRUE(ImageCache::shared().isCached("button/ok.png"));
}

TEST_F(ImageCacheTest, AnEarlierRootWinsAndTheSizeListIsTheFallback)
{
    TempResourceRoot overlay;
    overlay.writePng("enemy/z.png", 10, 12);
    res.writePng("enemy/z.png", 99, 99);
    res.write("standin-sizes.tsv",
        "# path\twidth\theight\n"
        "enemy/listed.png\t48\t16   # a box: its hit rectangle is 40 x 10 smaller\n"
        "player/only-overlay.png\t5\t5\n");
    overlay.write("standin-sizes.tsv", "player/only-overlay.png\t7\t8\n");
    ImageCache::shared().setResourceRoots({ overlay.path(), res.path() });

    EXPECT_EQ(ImageCache::shared().get("enemy/z.png").size, Size(10, 12));
    EXPECT_EQ(ImageCache::shared().get("enemy/listed.png").size, Size(48, 16));
    EXPECT_EQ(ImageCache::shared().get("player/only-overlay.png").size, Size(7, 8));
}

// Every way a picture can fail to be read: the size list decides, else 64 x 64; one log line per path however
// often it is asked for.
TEST_F(ImageCacheTest, MissingOrUnreadablePicturesBecomePlaceholdersWithOneLogLine)
{
    std::string ihdrHuge = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8)
        + std::string("\x7f\xff\xff\xff\0\0\0\x01", 8);
    std::string ihdrZero
        = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) + std::string("\0\0\0\0\0\0\0\x01", 8);
    res.write("bad/text.png", "not a picture at all, just some text");
    res.write("bad/short.png", std::string("\x89PNG\r\n", 6));
    res.write("bad/huge.png", ihdrHuge);
    res.write("bad/zero.png", ihdrZero);
    res.write("bad/listed.png", "junk");
    res.write("standin-sizes.tsv",
        "bad/listed.png\t30\t40\n"
        "gone/listed.png\t120\t90\n"
        "gone/broken-line.png\tsixty\t90\n"
        "gone/negative.png\t-5\t90\n");

    struct Case {
        const char* path;
        Size size;
    } cases[] = {
        { "gone/listed.png", { 120, 90 } },
        { "gone/unlisted.png", { 64, 64 } },
        { "gone/broken-line.png", { 64, 64 } },
        { "gone/negative.png", { 64, 64 } },
        { "bad/text.png", { 64, 64 } },
        { "bad/short.png", { 64, 64 } },
        { "bad/huge.png", { 64, 64 } },
        { "bad/zero.png", { 64, 64 } },
        { "bad/listed.png", { 30, 40 } },
        { "", { 64, 64 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string quoted = std::string("\"") + c.path + "\"";
        int lines = logLinesAbout(quoted, [&] {
            for (int i = 0; i < 3; ++i) {
                ImageInfo info = ImageCache::shared().get(c.path);
                EXPECT_EQ(info.size, c.size);
                EXPECT_TRUE(info.isPlaceholder);
            }
        });
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(ImageCacheTest, MalformedSizeListLinesAreReportedWithTheirLineNumber)
{
    res.write("standin-sizes.tsv", "# comment\n\nok.png\t1\t2\nbroken\n");
    Log::startCapture();
    EXPECT_EQ(ImageCache::shared().get("ok.png").size, Size(1, 2));
    std::string log = Log::stopCapture();
    EXPECT_NE(log.find("standin-sizes.tsv:4"), std::string::npos) << log;
    EXPECT_EQ(log.find("standin-sizes.tsv:1"), std::string::npos) << log;
}
