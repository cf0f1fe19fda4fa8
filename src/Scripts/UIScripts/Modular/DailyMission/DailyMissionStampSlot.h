#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Modular::DailyMission {

// One mission as a stamp that fills with its progress: full once completed, by progress for a cumulative
// mission (with "done/target" shown while it runs), empty otherwise. Bound by templates; owned by its scene
// object; main thread.
class DailyMissionStampSlot : public Platform::Component {
public:
    // --- set on the template
    std::shared_ptr<Platform::UI::Image> _filledImage;
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<Platform::SceneObject> _fillBGImage;

    // The mission shown ("" for one without an id).
    std::string DailyMissionId;

    void Setup(const VIDazedize::DailyMission::DailyMissionData& mission);
};

} // namespace ZiBPlatform::UI::Modular::DailyMission
