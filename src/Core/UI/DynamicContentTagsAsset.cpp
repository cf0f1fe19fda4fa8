/*
 * Builds the default tag asset from one fixed list of twelve element ids, created on the first
 * call and from then on returned to callers by const reference, not rebuilt.
 */
#include "Core/UI/DynamicContentTagsAsset.h"

namespace VIDazedize::UI {

const std::vector<std::string>& DynamicContentTagsAsset::DefaultOptions() {
    static const std::vector<std::string> options = {
        "Title",   "Body",      "Value",     "Currency",       "ImageHeading",   "ImageHeadingAlt",
        "CTAText", "CTAButton", "BodyImage", "LevelContainer", "PrizeContainer", "Timer",
    };
    return options;
}

std::shared_ptr<DynamicContentTagsAsset> DynamicContentTagsAsset::CreateDefault() {
    auto asset = std::make_shared<DynamicContentTagsAsset>(DefaultOptions());
    asset->SetName("DynamicContentTagsAsset");
    return asset;
}

} // namespace VIDazedize::UI
