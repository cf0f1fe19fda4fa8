// The backend's answer to the login, read as the login manager reads it (on the thread pool, back on the
// main thread): whatever the text, the read ends with a record or a failure, never worse; a record that
// carries a profile always has a start-up checklist for the agreements flow to walk; and what was read
// writes back to a text that reads to the same record.
#include "Core/Managers/Auth/BackendAuthResponse.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using FuzzSupport::Check;
using VIDazedize::Managers::Authentication::BackendAuthResponse;
using VIDazedize::Utils::JsonConvertCustom;

std::string Written(const BackendAuthResponse& response) {
    auto text = JsonConvertCustom::SerializeObject(response);
    Check(text.has_value(), "a record that was read cannot be written");
    return *text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    FuzzSupport::Loop();
    auto read = JsonConvertCustom::DeserializeObjectWithSuccessAsync<BackendAuthResponse>(input);
    FuzzSupport::Await(read);
    Check(read.IsCompletedSuccessfully(), "reading the answer failed instead of reporting false");
    auto [ok, response] = read.Result();
    if (!ok) {
        Check(!response.userInfo && !response.jwt, "a failed read still gave a record");
        return 0;
    }
    if (response.userInfo) {
        Check(response.userInfo->AppStartupChecklist != nullptr, "a profile without its start-up checklist");
    }
    const std::string first = Written(response);
    auto again = JsonConvertCustom::DeserializeObjectWithSuccessAsync<BackendAuthResponse>(first);
    FuzzSupport::Await(again);
    auto [againOk, reread] = again.Result();
    Check(againOk, "what was written does not read back");
    Check(Written(reread) == first, "what was written reads back to another record");
    return 0;
}
