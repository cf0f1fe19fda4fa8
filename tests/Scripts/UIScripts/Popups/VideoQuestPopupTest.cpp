#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestContent.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DailyMission/DailyMissionManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/Managers/UI/PopupDTOs/DailyMissionPopupDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestMissionSlot.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestPopup.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace VIDazedize::DailyMission;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::DailyMission::DailyMissionManager;
using VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestContent;
using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestMissionSlot;
using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestMissionSlotModel;
using ZiBPlatform::UI::Popups::VideoQuest::VideoQuestPopup;

namespace {

std::shared_ptr<DailyMissionSetData> SetFrom(const std::string& json) {
    return Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionSetData>>(json);
}

// Targets 1, 3, 5: the first reached and collectable (coins), the second at 2, the third open.
constexpr const char* Ladder = R"({"Id":"vq","Type":"VideoQuest","EndDate":"2099-01-01T00:00:00Z","Missions":[
    {"Id":"m1","Title":"1","Completed":true,"Collected":false,"Progress":1,"Target":1,
     "Winnings":{"Coins":100}},
    {"Id":"m2","Title":"3","Collected":false,"Progress":2,"Target":3,
     "Winnings":{"Coins":200,"TicketsMajor":2}},
    {"Id":"m3","Title":"5","Collected":false,"Progress":2,"Target":5,"Winnings":{"TicketsMinor":5}}]})";

TEST(VideoQuestBarTest, TheBarClimbsFromTheRungBelowToTheNextOne) {
    // Slot tops at -200, 40 and 280 in a fill that spans -360..360.
    const std::vector<float> tops{-200.0f, 40.0f, 280.0f};
    struct Case {
        const char* json;
        int rung;
        float value;
    };
    const Case cases[] = {
        // Rung 1, halfway from 1 to 3: the top sits halfway between the first and second slot tops (-80).
        {Ladder, 1, (-80.0f + 360.0f) / 720.0f},
        // Nothing completed: from the fill's bottom up to the first slot's top.
        {R"({"Missions":[{"Progress":0,"Target":1},{"Target":3},{"Target":5}]})", 0, 0.0f},
        // The last rung climbs to the fill's top.
        {R"({"Missions":[{"Completed":true,"Target":1},{"Completed":true,"Target":3},{"Progress":4,"Target":5}]})",
         2, (40.0f + 0.5f * (360.0f - 40.0f) + 360.0f) / 720.0f},
        // A single mission: the whole fill.
        {R"({"Missions":[{"Progress":1,"Target":2}]})", 0, 0.5f},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.json);
        const auto set = SetFrom(row.json);
        EXPECT_EQ(row.rung, VideoQuestContent::RungOf(*set));
        EXPECT_NEAR(row.value, VideoQuestContent::BarValue(*set, tops, -360.0f, 360.0f), 1e-5f);
    }
}

TEST(VideoQuestCountdownTest, HoursCountTheDaysAndTheEndReadsFinished) {
    using ZiBPlatform::UI::Utils::TimerCounter;
    EXPECT_EQ(TimerCounter::HoursMinutesSecondsText("26", "00", "05", false, 0.6f),
              VideoQuestContent::CountdownText(Platform::TimeSpan::FromSeconds(26 * 3600 + 5)));
    EXPECT_EQ(TimerCounter::HoursMinutesSecondsText("00", "01", "30", false, 0.6f),
              VideoQuestContent::CountdownText(Platform::TimeSpan::FromSeconds(90)));
    EXPECT_EQ("FINISHED", VideoQuestContent::CountdownText(Platform::TimeSpan::FromSeconds(0)));
    EXPECT_EQ("FINISHED", VideoQuestContent::CountdownText(Platform::TimeSpan::FromSeconds(-3)));
}

