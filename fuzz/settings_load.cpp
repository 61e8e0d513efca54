// Loads arbitrary bytes as a settings folder. The input is the settings file, optionally followed by a line
// "%%journal" and the journal, or by "%%backup" and a backup file, so seeds stay readable text.
#include "QuietLog.h"

#include "engine/settings/FileSettingsStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

struct TempFolder {
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "grimtide-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

const std::string& folder()
{
    static TempFolder temp;
    return temp.path;
}

void place(const char* name, std::string_view bytes, bool present)
{
    std::string path = folder() + "/" + name;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (present)
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Splits at the first "\n<marker>\n"; returns whether it was found.
bool split(std::string_view& input, std::string_view marker, std::string_view& tail)
{
    std::string needle = "\n" + std::string(marker) + "\n";
    std::size_t at = input.find(needle);
    if (at == std::string_view::npos)
        return false;
    tail = input.substr(at + needle.size());
    input = input.substr(0, at + 1);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    quietLog();

    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view journal;
    std::string_view backup;
    bool hasJournal = split(input, "%%journal", journal);
    bool hasBackup = split(hasJournal ? journal : input, "%%backup", backup);
    place(engine::FileSettingsStore::kFileName, input, true);
    place(engine::FileSettingsStore::kJournalName, journal, hasJournal);
    place(engine::FileSettingsStore::kBackupName, backup, hasBackup);
    place(engine::FileSettingsStore::kTempName, {}, false);

    {
        engine::FileSettingsStore store(folder());
        for (const auto& [key, text] : store.entries()) {
            (void)store.getInt(key, 0);
            (void)store.getBool(key, false);
            (void)store.getFloat(key, 0.0f);
        }
        store.setInt("coins", 1);
        store.flush();
        // What the load repaired and the flush wrote must read back in full.
        auto before = store.entries();
        engine::FileSettingsStore again(folder());
        if (again.entries() != before)
            std::abort();
    }
    return 0;
}
