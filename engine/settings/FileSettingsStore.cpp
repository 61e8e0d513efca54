/*
 * Keeps settings in memory and rebuilds them at start from the settings file, or its backup, with
 * the journal replayed on top. Each changed value passes through stored() into the journal, and
 * flush() writes the whole map to a new file before it empties the journal. A generation number
 * ties the two together: a record carries the generation of the file it follows, so load() can
 * skip records that a newer file already contains.
 */
#include "engine/settings/FileSettingsStore.h"

#include "engine/core/Log.h"
#include "engine/settings/PosixFileSystemOps.h"

#include <algorithm>

namespace engine {

FileSettingsStore::FileSettingsStore(std::string folder, std::shared_ptr<FileSystemOps> ops)
    : folder_(folder.empty() ? std::string(".") : std::move(folder))
    , ops_(ops ? std::move(ops) : std::make_shared<PosixFileSystemOps>())
{
    load();
}

std::string FileSettingsStore::path(const char* name) const
{
    // back() needs a non-empty folder_, which the constructor ensures by turning an empty name
    // into ".".
    return folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
}

bool FileSettingsStore::loadSettingsFile(const char* name, std::string& problem, bool& missing)
{
    auto bytes = ops_->readFile(path(name));
    missing = !bytes;
    if (!bytes)
        return false;
    auto result = SettingsFormat::decodeFile(*bytes, name);
    if (!result.usable) {
        problem = result.problem;
        return false;
    }
    if (!result.checked)
        Log::line("settings: %s in %s was edited by hand; read without its checksum", name, folder_.c_str());
    // Reached only for a usable file, so a failed attempt leaves values_ and generation_ as they
    // were and load() can go on to the backup.
    values_ = std::move(result.entries);
    generation_ = result.generation;
    return true;
}

void FileSettingsStore::load()
{
    ops_->makeFolder(folder_);
    bool repair = false;

    std::string problem;
    bool missing = false;
    fileIsGood_ = loadSettingsFile(kFileName, problem, missing);
    if (!fileIsGood_) {
        // Kept aside because loading the backup overwrites missing. Finding neither file is an
        // ordinary first start and asks for no repair.
        bool fileMissing = missing;
        if (!fileMissing)
            Log::line("settings: %s in %s is damaged (%s)", kFileName, folder_.c_str(), problem.c_str());
        std::string backupProblem;
        if (loadSettingsFile(kBackupName, backupProblem, missing)) {
            Log::line("settings: using %s in %s instead of the %s %s", kBackupName, folder_.c_str(),
                fileMissing ? "missing" : "damaged", kFileName);
            repair = true;
        } else if (!missing) {
            Log::line("settings: %s in %s is damaged too (%s); starting from defaults", kBackupName, folder_.c_str(),
                backupProblem.c_str());
            repair = true;
        } else if (!fileMissing) {
            Log::line("settings: no %s in %s; starting from defaults", kBackupName, folder_.c_str());
            repair = true;
        }
    }

    auto journal = ops_->readFile(path(kJournalName));
    if (journal && !journal->empty()) {
        auto result = SettingsFormat::decodeJournal(*journal);
        // Fixed before the loop because generation_ may rise in it. With the backup at generation
        // 4 and records of 4 and 5, both are replayed and generation_ ends at 5, so the next file
        // is written as 6.
        uint64_t base = generation_;
        std::size_t stale = 0;
        for (auto& record : result.records) {
            if (record.generation < base) {
                ++stale;
                continue;
            }
            values_[record.entry.first] = record.entry.second;
            if (record.generation > generation_)
                generation_ = record.generation;
            // Replayed values are not in the settings file yet, so the next flush must write even
            // if nothing more is set.
            dirty_ = true;
        }
        if (stale > 0)
            Log::line("settings: skipped %zu journal records already in the settings file", stale);
        if (!result.problem.empty()) {
            Log::line("settings: %s in %s: %s; replayed %zu records, dropped the last %zu bytes", kJournalName,
                folder_.c_str(), result.problem.c_str(), result.records.size(), journal->size() - result.goodBytes);
            repair = true;
        }
    }

    // Writing a sound settings file now keeps later sets from being appended after a damaged journal tail,
    // where the next load would never reach them.
    if (repair) {
        // flush() returns at once unless dirty_ is set, and a repair may have replayed no record.
        dirty_ = true;
        flush();
    }
}

void FileSettingsStore::stored(const std::string& key, const SettingsValue& value)
{
    dirty_ = true;
    if (!journal_)
        journal_ = ops_->openForAppend(path(kJournalName));
    record_.clear();
    SettingsFormat::appendRecord(record_, generation_, key, value);
    if (!journal_ || !journal_->append(record_)) {
        // Opened again at the next set, in case what failed was the open file itself.
        journal_.reset();
        Log::line("settings: %s was not journaled; it is kept only until the next flush", key.c_str());
    }
}

bool FileSettingsStore::writeSettingsFile()
{
    uint64_t next = std::min(generation_ + 1, SettingsFormat::kMaxGeneration);
    std::string tempPath = path(kTempName);
    if (!ops_->writeFile(tempPath, SettingsFormat::encodeFile(values_, next)) || !ops_->syncFile(tempPath))
        return false;
    // Only a file that read back is worth keeping as the backup; a damaged one is simply replaced.
    if (fileIsGood_) {
        if (!ops_->renameFile(path(kFileName), path(kBackupName)))
            return false;
        // settings.txt is gone from here until the next rename. Should that rename fail, a later
        // flush skips this step instead of failing on the absent file.
        fileIsGood_ = false;
    }
    if (!ops_->renameFile(tempPath, path(kFileName)))
        return false;
    fileIsGood_ = true;
    generation_ = next;
    // Until the folder is synced the new name may not survive a power cut, so the journal must stay.
    return ops_->syncFolder(folder_);
}

void FileSettingsStore::flush()
{
    if (!dirty_)
        return;
    if (!writeSettingsFile()) {
        Log::line("settings: flush in %s failed; the journal still holds the sets", folder_.c_str());
        return;
    }
    dirty_ = false;
    // Emptied only after the new file is in place. A stop just before this leaves records of the
    // old generation, which the next load skips as stale.
    if (!ops_->truncateFile(path(kJournalName), 0))
        Log::line("settings: could not empty %s in %s; its records are older than the settings file and will "
                  "be skipped",
            kJournalName, folder_.c_str());
}

} // namespace engine
