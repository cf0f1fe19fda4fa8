/*
 * Checks the daily-login popup against a small reward calendar that the fixture keeps and changes.
 * A test sets the streak and the availability flags, opens the popup, and the popup reads them
 * back through requests on the event bus. Claiming changes the fixture's streak and balances, and
 * the fly-ups the popup asks for are collected for inspection. The state has to be set before the
 * popup opens or refreshes, and since fly-ups start with a delay, the tests move the clock before
 * they count them.
 */
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginRewardSlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::Rewards::DailyLoginRewardSettings;
using VIDazedize::Managers::Rewards::RewardSettings;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::Popups::DailyLoginPopup;
using ZiBPlatform::UI::Popups::DailyLoginRewardSlot;
using Resource = TGDataAccess::Models::UserResourceType;

namespace {

// The popup of its own template over a stand-in daily-login manager: seven days, day 2 paying coins and
// minor tickets; a claim pays the streak day's rows and advances the streak.
class DailyLoginPopupTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        DailyLoginPopup::RegisterTemplate();
        calendar = std::make_shared<RewardSettings>();
        // The row list is optional, so it has to be created before rows can be added.
        calendar->dailyLoginRewardSettings.emplace();
        // Day n pays 10 * n coins and day 2 has a second row, which makes eight rows for seven
        // days. From day 3 on, a row's index is therefore no longer its day minus one; rows have
        // to be matched by Day.
        for (int day = 1; day <= 7; ++day) {
            calendar->dailyLoginRewardSettings->push_back(Row(day, 10 * day, Resource::PlayMoneyCoins));
            if (day == 2) {
                calendar->dailyLoginRewardSettings->push_back(Row(day, 3, Resource::TicketsMinor));
            }
        }
        settings = std::make_shared<VIDazedize::Settings::RewardsSettingsBase>();
        // Registers one answer under the fixture's name. The answers below capture the fixture and
        // read its fields at the time of the request, so a test may change a field after Open and
        // the next refresh sees it.
        const auto answer = [this](VIDazedize::Managers::EventKey key, const char* name,
                                   std::function<Platform::Value(const Platform::ArgsPtr&)> value) {
            Bus().SetRequestListener(key, RequestHandler(this, name, std::move(value)));
        };
        using Daily = CoreEvents::Rewards::DailyLogin;
        answer(Daily::Request_DailyLoginRewards, "rows",
               [this](const Platform::ArgsPtr&) { return Platform::Value(calendar); });
        answer(Daily::Request_UsersDailyRewardStreak, "streak",
               [this](const Platform::ArgsPtr&) { return Platform::Value(streak); });
        answer(Daily::Request_IsDailyRewardAvailableToday, "available",
               [this](const Platform::ArgsPtr&) { return Platform::Value(available); });
        answer(Daily::Request_IsDailyRewardAdAvailableToday, "ad",
               [this](const Platform::ArgsPtr&) { return Platform::Value(adAvailable); });
        answer(CoreEvents::Advertisements::Request_AdBlockDetected, "blocker",
               [this](const Platform::ArgsPtr&) { return Platform::Value(blocker); });
        answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings, "settings",
               [this](const Platform::ArgsPtr&) { return Platform::Value(settings); });
        // A currency without an entry gets a default one on its first request, so tests set just
        // the balances they care about.
        answer(CoreEvents::Currencies::Request_CurrencyBalance, "balance",
               [this](const Platform::ArgsPtr& args) {
                   return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
               });
        // A claim changes the streak and the balances before the popup gets its rows. When nothing
        // is available the answer is an empty value and nothing changes.
        answer(Daily::Request_AttemptToClaimDailyReward, "claim", [this](const Platform::ArgsPtr&) {
            return available ? Platform::Value(ClaimStreakDay()) : Platform::Value();
        });
        // Records the requested fly-up and reports success; nothing is drawn.
        answer(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, "flyup",
               [this](const Platform::ArgsPtr& args) {
                   flyups.push_back(
                       Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyParticlesDTO>>(args));
                   return Platform::Value(true);
               });
        // The ad claim is merely counted. Nothing is paid here, so a test plays the result itself
        // with ClaimStreakDay and AdAnswers.
        Bus().AddEventListener(
            Daily::Trigger_AttemptToClaimDailyAdReward,
            EventListener(this, "adclaim", [this](const Platform::ArgsPtr&) { ++adClaims; }));
    }

    static DailyLoginRewardSettings Row(int day, int amount, Resource type) {
        DailyLoginRewardSettings row;
        row.Day = day;
        row.RewardAmount = Platform::Decimal(amount);
        row.RewardPayoutType = type;
        return row;
    }

    // Pays the rows of the current streak day and returns them. The streak goes up after the loop,
    // because the rows are matched against it: at streak 2 this pays 20 coins and 3 minor tickets
    // and leaves the streak at 3. At streak 8 no row matches and the result is empty.
    std::vector<DailyLoginRewardSettings> ClaimStreakDay() {
        std::vector<DailyLoginRewardSettings> paid;
        for (const auto& row : *calendar->dailyLoginRewardSettings) {
            if (row.Day == streak) {
                paid.push_back(row);
                balances[VIDazedize::Utils::Extensions::GetCurrencyType(row.RewardPayoutType)] +=
                    row.RewardAmount;
            }
        }
        ++streak;
        available = false;
        return paid;
    }

    // Opens a new popup with a null DTO and keeps its object in `root`. An earlier popup is not
    // destroyed here, so a test that opens several destroys `root` in between.
    std::shared_ptr<DailyLoginPopup> Open() {
        root = Platform::Templates::Instantiate(DailyLoginPopup::TemplateKey);
        root->SetActive(true);
        auto popup = root->GetComponent<DailyLoginPopup>();
        popup->Initialize(
            Platform::Args::Of(std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>()));
        return popup;
    }

    // Announces the ad's result as success, whether today's claim came with it, and the claimed
    // rows. Null rows stand for an ad watched without a claim: the flag is then false and the last
    // argument an empty value.
    void AdAnswers(bool success, const std::vector<DailyLoginRewardSettings>* rows) {
        if (rows) {
            Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd, success, !rows->empty(),
                          *rows);
        } else {
            Bus().Trigger(CoreEvents::Rewards::DailyLogin::Trigger_BonusRewardFromAd, success, false,
                          Platform::Value());
        }
    }

    // One character for each slot in day order: A for active, C for claimed, a dash for neither.
    // Active is looked at first, so a slot with both containers on reads as A.
    static std::string States(const DailyLoginPopup& popup) {
        std::string states;
        for (const auto& slot : popup.Slots()) {
            states += slot->_activeContainer->activeSelf()    ? 'A'
                      : slot->_claimedContainer->activeSelf() ? 'C'
                                                              : '-';
        }
        return states;
    }

    std::shared_ptr<RewardSettings> calendar;
    std::shared_ptr<VIDazedize::Settings::RewardsSettingsBase> settings;
    std::map<CurrencyType, Platform::Decimal> balances;
    std::vector<std::shared_ptr<CurrencyParticlesDTO>> flyups;
    std::shared_ptr<Platform::SceneObject> root;
    // The day that is claimed next, counted from 1. After the seventh claim it is 8, for which the
    // calendar has no row.
    int streak = 1;
    bool available = true;
    bool adAvailable = false;
    bool blocker = false;
    int adClaims = 0;
};

