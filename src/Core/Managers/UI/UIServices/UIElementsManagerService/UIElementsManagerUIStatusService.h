#pragma once

#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::UI::Managers {

class BaseUIElement;

// What the player is looking at: the top element and, per priority layer, the element in focus there.
class UIState : public Platform::Object {
public:
    UIState() = default;
    UIState(std::string topUIElementType, std::map<int, std::string> uiElements)
        : TopUIElementType(std::move(topUIElementType)), UIElements(std::move(uiElements)) {}

    const std::string& TopUIElementTypeName() const noexcept { return TopUIElementType; }
    // Empty for the first snapshot of the process.
    const std::string& PreviousUIElementTypeName() const noexcept { return PreviousUIElementType; }
    bool IsValid() const noexcept { return !TopUIElementType.empty(); }
    void SetPreviousElementType(std::string type) { PreviousUIElementType = std::move(type); }
    // The name in focus on the layer; empty when none is.
    std::string GetElementType(int layerIndex) const {
        auto found = UIElements.find(layerIndex);
        return found == UIElements.end() ? std::string() : found->second;
    }

    std::string TopUIElementType;
    std::string PreviousUIElementType;
    std::map<int, std::string> UIElements;
};

// When an element name last gained and lost focus.
class UIElementState {
public:
    UIElementState(std::string type, int priorityLayer)
        : UIElementType(std::move(type)), PriorityLayer(priorityLayer) {}

    // A loss at the very instant of the gain counts as out of focus.
    bool IsInFocus() const noexcept { return LastLostFocusDate < LastGainFocusDate; }

    std::string UIElementType;
    int PriorityLayer;
    Platform::DateTime LastGainFocusDate = Platform::DateTime::MinValue;
    Platform::DateTime LastLostFocusDate = Platform::DateTime::MinValue;
};

// The focus records of every element name, shared by the screens, popups and toasts managers, and the
// snapshot derived from them, published whenever the top element changes; each change is also reported to
// analytics from here, since the service outlives the managers. Main thread only.
class UIElementsManagerUIStatusService : public Platform::Object {
public:
    UIElementsManagerUIStatusService() = default;
    UIElementsManagerUIStatusService(const UIElementsManagerUIStatusService&) = delete;
    UIElementsManagerUIStatusService& operator=(const UIElementsManagerUIStatusService&) = delete;

    void OnUIElementGainedFocus(const BaseUIElement& uiElement);
    void OnUIElementLostFocus(const BaseUIElement& uiElement);
    // The minimum date for a name never recorded.
    Platform::DateTime GetUIElementLastGainedFocusDate(const std::string& type) const;
    // Forgets the records; the published snapshot stays.
    void Dispose();
    // Binds the snapshot's keys and puts the analytics listener on the bus, once however often it is
    // called: every UI element manager calls it, since a restart empties the bus under the service.
    void AttachToBus();

    // Bound to "UI.UIElementsManager.Trigger_OnUIStateChanged" and "UI.UIElementsManager.Request_GetUIState"
    // by AttachToBus; set only here.
    ReactiveProperty<std::shared_ptr<UIState>> CurrentUIState{nullptr};

private:
    UIElementState& Record(const BaseUIElement& uiElement);
    std::shared_ptr<UIState> BuildSnapshot() const;
    void CheckForTransition();
    void ReportUIStateChanged(const Platform::ArgsPtr& args);

    // In the order the names were first recorded, which decides the top among equals.
    std::vector<UIElementState> _uiElements;
};

// The one status service of the process, made by the first UI element manager and kept across restarts.
struct UIStateService {
    static inline std::shared_ptr<UIElementsManagerUIStatusService> UIStatus;
    // The service, made on first use and attached to the bus.
    static const std::shared_ptr<UIElementsManagerUIStatusService>& Attach() {
        if (!UIStatus) {
            UIStatus = std::make_shared<UIElementsManagerUIStatusService>();
        }
        UIStatus->AttachToBus();
        return UIStatus;
    }
    // Tests start each case without one, as a fresh process would.
    static void ResetForTests() { UIStatus.reset(); }
};

} // namespace VIDazedize::UI::Managers
