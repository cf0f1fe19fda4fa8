#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace TGDataAccess::Models {

// How a backend item (a product, a bonus mode) is shown; the base of the bonus modes' layouts.
struct VisualLayout {
    std::string BackgroundColor;
    std::string BonusText;
    std::string MainIconAssetName;
    int Index = 0;
    std::string DisplayTitle;
    std::string ParticleName;

    JSON_RECORD(VisualLayout, BackgroundColor, BonusText, MainIconAssetName, Index, DisplayTitle,
                ParticleName)
};

} // namespace TGDataAccess::Models
