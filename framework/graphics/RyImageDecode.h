#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gpu/RyGpuTypes.h"

// A picture decoded into RGBA8, top row first: width * height * 4 bytes.
struct RyImagePixels {
    struct Free {
        void operator()(uint8_t* pixels) const;
    };
    int width = 0;
    int height = 0;
    std::unique_ptr<uint8_t, Free> rgba;
};

// The largest picture decoded. A few bytes of header can declare a picture of billions of
// pixels, which the decoder would then allocate and fill (a 20-byte TGA file took over a
// minute and a gigabyte); nothing the game draws comes near this, and no texture may be
// wider or taller than 16384 (the least GL_MAX_TEXTURE_SIZE that OpenGL 4.5 promises).
constexpr int kRyMaxImageSide = 16384;
constexpr long long kRyMaxImagePixels = 8192LL * 8192LL;

// True when the size lies within the limits above (and is not empty).
bool RyImageSizeAllowed(int width, int height);

// For PNG data (false for anything else): every chunk up to IEND lies wholly inside the
// bytes. The decoder reserves what a data chunk's length field claims before it reads the
// chunk, so a 129-byte file claiming a 2 GB chunk made it allocate 2 GB; such a file is
// broken anyway and is turned down before decoding.
bool RyPngChunksFit(const uint8_t* bytes, size_t size);

// PNG/JPEG/BMP/TGA/HDR (and the other formats stb_image reads) as RGBA8. False, with out
// empty, for a broken, empty or oversized picture.
bool RyDecodeImage(const uint8_t* bytes, size_t size, RyImagePixels& out);
bool RyDecodeImageFile(const std::string& path, RyImagePixels& out);

// A texture file decoded for upload: its format and every level it brings, level 0 first,
// each tightly packed (RyLevelByteSize bytes), top row first.
struct RyTextureImage {
    RyFormat format = RyFormat::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<std::vector<uint8_t>> levels;
};

// Any texture file the game reads: DDS as RyDdsFile.h describes (with its own levels),
// Radiance HDR as 32-bit float RGBA (its range kept, not cut to 8 bits), anything else through
// RyDecodeImage as RGBA8; one level but for DDS. False, with out empty, for a broken, empty or
// oversized picture. warning is then set for a well-formed file we do not draw (a cube map,
// a texture array, an unsupported DDS pixel format), which the data author should hear of.
bool RyDecodeTextureImage(const uint8_t* bytes, size_t size, RyTextureImage& out, std::string& warning);
bool RyDecodeTextureFile(const std::string& path, RyTextureImage& out, std::string& warning);
