#pragma once

#include <gtest/gtest.h>

#include <string>

struct SDL_Window;

namespace support {

// The graphics device on a hidden 1280 x 720 window, as the game runs it, for the suites
// that draw. It lives for one suite at a time so that the next suite starts clean.
class LiveDevice {
public:
    // Opens the window and starts the device; with shaders, the shader hub too.
    static void Start(bool withShaders);
    // Empties the scene (its objects hold GPU resources), then releases what Start made.
    static void Stop();
    // Why the device is not running; empty when it is.
    static const std::string& Error();
    // The hidden window, for tests that move the cursor over it; null when it did not open.
    static SDL_Window* Window();
};

// A suite on a live device with every shader; each test fails at once without a device.
class LiveDeviceTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { LiveDevice::Start(true); }
    static void TearDownTestSuite() { LiveDevice::Stop(); }

protected:
    // The suites check the pixels of the full frame, which the default (auto) does not draw
    // under the software rasteriser the tests run on: they draw at high.
    void SetUp() override;
};

}  // namespace support
