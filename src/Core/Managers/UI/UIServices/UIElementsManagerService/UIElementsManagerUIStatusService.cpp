/*
 * Turns focus gains and losses into timestamps per element name and derives from them which
 * element is on top. Each gain or loss updates one record, then rebuilds a snapshot, which is
 * published only if its top differs from the last one. Publishing raises the state-changed event,
 * and the listener added by AttachToBus forwards it to analytics, so AttachToBus has to run first.
 */
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/BaseUIElement.h"
#include "Core/TalvirUtils/Extensions.h"

#include <algorithm>
#include <limits>

namespace VIDazedize::UI::Managers {

// Finds or creates the record by name, so two instances with one name share it, and the layer
// stays the one seen first. The reference points into the vector and a later insertion may
// invalidate it: use it at once.
UIElementState& UIElementsManagerUIStatusService::Record(const BaseUIElement& uiElement) {
    auto found = std::find_if(_uiElements.begin(), _uiElements.end(), [&](const UIElementState& state) {
        return state.UIElementType == uiElement.Type;
    });
    if (found != _uiElements.end()) {
        return *found;
    }
    return _uiElements.emplace_back(uiElement.Type, uiElement.PriorityLayer());
}

void UIElementsManagerUIStatusService::OnUIElementGainedFocus(const BaseUIElement& uiElement) {
    Record(uiElement).LastGainFocusDate = Platform::DateTime::UtcNow();
    CheckForTransition();
}

void UIElementsManagerUIStatusService::OnUIElementLostFocus(const BaseUIElement& uiElement) {
    Record(uiElement).LastLostFocusDate = Platform::DateTime::UtcNow();
    CheckForTransition();
}

Platform::DateTime
UIElementsManagerUIStatusService::GetUIElementLastGainedFocusDate(const std::string& type) const {
    for (const auto& state : _uiElements) {
        if (state.UIElementType == type) {
            return state.LastGainFocusDate;
        }
    }
    // Also the result for a name that has lost focus but never gained it, since its record still
    // holds the default date.
    return Platform::DateTime::MinValue;
}

void UIElementsManagerUIStatusService::Dispose() {
    _uiElements.clear();
}

void UIElementsManagerUIStatusService::AttachToBus() {
    using Events::CoreEvents;
    auto& bus = VIDazedize::Managers::EventManager::Instance();
    CurrentUIState.SetReactiveEvents(std::string(CoreEvents::UI::Trigger_OnUIStateChanged.Text()),
                                     std::string(CoreEvents::UI::Request_GetUIState.Text()));
    const auto listener = VIDazedize::Managers::EventListener::Bind(
        this, &UIElementsManagerUIStatusService::ReportUIStateChanged);
    // Removing first keeps a repeated call from leaving two listeners, which would report each
    // change twice.
    bus.RemoveEventListener(CoreEvents::UI::Trigger_OnUIStateChanged, listener);
    bus.AddEventListener(CoreEvents::UI::Trigger_OnUIStateChanged, listener);
}

void UIElementsManagerUIStatusService::ReportUIStateChanged(const Platform::ArgsPtr& args) {
    auto current = VIDazedize::Utils::Extensions::GetNextArg<std::shared_ptr<UIState>>(args);
    VIDazedize::Utils::Extensions::Dispose(args);
    if (!current) {
        return;
    }
    VIDazedize::Managers::EventManager::Instance().Trigger(
        Events::CoreEvents::Analytics::Trigger_AnalyticEvent,
        std::string(Events::CoreAnalyticEvents::General::ScreensUpdates),
        VIDazedize::Managers::Analytics::PropertyLogList{
            {"Last Screen", current->PreviousUIElementTypeName()},
            {"Current Screen", current->TopUIElementTypeName()}});
}

// The lowest layer number wins the top. With "Shop" on layer 2 and "Alert" on layer 1 both in
// focus, the top is "Alert" and both layers are listed. With "A" then "B" recorded on layer 1, the
// layer lists "B" while the top stays "A".
std::shared_ptr<UIState> UIElementsManagerUIStatusService::BuildSnapshot() const {
    std::map<int, std::string> layers;
    std::string top;
    int bestLayer = std::numeric_limits<int>::max();
    for (const auto& state : _uiElements) {
        if (!state.IsInFocus()) {
            continue;
        }
        auto [entry, added] = layers.try_emplace(state.PriorityLayer, state.UIElementType);
        if (!added) {
            // The layer shows the last-recorded name; the top keeps the first.
            entry->second = state.UIElementType;
            continue;
        }
        if (state.PriorityLayer < bestLayer) {
            top = state.UIElementType;
            bestLayer = state.PriorityLayer;
        }
    }
    return std::make_shared<UIState>(std::move(top), std::move(layers));
}

void UIElementsManagerUIStatusService::CheckForTransition() {
    auto snapshot = BuildSnapshot();
    // With nothing in focus, as between two screens, the last snapshot stays published, so the
    // next one can still name its predecessor.
    if (snapshot->TopUIElementType.empty()) {
        return;
    }
    const auto& published = CurrentUIState.Value();
    if (published && !published->TopUIElementType.empty()) {
        // A change on a lower-ranked layer alone is not published, so the published layer map can
        // lag behind the records.
        if (published->TopUIElementType == snapshot->TopUIElementType) {
            return;
        }
        // Set before SetValue, because the analytics listener reads the previous name from the
        // published object.
        snapshot->SetPreviousElementType(published->TopUIElementType);
    }
    CurrentUIState.SetValue(std::move(snapshot));
}

} // namespace VIDazedize::UI::Managers
