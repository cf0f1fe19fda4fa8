/*
 * Tests how a rewards container fills its currency slots and how a claim turns the rewards into
 * credits. The fixture plays the currencies manager with a map of balances, and records header,
 * freeze, credit and fly-up calls in members that the tests read afterwards. The order is to set
 * rewards, call Claim and then advance the clock, because the header is asked for at once while
 * the freeze and the credit come only after a wait. Setting new rewards replaces the old ones and
 * makes the container claimable again.
 */
#include "Scripts/UIScripts/Rewards/RewardContainer.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Loop/Time.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ZiBPlatform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Rewards::FeaturePrizeType;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::Extensions;

namespace {

// The container of its own template over a fake currencies manager and fly-up manager.
class RewardContainerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        RewardContainer::RegisterTemplate();
        // The template has to be registered before it can be instantiated by its key.
        object = Platform::Templates::Instantiate(RewardContainer::TemplateKey);
        container = object->GetComponent<RewardContainer>();
        Bus().AddEventListener(CoreEvents::UI::Trigger_ShowBalanceHeader,
                               EventListener(this, "header", [this](const Platform::ArgsPtr& args) {
                                   headers.push_back(Extensions::GetNextArgAndDispose<float>(args));
                               }));
        Bus().AddEventListener(
            CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate,
            EventListener(this, "freeze", [this](const Platform::ArgsPtr&) { ++freezes; }));
        Bus().AddEventListener(CoreEvents::Currencies::Trigger_IncrementBalance,
                               EventListener(this, "credit", [this](const Platform::ArgsPtr& args) {
                                   // The currency comes before the amount in the arguments, and
                                   // the read of the amount also disposes of them.
                                   auto type = Extensions::GetNextArg<CurrencyType>(args);
                                   balances[type] +=
                                       Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
                                   // Counts the credit events and not the amounts, so a repeated
                                   // claim is noticed whatever its value.
                                   ++credits;
                               }));
        Bus().SetRequestListener(CoreEvents::Currencies::Request_CurrencyBalance,
                                 RequestHandler(this, "balance", [this](const Platform::ArgsPtr& args) {
                                     // A currency that no test has set gets a default entry here,
                                     // so a claim needs no starting balance.
                                     return Platform::Value(
                                         balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
                                 }));
        Bus().SetRequestListener(
            ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
            RequestHandler(this, "flyup", [this](const Platform::ArgsPtr& args) {
                flyups.push_back(
                    Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyParticlesDTO>>(args));
                return Platform::Value(true);
            }));
    }
    void TearDown() override {
        container.reset();
        object.reset();
        Platform::Templates::Clear();
        CoreTestFixture::TearDown();
    }

    // Returns a reference into the container's own groups, so it is good only while they stay
    // unchanged. A currency without a slot throws, which fails the test instead of reading some
    // other slot.
    const RewardGroup& Group(CurrencyType type) const {
        for (const auto& group : container->_rewardGroups) {
            if (group.Currency == type) {
                return group;
            }
        }
        throw std::runtime_error("no group");
    }
    // The slot's objects are held weakly and the locked pointer is used directly, so these helpers
    // may be called only while the container's objects are alive.
    bool Shown(CurrencyType type) const { return Group(type).Container.lock()->activeSelf(); }
    bool PlusShown(CurrencyType type) const { return Group(type).Plus.lock()->activeSelf(); }
    std::string Amount(CurrencyType type) const { return Group(type).Amount.lock()->text(); }
    // Gives a braced list its element type, so the call picks the top-up version of SetRewards.
    static std::optional<std::vector<TopUpBonus>> Bonuses(std::vector<TopUpBonus> bonuses) { return bonuses; }

    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<RewardContainer> container;
    std::vector<float> headers;
    std::map<CurrencyType, Platform::Decimal> balances;
    std::vector<std::shared_ptr<CurrencyParticlesDTO>> flyups;
    int freezes = 0;
    int credits = 0;
};

TEST_F(RewardContainerTest, ShownSlotsGetTheirAmountsAndPlusSignsOnlyBetweenThem) {
    TGDataAccess::Models::FeaturePrize coins;
    coins.Value = Platform::Decimal(250);
    coins.Type = FeaturePrizeType::Coins;
    TGDataAccess::Models::FeaturePrize major;
    major.Value = Platform::Decimal(3);
    major.Type = FeaturePrizeType::TicketsMajor;
    container->SetRewards(std::vector<TGDataAccess::Models::FeaturePrize>{coins, major});

    EXPECT_TRUE(Shown(CurrencyType::PlayMoneyCoins));
    EXPECT_FALSE(PlusShown(CurrencyType::PlayMoneyCoins)) << "the first shown slot has no plus";
    EXPECT_EQ("x250", Amount(CurrencyType::PlayMoneyCoins));
    EXPECT_TRUE(Shown(CurrencyType::TicketsMajor));
    EXPECT_TRUE(PlusShown(CurrencyType::TicketsMajor));
    EXPECT_EQ("x3", Amount(CurrencyType::TicketsMajor));
    EXPECT_FALSE(Shown(CurrencyType::TicketsMinor));
    EXPECT_FALSE(PlusShown(CurrencyType::TicketsMinor));
    ASSERT_TRUE(container->FeatureBonuses().has_value());
    EXPECT_EQ(2u, container->FeatureBonuses()->size());
}

