#pragma once

#include "Core/Settings/AppSettingsObject.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace VIDazedize::Settings {

// The merged settings, ready for lookup by category and key.
class ServerAppSettings {
public:
    using CategoryDictionary = std::unordered_map<std::string, std::string>;

    // Keeps the list and builds the two-level map. A category or a key that is already in the table throws
    // InvalidOperationException (the merged list never holds one: the merge folds repeats together).
    void Initialize(std::vector<AppSettingsObject> appSettingsList);
    // The key/value map of one category; none when the category is absent.
    const CategoryDictionary* GetCategoryDictionary(std::string_view categoryName) const;
    // The value text of one key; the empty text when the category or the key is absent.
    std::string GetCategoryVariableValue(std::string_view categoryName, std::string_view variableName) const;
    const std::vector<AppSettingsObject>& AppSettingsObjectsList() const noexcept {
        return _appSettingsObjectsList;
    }

private:
    std::vector<AppSettingsObject> _appSettingsObjectsList;
    std::unordered_map<std::string, CategoryDictionary> _appSettingsObjectsDictionary;
};

} // namespace VIDazedize::Settings
