#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Modular {

// The game's own close button for the banner, part of a screen's layout: a press opens the remove-ads CRM
// offer. It shows only while non-rewarded ads are not removed for the user; once hidden it stays hidden
// until its object is activated again from outside. Main thread only.
class AdBannerCloseBtn : public Platform::Component {
public:
    // Where it sits on a screen of the 1080 x 1920 reference, from its centre: over the banner's right end.
    static constexpr Platform::Vector2 DefaultOffset{480.0f, -735.0f};

    // A small button above the banner at the bottom of a screen root.
    static std::shared_ptr<AdBannerCloseBtn> Build(const std::shared_ptr<Platform::SceneObject>& root,
                                                   Platform::Vector2 offset = DefaultOffset);

    void ShowAdBlockCRM();
    const std::shared_ptr<Platform::UI::Button>& CloseBtn() const noexcept { return _closeBtn; }

    std::shared_ptr<Platform::UI::Button> _closeBtn;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBlockStatusChanged(const Platform::ArgsPtr& args);
    void Refresh();
};

} // namespace ZiBPlatform::UI::Modular
