/*
 * Sets up and tears down the templates of the shared popups by name. RegisterAll hands the work to
 * each popup class, which registers its own builder, while UnregisterAll drops the templates
 * directly through the names in GameGlobalsBase::PopupNames. The two lists are kept in step by
 * hand, so a popup added to one needs its names in the other. No state is kept here.
 */
#include "Scripts/UIScripts/Popups/CommonPopupTemplates.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/UIScripts/Popups/AdBlockerDetectedPopup.h"
#include "Scripts/UIScripts/Popups/AllLevelsCompletedPopup.h"
#include "Scripts/UIScripts/Popups/AllowNotificationsPopup.h"
#include "Scripts/UIScripts/Popups/ApiErrorWithLoaderPopup.h"
#include "Scripts/UIScripts/Popups/CustomerSupportPopup.h"
#include "Scripts/UIScripts/Popups/GameUpdatePopup.h"
#include "Scripts/UIScripts/Popups/IceFeatureFtuePopup.h"
#include "Scripts/UIScripts/Popups/InterstitialPopup.h"
#include "Scripts/UIScripts/Popups/LoaderPopup.h"
#include "Scripts/UIScripts/Popups/ModalPopup.h"
#include "Scripts/UIScripts/Popups/NoInternetPopup.h"
#include "Scripts/UIScripts/Popups/PaymentPopups.h"
#include "Scripts/UIScripts/Popups/RateUsPopups.h"
#include "Scripts/UIScripts/Popups/ReplayModeStartedPopup.h"
#include "Scripts/UIScripts/Popups/SnowFeatureFtuePopup.h"

namespace ZiBPlatform::UI::Popups {

using Names = VIDazedize::Core::GameGlobalsBase::PopupNames;

void CommonPopupTemplates::RegisterAll() {
    using namespace VIDazedize::UI::Managers::Popups;
    ModalPopup::RegisterTemplate();
    AdBlockerDetectedPopup::RegisterTemplate();
    // InterstitialPopup and GameUpdatePopup are called through the plural RegisterTemplates, and
    // UnregisterAll lists two names for each. That is how 17 calls here stand against 19 names
    // there.
    InterstitialPopup::RegisterTemplates();
    ApiErrorWithLoaderPopup::RegisterTemplate();
    NoInternetPopup::RegisterTemplate();
    GameUpdatePopup::RegisterTemplates();
    LoaderPopup::RegisterTemplate();
    AllLevelsCompletedPopup::RegisterTemplate();
    ReplayModeStartedPopup::RegisterTemplate();
    SnowFeatureFtuePopup::RegisterTemplate();
    IceFeatureFtuePopup::RegisterTemplate();
    PaymentProcessingPopup::RegisterTemplate();
    IAPSuccessPopup::RegisterTemplate();
    ZiBPlatform::UI::Popups::AllowNotificationsPopup::RegisterTemplate();
    ZiBPlatform::UI::Popups::RateUsPopup::RegisterTemplate();
    ZiBPlatform::UI::Popups::RateUsFeedbackPopup::RegisterTemplate();
    ZiBPlatform::UI::Popups::CustomerSupportPopup::RegisterTemplate();
}

void CommonPopupTemplates::UnregisterAll() {
    // The list goes by template name, not by class: InterstitialStage1 and InterstitialStage2
    // belong to the one interstitial call above, MustUpdatePopup and CouldUpdatePopup to the one
    // update call. A name left out would keep its template registered after this returns.
    for (const char* name :
         {Names::ModalPopup, Names::AdBlockerDetectedPopup, Names::InterstitialStage1,
          Names::InterstitialStage2, Names::ApiErrorWithLoaderPopup, Names::NoInternetConnectionPopup,
          Names::MustUpdatePopup, Names::CouldUpdatePopup, Names::LoaderPopup, Names::AllLevelsCompletedPopup,
          Names::ReplayModeStartedPopup, Names::SnowFeatureFtuePopup, Names::IceFeatureFtuePopup,
          Names::PaymentProcessingPopup, Names::IAPSuccessPopup, Names::AllowNotificationsPopup,
          Names::RateUsPopup, Names::RateUsFeedbackPopup, Names::CustomerSupportPopup}) {
        Platform::Templates::Unregister(name);
    }
}

} // namespace ZiBPlatform::UI::Popups
