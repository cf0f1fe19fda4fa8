#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "TGDataAccess/Models/FeaturePrizeType.h"

namespace TGDataAccess::Models {

// A prize as the backend describes it (league, journey and pachinko prizes, level rewards).
class FeaturePrize {
public:
    ::Platform::Decimal Value;
    FeaturePrizeType Type = FeaturePrizeType::BonusCash;

    JSON_RECORD(FeaturePrize, Value, Type)
};

} // namespace TGDataAccess::Models
