// The account answers: the version endpoint's and the profile change's. Whatever the body, each read gives
// one of its results and never raises; a body that is not JSON is never taken as an answer that lets the
// game on (an up-to-date version or an accepted change).
#include "Core/Managers/UserData/UserDataManager.h"
#include "Core/Managers/VersionControl/InternalVersionControlService.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

using VIDazedize::Managers::UserData::UserDataManager;
using VIDazedize::Managers::VersionControl::InternalVersionControlService;
using VIDazedize::Managers::VersionControl::VersionCheck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    VersionCheck version = VersionCheck::NotChecked;
    bool accepted = false;
    try {
        version = InternalVersionControlService::ReadAnswer(body);
        accepted = UserDataManager::IsAcceptedAnswer(body);
    } catch (...) {
        FuzzSupport::FailUnexpected("reading an account answer");
    }
    Platform::Console::Reset();
    FuzzSupport::Check(version == VersionCheck::MustUpdate || version == VersionCheck::CouldUpdate ||
                           version == VersionCheck::UpToDate || version == VersionCheck::Error,
                       "the version answer read to no result");
    // Judged by the game's own reader, which takes comments.
    bool readable = true;
    try {
        (void)Platform::JsonValue::Parse(body);
    } catch (const std::exception&) {
        readable = false;
    }
    if (!readable) {
        FuzzSupport::Check(version == VersionCheck::Error, "text that is not JSON read as a version answer");
        FuzzSupport::Check(!accepted, "text that is not JSON confirmed a profile change");
    }
    return 0;
}
