/*
 * Pins down the texts of the two event catalogues in three ways: irregular spellings stay letter
 * for letter, a key is heard only in its exact case, and no two constants of one catalogue share a
 * value. The first two pass their tables to shared template helpers, while the third sorts each
 * catalogue and looks for equal neighbours. Only the case test sends anything over the bus; the
 * other two compare text.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Events/KeyCatalogueChecks.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Events;
using namespace VIDazedize::Managers;

namespace {

// The bus emptied around each test matters to the case test: its helper registers listeners that
// count into a local variable of the helper. Once the helper has returned, nothing may trigger
// those keys until TearDown has emptied the bus.
class EventCatalogueTest : public CoreTests::CoreTestFixture {};

// Values a reader would be tempted to "correct"; handlers, firers and server data use them as they are.
const CoreTests::ExactKey kIrregularValues[] = {
    {"CoreEvents::RateUs::Trigger_RateUsPlayerChoice", CoreEvents::RateUs::Trigger_RateUsPlayerChoice,
     "RateUs.Trigger_Trigger_RateUsPlayerChoice"},
    {"CoreEvents::RateUs::Trigger_SendFeedback", CoreEvents::RateUs::Trigger_SendFeedback,
     "RateUs.Trigger_Trigger_RateUsSendFeedback"},
    {"CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd",
     CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd,
     "UI.ScreenContext.TRequest_CurrentScreenContextd"},
    {"CoreEvents::VIDazedizeAppSettings::Request_GetVersionControlSettings",
     CoreEvents::VIDazedizeAppSettings::Request_GetVersionControlSettings,
     "VIDazedizeAppSettings.VIDazedizeAppSettingsManager.Request_GetVersioControlSettings"},
    {"CoreEvents::VIDazedizeAppSettings::Request_GetGameRoomSettings",
     CoreEvents::VIDazedizeAppSettings::Request_GetGameRoomSettings,
     "BingoAppSettings.VIDazedizeAppSettingsManager.Request_GetBingoAppSettings"},
    {"CoreEvents::Rewards::Request_GetAvailableRewardsCount",
     CoreEvents::Rewards::Request_GetAvailableRewardsCount,
     "Rewards.RewardsManager.GetAvailableRewardsCount"},
    {"CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed",
     CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed, "Gameplay.LevelEndedPopupClosed"},
    {"CoreEvents::Pachinko::Trigger_ReturnToLobby", CoreEvents::Pachinko::Trigger_ReturnToLobby,
     "PlatformEvents.Pachinko.ReturnToLobby"},
    {"CoreEvents::PersistentUserData::Trigger_SetChainOfferObject",
     CoreEvents::PersistentUserData::Trigger_SetChainOfferObject,
     "ClientSession.Request_SetChainOfferObject"},
    {"CoreEvents::CRM::Trigger_CRMDataRecieved", CoreEvents::CRM::Trigger_CRMDataRecieved,
     "CRM.CRMManager.Trigger_CRMDataRecieved"},
    {"CoreEvents::CRM::Trigger_RenewCRMContentData", CoreEvents::CRM::Trigger_RenewCRMContentData,
     "CRM.CRMManager.Request_RenewCRMContentData"},
    {"CoreEvents::Time::Trigger_TimeRecievedFromServer", CoreEvents::Time::Trigger_TimeRecievedFromServer,
     "Time.Trigger_TimeRecievedFromServer"},
    {"CoreEvents::Currencies::Trigger_ForceUIUpdate", CoreEvents::Currencies::Trigger_ForceUIUpdate,
     "Currency.CurrencyManager.Trigger_forceUIUpdate"},
    {"CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart",
     CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart,
     "League.Request_LeagueMultiplierActiveatGameStart"},
    {"CoreEvents::WeeklyLeague::Request_WeeklyScoreForLevel",
     CoreEvents::WeeklyLeague::Request_WeeklyScoreForLevel, "Request_ScoreForLevel"},
    {"CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn",
     CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn, "Advertisements.Trigger_ShowBannercloseBtn"},
    {"CoreEvents::Journey::Request_CurrentJourneyLevel", CoreEvents::Journey::Request_CurrentJourneyLevel,
     "PlatformEvents.Journey.Request_CurrentjourneyLevel"},
    {"CoreEvents::Crash::Trigger_SendLogMessage", CoreEvents::Crash::Trigger_SendLogMessage,
     "User.Trigger_SendLogMessage"},
    {"CoreEvents::Analytics::Trigger_RireAnalyticEvent", CoreEvents::Analytics::Trigger_RireAnalyticEvent,
     "Loading.Analytics.Trigger_RireAnalyticEvent"},
    {"CoreEvents::Websocket::TopUp::Trigger_OnTopUpSuccess",
     CoreEvents::Websocket::TopUp::Trigger_OnTopUpSuccess, "Websocket.TopUp.OnTopUpSuccess"},
    {"CoreEvents::Websocket::Messages::RefreshCRMContent", CoreEvents::Websocket::Messages::RefreshCRMContent,
     "Websocket.Messages.RefreshCRMContent"},
    {"CoreEvents::SceneObjects::Platform::Trigger_InstantiatedCurrencyParticles",
     CoreEvents::SceneObjects::Platform::Trigger_InstantiatedCurrencyParticles,
     "Platform.SceneObjects.Trigger_InstantiatedCurrencyParticles"},
    {"CoreAnalyticEvents::Auth::NewUserRegistered", CoreAnalyticEvents::Auth::NewUserRegistered,
     "AnalyticsEvent.Auth.Auth_NewUserRegistered"},
    {"CoreAnalyticEvents::Auth::Request_IsNewUser", CoreAnalyticEvents::Auth::Request_IsNewUser,
     "CoreEngine.Auth"},
    {"CoreAnalyticEvents::InitialAppLoad::GlobalAppTrackingTransparencyDeniedOrRestricted",
     CoreAnalyticEvents::InitialAppLoad::GlobalAppTrackingTransparencyDeniedOrRestricted,
     "AnalyticsEvent.InitialAppLoad.Global_App_Tracking_Transparency_Denied_Or_Restricted"},
    {"CoreAnalyticEvents::Shop::TransactionCancelled", CoreAnalyticEvents::Shop::TransactionCancelled,
     "AnalyticsEvent.Shop.Deposit_Canceled"},
    {"CoreAnalyticEvents::Advertisements::OnIntersitialAdDisplayed",
     CoreAnalyticEvents::Advertisements::OnIntersitialAdDisplayed,
     "AnalyticsEvent.Advertisements.OnIntersitialAdDisplayed"},
    {"CoreAnalyticEvents::Advertisements::NativeAdCloseBtnPressed",
     CoreAnalyticEvents::Advertisements::NativeAdCloseBtnPressed, "AnalyticsEvent.NativeAdCloseBtnPressed"},
    {"CoreAnalyticEvents::Pachinko::PachinkoPrizeEarnt", CoreAnalyticEvents::Pachinko::PachinkoPrizeEarnt,
     "AnalyticsEvent.Pachinko.PachinkoPrizeEarnt"},
    {"CoreAnalyticEvents::LiveOpSuffix", CoreAnalyticEvents::LiveOpSuffix, "_LiveOp"},
    {"CoreAnalyticEvents::JourneyLiveOpSuffix", CoreAnalyticEvents::JourneyLiveOpSuffix, "_Journey"},
};

// Returns each value that occurs more than once, listed one time, in sorted order. With b, a, b, b
// the sorted copy is a, b, b, b: the second b is added, the third is skipped because b was the
// last one added, and the result is just b. The views point into the caller's texts, which must
// outlive the result.
std::vector<std::string_view> Repeated(std::vector<std::string_view> values) {
    // Equal values become neighbours, so one pass is enough; unsorted, the two in b, a, b would
    // never be compared. The list was passed by value, so the caller's order is untouched.
    std::sort(values.begin(), values.end());
    std::vector<std::string_view> repeated;
    // Starts at 1 because each value is compared with the one before it; an empty or one-element
    // list skips the loop and gives an empty result.
    for (size_t i = 1; i < values.size(); ++i) {
        // The empty check has to come first, since back() on an empty vector is undefined. Looking
        // only at the last value added is enough because equal values stand together after the
        // sort.
        if (values[i] == values[i - 1] && (repeated.empty() || repeated.back() != values[i])) {
            repeated.push_back(values[i]);
        }
    }
    return repeated;
}

} // namespace

// The helper tries one variant for each letter of a key plus all-lower and all-upper, so a key
// like "Ab.c" gives five. A handler that answers 7 stands behind the exact key, which keeps a real
// answer apart from the 0 expected for a variant.
TEST_F(EventCatalogueTest, AKeyDifferingOnlyInCaseReachesNoListenerOrHandlerOfTheCatalogueKey) {
    // The first four texts have a small letter where the constant's name has a capital, such as
    // "Trigger_forceUIUpdate", so the spelling a reader would expect is among the variants tried.
    // A key added here must mix capitals and small letters: one written wholly in either case
    // would be its own variant and be heard. List a key only once, because the listener from its
    // first turn is still registered in the second.
    const EventKey keys[] = {
        CoreEvents::Currencies::Trigger_ForceUIUpdate,
        CoreEvents::WeeklyLeague::Request_WeeklyLeagueMultiplierActiveAtGameStart,
        CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn,
        CoreEvents::Journey::Request_CurrentJourneyLevel,
        CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd,
        CoreEvents::Assets::Request_LoadAssetByKeyCallback,
    };
    CoreTests::ExpectOnlyTheExactKeyIsHeard(Bus(), keys);
}

// The bus finds listeners and handlers by text, so code that spells a key out as a string stops
// being heard when the constant's text changes. Each row also carries the constant's name, which
// is what a failure prints.
TEST_F(EventCatalogueTest, IrregularValuesAreKeptExactly) {
    CoreTests::ExpectExactKeys(kIrregularValues);
}

// Two constants with one text would be the same key to the bus, and a trigger of one would reach
// the listeners of the other. The catalogues are checked separately, so a value present in both is
// not reported.
TEST_F(EventCatalogueTest, NoTwoConstantsShareAValue) {
    // No value is listed twice in either catalogue, so every repeat is a copy-and-paste slip.
    const std::vector<std::string_view> keys(std::begin(CoreEvents::AllKeys), std::end(CoreEvents::AllKeys));
    // Comparing with an empty list, rather than asking whether the result is empty, makes a
    // failure print the repeated texts themselves.
    EXPECT_EQ(std::vector<std::string_view>{}, Repeated(keys));

    const std::vector<std::string_view> names(std::begin(CoreAnalyticEvents::AllNames),
                                              std::end(CoreAnalyticEvents::AllNames));
    EXPECT_EQ(std::vector<std::string_view>{}, Repeated(names));
}
