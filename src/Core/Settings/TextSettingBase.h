#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <map>
#include <string>

namespace VIDazedize::Settings {

// A base for categories of display texts. A derived class names its category and fills its texts with
// their built-in values, then calls ReadViewTexts from its server-settings constructor: every text already
// listed takes the category's value for its key when the category holds one. Keys not listed are ignored.
class TextSettingBase : public ManagerSettingsBase {
public:
    using Texts = std::map<std::string, std::string>;

    std::string_view _categoryName() const override { return ""; }
    virtual Texts& ViewTexts() { return _viewTexts; }

protected:
    TextSettingBase() = default;

    void ReadViewTexts(const ServerAppSettings& serverAppSettings);

    Texts _viewTexts;
};

} // namespace VIDazedize::Settings
