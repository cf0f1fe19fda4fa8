#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"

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

// Every spelling of the key that differs from it in the case of one letter, plus all-lower and all-upper.
std::vector<std::string> CaseVariants(std::string_view key) {
    std::vector<std::string> variants;
    for (size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (std::isalpha(c)) {
            std::string variant(key);
            variant[i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
            variants.push_back(std::move(variant));
        }
    }
    std::string lower(key), upper(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    variants.push_back(lower);
    variants.push_back(upper);
    return variants;
}

struct ExactKey {
    const char* constant;
    std::string_view value;
    std::string_view expected;
};

// Keys a reader would be tempted to "correct": a group other than the holder's, a name that is not the
// key's last part, a stray lower-case letter, "Recieved", a missing "Trigger_".
const ExactKey kIrregularKeys[] = {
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
    for (const auto& row : kIrregularKeys) {
        EXPECT_EQ(row.expected, row.value) << row.constant;
    }
}

TEST_F(ZiBPlatformEventsTest, AKeyDifferingOnlyInCaseReachesNoListenerOrHandler) {
    const EventKey keys[] = {
        ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize,
        ZiBPlatformEvents::Game::Request_UnlockableHolePosition,
        ZiBPlatformEvents::Game::Request_GetisTravelGameplay,
        ZiBPlatformEvents::User::Trigger_SetCurrentLevel,
    };
    // Lives past the loop: the listeners stay registered until the bus is emptied.
    int heard = 0;
    for (const EventKey& key : keys) {
        SCOPED_TRACE(std::string(key.Text()));
        heard = 0;
        Bus().AddEventListener(key, EventListener([&](const ArgsPtr&) { ++heard; }));
        Bus().SetRequestListener(key, RequestHandler([](const ArgsPtr&) { return Value(7); }));

        for (const std::string& variant : CaseVariants(key.Text())) {
            Bus().Trigger(variant);
            EXPECT_EQ(0, Bus().Request<int>(variant)) << variant;
        }
        EXPECT_EQ(0, heard);

        Bus().Trigger(key);
        EXPECT_EQ(1, heard);
        EXPECT_EQ(7, Bus().Request<int>(key));
    }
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
