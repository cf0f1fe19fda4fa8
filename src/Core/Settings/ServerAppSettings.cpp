/*
 * Turns a list of categories into a two-level hash map and answers lookups from it. Until
 * Initialize has run, lookups find nothing. The map holds its own copies of the texts, so it does
 * not depend on the list kept beside it.
 */
#include "Core/Settings/ServerAppSettings.h"

#include "Platform/Runtime/Exceptions.h"

namespace VIDazedize::Settings {

void ServerAppSettings::Initialize(std::vector<AppSettingsObject> appSettingsList) {
    _appSettingsObjectsList = std::move(appSettingsList);
    // Without this, a second Initialize would reject the categories of the first as repeats.
    // Pointers obtained from GetCategoryDictionary end here.
    _appSettingsObjectsDictionary.clear();
    for (const auto& category : _appSettingsObjectsList) {
        CategoryDictionary values;
        for (const auto& setting : category.AppSettings) {
            // emplace leaves an existing entry alone and reports false, so a repeated key is
            // noticed instead of being dropped silently.
            if (!values.emplace(setting.Key, setting.Value).second) {
                throw Platform::InvalidOperationException("The key " + setting.Key + " of the category " +
                                                          category.CategoryName +
                                                          " is already in the table.");
            }
        }
        if (!_appSettingsObjectsDictionary.emplace(category.CategoryName, std::move(values)).second) {
            throw Platform::InvalidOperationException("The category " + category.CategoryName +
                                                      " is already in the table.");
        }
    }
}

const ServerAppSettings::CategoryDictionary*
ServerAppSettings::GetCategoryDictionary(std::string_view categoryName) const {
    auto it = _appSettingsObjectsDictionary.find(std::string(categoryName));
    // The pointer leads into the map itself and holds until the next Initialize or the end of this
    // object.
    return it == _appSettingsObjectsDictionary.end() ? nullptr : &it->second;
}

std::string ServerAppSettings::GetCategoryVariableValue(std::string_view categoryName,
                                                        std::string_view variableName) const {
    const auto* category = GetCategoryDictionary(categoryName);
    if (!category) {
        return std::string();
    }
    auto it = category->find(std::string(variableName));
    // A key stored with an empty value gives the same answer as an absent key;
    // GetCategoryDictionary can tell them apart.
    return it == category->end() ? std::string() : it->second;
}

} // namespace VIDazedize::Settings
