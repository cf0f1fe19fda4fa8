#pragma once

#include "Core/Managers/EventManager/EventComponent.h"

#include <string>

namespace VIDazedize::UI::Managers {

// The non-generic base of every screen, popup and toast: its name, whether it was initialised, and the
// identity and layer the UI status reads.
class BaseUIElement : public VIDazedize::Managers::EventComponent {
public:
    // The element name, equal to its template's asset key; written by the manager that instantiates it.
    std::string Type;

    bool IsInitialised() const noexcept { return _initialised; }

    virtual int UniqueID() const { return -1; }
    virtual std::string ContextId() const { return std::string(); }
    // Popups 0, screens 1, toasts 2: the lowest layer in focus is the top of the UI.
    virtual int PriorityLayer() const { return 0; }

protected:
    BaseUIElement() = default;

    bool _initialised = false;
};

} // namespace VIDazedize::UI::Managers
