// The live-op medallion's argument, a JSON text from server content: it either reads to a record or to
// nothing, and only the live-op league types 200 to 205 pass the service's check.
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Scripts/PlatformCore/Managers/League/LiveOpLeaguesService.h"
#include "Scripts/PlatformCore/Managers/League/MedallionInfo.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzSupport::Loop();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<ZiBPlatform::MedallionInfo> info;
    try {
        info = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<
            std::optional<ZiBPlatform::MedallionInfo>>(text);
    } catch (const std::exception&) {
        return 0;
    } catch (...) {
        FailUnexpected("medallion info");
    }
    if (info) {
        const int type = static_cast<int>(info->LeagueType);
        Check(ZiBPlatform::LiveOpLeaguesService::IsLiveOpLevel(info->LeagueType) ==
                  (type >= 200 && type <= 205),
              "only the live-op types pass");
    }
    return 0;
}
