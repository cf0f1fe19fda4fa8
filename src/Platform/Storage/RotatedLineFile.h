#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Append-only line files that stay bounded: the event files the stand-ins keep for a run to be read later.
class RotatedLineFile {
public:
    // Appends `text` to folder/name; a file that would grow past `maxBytes` first becomes folder/olderName
    // (the one older file kept, replaced). A folder that does not exist (a test's, removed) takes nothing:
    // no folder is made. False when the text could not be written. Callers serialise appends to one file.
    static bool Append(const std::string& folder, std::string_view name, std::string_view olderName,
                       std::string_view text, std::size_t maxBytes);

    // The device's UTC time now as "yyyy-MM-ddTHH:mm:ss.fffZ", for the lines' time stamps.
    static std::string UtcNowText();
    // The same text for a time taken earlier (a line formatted off the thread that took it).
    static std::string UtcText(std::chrono::system_clock::time_point time);
};

} // namespace Platform
