#pragma once

#include <string>
#include <vector>

namespace support {

// A PNG read back as 8-bit RGBA, rows from the top: screenshots and the data's own pictures.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // False (and an empty picture) when the file is missing or not an image.
    bool Load(const std::string& path);
    // The pixel's four channels; x and y must lie inside the picture.
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace support