TEST_F(DailyLoginPopupTest, TheSlotsFollowTheStreak) {
    struct Case {
        int streak;
        bool available;
        const char* states;
        int today;
    };
    // Today is the slot index of the streak day, streak minus one: streak 3 gives index 2. It
    // stays on that day when the reward is already claimed, as in the second case, where slot 3 is
    // today but shows neither state.
    const Case cases[] = {
        {3, true, "CCA----", 2},
        {4, false, "CCC----", 3},
        {8, false, "CCCCCCC", 0}, // no slot for day 8: the first refresh of a new popup keeps 0
    };
    for (const auto& c : cases) {
        streak = c.streak;
        available = c.available;
        auto popup = Open();
        EXPECT_EQ(c.states, States(*popup)) << c.streak;
        EXPECT_EQ(c.today, popup->Today()) << c.streak;
        EXPECT_EQ(c.available, popup->ClaimButton()->IsInteractable()) << c.streak;
        EXPECT_EQ("Day 3", popup->Slots()[2]->_dayText->text());
        // The old popup goes before the next case opens its own, so that no two of them answer to
        // the bus at once.
        Platform::DestroyImmediate(root);
    }
}

TEST_F(DailyLoginPopupTest, ADayOfTwoRowsShowsTwoIconsAndClaimingFliesBoth) {
    streak = 2;
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(100);
    auto popup = Open();
    const auto& slot = popup->Slots()[1];
    EXPECT_EQ("x20", slot->_rewardAmount[0]->text());
    EXPECT_EQ("x3", slot->_rewardAmount[1]->text());
    EXPECT_TRUE(slot->_rewardImage[1]->gameObject().activeSelf());
    EXPECT_FALSE(popup->Slots()[0]->_rewardImage[1]->gameObject().activeSelf()) << "one row, one icon";
    popup->ClaimButton()->Press();
    // The claim moved the streak to 3 with nothing available, so days 1 and 2 read as claimed and
    // day 3 is not active yet.
    EXPECT_EQ("CC-----", States(*popup)) << "claimed; nothing more to claim today";
    EXPECT_FALSE(popup->ClaimButton()->IsInteractable());
    EXPECT_TRUE(slot->_activeClaimContainer->activeSelf());
    EXPECT_TRUE(flyups.empty()) << "the fly-ups wait half a second";
    AdvanceSeconds(0.6);
    ASSERT_EQ(2u, flyups.size());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, flyups[0]->CurrencyType);
    // The fixture's balance is already 120 by now, since the claim paid the 20 coins at once. The
    // fly-up has to start from the 100 held before.
    EXPECT_EQ(Platform::Decimal(100), flyups[0]->StartingCurrency) << "the balance before the payment";
    EXPECT_EQ(Platform::Decimal(20), flyups[0]->CurrencyAmount);
    EXPECT_EQ(CurrencyType::TicketsMinor, flyups[1]->CurrencyType);
    EXPECT_EQ(Platform::Decimal(0), flyups[1]->StartingCurrency);
}

