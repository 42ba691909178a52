/*
 * Keeps one hidden window and the graphics device alive for a whole suite through file-scope
 * state. Start builds them and records in error why a step failed, and Stop tears them down.
 * LiveDeviceTest calls Start in suite setup and Stop in suite teardown, and each test's SetUp
 * fails at once while error is not empty.
 */
#include "tests/support/LiveDevice.h"

#include "framework/gpu/RyOffscreenWindow.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

namespace support {

namespace {
// Each Start creates a new window and only Stop deletes it, so every Start needs its Stop.
RyOffscreenWindow* window = nullptr;
std::string error;
bool shadersStarted = false;
}  // namespace

void LiveDevice::Start(bool withShaders)
{
    error.clear();
    shadersStarted = false;
    window = new RyOffscreenWindow();
    if (!window->Create()) {
        error = "no hidden window (is a display or xvfb-run there?)";
    } else if (!RyGraphicsDevice::GetInstance().Init(window->Window(), 1280, 720, false, error) && error.empty()) {
        error = "the device did not start";
    } else if (withShaders) {
        // As the game starts them: the shaders' pictures come from the game's texture cache.
        RyShaderHub::GetInstance().Init(ResourceFactory::GetInstance().TextureLookup());
        shadersStarted = true;
    }
}

void LiveDevice::Stop()
{
    if (shadersStarted) {
        // Emptying the scene first lets objects that hold GPU resources go while the shader hub
        // and device still exist.
        SceneManager::GetInstance().LoadScene("");
        RyShaderHub::GetInstance().Release();
        shadersStarted = false;
    }
    // Runs even after a failed Start, because suite teardown calls Stop either way.
    RyGraphicsDevice::GetInstance().Release();
    delete window;
    window = nullptr;
}

const std::string& LiveDevice::Error()
{
    return error;
}

SDL_Window* LiveDevice::Window()
{
    return window != nullptr ? window->Window() : nullptr;
}

void LiveDeviceTest::SetUp()
{
    ASSERT_TRUE(LiveDevice::Error().empty()) << LiveDevice::Error();
    SceneManager::GetInstance().GetPasses().SetQuality(RyRenderQuality::High);
}

}  // namespace support
