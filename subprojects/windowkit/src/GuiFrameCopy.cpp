/*
 * Flattens a Dear ImGui frame's draw lists into three vectors, which operator== then compares
 * element by element, so that two frames match only when their geometry, commands and list
 * boundaries do.
 */
#include "GuiFrameCopy.h"

#include <algorithm>

namespace kit::detail {

namespace {

// Exact float comparison is meant: any difference, however small, makes the frames differ.
bool same_vertex(const ImDrawVert& a, const ImDrawVert& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
           a.col == b.col;
}

bool same_clip(const ImVec4& a, const ImVec4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

void GuiFrameCopy::copy(const ImDrawData& frame) {
    // clear leaves the vectors' capacity in place, so a frame of similar size needs no new
    // allocation.
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    for (int n = 0; n < frame.CmdListsCount; ++n) {
        const ImDrawList& list = *frame.CmdLists[n];
        vertices_.insert(vertices_.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
        indices_.insert(indices_.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
        for (const ImDrawCmd& command : list.CmdBuffer) {
            commands_.push_back({command.ClipRect, command.TextureId, command.VtxOffset,
                                 command.IdxOffset, command.ElemCount});
        }
        // Where one list ends and the next begins matters too.
        commands_.push_back({{}, nullptr, 0, 0, 0});
    }
}

bool operator==(const GuiFrameCopy& a, const GuiFrameCopy& b) {
    // Given both ends, std::equal also reports a difference in length.
    return std::equal(a.vertices_.begin(), a.vertices_.end(), b.vertices_.begin(),
                      b.vertices_.end(), same_vertex) &&
           a.indices_ == b.indices_ &&
           std::equal(a.commands_.begin(), a.commands_.end(), b.commands_.begin(),
                      b.commands_.end(), [](const auto& x, const auto& y) {
                          return same_clip(x.clip, y.clip) && x.texture == y.texture &&
                                 x.vertex_offset == y.vertex_offset &&
                                 x.index_offset == y.index_offset && x.elements == y.elements;
                      });
}

}  // namespace kit::detail
