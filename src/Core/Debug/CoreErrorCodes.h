#pragma once

namespace VIDazedize::Debug {

// Six-digit codes shown to the user inside error popups.
struct CoreErrorCodes {
    static constexpr const char* NoInternet = "100001";            // the error code of the no-internet popup
    static constexpr const char* FTUEGameNotFound = "000001";      // defined, not shown by this system
    static constexpr const char* LocationServiceFailed = "100500"; // defined, not shown by this system

    // A manager's code for a start-up that threw (error 0 of the default type: the base code itself). A
    // settings store, saved data or settings copy that cannot be written ends a start-up this way, so with a
    // data folder that cannot be created or written such a code means the folder, not the connection.
    static constexpr bool IsStartupException(int code) noexcept { return code > 0 && code % 100 == 0; }
};

} // namespace VIDazedize::Debug
