#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/UI/Button.h"

#include <memory>

namespace VIDazedize::Debug {

// A hidden support aid on a button of a support screen: five presses, each within 0.5 s of real time of the
// one before, send the player's id to the backend once per enabling (when the debug settings allow it).
// Main thread only.
class SendUserIdButton : public Platform::Component {
public:
    static constexpr int ClickLimit = 5;

    std::shared_ptr<Platform::SceneObject> GetInstance() const { return gameObjectPtr(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonPressed();
    void SendUserId();

    // The button on the same scene object; both belong to the object.
    std::weak_ptr<Platform::UI::Button> _button;
    int _clickCount = 0;
    float _lastClickTime = 0; // real time, seconds
    bool _userIdSent = false;
};

} // namespace VIDazedize::Debug
