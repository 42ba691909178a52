// The picture decoding behind RyTexture::Load on hostile bytes. stb_image is compiled in
// here so that the fuzzer sees and checks its code; the program's definitions take the place
// of the Debian library's, which the game uses (the same source).
#include <cstddef>
#include <cstdint>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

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
        return 0;
    }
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
    return 0;
}
