/*
 * Gives a test a private directory that lasts as long as the object: the constructor creates it,
 * the write methods fill it through relative paths, and the destructor deletes it with its
 * contents. The image cache's root stays as it was until use() hands over the path.
 */
#pragma once

#include "engine/cache/ImageCache.h"

#include <png.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// A throw-away resource folder for one test: files are written under it, and the image cache is pointed at it.
class TempResourceRoot {
public:
    TempResourceRoot()
    {
        // The process id separates test programs running at once, and the counter separates
        // objects within one process: in process 812 the first two folders end in 812-0 and 812-1.
        static std::atomic<int> counter { 0 };
        dir_ = std::filesystem::temp_directory_path()
            / ("grimtide-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
    }
    ~TempResourceRoot()
    {
        // With an error_code a failed removal doesn't throw, and an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Two copies would share one folder, and the first destroyed would delete it under the other.
    TempResourceRoot(const TempResourceRoot&) = delete;
    TempResourceRoot& operator=(const TempResourceRoot&) = delete;

    std::string path() const { return dir_.string(); }
    std::string path(const std::string& relative) const { return (dir_ / relative).string(); }

    void write(const std::string& relative, const std::string& bytes) const
    {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // A real (decodable) RGBA PNG of w x h pixels, written with libpng.
    void writePng(const std::string& relative, int w, int h) const
    {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::FILE* f = std::fopen(file.string().c_str(), "wb");
        if (!f)
            return;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, f);
            png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            // Four channel bytes per pixel, all 0x80, give half-transparent mid-grey; for w = 2
            // the row is 8 bytes, reused for all h rows.
            std::vector<png_byte> row(size_t(w) * 4, 0x80);
            for (int y = 0; y < h; ++y)
                png_write_row(png, row.data());
            png_write_end(png, nullptr);
        }
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    }

    // Makes this folder the image cache's only root.
    void use() const { engine::ImageCache::shared().setResourceRoot(path()); }

private:
    std::filesystem::path dir_;
};
