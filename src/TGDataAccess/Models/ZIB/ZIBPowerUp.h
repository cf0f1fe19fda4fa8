/*
 * Describes one power-up with its kind, price and limit as a JSON record. The defaults give an
 * inactive power-up for both platforms that costs 1.0 in major tickets and cannot be paid for with
 * an ad.
 */
#pragma once

#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/Platform.h"
#include "TGDataAccess/Models/PowerupType.h"

#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::ZIB {

// A power-up as the backend shares it; the client does not read it.
struct ZIBPowerUp : BaseModelWithId {
    std::string Name;
    // The field takes its type's name, so the type is written with Models:: both here and in the
    // default.
    Models::PowerupType PowerupType = Models::PowerupType::None;
    int PowerupValue = 1;
    bool IsActive = false;
    Models::Platform Platform = Models::Platform::Both;
    std::string UITitle;
    std::string UIActionDesc;
    bool IsPayableWithAd = false;
    std::string AdUnitId;
    Models::CurrencyType CurrencyType = Models::CurrencyType::TicketsMajor;
    ::Platform::Decimal Cost{10, 0, 0, false, 1}; // 1.0
    // Absent by default, which is not the same as an empty list; Cost holds a price either way.
    std::optional<std::vector<::Platform::Decimal>> IncrementalCosts;
    int MaxAllowed = 3;

    JSON_RECORD_DERIVED(ZIBPowerUp, BaseModelWithId, Name, PowerupType, PowerupValue, IsActive, Platform,
                        UITitle, UIActionDesc, IsPayableWithAd, AdUnitId, CurrencyType, Cost,
                        IncrementalCosts, MaxAllowed)
};

} // namespace TGDataAccess::Models::ZIB
