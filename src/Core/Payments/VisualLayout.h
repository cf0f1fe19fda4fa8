#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Payments {

// How an offer or bonus is shown.
struct VisualLayout {
    std::string DisplayTitle;
    std::string BackgroundColor;
    std::string BonusText;
    std::string MainIconAssetName;
    int Index = 0;
    std::string ParticleName;

    JSON_FIELDS(VisualLayout, DisplayTitle, BackgroundColor, BonusText, MainIconAssetName, Index,
                ParticleName)
};

} // namespace VIDazedize::Payments
