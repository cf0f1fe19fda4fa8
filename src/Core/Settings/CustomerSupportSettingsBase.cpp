/*
 * Overlays the server's support endpoints, ticket categories and brand id on the build's defaults.
 */
#include "Core/Settings/CustomerSupportSettingsBase.h"

namespace VIDazedize::Settings {

CustomerSupportSettingsBase::CustomerSupportSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    ReadText(settings, "GETSupportUserpoint", GETSupportUserpoint);
    ReadText(settings, "GETSupportUserpointWithEmail", GETSupportUserpointWithEmail);
    ReadText(settings, "POSTSupportTicketpoint", POSTSupportTicketpoint);
    std::string categories;
    // The list arrives as one text; the built-in categories are cleared once a valid text is in
    // hand, so they are replaced and not extended.
    if (CheckValidSetting(settings, "SupportCategories", &categories)) {
        // Split at every comma; empty entries stay.
        SupportCategories.clear();
        size_t start = 0;
        while (true) {
            const auto end = categories.find(',', start);
            // "A,,B" gives "A", "" and "B". For the last piece end is npos, and substr cuts the
            // oversized count to what is left.
            SupportCategories.push_back(categories.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }
    ReadText(settings, "ZendeskBrandId", ZendeskBrandId);
}

} // namespace VIDazedize::Settings
