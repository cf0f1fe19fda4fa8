// The CRM content list (fetched, or injected over the push channel): whatever the body, the read gives a
// list or a standard exception, every item's derived values can be read, and the log carries nothing of it
// but its length.
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VIDazedize::Managers::CRM;
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string logged;
    Platform::Console::SetSink(
        [&logged](const Platform::LogRecord& record) { logged += record.message + "\n"; });
    try {
        const auto list =
            VIDazedize::Utils::JsonConvertCustom::DeserializeObject<std::shared_ptr<CRMContentList>>(body);
        if (list) {
            for (const auto& item : *list) {
                if (!item) {
                    continue;
                }
                (void)item->DisplayEndDate();
                (void)CRMUtils::IsCrmOfBannerType(item->Type);
                if (item->Content) {
                    item->Content->OverrideWithStateData(nullptr);
                }
                (void)item->DeepCopy();
            }
        }
    } catch (const std::exception&) {
        // The manager's failure path: no list.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the CRM list");
    }
    Platform::Console::Reset();
    FuzzSupport::Check(!FuzzSupport::LogShowsInput(logged, body), "the body reached the log");
    return 0;
}
