#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/UIElementDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VIDazedize::UI::Managers {

// The pushes of a UI element manager that may not be shown yet, and the choice of the next one when the
// focused element goes. Subclasses say when a DTO may be shown (CanPush) and may reorder the queue
// (SortQueue). Main thread only.
template <class T, class U>
class UIElementsManagerQueueService {
public:
    using PushFunction = std::function<Platform::Task<>(std::string, Platform::ArgsPtr)>;

    // One queued push; equal when id, name and the very same argument array match.
    struct UIElementItem {
        UIElementItem(int id, std::string type, Platform::ArgsPtr args)
            : ID(id), Type(std::move(type)), Args(std::move(args)) {}
        int ID;
        std::string Type;
        Platform::ArgsPtr Args;
        friend bool operator==(const UIElementItem& a, const UIElementItem& b) {
            return a.ID == b.ID && a.Type == b.Type && a.Args == b.Args;
        }
    };

    UIElementsManagerQueueService(PushFunction push, VIDazedize::Managers::EventManager& eventManager)
        : _push(std::move(push)) {
        (void)eventManager;
    }
    UIElementsManagerQueueService(const UIElementsManagerQueueService&) = delete;
    UIElementsManagerQueueService& operator=(const UIElementsManagerQueueService&) = delete;
    virtual ~UIElementsManagerQueueService() = default;

    const std::shared_ptr<T>& FocusedUIElement() const noexcept { return _focusedUIElement; }
    bool HasQueuedElements() const noexcept { return !_queuedUIElements.empty(); }
    const std::vector<UIElementItem>& QueuedUIElements() const noexcept { return _queuedUIElements; }

    virtual bool IsQueueEmpty() const { return _queuedUIElements.empty(); }
    virtual bool QueueContainsID(int id) const {
        return std::any_of(_queuedUIElements.begin(), _queuedUIElements.end(),
                           [id](const UIElementItem& item) { return item.ID == id; });
    }
    virtual void EnqueuedElementSuccess() {}
    // May this DTO's element be shown now (a missing DTO included)?
    virtual bool CanPush(const std::shared_ptr<U>& dto) = 0;
    virtual void SortQueue() {}

    // Pushes the next item that may still be shown; false when there is none.
    virtual bool ShowNextElementInQueue(const std::shared_ptr<T>& uiElementLosingFocus) {
        while (true) {
            auto item = GetNextItemInQueue(uiElementLosingFocus);
            if (!item) {
                return false;
            }
            // The item's own array: its cursor goes back to the start for the push that reads it again.
            auto dto =
                item->Args
                    ? VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<UIElementDTO>>(
                          item->Args)
                    : nullptr;
            if (dto) {
                auto condition = dto->UIElementDisplayCondition();
                if (condition &&
                    !condition->CanBeShown(VIDazedize::Managers::EventManager::Instance(), *dto)) {
                    // Dropped for good; the next one is tried at once.
                    continue;
                }
            }
            PushElement(uiElementLosingFocus, std::move(*item));
            return true;
        }
    }

    virtual void PushElement(std::shared_ptr<T> uiElementLosingFocus, UIElementItem uiElementItem) {
        PushElementAsync(std::move(uiElementLosingFocus), std::move(uiElementItem)).Forget();
    }

    virtual void RemoveUIElementFromQueues(int elementID) {
        auto found = std::find_if(_queuedUIElements.begin(), _queuedUIElements.end(),
                                  [elementID](const UIElementItem& item) { return item.ID == elementID; });
        if (found == _queuedUIElements.end()) {
            return;
        }
        RemoveMapping(*found);
        _queuedUIElements.erase(found);
    }

    virtual void ClearQueue() {
        _queuedUIElements.clear();
        _queuedUIElementsContextMapping.clear();
    }

    virtual void Dispose() {
        _queuedUIElements.clear();
        _queuedUIElements.shrink_to_fit();
        _queuedUIElementsContextMapping.clear();
        _queuedUIElementsContextMapping.shrink_to_fit();
    }

    // The gate of a push: true when it may go on now; false when the name is empty or it was queued.
    bool CanPush(const std::string& type, Platform::ArgsPtr& args) {
        if (type.empty()) {
            return false;
        }
        auto dto = ReadDTO(args);
        if (CanPush(dto)) {
            return true;
        }
        UIElementItem item(dto ? dto->UniqueID() : 0, type, args);
        VIDazedize::Utils::CustomLogger::Log(this, "Queue " + type + " " + std::to_string(item.ID));
        _queuedUIElements.push_back(item);
        if (FindMapping(item) != _queuedUIElementsContextMapping.end()) {
            VIDazedize::Utils::CustomLogger::LogError(this, "Failed to add " + type +
                                                                " into _queuedUIElementsContextMapping");
        } else {
            _queuedUIElementsContextMapping.emplace_back(item, dto ? dto->ContextId : std::string());
        }
        EnqueuedElementSuccess();
        return false;
    }

