#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Modular::DailyMission {

// A set's progress as text and bar, from its first mission, with a gift that opens once that mission is
// completed; no gift once the set is collected. Bound by templates; owned by its scene object; main thread.
class DailyMissionProgressBar : public Platform::Component {
public:
    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<Utils::ProgressBar> _progressBar;
    std::shared_ptr<Platform::SceneObject> _normalGift;
    std::shared_ptr<Platform::SceneObject> _completedGift;

    // A set without missions shows its empty text, an empty bar and no gift.
    void Setup(const VIDazedize::DailyMission::DailyMissionSetData& set);
};

} // namespace ZiBPlatform::UI::Modular::DailyMission
