#pragma once

namespace VIDazedize::Debug {

// Six-digit codes shown to the user inside error popups.
struct CoreErrorCodes {
    static constexpr const char* NoInternet = "100001";            // the error code of the no-internet popup
    static constexpr const char* FTUEGameNotFound = "000001";      // defined, not shown by this system
    static constexpr const char* LocationServiceFailed = "100500"; // defined, not shown by this system
};

} // namespace VIDazedize::Debug
