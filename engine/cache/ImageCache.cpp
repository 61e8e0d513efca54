/*
 * Finds pictures under an ordered list of root folders and reports their sizes from the PNG header
 * alone. A lookup goes from the remembered results to the file search, then the header read, and
 * last the size list, which is loaded on the first picture that fails. Both real sizes and
 * placeholders are remembered by the path as asked, so a later lookup touches no file. Changing
 * the roots drops everything derived from them.
 */
#include "engine/cache/ImageCache.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#ifndef GRIMTIDE_SOURCE_RESOURCES
// The fallback is relative, so it is resolved against the process's working directory.
#define GRIMTIDE_SOURCE_RESOURCES "resources"
#endif

namespace engine {

namespace {
std::unique_ptr<ImageCache>& instance()
{
    static std::unique_ptr<ImageCache> cache;
    return cache;
}

bool isRegularFile(const std::string& path)
{
    struct stat st { };
    // Folders and other special files are refused, so a directory with a picture's name does not
    // end the search through the roots.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& root, const std::string& path)
{
    if (root.empty())
        return path;
    if (root.back() == '/')
        return root + path;
    return root + "/" + path;
}

uint32_t bigEndian32(const unsigned char* p)
{
    // Each byte is widened before shifting, since a byte of 0x80 or more shifted by 24 would
    // overflow a signed int. Bytes 00 00 01 40 give 256 + 64 = 320.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Parses one size-list number: a whole or decimal count of points, positive and sane.
bool parseSide(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // "12px" fails because parsing stops at the "p". Writing !(v > 0) rather than v <= 0 also
    // refuses NaN, which strtod accepts, and the upper bound refuses infinity.
    if (end == text.c_str() || *end != '\0' || !(v > 0) || v > 1e5)
        return false;
    out = float(v);
    return true;
}

std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}
} // namespace

namespace {
// The build's generated stand-ins (tileset and glyph sheets, sounds) sit in an overlay folder searched
// before the resource root given.
std::vector<std::string> rootsWithOverlay(const std::string& root)
{
    std::vector<std::string> roots;
#ifdef GRIMTIDE_OVERLAY_RESOURCES
    std::error_code ec;
    // The error_code overload reports a failed check as false instead of throwing. The comparison
    // keeps the overlay from being listed twice when it is itself the root.
    if (std::filesystem::is_directory(GRIMTIDE_OVERLAY_RESOURCES, ec) && root != GRIMTIDE_OVERLAY_RESOURCES)
        roots.emplace_back(GRIMTIDE_OVERLAY_RESOURCES);
#endif
    roots.push_back(root);
    return roots;
}
} // namespace

ImageCache::ImageCache()
    : roots_(rootsWithOverlay(GRIMTIDE_SOURCE_RESOURCES))
{ }

ImageCache& ImageCache::shared()
{
    auto& c = instance();
    // Built on first use with plain new, because the constructor is private to the class.
    if (!c)
        c.reset(new ImageCache());
    return *c;
}

void ImageCache::reset()
{
    instance().reset(new ImageCache());
}

void ImageCache::setResourceRoot(const std::string& root)
{
    setResourceRoots(rootsWithOverlay(root));
}

void ImageCache::setResourceRoots(std::vector<std::string> roots)
{
    roots_ = std::move(roots);
    // What was found (or listed) under the old roots no longer holds.
    images_.clear();
    sizeList_.clear();
    // Clearing the flag makes the next failed picture read the list again from the new roots.
    sizeListLoaded_ = false;
}

std::string ImageCache::fullPath(const std::string& path) const
{
    if (path.empty())
        return {};
    // An absolute path bypasses the roots entirely, so no overlay can replace it.
    if (path.front() == '/')
        return isRegularFile(path) ? path : std::string();
    for (const std::string& root : roots_) {
        std::string candidate = join(root, path);
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

bool ImageCache::readPngSize(const std::string& filePath, int& width, int& height)
{
    // Signature (8), then the first chunk: length (4) = 13, type (4) = "IHDR", width (4), height (4).
    static const unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // 24 bytes reach exactly to the end of the height field: 8 + 4 + 4 + 4 + 4. A shorter file is
    // refused below.
    unsigned char header[24];
    std::FILE* f = std::fopen(filePath.c_str(), "rb");
    if (!f)
        return false;
    size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (got != sizeof header)
        return false;
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i])
            return false;
    if (bigEndian32(header + 8) != 13 || header[12] != 'I' || header[13] != 'H' || header[14] != 'D'
        || header[15] != 'R')
        return false;
    uint32_t w = bigEndian32(header + 16);
    uint32_t h = bigEndian32(header + 20);
    // PNG allows up to 2^31 - 1; anything near that is not a picture this game can use.
    constexpr uint32_t kMaxSide = 1u << 16;
    // The limit also keeps the conversions to int in range. A side of 65536 still passes; 65537
    // does not.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

void ImageCache::loadSizeList()
{
    // Set before any file is opened, so roots without a list are not searched again for every
    // missing picture.
    sizeListLoaded_ = true;
    // Earlier roots win, so an overlay can correct a size without editing the committed list.
    for (const std::string& root : roots_) {
        std::string file = join(root, kSizeListName);
        std::ifstream in(file);
        if (!in)
            continue;
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            // A "#" starts a comment anywhere in the line, so a listed path cannot contain one.
            size_t hash = line.find('#');
            if (hash != std::string::npos)
                line.erase(hash);
            if (trim(line).empty())
                continue;
            std::vector<std::string> fields;
            std::stringstream ss(line);
            std::string field;
            // Splitting on tabs alone lets paths contain spaces. Fields after the third are
            // ignored.
            while (std::getline(ss, field, '\t'))
                fields.push_back(trim(field));
            float w = 0, h = 0;
            if (fields.size() < 3 || fields[0].empty() || !parseSide(fields[1], w) || !parseSide(fields[2], h)) {
                Log::line("ImageCache: %s:%d: expected path<TAB>width<TAB>height; line skipped", file.c_str(), lineNo);
                continue;
            }
            // emplace leaves an existing entry alone, so the first line for a path wins, within
            // one file as well as across roots.
            sizeList_.emplace(fields[0], Size { w, h });
        }
    }
}

ImageInfo ImageCache::get(const std::string& path)
{
    // Placeholders are found here too, so a file added later goes unnoticed until removeAll() or a
    // change of roots.
    auto it = images_.find(path);
    if (it != images_.end())
        return it->second;

    ImageInfo info;
    std::string file = fullPath(path);
    int w = 0, h = 0;
    if (!file.empty() && readPngSize(file, w, h)) {
        info.size = { float(w), float(h) };
        info.filePath = file;
        return images_.emplace(path, info).first->second;
    }

    if (!sizeListLoaded_)
        loadSizeList();
    info.isPlaceholder = true;
    // The list is searched by the path as asked, not by the file found, so the spelling must match
    // the list exactly.
    auto listed = sizeList_.find(path);
    // A non-empty file at this point means it was found but readPngSize refused it.
    const char* why = file.empty() ? "missing" : "unreadable";
    if (listed != sizeList_.end() && file.empty()) {
        // No art ships with the game, so a listed picture with no file is the usual case, not a fault.
        info.size = listed->second;
        Log::infoOnce("ImageCache:" + path, "ImageCache: image \"%s\" missing; placeholder of the listed size %gx%g",
            path.c_str(), double(info.size.width), double(info.size.height));
    } else if (listed != sizeList_.end()) {
        info.size = listed->second;
        Log::once("ImageCache:" + path, "ImageCache: image \"%s\" %s; placeholder of the listed size %gx%g",
            path.c_str(), why, double(info.size.width), double(info.size.height));
    } else {
        info.size = { kDefaultPlaceholderSide, kDefaultPlaceholderSide };
        Log::once("ImageCache:" + path, "ImageCache: image \"%s\" %s and not in the size list; placeholder 64x64",
            path.c_str(), why);
    }
    return images_.emplace(path, info).first->second;
}

void ImageCache::removeAll()
{
    // The roots and the size list stay; only the per-picture results are looked up afresh.
    images_.clear();
}

} // namespace engine
