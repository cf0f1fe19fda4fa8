/*
 * JSON records for the look of a journey: a layout with its asset names and prize position, an
 * animation entry and a theme image. RelativePrizePosition comes before VisualLayout because the
 * layout holds it by value.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

// The journey's look as the backend describes it; the client reads none of it.
namespace TGDataAccess::Models::JourneyMode {

struct RelativePrizePosition {
    float X = 0;
    float Y = 0;

    JSON_RECORD(RelativePrizePosition, X, Y)
};

struct VisualLayout {
    int CompletionImageID = 0;
    float NormalisedPosition = 0;
    // The member has the same name as its type, so the type is qualified to keep the two apart
    // inside the struct.
    JourneyMode::RelativePrizePosition RelativePrizePosition;
    std::string MainPopupAsset;
    std::string CompletedPopupAsset;
    std::string GameplayBackgroundAsset;

    JSON_RECORD(VisualLayout, CompletionImageID, NormalisedPosition, RelativePrizePosition, MainPopupAsset,
                CompletedPopupAsset, GameplayBackgroundAsset)
};

struct VisualLayoutAnimation {
    std::string Id;
    int Priority = 0;

    JSON_RECORD(VisualLayoutAnimation, Id, Priority)
};

struct ThemeImage {
    int ImageId = 1;
    std::string Background = "light";

    JSON_RECORD(ThemeImage, ImageId, Background)
};

} // namespace TGDataAccess::Models::JourneyMode
