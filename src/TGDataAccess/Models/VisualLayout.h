#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/NullableString.h"

#include <string>

namespace TGDataAccess::Models {

// How a backend item (a product, a bonus mode) is shown; the base of the bonus modes' layouts.
struct VisualLayout {
    ::Platform::NullableString BackgroundColor;
    ::Platform::NullableString BonusText;
    ::Platform::NullableString MainIconAssetName;
    int Index = 0;
    ::Platform::NullableString DisplayTitle;
    ::Platform::NullableString ParticleName;

    JSON_RECORD(VisualLayout, BackgroundColor, BonusText, MainIconAssetName, Index, DisplayTitle,
                ParticleName)
};

} // namespace TGDataAccess::Models