TEST(VideoQuestSlotModelTest, StatesFollowTheMission) {
    using State = VideoQuestMissionSlotModel::SlotState;
    const auto set = SetFrom(R"({"Missions":[
        {"Title":"1"},
        {"Title":"3","Completed":true,"Collected":false},
        {"Title":"5","TitleCompleted":"Done","Completed":true,"Collected":true},
        {"Title":"7","TitleCompleted":"","Completed":true,"Collected":true}]})");
    const std::pair<State, const char*> expected[] = {
        {State::Normal, "1"}, {State::Completed, "3"}, {State::Collected, "Done"}, {State::Collected, "7"}};
    for (size_t i = 0; i < set->Missions.size(); ++i) {
        const auto model = VideoQuestMissionSlotModel::Of(set->Missions[i]);
        EXPECT_EQ(expected[i].first, model.State) << i;
        EXPECT_EQ(expected[i].second, model.TargetText) << i;
    }
}

// Records what the popup closes.
class HostPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    void CloseUIElement() override { ++closes; }
    int closes = 0;
};

// The popup's template with its content, the bus's currency and fly-up keys recorded.
class VideoQuestPopupTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        auto& bus = EventManager::Instance();
        bus.ResetForTests();
        ZiBPlatform::RewardContainer::RegisterTemplate();
        VideoQuestPopup::RegisterTemplate();
        root = Platform::Templates::Instantiate(VideoQuestPopup::TemplateKey);
        root->SetActive(true);
        popup = root->GetComponent<VideoQuestPopup>();
        content = popup->_contentElement->GetComponent<VideoQuestContent>();
        hostObject = Platform::SceneObject::Create("Host");
        host = hostObject->AddComponent<HostPopup>();
        bus.AddEventListener(CoreEvents::DailyMission::Trigger_CollectAllSingleDailyMissionSet,
                             EventListener(this, "claim", [this](const Platform::ArgsPtr& args) {
                                 claims.push_back(
                                     Extensions::GetNextArg<std::shared_ptr<DailyMissionSetData>>(args));
                             }));
        bus.AddEventListener(CoreEvents::Currencies::Trigger_IncrementBalance,
                             EventListener(this, "increment", [this](const Platform::ArgsPtr& args) {
                                 const auto currency = Extensions::GetNextArg<CurrencyType>(args);
                                 const auto amount = Extensions::GetNextArg<Platform::Decimal>(args);
                                 increments.emplace_back(currency, amount);
                                 balance += amount;
                             }));
        bus.SetRequestListener(CoreEvents::Currencies::Request_CurrencyBalance,
                               RequestHandler(this, "balance", [this](const Platform::ArgsPtr&) {
                                   return Platform::Value(balance);
                               }));
        bus.SetRequestListener(
            ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
            RequestHandler(this, "flyup", [this](const Platform::ArgsPtr& args) {
                flyups.push_back(
                    Extensions::GetNextArg<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>>(
                        args));
                return Platform::Value(true);
            }));
    }
    void TearDown() override {
        content.reset();
        popup.reset();
        root.reset();
        host.reset();
        hostObject.reset();
        LoopFixture::TearDown();
        EventManager::Instance().ResetForTests();
    }

    void Show(std::shared_ptr<DailyMissionSetData> set) {
        auto dto = std::make_shared<DailyMissionPopupDTO>();
        dto->MissionData = std::move(set);
        content->SetPopup(host);
        content->FillData(dto);
    }
    bool Shown(const std::shared_ptr<Platform::SceneObject>& object) const { return object->activeSelf(); }

    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<VideoQuestPopup> popup;
    std::shared_ptr<VideoQuestContent> content;
    std::shared_ptr<Platform::SceneObject> hostObject;
    std::shared_ptr<HostPopup> host;
    std::vector<std::shared_ptr<DailyMissionSetData>> claims;
    std::vector<std::pair<CurrencyType, Platform::Decimal>> increments;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>> flyups;
    Platform::Decimal balance{1000};
};

