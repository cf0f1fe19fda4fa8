#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Transform;
namespace UI {
class Button;
class Canvas;
class RectTransform;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Screens {

// A tutorial tooltip of the gameplay screen: a full-screen mask whose tap fires the stored bus key with
// its arguments, optionally placed over a world object. It does not hide itself. Main thread only.
class GameplayTutorialTooltip : public Platform::Component {
public:
    // --- set on the template
    std::vector<std::shared_ptr<Platform::UI::RectTransform>> _childrenToPosition;
    std::shared_ptr<Platform::UI::Button> _maskBtn;
    std::shared_ptr<Platform::UI::Canvas> _canvas;

    // Shows the tooltip over the world transform's position and stores the key fired by a tap.
    void SetupPosAndBtn(const Platform::Transform& worldTransform, std::string clickEvent,
                        Platform::ArgsPtr args);
    // Shows the tooltip where it is and stores the key fired by a tap.
    void SetupBtn(std::string clickEvent, Platform::ArgsPtr args);

    const std::string& ClickEvent() const noexcept { return _clickEvent; }

    std::string TypeName() const override { return "ZiBPlatform.UI.GameplayTutorialTooltip"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMaskClicked();

    std::string _clickEvent;
    Platform::ArgsPtr _args;
};

} // namespace ZiBPlatform::UI::Screens
