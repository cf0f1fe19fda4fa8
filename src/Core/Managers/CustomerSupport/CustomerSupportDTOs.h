#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::CustomerSupport {

// The support form's input. `OnFiled` (not part of the form's data) hears whether the ticket was filed.
class SupportScreenDTO : public Platform::Object {
public:
    std::string Category;
    std::string Email;
    std::string Description;
    std::function<void(bool filed)> OnFiled;
};

struct CustomField {
    std::string id;
    std::string value;

    JSON_FIELDS(CustomField, id, value)
};

// The support backend's answer: the player's help-desk user and the ticket's custom fields.
struct SupportUserDTO {
    std::optional<std::string> ZendeskUserId;
    std::optional<std::vector<CustomField>> TicketCustomFields;

    JSON_FIELDS(SupportUserDTO, ZendeskUserId, TicketCustomFields)
};

// The assembled ticket.
struct SupportTicketDTO {
    std::string Category;
    std::string Description;
    std::string Email;
    std::string Username;
    std::string UserPublicId;
    std::string ProductId;
    std::string CompanyId;
    std::optional<std::string> MoneyBalance;
    std::optional<std::string> DiamondsBalance;
    std::optional<std::vector<CustomField>> CustomFields;
    std::optional<std::string> ZendeskUserId;
    std::string ExternalId;
    std::string BrandId;
    std::string Priority = "normal";
};

} // namespace VIDazedize::Managers::CustomerSupport
