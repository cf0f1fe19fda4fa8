// The backend's remote catalogue list: any body parses to entries or to nothing, and every catalogue
// address built from an entry stays under its bucket's base or is refused.
#include "Core/Managers/Assets/AssetsService/RemoteAssetsService.h"
#include "Core/Managers/Assets/RemoteAssetLocationsDTO.h"
#include "Core/TalvirUtils/Addressable/AddressableConstants.h"
#include "FuzzCheck.h"
#include "Platform/Content/ContentException.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    using VIDazedize::RemoteAssetLocationDTO;
    using VIDazedize::TGAddressables::AddressableConstants;
    // Declared outside the try so that the checks below run beyond the reach of its handler, which
    // ends the input quietly.
    std::vector<std::optional<RemoteAssetLocationDTO>> list;
    try {
        list =
            Platform::JsonSerializer::Deserialize<std::vector<std::optional<RemoteAssetLocationDTO>>>(text);
    } catch (const std::exception&) {
        return 0;
    }
    for (const auto& location : list) {
        if (!location) {
            continue;
        }
        // The try sits inside the loop, so a refused entry does not keep the later ones from being
        // checked. An exception of another type leaves the function and ends the run.
        try {
            const std::string url =
                VIDazedize::Managers::Assets::RemoteAssetsService::CatalogueUrl(*location);
            // The comparison is exact: "Game" expects the game base, while "game" or any other
            // name expects the shared one. CatalogueUrl has to choose in the same way.
            const std::string base = location->Library == "Game"
                                         ? AddressableConstants::GameAssetBundleURL()
                                         : AddressableConstants::SharedAssetBundleURL();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            FuzzSupport::Check(url.rfind(base, 0) == 0, "a catalogue address starts with its bucket's base");
            FuzzSupport::Check(url.find("/../") == std::string::npos, "a catalogue address never climbs");
        } catch (const Platform::Content::ContentException&) {
        }
    }
    return 0;
}