TEST_F(RewardContainerTest, EachWayOfShowingClearsTheOtherAndAmountsWithoutASlotAreDropped) {
    // An empty list still counts as set, so FeatureBonuses has a value here. That makes its loss
    // after the next call meaningful.
    container->SetRewards(std::vector<TGDataAccess::Models::FeaturePrize>{});
    ASSERT_TRUE(container->FeatureBonuses().has_value());
    // The gold balls have no slot, so their amount is dropped and the minor tickets become the
    // first and only slot shown, without a plus.
    container->SetRewards(Bonuses({{Platform::Decimal(40), CurrencyType::TicketsMinor},
                                   {Platform::Decimal(9), CurrencyType::PachinkoBallsGold}}));
    EXPECT_FALSE(container->FeatureBonuses().has_value());
    ASSERT_TRUE(container->TopUpBonuses().has_value());
    EXPECT_TRUE(Shown(CurrencyType::TicketsMinor));
    EXPECT_FALSE(PlusShown(CurrencyType::TicketsMinor)) << "the only shown slot";
    EXPECT_FALSE(Shown(CurrencyType::PlayMoneyCoins));

    // An empty optional shows nothing, but it still clears the top-up bonuses set before.
    container->SetRewards(std::optional<std::vector<LocalFeaturePrize>>());
    EXPECT_FALSE(container->TopUpBonuses().has_value());
    EXPECT_FALSE(Shown(CurrencyType::TicketsMinor)) << "nothing is shown";
}

TEST_F(RewardContainerTest, TheTransformOfACurrencyIsItsSlotOrTheContainerItself) {
    EXPECT_EQ(&Group(CurrencyType::TicketsMajor).Container.lock()->transform(),
              &container->GetTransformForReward(CurrencyType::TicketsMajor));
    // The addresses are compared, so the fallback must be the container's own transform and not
    // merely an equal one.
    EXPECT_EQ(&container->transform(), &container->GetTransformForReward(CurrencyType::PachinkoBallsSilver));
}

TEST_F(RewardContainerTest, AClaimCreditsAfterHalfASecondOfRealTimeAndStartsTheParticlesFromTheOldBalance) {
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(400);
    container->SetReward({Platform::Decimal(100), CurrencyType::PlayMoneyCoins});
    // Game time stands still from here, so the claim can finish only if its wait runs on real
    // time.
    Platform::Time::SetTimeScale(0.0f);
    container->Claim();
    EXPECT_EQ((std::vector<float>{5.0f}), headers);
    // The two steps bracket the half second: 0.45 is still too early and 0.45 + 0.1 = 0.55 is past
    // it.
    AdvanceSeconds(0.45);
    EXPECT_EQ(0, credits) << "not before the header is in place";
    AdvanceSeconds(0.1);
    // The normal scale is restored before the checks, because the ASSERT below can leave the test
    // early and time would stay stopped.
    Platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(1, freezes);
    EXPECT_EQ(1, credits);
    EXPECT_EQ(Platform::Decimal(500), balances[CurrencyType::PlayMoneyCoins]);
    ASSERT_EQ(1u, flyups.size());
    // The claim has to ask for the balance before it credits the amount. In the other order the
    // particles would start from 500.
    EXPECT_EQ(Platform::Decimal(400), flyups[0]->StartingCurrency);
    EXPECT_EQ(Platform::Decimal(100), flyups[0]->CurrencyAmount);
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, flyups[0]->CurrencyType);
    EXPECT_FALSE(flyups[0]->EnableCurrencyUpdateOnComplete);
    EXPECT_FLOAT_EQ(50.0f, flyups[0]->TextJumpAmount) << "the other fields keep their defaults";
}

TEST_F(RewardContainerTest, ASecondClaimOfTheSameRewardsCreditsNothingUntilNewRewardsAreSet) {
    container->SetReward({Platform::Decimal(100), CurrencyType::PlayMoneyCoins});
    container->Claim();
    container->Claim(); // while the first one waits
    AdvanceSeconds(1.0);
    // The first claim has finished by now, so this covers a repeat after the credit, as the call
    // above covers one during the wait. Neither shows the header again.
    container->Claim();
    AdvanceSeconds(1.0);
    EXPECT_EQ(1, credits);
    EXPECT_EQ(1u, headers.size());
    EXPECT_TRUE(container->IsClaimed());

    container->SetReward({Platform::Decimal(5), CurrencyType::TicketsMajor});
    container->Claim();
    AdvanceSeconds(1.0);
    EXPECT_EQ(2, credits);
}

TEST_F(RewardContainerTest, DestroyedDuringTheWaitItCreditsNothingAndLogsNothing) {
    container->SetReward({Platform::Decimal(100), CurrencyType::PlayMoneyCoins});
    container->Claim();
    RunFrames(2);
    // The fixture still holds a shared pointer to the container, so the component outlives its
    // scene object. The pending claim therefore has to stop because the object was destroyed, not
    // because its memory is gone.
    Platform::Destroy(object);
    AdvanceSeconds(1.0);
    EXPECT_EQ(0, credits);
    EXPECT_EQ(0, freezes);
    EXPECT_EQ(0u, Log().Count(Platform::LogType::Error));
}

TEST_F(RewardContainerTest, ClaimingFeaturePrizesCreditsNothing) {
    TGDataAccess::Models::FeaturePrize coins;
    coins.Value = Platform::Decimal(10);
    coins.Type = FeaturePrizeType::Coins;
    container->SetRewards(std::vector<TGDataAccess::Models::FeaturePrize>{coins});
    container->Claim();
    AdvanceSeconds(1.0);
    // The claim still runs through its wait and freezes the balance displays, but feature prizes
    // lead to no credit and no particles.
    EXPECT_EQ(1, freezes);
    EXPECT_EQ(0, credits);
    EXPECT_TRUE(flyups.empty());
}

} // namespace
