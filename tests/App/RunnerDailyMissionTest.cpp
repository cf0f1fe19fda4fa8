// Daily missions end to end on the manual clock against the stand-in: the lobby's mission banner shows
// the fixture's Normal set, and a progress pushed over the channel moves the banner and shows the progress
// toast a second later; the same message again changes nothing.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Platform/Backend/PushGateway.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"
#include "Scripts/UIScripts/Toasts/DailyMissionToast.h"

#include <gtest/gtest.h>

namespace {

using VIDazedize::Events::CoreEvents;
using ZiBPlatform::UI::CRM::DailyMissionBanner;
using ZiBPlatform::UI::Toasts::DailyMissionToast;

constexpr const char* BannerContent = R"([{
  "Id": "crm-daily-mission-banner", "Type": 4, "Priority": 45, "DisplayCount": 99, "DisplayFrequency": 1,
  "StartDate": "2024-01-01T00:00:00Z", "EndDate": "2099-06-30T00:00:00Z", "Active": true,
  "UserFilters": [], "CRMAlternateStates": [],
  "Content": {"Title": "Daily missions", "ContentID": "DailyMissions", "GroupID": "DailyMission.Normal",
    "PrefabAddress": "DailyMissionBanner",
    "LiveOpsCrmContent": {"Texts": [{"ElementID": "Title", "ContentData": "Daily missions"}]}}}])";

// The open rung (8 levels) at 5: the rung of 5 below it is reached. The channel carries the message's JSON
// as a text value.
constexpr const char* RungThree =
    R"("{\"DailyMissionSetId\":\"dm-normal-1\",\"DailyMissionId\":\"dm-normal-1-m4\",\"Title\":\"Nice\",)"
    R"(\"Text\":\"5 of 8\",\"Progress\":5,\"Completed\":false}")";

class RunnerDailyMissionTest : public RunnerTests::RunnerGameFixture {
protected:
    std::shared_ptr<DailyMissionBanner> Banner() { return Showing<DailyMissionBanner>(); }
    std::string BannerText() {
        auto banner = Banner();
        return banner && banner->_progressText ? banner->_progressText->text() : std::string();
    }
    std::string UserId() {
        auto user = Bus().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
            CoreEvents::Authentication::Request_LoggedUser);
        return user && user->UserId ? *user->UserId : std::string();
    }
};

TEST_F(RunnerDailyMissionTest, TheLobbyBannerFollowsAPushedProgressAndTheToastShowsASecondLater) {
    server.Crm().SetResponse(std::string(BannerContent));
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(ClaimTheDaysLoginReward()) << Log().Dump();
    // The banner follows the backend's mission state, which arrives in real time.
    ASSERT_TRUE(RunUntilAnswered([this] { return BannerText() == "2/5"; })) << BannerText() << Log().Dump();
    const std::string user = UserId();
    ASSERT_TRUE(Pump([&] { return server.Gateway().OpenConnections(user) == 1; })) << Log().Dump();

    server.Gateway().Push(user, "DailyMissionProgress", RungThree);
    ASSERT_TRUE(Pump([this] { return BannerText() == "3/5"; })) << BannerText() << Log().Dump();
    EXPECT_EQ(nullptr, Showing<DailyMissionToast>()) << "the toast waits a second";
    ASSERT_TRUE(RunUntil([this] { return Showing<DailyMissionToast>() != nullptr; }, 240)) << Log().Dump();
    auto toast = Showing<DailyMissionToast>();
    EXPECT_EQ("12x", toast->_totalTargetText->text());
    EXPECT_EQ(5, toast->CurrentProgress());
    ASSERT_TRUE(RunUntil([this] { return Showing<DailyMissionToast>() == nullptr; }, 60 * 10))
        << Log().Dump();

    // The same message again is stale: no toast, the banner stays.
    server.Gateway().Push(user, "DailyMissionProgress", RungThree);
    AdvanceSeconds(3.0);
    EXPECT_EQ(nullptr, Showing<DailyMissionToast>());
    EXPECT_EQ("3/5", BannerText());
}

} // namespace
