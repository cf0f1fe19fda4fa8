#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::UI::CRM {

class CRMBannerBase;
enum class CRMBannerType : int;

// The CRM popups', banners' and contents' templates.
class CRMTemplates {
public:
    static constexpr const char* SalesBanner = "CRMSalesBanner";
    static constexpr const char* SalesBannerEarly = "CRMSalesBannerEarly";
    static constexpr const char* SalesMedallion = "CRMSalesMedallion";
    static constexpr const char* LegacyContent = "CRMLegacyContent";
    // The weekly league's lobby medallion, which the league service injects, and its look while locked.
    static constexpr const char* LeagueMedallion = "LeagueMedallion";
    static constexpr const char* LeagueMedallionLocked = "LeagueMedallionLocked";

    static void RegisterAll();
    static void UnregisterAll();

    // A banner's body on root: its rectangle, background (the "BannerButton" element), button, title and
    // countdown, for the banner templates of other features too.
    static void BuildBanner(const std::shared_ptr<Platform::SceneObject>& root, CRMBannerBase& banner,
                            CRMBannerType type, Platform::Vector2 size, Platform::Color color);
};

} // namespace ZiBPlatform::UI::CRM
