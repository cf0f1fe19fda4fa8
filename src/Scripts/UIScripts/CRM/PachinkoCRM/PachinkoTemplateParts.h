#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Image;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform {
class RewardContainer;
}

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
class TimerCounter;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::CRM::Pachinko {

// Pieces the pachinko templates share, laid out for the 1080 x 1920 reference screen. Template builders
// only, main thread.
class PachinkoTemplateParts {
public:
    static constexpr Platform::Color SilverColor{0.72f, 0.76f, 0.84f, 1.0f};
    static constexpr Platform::Color GoldColor{0.95f, 0.74f, 0.2f, 1.0f};

    // A prize row with a slot for coins, both tickets and both kinds of balls.
    static std::shared_ptr<RewardContainer> AddRewards(const std::shared_ptr<Platform::SceneObject>& parent,
                                                       const std::string& name, Platform::Vector2 offset,
                                                       Platform::Vector2 size, float fontSize);
    // A plain coloured image, centred `offset` from the parent's centre.
    static std::shared_ptr<Platform::UI::Image> AddImage(const std::shared_ptr<Platform::SceneObject>& parent,
                                                         const std::string& name, Platform::Vector2 offset,
                                                         Platform::Vector2 size, Platform::Color color);
    // A horizontal bar filled 0 to 1.
    static std::shared_ptr<UI::Utils::ProgressBar>
    AddProgressBar(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                   Platform::Vector2 offset, Platform::Vector2 size, Platform::Color fill);
    // A countdown text.
    static std::shared_ptr<UI::Utils::TimerCounter>
    AddTimer(const std::shared_ptr<Platform::SceneObject>& parent, Platform::Vector2 offset,
             Platform::Vector2 size, float fontSize);
    // Registers every pachinko popup, screen and medallion template.
    static void RegisterAll();
    // The journey popup's and the medallion's (part of RegisterAll).
    static void RegisterJourneyTemplates();
};

} // namespace ZiBPlatform::CRM::Pachinko
