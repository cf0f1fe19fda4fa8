#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Platform/Runtime/Decimal.h"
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

// One mission as a title line with a progress fill and a tick once complete. Bound by templates; owned by
// its scene object; main thread.
class DailyMissionTitleSlot : public Platform::Component {
public:
    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _titleText;   // optional
    std::shared_ptr<Platform::SceneObject> _checkbox; // optional
    std::shared_ptr<Platform::UI::Image> _filledImage;

    // The mission shown ("" for one without an id), its title and whether it is complete.
    std::string DailyMissionId;
    std::string Title;
    bool Complete = false;

    void Setup(const VIDazedize::DailyMission::DailyMissionData& mission);
    void SetTitle(const std::string& title);
    // The tick shows exactly when complete.
    void SetComplete(bool complete);
    // progress / target for a running cumulative mission (0 for a target of 0 or less), full for a completed
    // one, empty for one neither cumulative nor completed.
    void FillProgress(bool cumulativeMission, bool completed, const Platform::Decimal& progress,
                      const Platform::Decimal& target);
};

} // namespace ZiBPlatform::UI::Modular::DailyMission
