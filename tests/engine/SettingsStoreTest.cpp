// The settings stores on a real temporary folder: types, keys, the file format as a person sees it, conversions
// between types, and the process-wide store.
#include "support/EngineTestFixture.h"

#include "engine/core/Log.h"
#include "engine/settings/FileSettingsStore.h"
#include "engine/settings/MemorySettingsStore.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using engine::FileSettingsStore;
using engine::MemorySettingsStore;
using engine::SettingsStore;
using Entries = std::vector<std::pair<std::string, std::string>>;

namespace {

// Each test works in a folder of its own, so a journal or settings file left by one test is never
// replayed by the next. The helpers take names relative to that folder, while the stores take the
// folder itself.
class SettingsStoreTest : public EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "grimtide-settings-XXXXXX").string();
        // mkdtemp needs the six X characters at the end and overwrites them in the string's own
        // buffer, so pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        EngineTestFixture::TearDown();
        // Stores declared in a test body are already destroyed when this runs, so their files are
        // no longer in use.
        std::filesystem::remove_all(folder);
    }

    // A file that is missing reads as an empty string, just like one with no bytes. A check
    // against "" therefore accepts both an emptied journal and one that was never created.
    std::string read(const char* name) const
    {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the bytes are in the file before a store opens it.
    void write(const char* name, const std::string& bytes) const
    {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }

    std::string folder;
};

} // namespace

// Writes all the cases through one store, then opens the folder twice more and compares both the
// stored text and the typed getters each time.
TEST_F(SettingsStoreTest, ValuesKeepTheirTypeAndKeyThroughJournalAndFile)
{
    // This is the longest key still accepted; one character more is refused, as a later test
    // shows.
    const std::string longKey(engine::SettingsFormat::kMaxKeyLength, 'k');
    struct Case {
        std::string key;
        std::function<void(SettingsStore&)> set;
        std::function<void(const SettingsStore&)> check;
    };
    // The keys hold characters that mean something in the text format ('=', a backslash, a leading
    // '#', line breaks), so they survive only if escaped on writing and unescaped on reading. Each
    // getter's default differs from the stored value, so a lost entry fails the check. 0.1f has no
    // exact binary form and is compared exactly, so its text needs enough digits to give the same
    // float back.
    const std::vector<Case> cases = {
        { "coins", [](SettingsStore& s) { s.setInt("coins", INT_MAX); },
            [](const SettingsStore& s) { EXPECT_EQ(s.getInt("coins", 0), INT_MAX); } },
        { "debt", [](SettingsStore& s) { s.setInt("debt", INT_MIN); },
            [](const SettingsStore& s) { EXPECT_EQ(s.getInt("debt", 0), INT_MIN); } },
        { "music_on", [](SettingsStore& s) { s.setBool("music_on", false); },
            [](const SettingsStore& s) { EXPECT_FALSE(s.getBool("music_on", true)); } },
        { "volume", [](SettingsStore& s) { s.setFloat("volume", 0.1f); },
            [](const SettingsStore& s) { EXPECT_EQ(s.getFloat("volume", 0.0f), 0.1f); } },
        { "huge", [](SettingsStore& s) { s.setFloat("huge", -INFINITY); },
            [](const SettingsStore& s) { EXPECT_EQ(s.getFloat("huge", 0.0f), -INFINITY); } },
        { "a=b\\c", [](SettingsStore& s) { s.setInt("a=b\\c", 1); },
            [](const SettingsStore& s) { EXPECT_EQ(s.getInt("a=b\\c", 0), 1); } },
        { "#not a comment", [](SettingsStore& s) { s.setInt("#not a comment", 2); },
            [](const SettingsStore& s) { EXPECT_EQ(s.getInt("#not a comment", 0), 2); } },
        { "line\nbreak\r\t\x01", [](SettingsStore& s) { s.setInt("line\nbreak\r\t\x01", 3); },
            [](const SettingsStore& s) { EXPECT_EQ(s.getInt("line\nbreak\r\t\x01", 0), 3); } },
        { " spaced ünï ", [](SettingsStore& s) { s.setBool(" spaced ünï ", true); },
            [](const SettingsStore& s) { EXPECT_TRUE(s.getBool(" spaced ünï ", false)); } },
        { longKey, [longKey](SettingsStore& s) { s.setInt(longKey, 4); },
            [longKey](const SettingsStore& s) { EXPECT_EQ(s.getInt(longKey, 0), 4); } },
    };

    Entries expected;
    {
        FileSettingsStore store(folder);
        for (const auto& c : cases)
            c.set(store);
        // Taken before the store goes out of scope, with no call to flush(). The size check shows
        // that no two keys were merged into one.
        expected = store.entries();
        ASSERT_EQ(expected.size(), cases.size());
    }
    // The order of the stages matters: the first pass finds what the journal kept, and its flush
    // at the end prepares the settings file that the second pass reads.
    for (const char* stage : { "replayed from the journal", "read from the flushed file" }) {
        SCOPED_TRACE(stage);
        FileSettingsStore store(folder);
        EXPECT_EQ(store.entries(), expected);
        for (const auto& c : cases)
            c.check(store);
        store.flush();
    }
    EXPECT_EQ(read(FileSettingsStore::kJournalName), "");
}

