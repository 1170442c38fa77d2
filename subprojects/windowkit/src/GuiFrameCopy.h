#pragma once

// A copy of a finished Dear ImGui frame, as the renderer would get it: enough to tell
// whether the next frame would put the very same pixels on the screen.

#include <imgui.h>

#include <vector>

namespace kit::detail {

// Frames alike in a row, none taking in input, before a loop at rest waits for input:
// Dear ImGui may answer input a frame or two late (a list opens in the frame after the
// click, and a new popup stays hidden for its first frame), and those frames must show.
inline constexpr int FRAMES_ALIKE_BEFORE_REST = 3;

class GuiFrameCopy {
public:
    // Becomes a copy of `frame`, reusing its storage.
    void copy(const ImDrawData& frame);
    friend bool operator==(const GuiFrameCopy& a, const GuiFrameCopy& b);

private:
    struct Command {
        ImVec4 clip;
        ImTextureID texture;
        unsigned vertex_offset;
        unsigned index_offset;
        unsigned elements;
    };
    std::vector<ImDrawVert> vertices_;
    std::vector<ImDrawIdx> indices_;
    std::vector<Command> commands_;
};

}  // namespace kit::detail
