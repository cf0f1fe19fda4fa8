#pragma once

#include "Platform/Runtime/Object.h"

#include <atomic>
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

    // Queue context: a queued element with the same context is shown before the others when an element
    // carrying it loses focus.
    std::string ContextId;

private:
    // `_count`: the DTOs made so far by the process; ids are never reused.
    static inline std::atomic<int> _count{0};
    int _uID;
};

} // namespace VIDazedize::UI::Managers
