// The backend's answer to the analytics user record read, read as the analytics manager reads it (on the
// thread pool, back on the main thread): whatever the text, the read ends with a record or a failure,
// never worse; what was read writes back to a text that reads to the same record; and the id it carries,
// put into the record's URL, stays one percent-encoded path segment.
#include "Core/Managers/Analytics/AnalyticsManager.h"
#include "Core/Managers/Analytics/AnalyticsUserData.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using FuzzSupport::Check;
using VIDazedize::Managers::Analytics::AnalyticsManager;
using VIDazedize::Managers::Analytics::AnalyticsUserData;
using VIDazedize::Utils::JsonConvertCustom;

std::string Written(const AnalyticsUserData& record) {
    auto text = JsonConvertCustom::SerializeObject(record);
    Check(text.has_value(), "a record that was read cannot be written");
    return *text;
}

bool Unreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '%';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    FuzzSupport::Loop();
    auto read = JsonConvertCustom::DeserializeObjectWithSuccessAsync<AnalyticsUserData>(input);
    FuzzSupport::Await(read);
    Check(read.IsCompletedSuccessfully(), "reading the record failed instead of reporting false");
    auto [ok, record] = read.Result();
    if (!ok) {
        return 0;
    }
    const std::string first = Written(record);
    auto again = JsonConvertCustom::DeserializeObjectWithSuccessAsync<AnalyticsUserData>(first);
    FuzzSupport::Await(again);
    auto [againOk, reread] = again.Result();
    Check(againOk, "what was written does not read back");
    Check(Written(reread) == first, "what was written reads back to another record");

    const std::string prefix = "https://backend.test/dev/analyticsUser/";
    const std::string url = AnalyticsManager::UserRecordUrl(prefix + "{0}", record._id);
    Check(url.compare(0, prefix.size(), prefix) == 0, "the record's URL lost its endpoint");
    for (size_t i = prefix.size(); i < url.size(); ++i) {
        Check(Unreserved(url[i]), "the id put a reserved character into the record's URL");
    }
    return 0;
}