TEST_F(DailyLoginPopupTest, AnAdBonusWithTodaysClaimPlaysTheClaimAtOnceAndTheBonusLater) {
    streak = 3;
    adAvailable = true;
    auto popup = Open();
    EXPECT_TRUE(popup->AdButton()->IsInteractable());
    EXPECT_FALSE(popup->IsAdButtonAdvertised()) << "advertised only once the day is claimed";
    popup->AdButton()->Press();
    EXPECT_EQ(1, adClaims);
    EXPECT_FALSE(popup->ClaimButton()->IsInteractable());
    // The manager claims the day first, then pays the bonus.
    const auto rows = ClaimStreakDay();
    adAvailable = false;
    // The bonus ticket is already in the balance when the result arrives, so the fly-up has to
    // count from 0 up to 1.
    balances[CurrencyType::TicketsMajor] = Platform::Decimal(1);
    AdAnswers(true, &rows);
    EXPECT_EQ(3, popup->Today()) << "the refresh sees the new streak day";
    // The clock from the ad's result: the day's fly-up comes at 0.5 s, and the bonus starts at 1.5
    // s with its fly-up at 2.0 s. The checks at 0.6, 1.6 and 2.2 s therefore find one, one and
    // two.
    AdvanceSeconds(0.6);
    ASSERT_EQ(1u, flyups.size()) << "the day's own fly-up";
    AdvanceSeconds(1.0);
    EXPECT_EQ(1u, flyups.size())
        << "the bonus follows 1.5 s after the claim's start, and its own half second";
    AdvanceSeconds(0.6);
    ASSERT_EQ(2u, flyups.size());
    EXPECT_EQ(CurrencyType::TicketsMajor, flyups[1]->CurrencyType);
    EXPECT_EQ(Platform::Decimal(1), flyups[1]->CurrencyAmount);
    EXPECT_EQ(Platform::Decimal(0), flyups[1]->StartingCurrency);
    EXPECT_TRUE(popup->Slots()[2]->_activeBonusClaimContainer->activeSelf())
        << "on the slot of today's claim";
}

