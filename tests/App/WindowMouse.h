#pragma once

#include "Platform/Window/GameWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace RunnerTests {

// A left-button press, move (button held) or release at a window pixel, queued for the window's next pump.
inline void PushMouse(const Platform::GameWindow& window, Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion = {SDL_MOUSEMOTION, 0, window.WindowId(), 0, SDL_BUTTON_LMASK, x, y, 0, 0};
    } else {
        event.button.type = type;
        event.button.windowID = window.WindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
    }
    ASSERT_EQ(1, SDL_PushEvent(&event)) << SDL_GetError();
}

} // namespace RunnerTests
