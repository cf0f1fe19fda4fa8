#pragma once

#include <functional>
#include <string>

namespace Platform {

// Hands an address to the operating system (the browser or the store application). Main thread only.
// Tests and runners replace the system opener to see or stop what would be opened.
class UrlOpener {
public:
    using Opener = std::function<void(const std::string& url)>;

    // Opens the address through the opener in use; an empty address does nothing.
    static void Open(const std::string& url);
    // Replaces the system opener; an empty opener restores it.
    static void SetOpener(Opener opener);
};

} // namespace Platform
