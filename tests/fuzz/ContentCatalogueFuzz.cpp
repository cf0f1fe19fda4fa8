// Our content catalogue file, as a remote bucket serves it: any text is a catalogue or a ContentException,
// and every bundle of a catalogue read has a plain relative path, a size and a well-formed hash.
#include "FuzzCheck.h"
#include "Platform/Content/ContentCatalogue.h"
#include "Platform/Content/ContentException.h"
#include "Platform/Content/ContentPaths.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto catalogue = Platform::Content::Catalogue::Parse(text, true);
        for (const auto& bundle : catalogue->Bundles()) {
            FuzzSupport::Check(Platform::Content::ContentPaths::IsPlainRelativePath(bundle.path),
                               "a bundle path stays under its catalogue's folder");
            FuzzSupport::Check(bundle.size >= 0 && bundle.sha256.size() == 64,
                               "a remote bundle can be checked");
        }
        for (const auto& entry : catalogue->Entries()) {
            FuzzSupport::Check(catalogue->Locate(entry.key) == &entry, "every key locates its own entry");
        }
    } catch (const Platform::Content::ContentException&) {
    }
    return 0;
}
