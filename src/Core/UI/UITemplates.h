#pragma once

namespace VIDazedize::UI {

// Every template of the framework's own UI, registered in one place: the popup blocker's canvas. The game
// registers them once at start, before the framework's managers load them; tests register and drop them
// around each case.
class UITemplates {
public:
    static void RegisterAll();
    static void UnregisterAll();
};

} // namespace VIDazedize::UI
