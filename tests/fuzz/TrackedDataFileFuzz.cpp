// The server-data cache's tracked-data file (one JSON object, a member per key), read as the tracker
// reads it: whatever the file holds, the read gives a map or a handled failure, and a map that was read
// writes back to a text that reads to as many entries.
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Core/Managers/DataCachingService/DataCacheServiceTracker.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Tracked = VIDazedize::Managers::DataCache::DataCacheServiceTracker<
    int, std::shared_ptr<VIDazedize::DailyMission::DailyMissionProgressDTO>>::TrackedMap;
using Named = VIDazedize::Managers::DataCache::DataCacheServiceTracker<
    std::string, std::shared_ptr<VIDazedize::DailyMission::DailyMissionProgressDTO>>::TrackedMap;

template <class Map>
void ReadAndWriteBack(const std::string& text) {
    using VIDazedize::Utils::JsonConvertCustom;
    Map map;
    try {
        map = JsonConvertCustom::DeserializeObject<Map>(text);
    } catch (const std::exception&) {
        return; // the tracker keeps nothing tracked
    }
    auto written = JsonConvertCustom::SerializeObject(map);
    FuzzSupport::Check(written.has_value(), "a tracked map that was read does not write");
    Map again = JsonConvertCustom::DeserializeObject<Map>(*written);
    FuzzSupport::Check(again.size() == map.size(), "a written tracked map reads back to another size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    try {
        ReadAndWriteBack<Tracked>(text);
        ReadAndWriteBack<Named>(text);
    } catch (...) {
        FuzzSupport::FailUnexpected("reading a tracked-data file");
    }
    Platform::Console::Reset();
    return 0;
}
