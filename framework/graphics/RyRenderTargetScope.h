#pragma once

#include <memory>

class RyGpuView;

// Saves the bound render-target / depth pair and binds it again when the scope ends.
class RyRenderTargetScope {
public:
    RyRenderTargetScope();
    ~RyRenderTargetScope();
    RyRenderTargetScope(const RyRenderTargetScope&) = delete;
    RyRenderTargetScope& operator=(const RyRenderTargetScope&) = delete;

private:
    std::shared_ptr<RyGpuView> savedTarget;
    std::shared_ptr<RyGpuView> savedDepth;
};
