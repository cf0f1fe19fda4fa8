#include "Platform/Sdk/UrlOpener.h"

#include "Platform/Console/Console.h"

#include <SDL.h>
#include <utility>

namespace Platform {

namespace {

UrlOpener::Opener& Replacement() {
    static UrlOpener::Opener opener;
    return opener;
}

} // namespace

void UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        return;
    }
    if (const auto& opener = Replacement()) {
        opener(url);
        return;
    }
    // SDL needs no initialisation for this; it starts the desktop's opener (xdg-open) and returns.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Console::LogWarning(std::string("The address could not be opened: ") + SDL_GetError());
    }
}

void UrlOpener::SetOpener(Opener opener) {
    Replacement() = std::move(opener);
}

} // namespace Platform
