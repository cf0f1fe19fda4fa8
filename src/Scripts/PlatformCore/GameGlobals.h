#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"

#include <string>
#include <vector>

namespace ZiBPlatform {

// The game's globals: its backend addresses (from the build configuration), haptic amplitudes and its own
// popup and screen names.
class GameGlobals : public VIDazedize::Core::GameGlobalsBase {
public:
    // The module and class names the "TextAssets/GameSettings" asset gives for this class.
    static constexpr const char* AssemblyName = "ZiBPlatform";
    static constexpr const char* ClassName = "ZiBPlatform.GameGlobals";
    // Makes this class the one the asset's names select.
    static void Register();

    std::string AppName() const override;
    std::string BaseServerURL() const override;
    // Worked out on every read: the platform's name is formatted in each time.
    std::string AppSettingsURL() const override;
    std::string BackendAuthenticationEndpoint() const override;
    std::string GameboardUploadURL() const override;
    std::string GameboardScreenshotsUploadURL() const override;
    std::string OneSignalAppID() const override;
    std::vector<std::string> IOSUniversalLinks() const override;

    static constexpr float MinorBuzzAmplitude = 0.25f;
    static constexpr float SmallBuzzAmplitude = 0.4f;
    static constexpr float MediumBuzzAmplitude = 0.6f;
    static constexpr float LargeBuzzAmplitude = 0.8f;
    static constexpr float MaxBuzzAmplitude = 1.0f;

    struct ZiBPopupNames : VIDazedize::Core::GameGlobalsBase::PopupNames {
        static constexpr const char* LobbySettingsPopup = "LobbySettingsPopup";
        static constexpr const char* GameplayPausePopup = "GameplayPausePopup";
        static constexpr const char* LevelCompletePopup = "LevelCompletePopup";
        static constexpr const char* DifficultyIncreasedPopup = "DifficultyIncreasedPopup";
        static constexpr const char* TimeOverPopup = "TimeOverPopup";
        static constexpr const char* UnlockGameboardHolePopup = "UnlockGameboardHolePopup";
    };
    struct ZibScreenNames : VIDazedize::Core::GameGlobalsBase::ScreenNames {
        static constexpr const char* FullTestGameplayScreen = "FullTestGameplayScreen";
        static constexpr const char* ThemeTransitionScreen = "ThemeTransitionScreen";
        static constexpr const char* PachinkoGameplayScreen = "PachinkoGameplayScreen";
        static constexpr const char* PachinkoGoldGameplayScreen = "PachinkoGoldGameplayScreen";
    };
};

} // namespace ZiBPlatform
