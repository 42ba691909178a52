#include "framework/graphics/RyImageDecode.h"

#include <stb_image.h>

#include <climits>

void RyImagePixels::Free::operator()(uint8_t* pixels) const
{
    stbi_image_free(pixels);
}

bool RyImageSizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= kRyMaxImageSide && height <= kRyMaxImageSide &&
           static_cast<long long>(width) * height <= kRyMaxImagePixels;
}

namespace {

bool Accept(stbi_uc* decoded, int width, int height, RyImagePixels& out)
{
    RyImagePixels result;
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

}  // namespace

bool RyDecodeImage(const uint8_t* bytes, size_t size, RyImagePixels& out)
{
    int width = 0, height = 0, channels = 0;
    if (bytes == nullptr || size > static_cast<size_t>(INT_MAX) ||
        !stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) ||
        !RyImageSizeAllowed(width, height)) {
        out = RyImagePixels();
        return false;
    }
    stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    return Accept(decoded, width, height, out);
}

bool RyDecodeImageFile(const std::string& path, RyImagePixels& out)
{
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels) || !RyImageSizeAllowed(width, height)) {
        out = RyImagePixels();
        return false;
    }
    stbi_uc* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
    return Accept(decoded, width, height, out);
}
