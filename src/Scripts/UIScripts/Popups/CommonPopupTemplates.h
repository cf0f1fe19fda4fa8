#pragma once

namespace ZiBPlatform::UI::Popups {

// The templates of the popups every part of the game shares: the message popups ("ModalPopup",
// "AdBlockerDetectedPopup", "ApiErrorWithLoaderPopup", "NoInternetConnectionPopup"), the update popups
// ("MustUpdatePopup", "CouldUpdatePopup"), "LoaderPopup" and the one-purpose notices
// ("AllLevelsCompletedPopup", "ReplayModeStartedPopup", "SnowFeatureFtuePopup", "IceFeatureFtuePopup").
// Registered once at start, before the popups manager loads them; tests register and drop them per case.
class CommonPopupTemplates {
public:
    static void RegisterAll();
    static void UnregisterAll();
};

} // namespace ZiBPlatform::UI::Popups
