#pragma once

#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/DataCachingService/DataCacheDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Decimal.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::CRM {

// The payment report's body: the content an offer was bought from.
struct ClaimedCrmDTO {
    std::optional<std::string> CrmId;
    std::optional<std::string> TopUpOfferId;
    std::optional<std::string> TopUpOfferGroupCode;

    JSON_FIELDS(ClaimedCrmDTO, CrmId, TopUpOfferId, TopUpOfferGroupCode)
};

// The consume body: a broadcast is named by its broadcast id alone.
struct CRMConsumedDTO {
    std::optional<std::string> UserId;
    std::optional<std::string> CrmId;
    std::optional<std::string> BroadcastId;

    JSON_FIELDS(CRMConsumedDTO, UserId, CrmId, BroadcastId)
};

// What the backend says a consume granted: a claim credits only what this names.
struct CRMConsumedAnswerDTO {
    bool Consumed = false;
    std::optional<Currencies::CurrencyType> CurrencyType;
    std::optional<Platform::Decimal> Amount;

    JSON_FIELDS(CRMConsumedAnswerDTO, Consumed, CurrencyType, Amount)
};

// A claim's expectation: the consume answer must grant this currency and amount.
class CRMConsumeClaim : public Platform::Object {
public:
    Currencies::CurrencyType CurrencyType = Currencies::CurrencyType::None;
    Platform::Decimal Amount;
};

// The data every CRM popup opens with.
class CRMPopupContentDTO : public UI::Managers::Popups::PopupBaseDTO {
public:
    CRMPopupContentDTO() { AllowedScreenContexts = UI::Managers::Screens::GameSceneContext::Lobby; }

    std::shared_ptr<CRMContentDTO> CRMContent;
    Platform::ArgsPtr AdditionalArgs;
};

// A content request: the full list reaches OnSuccess; FilterContentID and FilterByType narrow only the
// list the data-received trigger carries.
class CRMDataCacheDTO : public Platform::Object {
public:
    std::function<void(std::shared_ptr<CRMContentList>)> OnSuccess;
    std::function<void(std::string)> OnError;
    std::string FilterContentID;
    CrmType FilterByType = CrmType::None;
};

} // namespace VIDazedize::Managers::CRM
