// The picture decoding behind RyTexture::Load on hostile bytes: the RGBA8 decoder, and the
// texture-file decoder over it that also reads DDS and keeps HDR as floats. stb_image is compiled in
// here so that the fuzzer sees and checks its code; the program's definitions take the place
// of the Debian library's, which the game uses (the same source).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "framework/gpu/RyGpuFormat.h"
#include "framework/graphics/RyImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pictures the game accepts can still take seconds to decode under the sanitizers; the
    // fuzzer learns more from many small ones. The size limit itself has a test.
    int declaredWidth = 0, declaredHeight = 0, channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &declaredWidth, &declaredHeight, &channels) &&
        static_cast<long long>(declaredWidth) * declaredHeight > 1024LL * 1024LL) {
        return 0;
    }
    RyImagePixels picture;
    if (!RyDecodeImage(data, size, picture)) {
        if (picture.rgba || picture.width != 0 || picture.height != 0) {
            __builtin_trap();
        }
    } else {
        if (!picture.rgba || !RyImageSizeAllowed(picture.width, picture.height)) {
            __builtin_trap();
        }
        // The texture upload reads every byte of the picture; a short buffer shows here.
        const uint8_t* pixels = picture.rgba.get();
        const size_t bytes = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4u;
        unsigned sum = pixels[bytes - 1];
        for (size_t i = 0; i < bytes; i += 61) {
            sum += pixels[i];
        }
        static volatile unsigned sink;
        sink = sum;
    }

    // What RyTexture::Load uploads (DDS with its levels, HDR as floats): every level exactly
    // the size its format and side give, and readable to its last byte.
    RyTextureImage image;
    std::string warning;
    if (!RyDecodeTextureImage(data, size, image, warning)) {
        if (!image.levels.empty() || image.width != 0) {
            __builtin_trap();
        }
        return 0;
    }
    if (image.levels.empty() || image.levels.size() > RyFullMipCount(image.width, image.height) ||
        !RyImageSizeAllowed(static_cast<int>(image.width), static_cast<int>(image.height)) || !warning.empty()) {
        __builtin_trap();
    }
    for (size_t level = 0; level < image.levels.size(); ++level) {
        const uint32_t w = std::max(image.width >> level, 1u), h = std::max(image.height >> level, 1u);
        const std::vector<uint8_t>& bytes = image.levels[level];
        if (bytes.empty() || bytes.size() != RyLevelByteSize(image.format, w, h)) {
            __builtin_trap();
        }
        static volatile unsigned sink;
        sink = bytes.front() + bytes.back() + bytes[bytes.size() / 2];
    }
    return 0;
}