    void OnUIElementGainedFocus(const std::shared_ptr<T>& uiElement) { _focusedUIElement = uiElement; }
    bool IsElementCurrentlyFocused(const std::shared_ptr<T>& uiElement) const {
        return uiElement && uiElement == _focusedUIElement;
    }
    bool OnUIElementLostFocus(const std::shared_ptr<T>& uiElement) {
        if (!IsElementCurrentlyFocused(uiElement)) {
            return false;
        }
        _focusedUIElement.reset();
        return ShowNextElementInQueue(uiElement);
    }

    std::optional<UIElementItem> GetNextItemInQueue(const std::shared_ptr<T>& uiElementLosingFocus) {
        VIDazedize::Utils::CustomLogger::Log(this, "GetNextItemInQueue " +
                                                       std::to_string(_queuedUIElements.size()));
        if (_queuedUIElements.empty()) {
            return std::nullopt;
        }
        SortQueue();
        auto chosen = _queuedUIElements.begin();
        if (CheckQueueForMatchingContext(uiElementLosingFocus)) {
            const std::string context = uiElementLosingFocus->ContextId();
            chosen = std::find_if(_queuedUIElements.begin(), _queuedUIElements.end(),
                                  [&](const UIElementItem& item) { return MappedContext(item) == context; });
        }
        UIElementItem item = *chosen;
        RemoveMapping(item);
        _queuedUIElements.erase(chosen);
        return item;
    }

    bool CheckQueueForMatchingContext(const std::shared_ptr<T>& uiElementLosingFocus) const {
        if (!uiElementLosingFocus) {
            return false;
        }
        const std::string context = uiElementLosingFocus->ContextId();
        if (context.empty()) {
            return false;
        }
        return std::any_of(_queuedUIElements.begin(), _queuedUIElements.end(),
                           [&](const UIElementItem& item) { return MappedContext(item) == context; });
    }

protected:
    static std::shared_ptr<U> ReadDTO(const Platform::ArgsPtr& args) {
        return args ? VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<U>>(args) : nullptr;
    }

    std::vector<UIElementItem> _queuedUIElements;
    // Each queued item's context, kept apart from the list as the list may be reordered.
    std::vector<std::pair<UIElementItem, std::string>> _queuedUIElementsContextMapping;
    PushFunction _push;
    std::shared_ptr<T> _focusedUIElement;

private:
    using Mapping = std::vector<std::pair<UIElementItem, std::string>>;

    typename Mapping::const_iterator FindMapping(const UIElementItem& item) const {
        return std::find_if(_queuedUIElementsContextMapping.begin(), _queuedUIElementsContextMapping.end(),
                            [&](const auto& entry) { return entry.first == item; });
    }
    std::string MappedContext(const UIElementItem& item) const {
        auto found = FindMapping(item);
        return found == _queuedUIElementsContextMapping.end() ? std::string() : found->second;
    }
    void RemoveMapping(const UIElementItem& item) {
        auto found = FindMapping(item);
        if (found != _queuedUIElementsContextMapping.end()) {
            _queuedUIElementsContextMapping.erase(found);
        }
    }

    // Copies only: the service may be gone by the next frame. A push of the very name that is losing
    // focus waits a frame so the old instance has left first.
    static Platform::Task<> PushElementAsync(std::shared_ptr<T> uiElementLosingFocus, UIElementItem item,
                                             PushFunction push) {
        try {
            if (uiElementLosingFocus && uiElementLosingFocus->Type == item.Type) {
                co_await Platform::NextFrame();
            }
            push(item.Type, item.Args).Forget();
        } catch (const std::exception& error) {
            VIDazedize::Utils::CustomLogger::LogError(typeid(UIElementsManagerQueueService),
                                                      "PushElement exception: " +
                                                          Platform::DescribeException(error));
        }
    }
    Platform::Task<> PushElementAsync(std::shared_ptr<T> uiElementLosingFocus, UIElementItem item) {
        return PushElementAsync(std::move(uiElementLosingFocus), std::move(item), _push);
    }
};

} // namespace VIDazedize::UI::Managers
