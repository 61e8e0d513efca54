// The settings store against crashes, power cuts, failing calls and damaged files, on a simulated file system
// so that every step of a flush can be interrupted.
#include "SettingsSimulatedFileSystem.h"

#include "engine/core/Log.h"
#include "engine/settings/FileSettingsStore.h"
#include "engine/settings/SettingsFormat.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

using engine::FileSettingsStore;
using engine::SettingsFormat;
using engine::SettingsStore;
using engine::SettingsValue;
using Fault = SettingsSimulatedFileSystem::Fault;
using Entries = std::vector<std::pair<std::string, std::string>>;

namespace {

const std::string kFolder = "/sim";
std::string at(const char* name)
{
    return kFolder + "/" + name;
}

// The state of the first session. The last key holds an equals sign, a backslash and a line break,
// so it comes back intact only if the files escape such characters.
void setFirst(SettingsStore& s)
{
    s.setInt("coins", 500);
    s.setBool("music_on", true);
    s.setFloat("volume", 0.75f);
    s.setInt("odd=key\\with\nescapes", -7);
}

// One set at a time, so a test can tell the journal length after each.
const std::vector<std::function<void(SettingsStore&)>> kSecondSets = {
    [](SettingsStore& s) { s.setInt("coins", 650); },
    [](SettingsStore& s) { s.setInt("level_3_stars", 2); },
    [](SettingsStore& s) { s.setBool("music_on", false); },
    [](SettingsStore& s) { s.setFloat("#volume", -0.5f); },
};

// After setFirst() this leaves six entries: coins becomes 650 and music_on false, volume and the
// odd key stay, level_3_stars and #volume are new.
void setSecond(SettingsStore& s)
{
    for (const auto& set : kSecondSets)
        set(s);
}

// The loops below load thousands of damaged folders; their log lines are checked through capture, not shown.
class QuietLog {
public:
    QuietLog()
        : sink_(std::fopen("/dev/null", "w"))
    {
        engine::Log::setFile(sink_);
    }
    // The log lets go of the file before it is closed, so it can't write to a closed stream.
    ~QuietLog()
    {
        engine::Log::setFile(nullptr);
        if (sink_)
            std::fclose(sink_);
    }

private:
    // Owned here; null if the device could not be opened, in which case there is nothing to close.
    std::FILE* sink_;
};

// Sorts again because the result is compared with entries() element by element: "after" belongs
// before "coins", not at the end. The key must not be in the list yet, or it would appear twice.
Entries plus(Entries entries, const std::string& key, const std::string& text)
{
    entries.emplace_back(key, text);
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

TEST(SettingsCrash, FlushInterruptedAtEveryStepKeepsTheDurableState)
{
    QuietLog quiet;
    struct Mode {
        const char* name;
        Fault fault;
        bool powerCut; // after the fault, everything not synced is lost
        bool retryFlush; // the game goes on and flushes again before the power cut
    };
    const Mode modes[] = {
        { "killed", Fault::Kill, false, false },
        { "killed by a power cut", Fault::Kill, true, false },
        { "I/O error, flushed again, then a power cut", Fault::IoError, true, true },
    };

    // A trial run without faults counts the steps of the second flush and finds the folder sync,
    // so the loops below follow the flush if its steps change.
    int flushSteps = 0;
    int folderSyncStep = 0;
    {
        auto fs = std::make_shared<SettingsSimulatedFileSystem>();
        FileSettingsStore store(kFolder, fs);
        setFirst(store);
        store.flush();
        setSecond(store);
        int before = fs->steps();
        store.flush();
        flushSteps = fs->steps() - before;
        for (int i = before; i < fs->steps(); ++i)
            if (fs->log()[i] == "syncFolder")
                folderSyncStep = i - before + 1;
    }
    // With too few steps the loops below would pass without testing much, and without a folder
    // sync the expected states would be wrong.
    ASSERT_GE(flushSteps, 5);
    ASSERT_GT(folderSyncStep, 0);

    for (const Mode& mode : modes) {
        for (int k = 1; k <= flushSteps; ++k) {
            SCOPED_TRACE(std::string(mode.name) + " at flush step " + std::to_string(k));
            auto fs = std::make_shared<SettingsSimulatedFileSystem>();
            Entries flushed;
            Entries acknowledged;
            {
                FileSettingsStore store(kFolder, fs);
                setFirst(store);
                store.flush();
                flushed = store.entries();
                setSecond(store);
                acknowledged = store.entries();
                // Armed after the sets, so k counts from the start of the second flush and not
                // from the journal writes.
                fs->failAt(k, mode.fault);
                if (mode.fault == Fault::Kill)
                    EXPECT_THROW(store.flush(), SimulatedCrash);
                else
                    store.flush();
                // The failed flush must not leave the store believing it is saved, or this second
                // one would write nothing and the power cut would lose the second sets.
                if (mode.retryFlush) {
                    fs->clearFault();
                    store.flush();
                }
            }
            if (mode.powerCut)
                fs->powerCut();
            // Without a power cut the second sets survive in the new file or in the journal. With
            // one, unsynced journal records are lost, so the new state counts only if the folder
            // sync was completed: were that step 5, a kill at 5 would give the old state and a
            // kill at 6 the new one.
            bool newFileDurable = mode.retryFlush || !mode.powerCut || k > folderSyncStep;
            Entries expected = newFileDurable ? acknowledged : flushed;

            FileSettingsStore reloaded(kFolder, fs);
            EXPECT_EQ(reloaded.entries(), expected);

            // Whatever was left behind, the store goes on keeping new sets.
            reloaded.setInt("after", k);
            reloaded.flush();
            // The cut comes after a successful flush, which alone has to make the new set durable.
            fs->powerCut();
            FileSettingsStore again(kFolder, fs);
            EXPECT_EQ(again.entries(), plus(expected, "after", std::to_string(k)));
        }
    }
}

namespace {
// A flushed first session and a journal of kSecondSets, with the state after each whole record.
struct JournalFixture {
    std::string file;
    std::string journal;
    std::vector<std::pair<std::size_t, Entries>> prefixes; // journal length -> state once it is replayed

    JournalFixture()
    {
        auto fs = std::make_shared<SettingsSimulatedFileSystem>();
        FileSettingsStore store(kFolder, fs);
        setFirst(store);
        store.flush();
        // The flush has emptied the journal, so length 0 stands for the flushed state.
        prefixes.emplace_back(0, store.entries());
        for (const auto& set : kSecondSets) {
            set(store);
            // Works because a set reaches the journal at once, without a flush: the length read
            // here is the end of that set's record.
            prefixes.emplace_back(fs->bytes(at(FileSettingsStore::kJournalName)).size(), store.entries());
        }
        // Taken with no second flush, so this file holds the first state and the journal alone
        // carries the second sets.
        file = fs->bytes(at(FileSettingsStore::kFileName));
        journal = fs->bytes(at(FileSettingsStore::kJournalName));
    }

    // What a load must give when the journal is sound only before byte `end`.
    const Entries& stateBefore(std::size_t end) const
    {
        // The lengths grow, so the last one that fits wins. With records ending at 20 and 45, an
        // end of 30 gives the state at 20. The entry for length 0 fits any end, so there is a
        // result even when no record is whole.
        const Entries* best = &prefixes.front().second;
        for (const auto& [length, entries] : prefixes)
            if (length <= end)
                best = &entries;
        return *best;
    }
    // A journal cut exactly here looks like a shorter intact one, so the load has nothing to
    // report. Length 0, the empty journal, counts too.
    bool isRecordEnd(std::size_t end) const
    {
        for (const auto& prefix : prefixes)
            if (prefix.first == end)
                return true;
        return false;
    }
};

// Loads `journal` over the fixture's settings file; checks the result, the log, and that later sets survive.
void expectLoad(const JournalFixture& f, const std::string& journal, const Entries& expected, bool expectDropLog)
{
    auto fs = std::make_shared<SettingsSimulatedFileSystem>();
    fs->place(at(FileSettingsStore::kFileName), f.file);
    fs->place(at(FileSettingsStore::kJournalName), journal);
    // Loading happens in the constructor, so the capture has to surround it.
    engine::Log::startCapture();
    FileSettingsStore store(kFolder, fs);
    std::string log = engine::Log::stopCapture();
    EXPECT_EQ(store.entries(), expected);
    EXPECT_EQ(log.find("dropped the last") != std::string::npos, expectDropLog) << log;

    // Not flushed, so this set lives in the journal alone. The load must have cleared away a
    // broken tail, or the next replay would stop there before reaching the new record.
    store.setInt("after", 1);
    FileSettingsStore again(kFolder, fs);
    EXPECT_EQ(again.entries(), store.entries());
}
} // namespace

TEST(SettingsCrash, JournalCutAtEveryByteReplaysWholeRecordsOnly)
{
    QuietLog quiet;
    JournalFixture f;
    // Makes sure the recorded lengths cover the whole journal; otherwise the expected states near
    // its end would be wrong.
    ASSERT_EQ(f.prefixes.back().first, f.journal.size());
    // Runs from the empty journal up to and including the uncut one; neither may log a drop.
    for (std::size_t cut = 0; cut <= f.journal.size(); ++cut) {
        SCOPED_TRACE("journal cut at byte " + std::to_string(cut));
        expectLoad(f, f.journal.substr(0, cut), f.stateBefore(cut), !f.isRecordEnd(cut));
    }
}

TEST(SettingsCrash, DamagedJournalByteStopsReplayAtItsRecord)
{
    QuietLog quiet;
    JournalFixture f;
    for (std::size_t i = 0; i < f.journal.size(); ++i) {
        // None of the masks is zero, so the byte really changes: by a low bit, a middle bit, the
        // top bit or all eight.
        for (unsigned char mask : { 0x01, 0x10, 0x80, 0xff }) {
            SCOPED_TRACE("journal byte " + std::to_string(i) + " xor " + std::to_string(mask));
            std::string damaged = f.journal;
            damaged[i] = char(damaged[i] ^ mask);
            // Records that end at or before byte i survive. The damaged one and all after it are
            // dropped, even though the later ones are intact, since a later set may not be applied
            // without the earlier ones.
            expectLoad(f, damaged, f.stateBefore(i), true);
        }
    }
}

TEST(SettingsCrash, DamagedSettingsFileFallsBackToTheBackup)
{
    QuietLog quiet;
    auto source = std::make_shared<SettingsSimulatedFileSystem>();
    Entries backupState;
    {
        FileSettingsStore store(kFolder, source);
        setFirst(store);
        store.flush();
        // The second flush turns the file of the first into the backup, so this is the state the
        // backup must give.
        backupState = store.entries();
        setSecond(store);
        store.flush();
    }
    const std::string file = source->bytes(at(FileSettingsStore::kFileName));
    const std::string backup = source->bytes(at(FileSettingsStore::kBackupName));
    ASSERT_FALSE(backup.empty());

    // A null pointer leaves that file out. No journal is placed, so the result comes from these
    // two files alone.
    auto loadWith = [&](const std::string* mainBytes, const std::string* backupBytes, const Entries& expected) {
        auto fs = std::make_shared<SettingsSimulatedFileSystem>();
        if (mainBytes)
            fs->place(at(FileSettingsStore::kFileName), *mainBytes);
        if (backupBytes)
            fs->place(at(FileSettingsStore::kBackupName), *backupBytes);
        engine::Log::startCapture();
        FileSettingsStore store(kFolder, fs);
        std::string log = engine::Log::stopCapture();
        EXPECT_EQ(store.entries(), expected);
        EXPECT_NE(log.find("settings: "), std::string::npos) << "nothing logged";
        // The load repaired the folder: the next one is quiet and the same.
        engine::Log::startCapture();
        FileSettingsStore again(kFolder, fs);
        // Any log line here would mean that the first load left the damage in the folder.
        EXPECT_EQ(engine::Log::stopCapture(), "");
        EXPECT_EQ(again.entries(), expected);
    };

    for (std::size_t i = 0; i < file.size(); ++i) {
        // The mask 0x20 swaps the case of an ASCII letter, a change that still leaves readable
        // text and has to be noticed all the same.
        for (unsigned char mask : { 0x01, 0x20, 0xff }) {
            SCOPED_TRACE("settings byte " + std::to_string(i) + " xor " + std::to_string(mask));
            std::string damaged = file;
            damaged[i] = char(damaged[i] ^ mask);
            loadWith(&damaged, &backup, backupState);
        }
    }

    const std::string truncated = file.substr(0, file.size() / 2);
    const char raw[] = "\0\xff not a settings file\n";
    // The length is given because the text starts with a zero byte: built from the pointer alone,
    // the string would be empty. The 1 taken off is the literal's own terminator.
    const std::string garbage(raw, sizeof raw - 1);
    struct Case {
        const char* name;
        const std::string* main;
        const std::string* backup;
        Entries expected;
    };
    // Half of the settings file also serves as the damaged backup. When neither file can be used,
    // the store starts empty instead of keeping the part that can be read.
    const Case cases[] = {
        { "main file missing", nullptr, &backup, backupState },
        { "main file cut short", &truncated, &backup, backupState },
        { "both damaged", &garbage, &truncated, {} },
        { "main damaged, no backup", &garbage, nullptr, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadWith(c.main, c.backup, c.expected);
    }
}

TEST(SettingsCrash, JournalRecordsOlderThanTheSettingsFileAreNotReplayed)
{
    // An emptying of the journal that a power cut undid leaves records the settings file already holds.
    auto fs = std::make_shared<SettingsSimulatedFileSystem>();
    fs->place(
        at(FileSettingsStore::kFileName), SettingsFormat::encodeFile({ { "coins", SettingsValue::ofInt(2) } }, 5));
    // The file carries number 5. The record with 4 is skipped, so coins stays 2 and does not fall
    // back to 1; the one with 5 is replayed and adds stars. Skipping does not end the replay, as
    // the old record comes first.
    fs->place(at(FileSettingsStore::kJournalName),
        SettingsFormat::encodeRecord(4, "coins", SettingsValue::ofInt(1))
            + SettingsFormat::encodeRecord(5, "stars", SettingsValue::ofInt(3)));
    FileSettingsStore store(kFolder, fs);
    EXPECT_EQ(store.entries(), (Entries { { "coins", "2" }, { "stars", "3" } }));
}

TEST(SettingsCrash, FailedJournalWriteIsLoggedAndKeptUntilTheFlush)
{
    auto fs = std::make_shared<SettingsSimulatedFileSystem>();
    FileSettingsStore store(kFolder, fs);
    // Hits the next step, which is the journal write of the set below.
    fs->failAt(1, Fault::IoError);
    engine::Log::startCapture();
    store.setInt("coins", 40);
    EXPECT_NE(engine::Log::stopCapture().find("coins was not journaled"), std::string::npos);
    EXPECT_EQ(store.getInt("coins", 0), 40);

    // The journal is opened again for the next set, which survives a kill like any other.
    store.setInt("stars", 2);
    // One opening for the failed write and one for this set.
    EXPECT_EQ(fs->opens(), 2);
    EXPECT_EQ(FileSettingsStore(kFolder, fs).getInt("stars", 0), 2);

    // Writes the full state from memory, including coins, which never reached the journal.
    store.flush();
    fs->powerCut();
    EXPECT_EQ(FileSettingsStore(kFolder, fs).getInt("coins", 0), 40);
}

TEST(SettingsCrash, TheJournalIsOpenedOnceAndEachSetIsOneAppendAcrossFlushes)
{
    auto fs = std::make_shared<SettingsSimulatedFileSystem>();
    FileSettingsStore store(kFolder, fs);
    for (int i = 1; i <= 3; ++i) {
        // Read before each set: the first one also opens the journal, and that opening must not
        // count as a step.
        const int before = fs->steps();
        store.setInt("coins", i);
        EXPECT_EQ(fs->steps(), before + 1) << "one write per set";
        store.flush();
    }
    store.setInt("coins", 9);
    EXPECT_EQ(fs->opens(), 1);
    // The number 3 matches the three flushes before it. Comparing all the bytes also shows that no
    // older record is left in front.
    EXPECT_EQ(fs->bytes(at(FileSettingsStore::kJournalName)),
        SettingsFormat::encodeRecord(3, "coins", SettingsValue::ofInt(9)))
        << "after a flush the next record starts the emptied journal";
    EXPECT_EQ(FileSettingsStore(kFolder, fs).getInt("coins", 0), 9);
}

TEST(SettingsCrash, UnchangedStoreTouchesNoFile)
{
    auto fs = std::make_shared<SettingsSimulatedFileSystem>();
    FileSettingsStore store(kFolder, fs);
    store.setInt("coins", 40);
    store.flush();
    int steps = fs->steps();
    store.flush();
    // Setting the value already held adds no journal record, and the flush before it had nothing
    // to write, so the step count stands still.
    store.setInt("coins", 40);
    EXPECT_EQ(fs->steps(), steps);
}
