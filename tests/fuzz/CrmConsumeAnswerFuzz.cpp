// The consume call's answer: whatever the body, the read gives the record or a standard exception; only a
// currency and an amount the body names can make a claim credit.
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::Managers::CRM::CRMConsumedAnswerDTO;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto answer = Platform::JsonSerializer::Deserialize<CRMConsumedAnswerDTO>(body);
        if (answer.Amount) {
            (void)answer.Amount->ToString();
        }
    } catch (const std::exception&) {
        // The claim's failure path: nothing is credited.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the consume answer");
    }
    return 0;
}
