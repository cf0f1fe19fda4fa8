// The backend's error record, read from an error answer's body as the awaitable HTTP form reads it:
// whatever the body, the read gives a record or nothing, never an exception, and logs nothing of the body
// but its length; a record that was read writes back to a text that reads to the same record.
#include "Core/Networking/Networking.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using FuzzSupport::Check;
using Record = VIDazedize::Network::Networking::ResponseErrorDTO;

bool Same(const Record& a, const Record& b) {
    return a.Message == b.Message && a.StatusCode == b.StatusCode && a.Code == b.Code &&
           a.CodeName == b.CodeName;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string logged;
    Platform::Console::SetSink(
        [&logged](const Platform::LogRecord& record) { logged += record.message + "\n"; });
    std::optional<Record> read;
    try {
        read = VIDazedize::Network::Networking::ReadResponseError(body);
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the error record");
    }
    Platform::Console::Reset();
    Check(!FuzzSupport::LogShowsInput(logged, body), "the body reached the log");
    if (!read) {
        return 0;
    }
    const std::string written = Platform::JsonSerializer::Serialize(*read);
    auto again = VIDazedize::Network::Networking::ReadResponseError(written);
    Check(again.has_value(), "what was written does not read back");
    Check(Same(*read, *again), "what was written reads back to another record");
    return 0;
}
