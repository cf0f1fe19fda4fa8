#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Events/KeyCatalogueChecks.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

class ZiBPlatformEventsTest : public CoreTests::CoreTestFixture {};

// Keys a reader would be tempted to "correct": a group other than the holder's, a name that is not the
// key's last part, a stray lower-case letter, "Recieved", a missing "Trigger_".
const CoreTests::ExactKey kIrregularKeys[] = {
    {"Deeplink::Trigger_StartingThemeRecieved", ZiBPlatformEvents::Deeplink::Trigger_StartingThemeRecieved,
     "PlatformEvents.User.Trigger_StartingThemeRecieved"},
    {"LobbyActions::Trigger_OpenMapScreen", ZiBPlatformEvents::LobbyActions::Trigger_OpenMapScreen,
     "PlatformEvents.LobbyActions.Trigger_OpenMap"},
    {"SharedActions::Trigger_OpenCustomerSupport",
     ZiBPlatformEvents::SharedActions::Trigger_OpenCustomerSupport,
     "PlatformEvents.LobbyActions.Trigger_OpenCustomerSupport"},
    {"GameActions::Trigger_OpenSettings", ZiBPlatformEvents::GameActions::Trigger_OpenSettings,
     "PlatformEvents.Game.Trigger_OpenSettings"},
    {"LevelManager::Trigger_SwapLevelIndex", ZiBPlatformEvents::LevelManager::Trigger_SwapLevelIndex,
     "PlatformEvents.LobbyActions.Trigger_SwapLevelIndex"},
    {"Theme::Request_CurrentPostcardAssetKey", ZiBPlatformEvents::Theme::Request_CurrentPostcardAssetKey,
     "PlatformEvents.Theme.Request_CurrentPostcard"},
    {"Theme::Trigger_ThemeLobbyImageHasChanged", ZiBPlatformEvents::Theme::Trigger_ThemeLobbyImageHasChanged,
     "PlatformEvents.Theme.Trigger_ThemeImagesHaveChanged"},
    {"Theme::Request_TryClaimThemePassportPrize",
     ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize,
     "PlatformEvents.Theme.Request_TryClaimthemePassportPrize"},
    {"Shop::Trigger_ShopExchangeParticlesFinished",
     ZiBPlatformEvents::Shop::Trigger_ShopExchangeParticlesFinished,
     "PlatformEvents.Game.Trigger_ShopExchangeParticlesFinished"},
    {"Game::Trigger_BoulderFX", ZiBPlatformEvents::Game::Trigger_BoulderFX, "PlatformEvents.Game.BoulderFX"},
    {"Game::Request_GetisTravelGameplay", ZiBPlatformEvents::Game::Request_GetisTravelGameplay,
     "PlatformEvents.Game.Request_GetisTravelGameplay"},
    {"Game::Request_UnlockableHolePosition", ZiBPlatformEvents::Game::Request_UnlockableHolePosition,
     "PlatformEvents.Game.Request_unlockableHolePosition"},
    {"LevelRewards::LevelChest::Request_ClaimLevelChest",
     ZiBPlatformEvents::LevelRewards::LevelChest::Request_ClaimLevelChest,
     "PlatformEvents.LevelChest.Request_ClaimLevelChest"},
    {"LevelRewards::AccumulatedPowerup::Request_AccumulatedPowerups",
     ZiBPlatformEvents::LevelRewards::AccumulatedPowerup::Request_AccumulatedPowerups,
     "PlatformEvents.AccumulatedPowerup.Request_AccumulatedPowerups"},
    {"Particles::Request_AttemptToShowCurrencyFlyup",
     ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
     "PlatformEvents.Particles.Request_CreateCurrencyFlyup"},
    {"Particles::Request_ParticleCanvasTransform",
     ZiBPlatformEvents::Particles::Request_ParticleCanvasTransform,
     "PlatformEvents.Particles.Request_ParticleCanvas"},
    {"ZiBPlatformAppSettings::Request_GetPowerupSettings",
     ZiBPlatformEvents::ZiBPlatformAppSettings::Request_GetPowerupSettings,
     "ZiBPlatformAppSettings.ZiBAppSettingsManager.Request_GetPowerupSettings"},
    {"User::Request_ReplayRank", ZiBPlatformEvents::User::Request_ReplayRank,
     "PlatformEvents.User.Request_ReplayRank"},
};

} // namespace

TEST_F(ZiBPlatformEventsTest, IrregularKeysAreKeptExactly) {
    CoreTests::ExpectExactKeys(kIrregularKeys);
}

TEST_F(ZiBPlatformEventsTest, AKeyDifferingOnlyInCaseReachesNoListenerOrHandler) {
    const EventKey keys[] = {
        ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize,
        ZiBPlatformEvents::Game::Request_UnlockableHolePosition,
        ZiBPlatformEvents::Game::Request_GetisTravelGameplay,
        ZiBPlatformEvents::User::Trigger_SetCurrentLevel,
    };
    CoreTests::ExpectOnlyTheExactKeyIsHeard(Bus(), keys);
    // The "corrected" spellings in particular.
    EXPECT_EQ(0, Bus().Request<int>("PlatformEvents.Theme.Request_TryClaimThemePassportPrize"));
    EXPECT_EQ(0, Bus().Request<int>("PlatformEvents.Game.Request_UnlockableHolePosition"));
}

TEST_F(ZiBPlatformEventsTest, NoKeyIsListedTwiceOrSharedWithTheFrameworkCatalogue) {
    std::vector<std::string_view> keys(std::begin(ZiBPlatformEvents::AllKeys),
                                       std::end(ZiBPlatformEvents::AllKeys));
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys.end(), std::adjacent_find(keys.begin(), keys.end())) << "a key is listed twice";
    for (std::string_view framework : CoreEvents::AllKeys) {
        EXPECT_FALSE(std::binary_search(keys.begin(), keys.end(), framework)) << framework;
    }
}
