// "PersistentCRMInfo.json" read back: whatever the file holds, the read gives the record or a standard
// exception, and a record read writes again and reads back the same.
#include "Core/Managers/CRM/CRMPersistentTracking.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::Managers::CRM::CRMPersistentTracking;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto record = Platform::JsonSerializer::Deserialize<CRMPersistentTracking>(text);
        const std::string written = Platform::JsonSerializer::Serialize(record.Clone());
        const auto again = Platform::JsonSerializer::Deserialize<CRMPersistentTracking>(written);
        FuzzSupport::Check(Platform::JsonSerializer::Serialize(again.Clone()) == written,
                           "the file does not round-trip");
    } catch (const std::exception&) {
        // The service's failure path: an empty record.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the tracking file");
    }
    return 0;
}
