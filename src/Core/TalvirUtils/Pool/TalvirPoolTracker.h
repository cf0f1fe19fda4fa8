#pragma once

#include "Platform/Scene/Component.h"

namespace VIDazedize::Utils {

// Marks a copy made by a MixedSceneObjectPool and whether it is handed out.
class TalvirPoolTracker : public Platform::Component {
public:
    bool InUse = false;
};

} // namespace VIDazedize::Utils
