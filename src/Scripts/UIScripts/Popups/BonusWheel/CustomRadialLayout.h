#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/RadialLayoutGroup.h"

namespace VIDazedize::UI::Utils {

// The wheel's radial layout, which also turns each child to face its own place: child i of n to the z
// angle −360 / n × i.
class CustomRadialLayout : public Platform::Cloneable<CustomRadialLayout, Platform::UI::RadialLayoutGroup> {
public:
    void SetChildrenRotation();
};

} // namespace VIDazedize::UI::Utils
