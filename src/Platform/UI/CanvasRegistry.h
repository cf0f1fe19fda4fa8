#pragma once

#include <memory>
#include <vector>

namespace Platform::UI {
class Canvas;
}

namespace Platform::UI::Detail {

// Every canvas that has been enabled, in the order it first was, held weakly: the layout pass finds the
// root canvases here instead of searching the scene each frame. A canvas joins at its OnEnable; the pass
// skips those that are not live, not enabled, not roots or in another scene, and drops the ones gone.
// Main thread only.
std::vector<std::weak_ptr<Canvas>>& EnabledCanvases();

} // namespace Platform::UI::Detail
