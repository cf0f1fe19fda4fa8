#pragma once

namespace VIDazedize::Core {

// The names of the renderer's sort layers that code assigns to canvases at run time. Their drawing order is
// the rendering configuration's (Platform::SortingLayer), not this list's.
struct SortingLayers {
    static constexpr const char* Default = "Default";
    static constexpr const char* UIBack = "UI Back";
    static constexpr const char* UIScreen = "UI Screen";
    static constexpr const char* UIToasts = "UI Toast";
    static constexpr const char* UIPopups = "UI Popups";
    static constexpr const char* PopupsBlocker = "PopupsBlocker";
    static constexpr const char* Particles = "Particles";
    static constexpr const char* UIOverlay = "UI Overlay";
};

} // namespace VIDazedize::Core
