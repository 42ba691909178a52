#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/gpu/RyGpuTypes.h"

// An input layout as a GL vertex array object. All attributes read vertex-buffer slot 0;
// the buffers themselves are attached by the context at draw time.
class RyInputLayout {
public:
    // Null without a live context or when an element has a format a vertex cannot use.
    static std::shared_ptr<RyInputLayout> Create(const RyInputElement* elements, size_t count);
    ~RyInputLayout();
    RyInputLayout(const RyInputLayout&) = delete;
    RyInputLayout& operator=(const RyInputLayout&) = delete;

    // The GL name; 0 once the context it was made in is gone, so a stale object binds nothing.
    uint32_t Name() const;
    const std::vector<RyInputElement>& Elements() const { return elements; }

private:
    RyInputLayout() = default;
    uint32_t name = 0;
    uint32_t generation = 0;
    std::vector<RyInputElement> elements;
};
