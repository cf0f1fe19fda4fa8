#pragma once

#include "Core/Managers/UI/Elements/IUIElementDisplayCondition.h"
#include "Platform/Runtime/Object.h"

#include <atomic>
#include <memory>
#include <string>

namespace VIDazedize::UI::Managers {

// Base of every screen, popup and toast data object. Each DTO gets a process-unique id when it is made
// (the first gets 1); the id names its push in the queues and in close requests. Main thread only, like
// the UI; the counter alone is safe anywhere.
class UIElementDTO : public Platform::Object {
public:
    UIElementDTO() : _uID(++_count) {}
    ~UIElementDTO() override = default;

    int UniqueID() const noexcept { return _uID; }

    // Takes over the source's id and context; subclasses add their own fields.
    virtual void CopyFrom(const UIElementDTO& targetDTO) {
        _uID = targetDTO._uID;
        ContextId = targetDTO.ContextId;
    }

    // None here: a DTO that may have to wait answers with its condition object.
    virtual std::shared_ptr<IUIElementDisplayCondition> UIElementDisplayCondition() const { return nullptr; }

    // Queue context: a queued element with the same context is shown before the others when an element
    // carrying it loses focus.
    std::string ContextId;

    // The number of DTOs made so far; tests that count ids from 1 start from a fresh process.
    static int CreatedCount() noexcept { return _count.load(); }

private:
    // `_count`: the DTOs made so far by the process; ids are never reused.
    static inline std::atomic<int> _count{0};
    int _uID;
};

} // namespace VIDazedize::UI::Managers
