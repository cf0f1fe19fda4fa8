/*
 * Turns the wheel's children in equal steps, by their order under the transform.
 */
#include "Scripts/UIScripts/Popups/BonusWheel/CustomRadialLayout.h"

#include "Platform/Runtime/Quaternion.h"
#include "Platform/Scene/Transform.h"

namespace VIDazedize::UI::Utils {

// With 8 children the step is -45 degrees, so child 3 gets -135; without children nothing is
// divided.
void CustomRadialLayout::SetChildrenRotation() {
    Platform::Transform& self = transform();
    const std::size_t n = self.childCount();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        const float angle = -360.0f / static_cast<float>(n) * static_cast<float>(i);
        self.GetChild(i)->SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, angle));
    }
}

} // namespace VIDazedize::UI::Utils
