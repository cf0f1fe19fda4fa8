/*
 * Applies server content to a template's graphics and turns later presses of its buttons into bus
 * messages. Both fill entry points lead to ProcessFill, which resolves entries through GetElement,
 * and then hand this view to the callback. WireButton connects a press to OnButtonPressed, where
 * the allow-list is consulted, so an entry with an unknown action is still wired and is refused
 * only when pressed.
 */
#include "Core/UI/DynamicUIContent.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <fmt/format.h>

namespace VIDazedize::UI {

namespace {

// Server data in a log line is cut short: a name is enough to find the content.
std::string ForLog(std::string_view text) {
    // A text of 70 bytes is logged as its first 64 followed by three dots; one of exactly 64 is
    // logged whole.
    constexpr size_t limit = 64;
    if (text.size() <= limit) {
        return std::string(text);
    }
    return fmt::format("{0}...", text.substr(0, limit));
}

} // namespace

void DynamicUIContent::Fill(const IDynamicContent& contentData, FillCallback callback) {
    ProcessFill(contentData);
    if (callback) {
        callback(std::dynamic_pointer_cast<DynamicUIContent>(SharedFromThis()));
    }
}

void DynamicUIContent::FillContents(const std::vector<DynamicUIDTO::UITopupContentData>& contentDatas,
                                    FillCallback callback) {
    if (!contentDatas.empty()) {
        ProcessFill(contentDatas.front());
    }
    // Runs for an empty list too, so a caller waiting for the fill to end is answered either way.
    if (callback) {
        callback(std::dynamic_pointer_cast<DynamicUIContent>(SharedFromThis()));
    }
}

// The result points into _elements, so it holds only until that table is changed; the callers here
// use it at once and don't store it.
const DynamicUIContent::UIElementDataReference*
DynamicUIContent::GetElement(std::string_view elementID) const {
    for (const auto& reference : _elements) {
        if (reference.ElementID == elementID) {
            return &reference;
        }
    }
    return nullptr;
}

void DynamicUIContent::ProcessFill(const IDynamicContent& contentData) {
    // An absent list and an empty one act alike: the graphics of that kind stay as they were.
    if (const auto& texts = contentData.Texts()) {
        for (const auto& entry : *texts) {
            CustomFillText(entry);
            const auto* reference = GetElement(entry.ElementID);
            auto graphic = reference ? reference->Element.lock() : nullptr;
            // The lock alone is not enough: a graphic destroyed in the scene may still be held by
            // another owner.
            if (!graphic || graphic->IsDestroyed()) {
                continue;
            }
            if (auto text = graphic->GetComponent<Platform::UI::Text>()) {
                text->SetText(entry.ContentData);
            }
        }
    }
    if (const auto& images = contentData.Images()) {
        for (const auto& entry : *images) {
            const auto* reference = GetElement(entry.ElementID);
            auto graphic = reference ? reference->Element.lock() : nullptr;
            if (!graphic || graphic->IsDestroyed()) {
                continue;
            }
            auto image = graphic->GetComponent<Utils::CustomImage>();
            if (!image) {
                continue;
            }
            // An empty sprite key hides the image and its object, and a later fill with a key
            // shows both again. An empty text, by contrast, is simply set.
            const bool shown = !entry.ContentData.empty();
            image->gameObject().SetActive(shown);
            image->SetEnabled(shown);
            if (shown) {
                image->LoadSprite(entry.ContentData);
            }
        }
    }
    if (const auto& buttons = contentData.Buttons()) {
        for (const auto& entry : *buttons) {
            CustomFillButton(entry);
            WireButton(entry);
        }
    }
    // Runs last, so it overrides the visibility set by the images: an id with a sprite key above
    // and Active false here ends up hidden.
    if (const auto& sceneObjects = contentData.SceneObjects()) {
        for (const auto& entry : *sceneObjects) {
            const auto* reference = GetElement(entry.ElementId);
            auto graphic = reference ? reference->Element.lock() : nullptr;
            if (!graphic || graphic->IsDestroyed()) {
                continue;
            }
            graphic->gameObject().SetActive(entry.Active);
        }
    }
}

void DynamicUIContent::WireButton(const UIButtonData& data) {
    // Leaves before the listeners are touched, so a button without an event id keeps those it has.
    if (data.EventId.empty()) {
        return;
    }
    const auto* reference = GetElement(data.Name);
    auto graphic = reference ? reference->Element.lock() : nullptr;
    if (!graphic || graphic->IsDestroyed()) {
        return;
    }
    auto button = graphic->GetComponent<Platform::UI::Button>();
    if (!button) {
        return;
    }
    // The template's own wiring stays; a fill before this one leaves nothing behind.
    button->onClick().RemoveAllListeners();
    // The entry is captured by value because data refers to the caller's content, which need not
    // outlive the fill.
    button->onClick().AddListener(Platform::UI::UIEvent<>::Listener(this, "DynamicUIContent.OnButtonPressed",
                                                                    [this, data] { OnButtonPressed(data); }));
}

void DynamicUIContent::OnButtonPressed(const UIButtonData& data) {
    const auto* action = _actions ? _actions->Find(data.EventId) : nullptr;
    if (!action) {
        VIDazedize::Utils::CustomLogger::LogError(
            this, fmt::format("Server content action is not allowed: {0}", ForLog(data.EventId)));
        return;
    }
    auto args = DynamicContentActions::CheckArguments(*action, data.EventArgs);
    if (!args) {
        VIDazedize::Utils::CustomLogger::LogError(
            this, fmt::format("Server content action {0} has an argument it does not take", action->Name));
        return;
    }
    auto& bus = VIDazedize::Managers::EventManager::Instance();
    if (IsQueuedRequest(action->Key)) {
        bus.CallbackRequest(action->Key, *args);
    } else {
        bus.Trigger(action->Key, *args);
    }
}

// Applies at once to buttons already wired, since the list is read at each press. A null list
// refuses every action.
void DynamicUIContent::SetAllowedActions(std::shared_ptr<const DynamicContentActions> actions) {
    _actions = std::move(actions);
}

// The part searched starts at the last dot and holds no other, so ".Request" can match only at its
// start: "A.RequestB" is queued, while "A.Request.B" leaves ".B" and is triggered.
bool DynamicUIContent::IsQueuedRequest(std::string_view key) {
    const auto dot = key.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    return key.substr(dot).find(".Request") != std::string_view::npos;
}

} // namespace VIDazedize::UI
