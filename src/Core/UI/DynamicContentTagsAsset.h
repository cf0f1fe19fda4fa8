#pragma once

#include "Core/TalvirUtils/DynamicTagProperty.h"
#include "Core/TalvirUtils/TagsAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::UI {

// The vocabulary of element ids that server content and the templates of its views share: content tooling
// offers these options for every id field of DynamicUIContent and DynamicUIDTO.
class DynamicContentTagsAsset : public VIDazedize::Utils::TagsAsset {
public:
    using TagsAsset::TagsAsset;

    // The ids the CRM templates carry: headline and body texts, the amount and its currency, the image
    // heading pair, the call-to-action text and button, the body image, the level and prize groups, and the
    // offer's countdown.
    static const std::vector<std::string>& DefaultOptions();
    static std::shared_ptr<DynamicContentTagsAsset> CreateDefault();

    // How an id field names this asset for the tooling.
    static VIDazedize::Utils::DynamicTagProperty TagProperty() {
        return VIDazedize::Utils::DynamicTagProperty("DynamicContentTagsAsset");
    }

    std::string TypeName() const override { return "VIDazedize.UI.DynamicContentTagsAsset"; }
};

} // namespace VIDazedize::UI
