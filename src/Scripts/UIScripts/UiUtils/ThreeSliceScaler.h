#pragma once

#include "Core/TalvirUtils/AsyncComponent.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace ZiBPlatform::UI::Utils {

// Re-scales the borders of a sliced button image once the button has its real size: when it starts with
// ScaleAtRuntime set, it waits for the In animation of the element it belongs to (if any), then for the next
// frame (layout done), and runs Tools::ScaleSlicesDynamically on its own object.
// Owned by its scene object; main thread only.
class ThreeSliceScaler : public VIDazedize::Utils::AsyncComponent {
public:
    ThreeSliceScaler() = default;

    // --- set on the template
    bool _vertical = false; // the slices run top to bottom
    bool ScaleAtRuntime = true;

protected:
    void Start() override;

private:
    static Platform::Task<> ScaleWhenShown(std::shared_ptr<ThreeSliceScaler> self);
};

} // namespace ZiBPlatform::UI::Utils
