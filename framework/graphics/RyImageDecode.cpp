/*
 * Turns image bytes, or a whole file read into memory, into RGBA8 pixels or into a texture image
 * ready for upload. It refuses malformed or oversized input before the decoder can allocate for
 * it. The file functions only read bytes and hand them to the memory functions, so both paths get
 * the same checks. RyDecodeTextureImage sends DDS data to the DDS reader, Radiance HDR to float
 * decoding and everything else to RyDecodeImage. The size is checked from the header and again on
 * what the decoder returns.
 */
#include "framework/graphics/RyImageDecode.h"

#include <stb_image.h>

#include "framework/graphics/RyDdsFile.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

void RyImagePixels::Free::operator()(uint8_t* pixels) const
{
    stbi_image_free(pixels);
}

bool RyImageSizeAllowed(int width, int height)
{
    // The product is taken in long long so that it cannot overflow int. For example, 16384 × 16384
    // = 268,435,456 passes the side limits but exceeds 8192 × 8192 = 67,108,864, so it is refused.
    return width > 0 && height > 0 && width <= kRyMaxImageSide && height <= kRyMaxImageSide &&
           static_cast<long long>(width) * height <= kRyMaxImagePixels;
}

bool RyPngChunksFit(const uint8_t* bytes, size_t size)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes == nullptr || size < sizeof(kSignature) || std::memcmp(bytes, kSignature, sizeof(kSignature)) != 0) {
        return false;
    }
    size_t at = sizeof(kSignature);
    // Bytes that end right after a whole chunk pass even without an IEND chunk. Anything after
    // IEND is not examined.
    while (at < size) {
        // length (4, big-endian), type (4), data (length), CRC (4)
        if (size - at < 12) {
            return false;
        }
        const uint32_t length = (static_cast<uint32_t>(bytes[at]) << 24) |
                                (static_cast<uint32_t>(bytes[at + 1]) << 16) |
                                (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
        // Comparing against size - at - 12 avoids the overflow that at + 12 + length could cause;
        // the check above guarantees size - at >= 12. For example, at 8, size 129 and a length of
        // 0x80000000: 109 < length, so the data is refused.
        if (length > size - at - 12) {
            return false;
        }
        const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += 12 + static_cast<size_t>(length);
        if (end) {
            break;
        }
    }
    return true;
}

namespace {

bool IsPng(const uint8_t* bytes, size_t size)
{
    // Only four bytes are compared here; RyPngChunksFit compares the whole signature and refuses a
    // near match.
    return bytes != nullptr && size >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

bool Accept(stbi_uc* decoded, int width, int height, RyImagePixels& out)
{
    RyImagePixels result;
    // Ownership is taken first, so the decoded buffer is freed on every path, including the
    // refusal.
    result.rgba.reset(decoded);
    // The header was checked before decoding; the decoder's own answer must agree.
    if (!decoded || !RyImageSizeAllowed(width, height)) {
        out = RyImagePixels();
        return false;
    }
    result.width = width;
    result.height = height;
    out = std::move(result);
    return true;
}

// Read whole, so that a file gets the same checks as bytes in memory. Only regular files:
// reading a folder throws inside the stream.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    // The limit is INT_MAX because the decoder takes the length as an int.
    if (size < 0 || static_cast<unsigned long long>(size) > static_cast<unsigned long long>(INT_MAX)) {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    // gcount catches a short read, such as a file that shrank after its size was taken.
    return file && file.gcount() == size;
}

}  // namespace

bool RyDecodeImage(const uint8_t* bytes, size_t size, RyImagePixels& out)
{
    int width = 0, height = 0, channels = 0;
    // The checks run in order, so the decoder allocates only once the header has passed the chunk
    // and size limits.
    if (bytes == nullptr || size > static_cast<size_t>(INT_MAX) ||
        (IsPng(bytes, size) && !RyPngChunksFit(bytes, size)) ||
        !stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) ||
        !RyImageSizeAllowed(width, height)) {
        out = RyImagePixels();
        return false;
    }
    // Passing 4 makes the decoder always produce four channels; channels receives the file's own
    // count.
    stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    return Accept(decoded, width, height, out);
}

bool RyDecodeImageFile(const std::string& path, RyImagePixels& out)
{
    // Out is cleared first because a failed read never reaches RyDecodeImage, which would
    // otherwise clear it.
    out = RyImagePixels();
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes) && RyDecodeImage(bytes.data(), bytes.size(), out);
}

bool RyDecodeTextureImage(const uint8_t* bytes, size_t size, RyTextureImage& out, std::string& warning)
{
    out = RyTextureImage();
    warning.clear();
    if (RyIsDdsFile(bytes, size)) {
        std::string why;
        bool unsupported = false;
        if (!RyReadDdsFile(bytes, size, out, why, unsupported)) {
            // A DDS file that is simply broken returns false with an empty warning.
            if (unsupported) {
                warning = "DDS file refused: " + why;
            }
            return false;
        }
        return true;
    }
    int width = 0, height = 0, channels = 0;
    if (bytes != nullptr && size <= static_cast<size_t>(INT_MAX) &&
        stbi_is_hdr_from_memory(bytes, static_cast<int>(size))) {
        if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) ||
            !RyImageSizeAllowed(width, height)) {
            return false;
        }
        float* decoded = stbi_loadf_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
        if (decoded == nullptr || !RyImageSizeAllowed(width, height)) {
            stbi_image_free(decoded);
            return false;
        }
        const uint8_t* floats = reinterpret_cast<const uint8_t*>(decoded);
        RyTextureImage image;
        image.format = RyFormat::R32G32B32A32_FLOAT;
        image.width = static_cast<uint32_t>(width);
        image.height = static_cast<uint32_t>(height);
        // The floats are copied as raw bytes, four per channel; a 2×1 picture gives 2 × 1 × 4 × 4
        // = 32 bytes.
        image.levels.emplace_back(floats, floats + static_cast<size_t>(width) * height * 4 * sizeof(float));
        stbi_image_free(decoded);
        out = std::move(image);
        return true;
    }
    RyImagePixels picture;
    if (!RyDecodeImage(bytes, size, picture)) {
        return false;
    }
    const uint8_t* rgba = picture.rgba.get();
    RyTextureImage image;
    image.format = RyFormat::R8G8B8A8_UNORM;
    image.width = static_cast<uint32_t>(picture.width);
    image.height = static_cast<uint32_t>(picture.height);
    // The pixels are copied into the level; picture frees its buffer when it goes out of scope.
    image.levels.emplace_back(rgba, rgba + static_cast<size_t>(picture.width) * picture.height * 4);
    out = std::move(image);
    return true;
}

bool RyDecodeTextureFile(const std::string& path, RyTextureImage& out, std::string& warning)
{
    out = RyTextureImage();
    warning.clear();
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes) && RyDecodeTextureImage(bytes.data(), bytes.size(), out, warning);
}
