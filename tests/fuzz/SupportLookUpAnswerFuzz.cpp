// The support look-up answer: whatever the body, the read gives a support user or nothing, and a ticket
// body can be written with what it gave.
#include "Core/Managers/CustomerSupport/CustomerSupportManager.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VIDazedize::Managers::CustomerSupport;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto user = CustomerSupportManager::ParseSupportUser(body);
        if (!user) {
            return 0;
        }
        SupportTicketDTO ticket;
        ticket.CustomFields = user->TicketCustomFields;
        ticket.ZendeskUserId = user->ZendeskUserId;
        const auto written = CustomerSupportManager::TicketBody(ticket, "1.0.0");
        FuzzSupport::Check(Platform::JsonValue::Parse(written).IsObject(),
                           "the ticket body is not an object");
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the support look-up answer");
    }
    return 0;
}
