/*
 * Loads an image with stb_image, always asking for four channels. The pixels are copied into rgba
 * and stb's buffer is freed.
 */
#include "tests/support/Picture.h"

#include <stb/stb_image.h>

namespace support {

bool Picture::Load(const std::string& path)
{
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        width = 0;
        height = 0;
        rgba.clear();
        return false;
    }
    // Four bytes per pixel whatever the file holds, so a 2x3 picture takes 24 bytes.
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace support
