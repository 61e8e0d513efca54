#pragma once

#include "engine/core/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// What the engine knows about a picture without decoding it.
struct ImageInfo {
    Size size; // content size in points (the file's pixels; no retina factor is applied)
    bool isPlaceholder = false; // the file was missing or unreadable; the size came from the size list or the default
    std::string filePath; // the file found under the resource roots, empty for a placeholder
};

// Pictures by resource path, each looked at once. Headless code only needs sizes, so only the PNG header is
// read. A file that is missing or unreadable becomes a placeholder of the size listed for it in
// "standin-sizes.tsv" (path<TAB>width<TAB>height, '#' comments), else 64 x 64, with one log line per path.
class ImageCache {
public:
    static constexpr float kDefaultPlaceholderSide = 64;
    static constexpr const char* kSizeListName = "standin-sizes.tsv";

    static ImageCache& shared();
    // Tests: forget every picture, the size list and the roots (back to the default root).
    static void reset();

    // Folders searched in order (an overlay first, then resources/). Absolute paths are used as they are.
    // setResourceRoot names the game's root and keeps the build's overlay of generated stand-ins in front;
    // setResourceRoots sets the list exactly.
    void setResourceRoot(const std::string& root);
    void setResourceRoots(std::vector<std::string> roots);
    const std::vector<std::string>& getResourceRoots() const { return roots_; }

    // The file a resource path names: the first root holding it; empty when none does.
    std::string fullPath(const std::string& path) const;

    ImageInfo get(const std::string& path);
    Size sizeOf(const std::string& path) { return get(path).size; }
    bool isCached(const std::string& path) const { return images_.count(path) != 0; }
    void removeAll();

    // Width and height from a PNG's IHDR chunk; false when the bytes are not a well-formed PNG header.
    static bool readPngSize(const std::string& filePath, int& width, int& height);

private:
    ImageCache();
    void loadSizeList();

    std::vector<std::string> roots_;
    std::map<std::string, ImageInfo> images_;
    std::map<std::string, Size> sizeList_;
    bool sizeListLoaded_ = false;
};

} // namespace engine
