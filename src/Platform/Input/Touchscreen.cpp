#include "Platform/Input/Touchscreen.h"

#include "Platform/Loop/Time.h"

#include <vector>

namespace Platform {

namespace {

enum class Change { Press, Move, Release };

struct Fed {
    Change change;
    Vector2 position;
    int frame; // the frame count when it was fed; it shows from the next frame
};

struct TouchState {
    bool hasTouchscreen = true;
    bool down = false;
    Vector2 position;
    int pressFrame = -1;
    int releaseFrame = -1;
    // Only what was fed during the current frame waits here: older changes are applied first.
    std::vector<Fed> pending;
};

TouchState& State() {
    static TouchState state;
    return state;
}

// Applies the changes fed before the current frame, each at the frame after the one it was fed in.
TouchState& Sampled() {
    auto& state = State();
    const int now = Time::frameCount();
    std::size_t applied = 0;
    for (const auto& fed : state.pending) {
        if (fed.frame >= now) {
            break;
        }
        ++applied;
        const int shown = fed.frame + 1;
        switch (fed.change) {
        case Change::Press:
            if (!state.down) {
                state.down = true;
                state.pressFrame = shown;
            }
            state.position = fed.position;
            break;
        case Change::Move:
            state.position = fed.position;
            break;
        case Change::Release:
            if (state.down) {
                state.down = false;
                state.releaseFrame = shown;
            }
            break;
        }
    }
    state.pending.erase(state.pending.begin(), state.pending.begin() + static_cast<std::ptrdiff_t>(applied));
    return state;
}

void Feed(Change change, Vector2 position) {
    auto& state = Sampled();
    state.pending.push_back({change, position, Time::frameCount()});
}

} // namespace

bool Touchscreen::HasTouchscreen() noexcept {
    return State().hasTouchscreen;
}

void Touchscreen::SetHasTouchscreen(bool value) noexcept {
    State().hasTouchscreen = value;
}

bool Touchscreen::isPressed() {
    return Sampled().down;
}

bool Touchscreen::wasPressedThisFrame() {
    return Sampled().pressFrame == Time::frameCount();
}

bool Touchscreen::wasReleasedThisFrame() {
    return Sampled().releaseFrame == Time::frameCount();
}

Vector2 Touchscreen::position() {
    return Sampled().position;
}

void Touchscreen::Press(Vector2 screenPosition) {
    Feed(Change::Press, screenPosition);
}

void Touchscreen::Move(Vector2 screenPosition) {
    Feed(Change::Move, screenPosition);
}

void Touchscreen::Release() {
    Feed(Change::Release, {});
}

void Touchscreen::Reset() {
    State() = TouchState{};
}

} // namespace Platform
