/*
 * Appends text to a size-limited file, opened afresh on each call and moved to the older name
 * first when the addition would not fit. The filesystem calls report through an error code rather
 * than throwing, so after a failed rename the append simply continues on the current file. Time
 * stamps are built separately, from a clock value.
 */
#include "Platform/Storage/RotatedLineFile.h"

#include "Platform/Storage/Files.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace Platform {

bool RotatedLineFile::Append(const std::string& folder, std::string_view name, std::string_view olderName,
                             std::string_view text, std::size_t maxBytes) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return true;
    }
    const std::string path = Files::Combine(folder, name);
    const auto size = std::filesystem::file_size(path, error);
    // With maxBytes 100, a 90-byte file takes 10 more bytes but is rotated for 11; a missing file
    // sets error and skips this.
    if (!error && size + text.size() > maxBytes) {
        std::filesystem::rename(path, Files::Combine(folder, olderName), error);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    // A folder removed meanwhile takes nothing, as one that was never there.
    return static_cast<bool>(out) || !std::filesystem::is_directory(folder, error);
}

std::string RotatedLineFile::UtcNowText() {
    return UtcText(std::chrono::system_clock::now());
}

std::string RotatedLineFile::UtcText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(time);
    // A time 1234 ms after the epoch gives second 1 above and 234 here.
    const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96]; // room for any int the compiler imagines
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace Platform
