#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct RyTextureImage;

// DirectDraw Surface files: one 2D picture with the mip levels the file stores.
//  - block-compressed BC1, BC2, BC3, BC4, BC5 and BC7 (plain and sRGB where the format has
//    it), uploaded as they are;
//  - 24- and 32-bit RGB(A) with whole-byte channel masks in any order (RGBA, BGRA, BGRX, RGB,
//    BGR, ...), turned into RGBA8;
//  - 16- and 32-bit float RGBA.
// Formats may come from the legacy header (FourCC or masks) or the DX10 header. Every size
// the header states is checked against the file's length before anything is allocated.

// True when the bytes start with the DDS signature.
bool RyIsDdsFile(const uint8_t* bytes, size_t size);

// False, with out empty, for a broken file (why says what is wrong) and for a well-formed one
// we do not draw: a cube map, a texture array, a volume, a 1D texture or another pixel format
// (why says which; unsupported is then set, so that the caller can warn the data author).
bool RyReadDdsFile(const uint8_t* bytes, size_t size, RyTextureImage& out, std::string& why, bool& unsupported);