TEST_F(VideoQuestPopupTest, ALadderShowsARungPerMissionAndTheCollectButton) {
    Show(SetFrom(Ladder));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(content->_videoQuestMissionSlots[i]->gameObject().activeSelf()) << i;
    }
    EXPECT_FALSE(content->_videoQuestSingleMissionSlot->gameObject().activeSelf());
    EXPECT_TRUE(Shown(content->_footerTextContainer));
    EXPECT_TRUE(content->_collectButton->gameObject().activeSelf()) << "rung 1 is collectable";
    EXPECT_FALSE(content->_continueButton->gameObject().activeSelf());
    EXPECT_EQ("The more videos you watch,<br>the more prizes you get!", content->_topBannerText->text());
    EXPECT_EQ("5x <sprite=\"miscIcons\" index=0>", content->_totalTargetText->text());
    const auto& first = *content->_videoQuestMissionSlots[0];
    EXPECT_EQ("You\ngot", first._middleText->text());
    EXPECT_TRUE(first.SinglePrizeContainer->activeSelf()) << "coins only: the single prize";
    EXPECT_EQ("x100", first.SinglePrizeAmount->text());
    const auto& second = *content->_videoQuestMissionSlots[1];
    EXPECT_EQ("To\nget", second._middleText->text());
    EXPECT_FALSE(second.SinglePrizeContainer->activeSelf()) << "coins and tickets go to the container";
    ASSERT_TRUE(second.RewardsSlot()->FeatureBonuses().has_value());
    EXPECT_EQ(2u, second.RewardsSlot()->FeatureBonuses()->size());
    RunFrames(2);
    EXPECT_NEAR(VideoQuestContent::BarValue(
                    *content->SetData(),
                    {content->_videoQuestMissionSlots[0]->transform().localPosition().y + 100.0f,
                     content->_videoQuestMissionSlots[1]->transform().localPosition().y + 100.0f,
                     content->_videoQuestMissionSlots[2]->transform().localPosition().y + 100.0f},
                    -360.0f, 360.0f),
                content->_progressBar->Value(), 1e-4f);
}

TEST_F(VideoQuestPopupTest, ASingleMissionUsesItsOwnSlotWithoutFooterOrDividers) {
    Show(SetFrom(
        R"({"Id":"one","Missions":[{"Title":"2","Progress":1,"Target":2,"Winnings":{"Coins":100}}]})"));
    EXPECT_TRUE(content->_videoQuestSingleMissionSlot->gameObject().activeSelf());
    EXPECT_FALSE(Shown(content->_footerTextContainer));
    for (const auto& divider : content->_progressBarDividers) {
        EXPECT_FALSE(divider->activeSelf());
    }
    for (const auto& slot : content->_videoQuestMissionSlots) {
        EXPECT_FALSE(slot->gameObject().activeSelf());
    }
    EXPECT_EQ("Watch videos to get<br>amazing rewards!", content->_topBannerText->text());
    EXPECT_TRUE(content->_continueButton->gameObject().activeSelf()) << "nothing to collect yet";
}

TEST_F(VideoQuestPopupTest, APaidClaimGrantsEachPrizeOnceAndClosesAtTheFirstLanding) {
    auto set = SetFrom(Ladder);
    set->Missions[1].Completed = true; // rungs 1 and 2 reached: coins, then coins and major tickets
    Show(set);
    content->_collectButton->Press();
    ASSERT_EQ(1u, claims.size());
    EXPECT_FALSE(content->_collectButton->interactable());
    AdvanceSeconds(1.0);
    EXPECT_TRUE(increments.empty()) << "nothing is paid before the backend answers";
    EXPECT_FALSE(set->Missions[0].Collected.value_or(true));

    EventManager::Instance().Trigger(DailyMissionManager::Trigger_OnDailyMissionCollectSucceeded, set);
    EXPECT_TRUE(*set->Missions[0].Collected);
    EXPECT_TRUE(*set->Missions[1].Collected);
    EXPECT_FALSE(*set->Missions[2].Collected);
    EXPECT_TRUE(increments.empty()) << "each grant waits half a second";
    AdvanceSeconds(0.6);
    const std::vector<std::pair<CurrencyType, Platform::Decimal>> paid{
        {CurrencyType::PlayMoneyCoins, Platform::Decimal(100)},
        {CurrencyType::PlayMoneyCoins, Platform::Decimal(200)},
        {CurrencyType::TicketsMajor, Platform::Decimal(2)}};
    EXPECT_EQ(paid, increments);
    ASSERT_EQ(3u, flyups.size());
    EXPECT_EQ(Platform::Decimal(200), flyups[1]->CurrencyAmount);
    EXPECT_EQ(Platform::Decimal(1000 + 100), flyups[1]->StartingCurrency) << "the balance before it";
    EXPECT_EQ(0, host->closes);
    flyups[0]->OnComplete(flyups[0]);
    EXPECT_EQ(1, host->closes);
    // A later update of the set pays nothing more.
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, set);
    AdvanceSeconds(1.0);
    EXPECT_EQ(3u, increments.size());
}