// Two flushes are needed here: the first writes generation 1, and the second writes generation 2
// and moves generation 1 to the backup name.
TEST_F(SettingsStoreTest, FileIsReadableTextAndTheOldOneBecomesTheBackup)
{
    {
        FileSettingsStore store(folder);
        store.setInt("coins", 500);
        store.setBool("music_on", true);
        // Before the first flush the record carries generation 0. The entry "coins=int:500" is 13
        // bytes long, which matches the second number.
        EXPECT_EQ(read(FileSettingsStore::kJournalName).find("J 0 13 "), 0u);
        store.flush();
        store.setFloat("volume", 0.5f);
        store.flush();
    }
    const std::string file = read(FileSettingsStore::kFileName);
    // rfind with position 0 can match only at the very start, so it works as a "starts with"
    // check.
    EXPECT_EQ(file.rfind("# grimtide settings v1 generation=2 crc32=", 0), 0u) << file;
    EXPECT_NE(file.find("\ncoins=int:500\nmusic_on=bool:true\nvolume=float:0.5\n"), std::string::npos) << file;
    EXPECT_NE(read(FileSettingsStore::kBackupName).find("generation=1 "), std::string::npos);
    // The temporary file must be gone once a flush has succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + FileSettingsStore::kTempName));
}

TEST_F(SettingsStoreTest, HandEditedFileIsReadAndBadLinesAreSkippedWithALogLine)
{
    write(FileSettingsStore::kFileName,
        "# grimtide settings v1 generation=3 crc32=edited\r\n"
        "coins=750\r\n"
        "music_on=false\n"
        "volume=0.25\n"
        "# a comment\n"
        "\n"
        "no value here\n"
        "stars=int:lots\n"
        "level=int:99999999999\n"
        "best=int:12");
    engine::Log::startCapture();
    FileSettingsStore store(folder);
    std::string log = engine::Log::stopCapture();
    // "best" is last in the file but first here, because entries come back ordered by key.
    EXPECT_EQ(store.entries(),
        (Entries { { "best", "12" }, { "coins", "750" }, { "music_on", "false" }, { "volume", "0.25" } }));
    for (const char* line : { "line 7 skipped", "line 8 skipped", "line 9 skipped", "edited by hand" })
        EXPECT_NE(log.find(line), std::string::npos) << line << " in: " << log;

    store.setInt("coins", 751);
    store.flush();
    const std::string file = read(FileSettingsStore::kFileName);
    // The text "# grimtide settings v1 " is 23 characters long, so the generation starts at index
    // 23. It continues from the edited file's 3 instead of starting again.
    EXPECT_EQ(file.substr(0, file.find('\n')).find("generation=4 crc32="), 23u) << file;
    EXPECT_NE(file.find("\ncoins=int:751\n"), std::string::npos) << file;
}

// The journal is kept open between sets; on a real file system a set after a flush must still land at the start of
// the emptied journal, where the next start-up reads it.
TEST_F(SettingsStoreTest, ASetAfterAFlushStartsTheEmptiedJournalOnDisk)
{
    FileSettingsStore store(folder);
    store.setInt("coins", 10);
    store.setInt("stars", 1);
    store.flush();
    EXPECT_EQ(read(FileSettingsStore::kJournalName), "");
    store.setInt("coins", 25);
    // Comparing the whole journal proves that it holds one record and nothing before it. A write
    // at the old offset would leave a gap of zero bytes in front. The record carries generation 1,
    // the one the flush just wrote.
    EXPECT_EQ(read(FileSettingsStore::kJournalName),
        engine::SettingsFormat::encodeRecord(1, "coins", engine::SettingsValue::ofInt(25)));
    // Opened while the first store is still alive. The file says coins is 10, and the journal
    // record on top of it makes it 25; stars comes from the file alone.
    FileSettingsStore next(folder);
    EXPECT_EQ(next.getInt("coins", 0), 25);
    EXPECT_EQ(next.getInt("stars", 0), 1);
}

