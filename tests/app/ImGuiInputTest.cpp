#include <gtest/gtest.h>

#include <imgui.h>

#include <cfloat>

#include "app/ImGuiInput.h"
#include "framework/gpu/RyLetterbox.h"

// The overlay in a window of another shape: ImGui lays out on the 1280 x 720 frame, the mouse
// reaches it through the letterbox, and its draw data lands where the frame is shown.
namespace {

class ImGuiInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImGui::CreateContext();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(); }
};

}  // namespace

TEST_F(ImGuiInputTest, TheMouseAndTheDrawingGoThroughTheLetterbox)
{
    const RyLetterbox box = RyLetterbox::Fit(1280, 720, 1600, 700);  // bars left and right
    ImGuiIO& io = ImGui::GetIO();
    struct Point {
        ImVec2 window;  // as the back end gives it
        ImVec2 frame;
    };
    const Point points[] = {
        {{800.0f, 350.0f}, {(800.0f - 178.0f) / box.scale, 360.0f}},  // the window's centre
        {{178.0f, 0.0f}, {0.0f, 0.0f}},
        {{10.0f, 700.0f}, {-168.0f / box.scale, 720.0f}},  // on the left bar: beyond the frame
    };
    for (const Point& point : points) {
        io.DisplaySize = ImVec2(1600.0f, 700.0f);
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        io.MousePos = point.window;
        ImGuiInput::MapToFrame(box, 1280, 720);
        EXPECT_NEAR(io.MousePos.x, point.frame.x, 0.6f) << point.window.x << "," << point.window.y;
        EXPECT_NEAR(io.MousePos.y, point.frame.y, 0.6f) << point.window.x << "," << point.window.y;
        EXPECT_EQ(io.DisplaySize.x, 1280.0f);
        EXPECT_EQ(io.DisplaySize.y, 720.0f);
    }
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    ImGuiInput::MapToFrame(box, 1280, 720);
    EXPECT_FALSE(ImGui::IsMousePosValid(&io.MousePos)) << "no mouse stays no mouse";

    // A frame's draw data: the frame's corners project onto the frame's place in the window.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::Render();
    ASSERT_TRUE(ImGuiInput::PlaceDrawData(box, 1600, 700));
    const ImDrawData* data = ImGui::GetDrawData();
    auto toWindow = [data](ImVec2 frame) {
        return ImVec2((frame.x - data->DisplayPos.x) * data->FramebufferScale.x,
                      (frame.y - data->DisplayPos.y) * data->FramebufferScale.y);
    };
    EXPECT_NEAR(data->DisplaySize.x * data->FramebufferScale.x, 1600.0f, 0.01f) << "the whole window is drawn into";
    EXPECT_NEAR(data->DisplaySize.y * data->FramebufferScale.y, 700.0f, 0.01f);
    EXPECT_NEAR(toWindow(ImVec2(0.0f, 0.0f)).x, 178.0f, 0.01f);
    EXPECT_NEAR(toWindow(ImVec2(0.0f, 0.0f)).y, 0.0f, 0.01f);
    EXPECT_NEAR(toWindow(ImVec2(1280.0f, 720.0f)).x, 178.0f + 1280.0f * box.scale, 0.01f);
    EXPECT_NEAR(toWindow(ImVec2(1280.0f, 720.0f)).y, 700.0f, 0.01f);

    EXPECT_FALSE(ImGuiInput::PlaceDrawData(RyLetterbox::Fit(1280, 720, 0, 0), 0, 0)) << "a minimised window";
}