TEST_F(VideoQuestPopupTest, ARefusedClaimPaysNothingAndFreesTheButton) {
    auto set = SetFrom(Ladder);
    Show(set);
    content->_collectButton->Press();
    ASSERT_EQ(1u, claims.size());
    EventManager::Instance().Trigger(DailyMissionManager::Trigger_OnDailyMissionCollectFailed, set);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(increments.empty());
    EXPECT_TRUE(flyups.empty());
    EXPECT_FALSE(*set->Missions[0].Collected) << "the rung stays collectable";
    EXPECT_TRUE(content->_collectButton->interactable());
    EXPECT_EQ(0, host->closes) << "the popup stays";
    content->_collectButton->Press();
    EXPECT_EQ(2u, claims.size()) << "the player may try again";
}

// The manager announces every pushed progress as an update of the set, as it does a paid claim: taking
// that as the backend's payment granted the prizes and marked the rungs collected while the backend then
// refused, and the next load offered the rungs again: paid twice. Only the claim's own answer pays.
TEST_F(VideoQuestPopupTest, AProgressPushDuringAClaimPaysNothingOnlyTheClaimsAnswerDoes) {
    auto set = SetFrom(Ladder);
    Show(set);
    content->_collectButton->Press();
    ASSERT_EQ(1u, claims.size());
    auto pushed = std::make_shared<DailyMissionSetData>(*set);
    pushed->Missions[2].Progress = Platform::Decimal(3);
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, pushed);
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, set);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(increments.empty());
    EXPECT_FALSE(*set->Missions[0].Collected);
    EXPECT_FALSE(content->_collectButton->interactable()) << "the claim is still out";

    // The backend refuses: nothing was paid and the rung stays collectable; the next try is paid once.
    EventManager::Instance().Trigger(DailyMissionManager::Trigger_OnDailyMissionCollectFailed, set);
    EXPECT_FALSE(*set->Missions[0].Collected);
    content->_collectButton->Press();
    ASSERT_EQ(2u, claims.size());
    EventManager::Instance().Trigger(DailyMissionManager::Trigger_OnDailyMissionCollectSucceeded, set);
    EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, set);
    AdvanceSeconds(1.0);
    EXPECT_EQ((std::vector<std::pair<CurrencyType, Platform::Decimal>>{
                  {CurrencyType::PlayMoneyCoins, Platform::Decimal(100)}}),
              increments);
    EXPECT_TRUE(*set->Missions[0].Collected);
}

TEST_F(VideoQuestPopupTest, WithNothingCollectableNoClaimIsSent) {
    auto set = SetFrom(R"({"Id":"vq","Missions":[{"Completed":true,"Progress":1,"Target":1,
        "Winnings":{"Coins":100}},{"Progress":1,"Target":3}]})"); // Collected absent: nothing to claim
    Show(set);
    content->_collectButton->gameObject().SetActive(true);
    content->_collectButton->Press();
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, VideoQuestContent::NoCollectableMissionLog));
    EXPECT_EQ(0, host->closes);
}

TEST_F(VideoQuestPopupTest, ThePushedPopupHidesItsCloseButtonWhileSomethingCanBeCollected) {
    auto dto = std::make_shared<DailyMissionPopupDTO>();
    dto->MissionData = SetFrom(Ladder);
    popup->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    EXPECT_FALSE(popup->CloseBtn()->gameObject().activeSelf());
    EXPECT_EQ(dto->MissionData, content->SetData());
    dto->MissionData->Missions[0].Collected = true;
    popup->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    EXPECT_TRUE(popup->CloseBtn()->gameObject().activeSelf());
}

} // namespace
