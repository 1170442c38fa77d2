#include "Tooltip.h"

#include <imgui.h>

#include <algorithm>

#include "WindowKit.h"

namespace kit::detail {

namespace {

struct Resting {
    ImGuiContext* context = nullptr;
    unsigned id = 0;
    double since = 0;
    int last_frame = -1;
    // Frames it was shown in: ImGui measures a new tooltip in its first frame and shows
    // it from the second.
    int frames_shown = 0;
};

Resting& resting() {
    static Resting state;
    if (state.context != ImGui::GetCurrentContext()) state = {ImGui::GetCurrentContext()};
    return state;
}

}  // namespace

void offer_tooltip(unsigned id, bool hovered, const std::string& text) {
    if (!hovered || text.empty() || ImGui::IsAnyMouseDown()) return;
    Resting& state = resting();
    const int frame = ImGui::GetFrameCount();
    // A new thing, or the pointer came back after leaving: the wait starts again.
    if (state.id != id || state.last_frame < frame - 1) {
        state.id = id;
        state.since = ImGui::GetTime();
        state.frames_shown = 0;
    }
    state.last_frame = frame;
    if (ImGui::GetTime() - state.since < TOOLTIP_DELAY_SECONDS) return;
    ++state.frames_shown;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6.0f, 3.0f));
    ImGui::SetTooltip("%s", text.c_str());
    ImGui::PopStyleVar();
}

std::optional<double> tooltip_due_in() {
    const Resting& state = resting();
    if (state.id == 0 || state.frames_shown >= 2 || state.last_frame != ImGui::GetFrameCount()) return std::nullopt;
    return std::max(0.0, TOOLTIP_DELAY_SECONDS - (ImGui::GetTime() - state.since));
}

}  // namespace kit::detail
