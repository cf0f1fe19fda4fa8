// The daily reward end to end on the manual clock: the second start enters the lobby, which offers the
// popup; taps through the UI hit test claim the day and the ad bonus, and the fly-ups count the popup's
// balances up. The bonus ad is the ad manager's, played by the mediation SDK's test mode.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Sdk/AdMediation.h"
#include "Platform/UI/Button.h"
#include "RunnerGameFixture.h"
#include "RunnerStart.h"
#include "Scripts/UIScripts/CurrencyParticles.h"
#include "Scripts/UIScripts/Popups/DailyLogin/DailyLoginPopup.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Support/ImageMatch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::Popups::DailyLoginPopup;

class RunnerDailyLoginTest : public RunnerTests::RunnerGameFixture {
protected:
    // What the popup's balances are pushed while frozen, with the (unscaled) time of each push.
    struct Running {
        CurrencyType type;
        int value;
        float at;
    };

    // A first start (level 1), then the next one, which enters the lobby and offers the daily reward.
    std::shared_ptr<DailyLoginPopup> BootIntoTheLobbysPopup() {
        game->LoadMainScene(App());
        EXPECT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        Restart();
        EXPECT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
        // A restart empties the bus's listener lists (its request handlers stay): listen from here on.
        Listen();
        EXPECT_TRUE(
            Pump([this] { return Showing<DailyLoginPopup>() != nullptr; }, RunnerTests::kBootDeadlineSeconds))
            << Log().Dump();
        return Showing<DailyLoginPopup>();
    }

    void Listen() {
        Bus().AddEventListener(CoreEvents::Currencies::Trigger_ForceUIUpdate,
                               EventListener(this, "running", [this](const Platform::ArgsPtr& args) {
                                   auto record =
                                       Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyBase>>(args);
                                   running.push_back({record->CurrencyType, record->Balance().ToInt32(),
                                                      Platform::Time::unscaledTime()});
                               }));
    }

    int Balance(CurrencyType type) {
        return Bus()
            .Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, type)
            .ToInt32();
    }

    std::vector<Running> Of(CurrencyType type) const {
        std::vector<Running> of;
        for (const auto& each : running) {
            if (each.type == type) {
                of.push_back(each);
            }
        }
        return of;
    }

    std::vector<Running> running;
};

TEST_F(RunnerDailyLoginTest, TheLobbyOffersTheDayAndItsCoinsFlyToTheBalance) {
    auto popup = BootIntoTheLobbysPopup();
    ASSERT_TRUE(popup);
    auto coins = popup->Balances()[0];
    const int before = Balance(CurrencyType::PlayMoneyCoins);
    EXPECT_EQ(std::to_string(before), coins->_currencyText->text());
    // Seeded, the burst's spread is the same on every run, so its look can be compared with a picture.
    Platform::RandomSource::SetSeed(11);
    auto hit = TapOn(popup->ClaimButton()->gameObject());
    ASSERT_TRUE(hit) << "the claim button takes the touch";
    // Day 1 of the stand-in's calendar pays 50 coins.
    EXPECT_EQ(before + 50, Balance(CurrencyType::PlayMoneyCoins));
    EXPECT_EQ(std::to_string(before), coins->_currencyText->text()) << "frozen until the icons land";
    // The claim is the backend's to answer: the picture is timed from the frame the fly-up starts on, inside
    // the burst's half second before the icons set off.
    std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticles> effect;
    ASSERT_TRUE(RunUntilAnswered(
        [&] { return (effect = Showing<VIDazedize::UI::Utils::CurrencyParticles>()) != nullptr; }));
    RunFrames(18);
    ASSERT_EQ(0, effect->CapturedCount()) << "still bursting";
    EXPECT_TRUE(TestSupport::MatchesReference(Platform::SceneDrawer().Draw(App().ActiveScene(), 540, 960),
                                              "App/References/DailyLoginFlyUpBurst.png"))
        << "the icons burst where the day's amount is, the amount above them";
    ASSERT_TRUE(
        RunUntil([&] { return Of(CurrencyType::PlayMoneyCoins).size() == 20 && !coins->IsFrozen(); }, 600))
        << Log().Dump();
    const auto values = Of(CurrencyType::PlayMoneyCoins);
    EXPECT_EQ(before + 3, values.front().value) << "the first icon's share, rounded up";
    EXPECT_EQ(before + 50, values.back().value);
    EXPECT_EQ(std::to_string(before + 50), coins->_currencyText->text());
    EXPECT_FALSE(popup->ClaimButton()->IsInteractable()) << "claimed for today";
    Platform::RandomSource::Reset();
}

TEST_F(RunnerDailyLoginTest, AnAdBonusBeforeTheClaimPaysTheDayAndItsBonusOneAndAHalfSecondsLater) {
    auto popup = BootIntoTheLobbysPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(RunUntilAnswered([&] { return popup->AdButton()->IsInteractable(); }))
        << "the popup follows the bonus ad's load";
    const int coinsBefore = Balance(CurrencyType::PlayMoneyCoins);
    const int ticketsBefore = Balance(CurrencyType::TicketsMajor);
    ASSERT_TRUE(TapOn(popup->AdButton()->gameObject()));
    auto mediation = Mediation();
    ASSERT_TRUE(mediation);
    ASSERT_TRUE(mediation->ShowingAd().has_value()) << Log().Dump();
    EXPECT_EQ("DailyLoginBonus", mediation->ShowingAd()->Placement);
    EXPECT_EQ(coinsBefore, Balance(CurrencyType::PlayMoneyCoins)) << "nothing before the ad is watched";
    ASSERT_TRUE(RunUntilAnswered([&] { return Balance(CurrencyType::PlayMoneyCoins) != coinsBefore; }))
        << Log().Dump();
    EXPECT_EQ(coinsBefore + 50, Balance(CurrencyType::PlayMoneyCoins)) << "the day is claimed with the ad";
    EXPECT_EQ(ticketsBefore + 1, Balance(CurrencyType::TicketsMajor));
    auto tickets = popup->Balances()[1];
    ASSERT_TRUE(RunUntil(
        [&] {
            return Of(CurrencyType::TicketsMajor).size() == 1 &&
                   Of(CurrencyType::PlayMoneyCoins).size() == 20 && !tickets->IsFrozen() &&
                   !popup->Balances()[0]->IsFrozen();
        },
        600))
        << Log().Dump();
    const auto coinValues = Of(CurrencyType::PlayMoneyCoins);
    ASSERT_EQ(20u, coinValues.size());
    const float gap = Of(CurrencyType::TicketsMajor).front().at - coinValues.front().at;
    EXPECT_NEAR(1.5f, gap, 0.1f) << "the bonus follows the day's fly-up";
    EXPECT_EQ(ticketsBefore + 1, Of(CurrencyType::TicketsMajor).front().value);
    EXPECT_EQ(std::to_string(ticketsBefore + 1), tickets->_currencyText->text());
    EXPECT_EQ(std::to_string(coinsBefore + 50), popup->Balances()[0]->_currencyText->text());
}

} // namespace
