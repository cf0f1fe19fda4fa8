#pragma once

#include <functional>
#include <string>

namespace Platform {

// Hands an http or https address to the desktop's opener (the browser or the store application); any other
// address is refused with a log line, since the opener would also run files and custom schemes. The opener
// is started without a shell, with the address as its one argument, and not waited for. Main thread only.
// Tests and runners replace the system opener to see or stop what would be opened.
class UrlOpener {
public:
    using Opener = std::function<void(const std::string& url)>;

    static constexpr const char* DefaultProgram = "xdg-open";

    // Opens the address through the opener in use; an empty address does nothing. True when it was handed
    // over (the opener's own failure is logged, not reported).
    static bool Open(const std::string& url);
    // Replaces the system opener; an empty opener restores it. Refused addresses never reach it.
    static void SetOpener(Opener opener);
    // The program the system opener starts, looked up on PATH (tests point it at a recorder); empty: the
    // default.
    static void SetProgram(std::string program);
};

} // namespace Platform
