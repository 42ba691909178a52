/*
 * Keeps one GL framebuffer per pair of colour and depth texture serials in a process-wide map: Get
 * builds it on the first request for a pair and returns the cached name afterwards, ForgetTexture
 * deletes every framebuffer that names a given serial, and Clear deletes them all. GL deletes
 * happen only while the context is alive; otherwise the entries are just dropped.
 */
#include "framework/gpu/RyFramebufferCache.h"

#include <epoxy/gl.h>

#include <map>
#include <utility>

#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyGpuFormat.h"
#include "framework/gpu/RyGpuTextureObject.h"

namespace {
using Key = std::pair<uint64_t, uint64_t>;  // colour serial, depth serial (0 = none)

// complete is checked once, at creation, and returned unchanged on every later cache hit.
struct Entry {
    GLuint framebuffer;
    bool complete;
};

// Never freed: textures may be destroyed during static destruction, after a plain
// static map would already be gone.
std::map<Key, Entry>& Cache()
{
    static auto* cache = new std::map<Key, Entry>();
    return *cache;
}
}  // namespace

uint32_t RyFramebufferCache::Get(const RyGpuTextureObject* color, const RyGpuTextureObject* depth, bool* complete)
{
    if (complete)
        *complete = false;
    if (!RyGpuContext::IsAlive() || (!color && !depth))
        return 0;
    // A texture with GL name 0 has nothing to attach, so nothing is built or cached for it.
    if ((color && color->Name() == 0) || (depth && depth->Name() == 0))
        return 0;
    // Serials rather than pointers form the key, and 0 marks an empty slot: a colour texture with
    // serial 7 and no depth gives the key (7, 0).
    Key key(color ? color->Serial() : 0, depth ? depth->Serial() : 0);
    auto found = Cache().find(key);
    if (found != Cache().end()) {
        if (complete)
            *complete = found->second.complete;
        return found->second.framebuffer;
    }

    GLuint framebuffer = 0;
    glCreateFramebuffers(1, &framebuffer);
    if (framebuffer == 0)
        return 0;
    if (color) {
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, color->Name(), 0);
        glNamedFramebufferDrawBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
        glNamedFramebufferReadBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
    } else {
        glNamedFramebufferDrawBuffer(framebuffer, GL_NONE);
        glNamedFramebufferReadBuffer(framebuffer, GL_NONE);
    }
    if (depth) {
        // R24G8_TYPELESS carries a stencil part, so it goes on the combined depth-stencil
        // attachment.
        GLenum attachment =
            depth->Desc().format == RyFormat::R24G8_TYPELESS ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glNamedFramebufferTexture(framebuffer, attachment, depth->Name(), 0);
    }
    bool isComplete = glCheckNamedFramebufferStatus(framebuffer, GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Incomplete framebuffers are cached as well, so repeated requests for the same bad pair
    // return the same name with complete false.
    Cache()[key] = Entry{framebuffer, isComplete};
    if (complete)
        *complete = isComplete;
    return framebuffer;
}

void RyFramebufferCache::ForgetTexture(uint64_t serial)
{
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        // A serial can sit in either half of a key, so both halves are compared.
        if (it->first.first == serial || it->first.second == serial) {
            if (RyGpuContext::IsAlive())
                glDeleteFramebuffers(1, &it->second.framebuffer);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void RyFramebufferCache::Clear()
{
    auto& cache = Cache();
    if (RyGpuContext::IsAlive())
        for (auto& item : cache)
            glDeleteFramebuffers(1, &item.second.framebuffer);
    cache.clear();
}