TEST_F(DailyLoginPopupTest, AnAdBonusAfterTheClaimPlaysAtOnceAndAFailedAdPaysNothing) {
    streak = 4;
    available = false;
    adAvailable = true;
    auto popup = Open();
    EXPECT_TRUE(popup->IsAdButtonAdvertised());
    popup->AdButton()->Press();
    // A failed ad with no claim: the popup refreshes but pays nothing. Two seconds cover the
    // longest wait of a bonus, 1.5 s plus its half second.
    AdAnswers(false, nullptr);
    EXPECT_TRUE(popup->AdButton()->IsInteractable()) << "the refresh gives the buttons back";
    AdvanceSeconds(2.0);
    EXPECT_TRUE(flyups.empty());
    popup->AdButton()->Press();
    // Cleared before the result is announced, because the refresh on that event reads it and the
    // button must lose its advertised look.
    adAvailable = false;
    AdAnswers(true, nullptr);
    EXPECT_FALSE(popup->IsAdButtonAdvertised());
    AdvanceSeconds(0.6);
    ASSERT_EQ(1u, flyups.size()) << "no 1.5 s wait without a claim";
    // Today is index 3, the unclaimed day 4, so the bonus goes one slot back, to index 2.
    EXPECT_TRUE(popup->Slots()[2]->_activeBonusClaimContainer->activeSelf()) << "day 3, claimed earlier";
}

TEST_F(DailyLoginPopupTest, AfterTheLastDayTheBonusPlaysOnTheSlotOfTheDayBefore) {
    streak = 7;
    adAvailable = true;
    auto popup = Open();
    EXPECT_EQ(6, popup->Today());
    const auto rows = ClaimStreakDay();
    AdAnswers(true, &rows);
    EXPECT_EQ("CCCCCCC", States(*popup));
    // The streak is 8 now and matches no slot, so the index keeps its last value. The bonus goes
    // one slot before that index, as on other days, which here is index 5 and not the slot of day
    // 7.
    EXPECT_EQ(6, popup->Today()) << "no slot for day 8";
    // 2.2 s pass both the day's fly-up at 0.5 s and the bonus's at 2.0 s.
    AdvanceSeconds(2.2);
    ASSERT_EQ(2u, flyups.size());
    EXPECT_TRUE(popup->Slots()[5]->_activeBonusClaimContainer->activeSelf()) << "day 6";
}

TEST_F(DailyLoginPopupTest, MissingDataIsLoggedAndLeavesTheLaterSlots) {
    // Keeps the first five rows. Day 2 takes two of them, so they cover days 1 to 4 and the first
    // day without data is day 5, slot index 4, as the logged message says.
    calendar->dailyLoginRewardSettings->erase(calendar->dailyLoginRewardSettings->begin() + 5,
                                              calendar->dailyLoginRewardSettings->end());
    blocker = true;
    auto popup = Open();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Missing BE data for Daily Login, index 4"));
    EXPECT_TRUE(popup->AdsBlockedContainer()->activeSelf());
    // The event's own value hides the notice; the fixture's blocker flag is still true at this
    // point.
    Bus().Trigger(CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged, false);
    EXPECT_FALSE(popup->AdsBlockedContainer()->activeSelf());
    EXPECT_EQ("x1", popup->AdRewardAmount()->text());
    // The request now yields a null calendar. A refresh has to log that and return without reading
    // through the pointer.
    calendar.reset();
    popup->RefreshUI();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "rewardSettings is null"));
}

} // namespace
