#pragma once

#include <cstddef>

// What the resource caches hold, for the soak: the textures the cached models took from the
// game's texture cache, and the sounds the audio system has read. Everything a cache keeps
// lives as long as the cache, so a count that grows means new files kept being read.
class ResourceTally {
public:
    static size_t ModelTextures();
    static size_t Sounds();
};
