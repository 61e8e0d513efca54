#pragma once

#include "engine/settings/FileSystemOps.h"
#include "engine/settings/MapSettingsStore.h"

#include <memory>

namespace engine {

// The settings store on disk, in one folder:
//   settings.txt      the state as of the last flush (format in SettingsFormat.h)
//   settings.bak      the settings file before that, read when settings.txt is missing or damaged
//   settings.journal  every set since the last flush, one appended record each
//   settings.tmp      the next settings file while a flush writes it
// A set returns once its record is handed to the system (survives the game being killed); a flush returns once
// the new settings file and its name are synced (survives a power cut). The journal stays open from the first set
// on, so a set costs one write.
class FileSettingsStore : public MapSettingsStore {
public:
    static constexpr const char* kFileName = "settings.txt";
    static constexpr const char* kBackupName = "settings.bak";
    static constexpr const char* kJournalName = "settings.journal";
    static constexpr const char* kTempName = "settings.tmp";

    // Loads what the folder holds (creating the folder if needed). `ops` defaults to the real file system.
    explicit FileSettingsStore(std::string folder, std::shared_ptr<FileSystemOps> ops = nullptr);

    // Does nothing when nothing was set since the last flush.
    void flush() override;

    const std::string& folder() const { return folder_; }

protected:
    // Journals the change, so it survives the game being killed before the next flush.
    void stored(const std::string& key, const SettingsValue& value) override;

private:
    void load();
    // Reads one settings file into values_; false when it is missing or unusable (with the reason in `problem`).
    bool loadSettingsFile(const char* name, std::string& problem, bool& missing);
    bool writeSettingsFile();
    std::string path(const char* name) const;

    std::string folder_;
    std::shared_ptr<FileSystemOps> ops_;
    std::unique_ptr<FileSystemOps::AppendFile> journal_; // open from the first set on
    std::string record_; // the journal record being written, kept to reuse its memory
    uint64_t generation_ = 0; // of the settings file the journal's records follow
    bool dirty_ = false; // the journal holds sets that settings.txt does not
    bool fileIsGood_ = false; // settings.txt exists and reads, so a flush keeps it as the backup
};

} // namespace engine
