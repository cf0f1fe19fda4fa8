#pragma once

namespace ZiBPlatform::UI::CRM {

// The CRM popups', banners' and contents' templates.
class CRMTemplates {
public:
    static constexpr const char* SalesBanner = "CRMSalesBanner";
    static constexpr const char* SalesBannerEarly = "CRMSalesBannerEarly";
    static constexpr const char* SalesMedallion = "CRMSalesMedallion";
    static constexpr const char* LegacyContent = "CRMLegacyContent";

    static void RegisterAll();
    static void UnregisterAll();
};

} // namespace ZiBPlatform::UI::CRM
