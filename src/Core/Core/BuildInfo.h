#pragma once

#include <cstdint>
#include <string>

namespace VIDazedize::Core {

// The build number and version texts. The version is the application's, as the platform reports it.
class BuildInfo {
public:
    static constexpr std::uint32_t BUILD_NUMBER = 200;
    static constexpr std::uint32_t number = BUILD_NUMBER;

    // Empty while no application runs.
    static std::string version();
    // "{version}({BUILD_NUMBER})", e.g. "1.2.3(200)": made on first use and kept for the process. Safe on any
    // thread.
    static std::string versionFull();

    // Forgets the kept text.
    static void ResetForTests();
};

} // namespace VIDazedize::Core