// A number reads as a bool only if it is 0 or 1, and a float reads as an int only if it is whole
// and in range. Otherwise the caller's default comes back: 2.5 read as an int gives 77, not 2.
TEST(SettingsValueConversion, ReadingAsAnotherTypeConvertsOnlyPlainMeanings)
{
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> set;
        int asInt; // default 77
        int asBool; // 0, 1, or 2 for "the default" (tried with both defaults)
        float asFloat; // default 7.5
    };
    // 3e9 is above INT_MAX (2147483647) and so gives the default, while -2^31 is exactly INT_MIN
    // and still converts.
    const Case cases[] = {
        { "int 0", [](SettingsStore& s) { s.setInt("k", 0); }, 0, 0, 0.0f },
        { "int 1", [](SettingsStore& s) { s.setInt("k", 1); }, 1, 1, 1.0f },
        { "int 5", [](SettingsStore& s) { s.setInt("k", 5); }, 5, 2, 5.0f },
        { "int -1", [](SettingsStore& s) { s.setInt("k", -1); }, -1, 2, -1.0f },
        { "bool true", [](SettingsStore& s) { s.setBool("k", true); }, 1, 1, 1.0f },
        { "bool false", [](SettingsStore& s) { s.setBool("k", false); }, 0, 0, 0.0f },
        { "float 3", [](SettingsStore& s) { s.setFloat("k", 3.0f); }, 3, 2, 3.0f },
        { "float 2.5", [](SettingsStore& s) { s.setFloat("k", 2.5f); }, 77, 2, 2.5f },
        { "float 1", [](SettingsStore& s) { s.setFloat("k", 1.0f); }, 1, 1, 1.0f },
        { "float 3e9", [](SettingsStore& s) { s.setFloat("k", 3e9f); }, 77, 2, 3e9f },
        { "float -2^31", [](SettingsStore& s) { s.setFloat("k", -2147483648.0f); }, INT_MIN, 2, -2147483648.0f },
        { "float nan", [](SettingsStore& s) { s.setFloat("k", NAN); }, 77, 2, NAN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettingsStore store;
        c.set(store);
        EXPECT_EQ(store.getInt("k", 77), c.asInt);
        // One default would not be enough: for int 5, a false result could be a conversion or the
        // default. Getting false with one default and true with the other proves that the default
        // was used.
        EXPECT_EQ(store.getBool("k", false), c.asBool == 2 ? false : bool(c.asBool));
        EXPECT_EQ(store.getBool("k", true), c.asBool == 2 ? true : bool(c.asBool));
        // NaN is not equal to itself, so it needs isnan instead of EXPECT_EQ.
        if (std::isnan(c.asFloat))
            EXPECT_TRUE(std::isnan(store.getFloat("k", 7.5f)));
        else
            EXPECT_EQ(store.getFloat("k", 7.5f), c.asFloat);
        EXPECT_EQ(store.getInt("missing", 77), 77);
    }
}

// Tries the two lengths just outside the accepted range, 0 and the maximum plus one, on both kinds
// of store through their common interface.
TEST_F(SettingsStoreTest, KeysThatCannotBeStoredAreRefusedWithALogLine)
{
    MemorySettingsStore memory;
    FileSettingsStore file(folder);
    for (SettingsStore* store : { static_cast<SettingsStore*>(&memory), static_cast<SettingsStore*>(&file) }) {
        for (const std::string& key : { std::string(), std::string(engine::SettingsFormat::kMaxKeyLength + 1, 'k') }) {
            engine::Log::startCapture();
            store->setInt(key, 1);
            EXPECT_NE(engine::Log::stopCapture().find("ignored a set"), std::string::npos);
            EXPECT_EQ(store->getInt(key, 9), 9);
        }
        EXPECT_TRUE(store->entries().empty());
    }
    // A refused key must not reach the journal either, or the next start-up would have to deal
    // with it.
    EXPECT_EQ(read(FileSettingsStore::kJournalName), "");
}

TEST_F(SettingsStoreTest, SharedStoreIsInMemoryUntilOneIsInstalled)
{
    // Puts the default store in place first, so the result does not depend on what ran earlier in
    // the process.
    SettingsStore::install(nullptr);
    auto* memory = dynamic_cast<MemorySettingsStore*>(&SettingsStore::shared());
    ASSERT_NE(memory, nullptr);
    SettingsStore::shared().setInt("coins", 3);
    SettingsStore::shared().flush();
    EXPECT_EQ(memory->flushCount(), 1);

    SettingsStore::install(std::make_unique<FileSettingsStore>(folder));
    SettingsStore::shared().setInt("coins", 4);
    // A second store on the same folder sees the value although nothing was flushed, because a set
    // goes to the journal at once.
    EXPECT_EQ(FileSettingsStore(folder).getInt("coins", 0), 4);

    // Going back to the default gives an empty store: neither the 3 set in memory nor the 4 set on
    // disk shows through. It also stops the process-wide store from pointing at a folder that
    // TearDown deletes.
    SettingsStore::install(nullptr);
    EXPECT_TRUE(SettingsStore::shared().entries().empty());
}
