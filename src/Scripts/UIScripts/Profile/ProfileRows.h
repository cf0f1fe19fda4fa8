#pragma once

#include "Platform/Runtime/Vector2.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Toggle;
class ToggleGroup;
} // namespace UI
} // namespace Platform

namespace VIDazedize::UI::Utils {
class CustomImage;
}

namespace ZiBPlatform::UI::Profile {

// What the profile's two selection lists share: rows of three cells, and the pieces of their templates.
// Main thread only.
class ProfileRows {
public:
    static constexpr std::size_t CellsPerRow = 3;

    // The cells in order, a row closed at three cells or after the last one.
    template <class TRow, class TCell>
    static std::vector<std::shared_ptr<TRow>> Split(const std::vector<std::shared_ptr<TCell>>& cells) {
        std::vector<std::shared_ptr<TRow>> rows;
        std::shared_ptr<TRow> row;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!row) {
                row = std::make_shared<TRow>();
            }
            row->CellModels.push_back(cells[i]);
            if (row->CellModels.size() == CellsPerRow || i + 1 == cells.size()) {
                rows.push_back(std::move(row));
                row = nullptr;
            }
        }
        return rows;
    }

    // A row template, `height` units high, with its cells' container: a child, not the row itself, so the
    // row's cloner holds no reference to its own object (that would keep the row alive for ever).
    static std::shared_ptr<Platform::SceneObject> CreateRow(const std::string& name, float width,
                                                            float height);
    // The container CreateRow made, where the cells go side by side.
    static std::shared_ptr<Platform::SceneObject> CellsOf(const std::shared_ptr<Platform::SceneObject>& row);
    // A cell's selection toggle over the whole cell, with a ring drawn while it is on.
    static std::shared_ptr<Platform::UI::Toggle>
    AddSelectToggle(const std::shared_ptr<Platform::SceneObject>& cell, float size);
    // A cell's avatar picture, inset from its edge.
    static std::shared_ptr<VIDazedize::UI::Utils::CustomImage>
    AddPicture(const std::shared_ptr<Platform::SceneObject>& cell, float size);
    // A vertical virtualised list under the parent, its centre `offset` from the parent's centre, with the
    // group its cells' toggles join. The delegate component is added by the caller.
    static std::shared_ptr<Platform::SceneObject>
    CreateList(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
               Platform::Vector2 offset, Platform::Vector2 size);
};

} // namespace ZiBPlatform::UI::Profile
