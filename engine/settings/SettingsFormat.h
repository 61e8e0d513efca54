#pragma once

#include "engine/settings/SettingsValue.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The text forms of the settings file and its journal. Both are meant to be read by a person and both check
// themselves, so a torn or damaged file is detected instead of read as different progress.
//
// settings.txt:
//     # grimtide settings v1 generation=7 crc32=1c291ca3
//     # ...a comment on hand edits...
//     best_score=int:1200
//     music_on=bool:true
//     volume=float:0.75
// The CRC-32 covers the first line up to " crc32=" and every byte after the first line. Someone who edits the file by
// hand writes crc32=edited; the file is then read without the check, and a line that does not read is skipped with a
// log line. The generation counts flushes.
//
// settings.journal, one record a line:
//     J 7 19 5f0e33a2 best_score=int:1300
// the generation of the settings file the record follows, the byte length of the entry, a CRC-32 of the
// record's other bytes, then the entry. A record is valid only whole, so a write torn by a crash is recognised.
// The generation keeps records already folded into a newer settings file from being replayed over it (an
// emptying of the journal is not synced, so after a power cut old records may still be there).
//
// In a key, '\' '=' and control characters are escaped (\\ \= \n \r \t \xHH), and so is a leading '#'.
class SettingsFormat {
public:
    using Entries = std::map<std::string, SettingsValue>;
    using Entry = std::pair<std::string, SettingsValue>;

    static constexpr std::size_t kMaxKeyLength = 1024;
    // Generations past this are read as damage; a store that reaches it stays there.
    static constexpr uint64_t kMaxGeneration = 1000000000000000000ull;

    // Non-empty and at most kMaxKeyLength bytes; any byte is allowed, the format escapes what it must.
    static bool validKey(std::string_view key);
    // Chains like zlib's: crc32(b, crc32(a)) == crc32(a + b).
    static uint32_t crc32(std::string_view bytes, uint32_t previous = 0);

    static std::string escapeKey(std::string_view key);
    static std::optional<std::string> unescapeKey(std::string_view text);
    // "key=int:42", without a newline.
    static std::string encodeEntry(std::string_view key, const SettingsValue& value);
    static std::optional<Entry> decodeEntry(std::string_view line);

    static std::string encodeFile(const Entries& entries, uint64_t generation);

    struct FileResult {
        bool usable = false; // false: the whole file is to be ignored (see problem)
        bool checked = false; // the checksum matched (false for a hand-edited file)
        uint64_t generation = 0;
        Entries entries;
        std::string problem; // why the file is unusable
        int skippedLines = 0; // lines of a usable file that did not read
    };
    // `name` only labels the log lines for skipped lines.
    static FileResult decodeFile(std::string_view bytes, std::string_view name);

    static std::string encodeRecord(uint64_t generation, std::string_view key, const SettingsValue& value);
    // The same record appended to `out` (the journal reuses one buffer, so a set allocates nothing).
    static void appendRecord(std::string& out, uint64_t generation, std::string_view key, const SettingsValue& value);

    struct Record {
        uint64_t generation = 0;
        Entry entry;
    };
    struct JournalResult {
        std::vector<Record> records; // the valid records before the first bad one, in order
        std::size_t goodBytes = 0; // length of that valid prefix
        std::string problem; // empty when every byte was read
    };
    static JournalResult decodeJournal(std::string_view bytes);
};

} // namespace engine
