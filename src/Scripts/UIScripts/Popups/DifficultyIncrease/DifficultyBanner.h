#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class CanvasGroup;
}
} // namespace Platform

namespace ZiBPlatform::UI::Popups {

// One headline of the difficulty popup (a difficulty increase, a hard or a boss puzzle): an intro banner
// that, on Switch, slides and squeezes into the smaller banner over the booster panel. Its tweens target
// its own transform. Main thread only.
class DifficultyBanner : public Platform::Component {
public:
    // A banner with its two captions under `parent`, hidden.
    static std::shared_ptr<DifficultyBanner> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                    const std::string& name, const std::string& intro,
                                                    const std::string& headline);

    void Setup(bool enabled);
    void Switch(bool quick);
    bool Enabled() const noexcept { return _enabled; }

    std::shared_ptr<Platform::SceneObject> _introContainer;
    std::shared_ptr<Platform::SceneObject> _powerupContainer;
    std::shared_ptr<Platform::SceneObject> _introBanner;
    std::shared_ptr<Platform::SceneObject> _powerupBanner;

private:
    bool _enabled = false;
    std::shared_ptr<Platform::UI::CanvasGroup> _introContainerCanvas;
    std::shared_ptr<Platform::UI::CanvasGroup> _introBannerCanvas;
    std::shared_ptr<Platform::UI::CanvasGroup> _powerupBannerCanvas;
};

} // namespace ZiBPlatform::UI::Popups
