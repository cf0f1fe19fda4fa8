/*
 * Keeps the screen's size and safe area in one function-local static, read by the getters and
 * changed by the setters. The safe area follows the resolution until SetSafeArea fixes it; Reset
 * makes it follow again.
 */
#include "Platform/Render/Screen.h"

#include <algorithm>

namespace Platform {

namespace {

constexpr int DefaultWidth = 1080;
constexpr int DefaultHeight = 1920;

struct ScreenState {
    int width = DefaultWidth;
    int height = DefaultHeight;
    Rect safeArea{0, 0, DefaultWidth, DefaultHeight};
    bool customSafeArea = false;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

int Screen::width() noexcept {
    return State().width;
}
int Screen::height() noexcept {
    return State().height;
}
float Screen::dpi() noexcept {
    return 420.0f;
}
Rect Screen::safeArea() noexcept {
    return State().safeArea;
}

void Screen::SetResolution(int width, int height) {
    auto& state = State();
    // Sizes below 1 are raised to 1, so (0, -5) gives a 1 x 1 screen.
    state.width = std::max(1, width);
    state.height = std::max(1, height);
    if (!state.customSafeArea) {
        state.safeArea = Rect(0, 0, static_cast<float>(state.width), static_cast<float>(state.height));
    }
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
    State().customSafeArea = true;
}

void Screen::Reset() {
    State() = ScreenState{};
}

} // namespace Platform
