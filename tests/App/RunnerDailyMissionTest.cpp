// Daily missions end to end on the manual clock against the stand-in: the lobby's mission banner shows
// the fixture's Normal set, and a progress pushed over the channel moves the banner and shows the progress
// toast a second later; the same message again changes nothing.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/UI/UIElementsManager.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Backend/DailyMissionRoutes.h"
#include "Platform/Backend/PushGateway.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/Screen.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "RunnerProcess.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeMedallion.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/Toasts/DailyMissionToast.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// A progress pushed while a level is played: the toast shows over the level a second later, and the lobby's
// banner has followed when the player gets back.
TEST_F(RunnerDailyMissionTest, AProgressPushedDuringALevelShowsTheToastThereAndTheLobbysBannerFollows) {
    server.Crm().SetResponse(std::string(BannerContent));
    StartAtLevel(6);
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLevel());
    AnswerTheNotificationPromptBeforehand();
    const std::string user = UserId();
    ASSERT_TRUE(Pump([&] { return server.Gateway().OpenConnections(user) == 1; })) << Log().Dump();

    // The backend pushes because its state moved: five levels counted, so the third rung is done. The lobby
    // may read that state again on its way back.
    auto state = nlohmann::json::parse(server.DailyMissions().StateOf(user));
    for (auto& set : state["ActiveDailyMissionSets"]) {
        if (set.value("Id", "") != "dm-normal-1") {
            continue;
        }
        for (auto& mission : set["Missions"]) {
            if (!mission.value("Completed", false)) {
                mission["Progress"] = 5;
                mission["Completed"] = mission.value("Target", 0) <= 5;
            }
        }
    }
    server.DailyMissions().SetStateOf(user, state.dump());
    server.Gateway().Push(user, "DailyMissionProgress", RungThree);
    ASSERT_TRUE(RunUntilAnswered([this] { return Showing<DailyMissionToast>() != nullptr; })) << Log().Dump();
    EXPECT_TRUE(Showing<ZiBPlatform::UI::Screens::GameplayScreen>()) << "shown over the level";
    ASSERT_TRUE(RunUntil([this] { return Showing<DailyMissionToast>() == nullptr; }, 60 * 10));

    ASSERT_NO_FATAL_FAILURE(QuitToTheLobby());
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    ASSERT_TRUE(RunUntilAnswered([this] { return BannerText() == "3/5"; })) << BannerText() << Log().Dump();
}

// The headless runner as a user starts it: start-up passes the daily-mission manager.
TEST(RunnerDailyMissionStartTest, AHeadlessStartPassesTheDailyMissionManager) {
    TestSupport::TempDataFolder home;
    const auto run = RunnerTests::RunRunner(home.Path(), "--headless --frames 30");
    ASSERT_EQ(0, run.exitCode) << run.output;
    bool started = false;
    bool finished = false;
    for (const auto& call : RunnerTests::ReadJsonLines(home.Path() + "/zib-screw-puzzle/sdk-events.jsonl")) {
        if (call.is_object() && call.value("sdk", "") == "CrashReporter" && call.contains("data") &&
            call["data"].is_object()) {
            const auto line = call["data"].value("line", "");
            started = started || line == "Manager Started DailyMissionManager";
            finished = finished || (started && line == "Manager Finished DailyMissionManager");
        }
    }
    EXPECT_TRUE(started) << run.output;
    EXPECT_TRUE(finished) << run.output;
}

// The colour drawn at a point of the object's rectangle, `u` and `v` across its width and height from its
// bottom-left corner, in a full-size picture of the scene.
Platform::Color ColourIn(const Platform::Bitmap& picture, const Platform::SceneObject& object, float u,
                         float v) {
    Platform::UI::Canvas::ForceUpdateCanvases();
    const auto corners = Platform::UI::RectTransform::Of(object)->GetWorldCorners();
    const Platform::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * u,
                                  corners[0].y + (corners[2].y - corners[0].y) * v, corners[0].z};
    const auto screen = Platform::Camera::main()->WorldToScreenPoint(world);
    const int x = static_cast<int>(screen.x * picture.width() / Platform::Screen::width());
    const int y =
        picture.height() - 1 - static_cast<int>(screen.y * picture.height() / Platform::Screen::height());
    return picture.GetPixel(x, y);
}

bool Near(const Platform::Color& a, const Platform::Color& b) {
    return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
}

// A returning player's lobby at the challenge's level, its popups answered: the capture shows the mission
// banner and the hard-challenge medallion in their own colours.
TEST_F(RunnerDailyMissionTest,
       AReturningPlayersLobbyCaptureShowsTheMissionBannerAndTheHardChallengeMedallion) {
    const auto fixture = Platform::JsonValue::Parse(
        Platform::PackagedAssets::ReadAllText(Platform::Backend::CrmRoutes::FixturePath));
    auto list = Platform::JsonValue::MakeArray();
    for (std::size_t i = 0; i < fixture.Size(); ++i) {
        const auto& id = fixture[i].FindExact("Id")->AsString();
        if (id == "crm-daily-mission-banner" || id == "crm-hard-challenge-medallion") {
            list.Add(fixture[i]);
        }
    }
    server.Crm().SetResponse(list.Dump());
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobbyAt(12));
    ASSERT_TRUE(ClaimTheDaysLoginRewardAndDeclineTheLeagueOffer()) << Log().Dump();
    ASSERT_TRUE(RunUntilAnswered([this] { return BannerText() == "2/5"; })) << BannerText() << Log().Dump();
    auto container = App().ActiveScene().FindObjectOfType<ZiBPlatform::UI::CRM::CrmMedallionContainer>();
    ASSERT_TRUE(container);
    std::shared_ptr<ZiBPlatform::UI::CRM::CRMBannerBase> medallion;
    ASSERT_TRUE(RunUntilAnswered(
        [&] { return (medallion = container->BannerFor("HardChallengeMedallion")) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] {
        auto lobby = Showing<ZiBPlatform::UI::Screens::LobbyScreen>();
        return lobby && lobby->_contentCanvasGroup->alpha() >= 1.0f;
    }));
    RunFrames(60);
    Platform::SceneDrawer drawer;
    const auto picture =
        drawer.Draw(App().ActiveScene(), Platform::Screen::width(), Platform::Screen::height());
    const auto banner = ColourIn(picture, Banner()->gameObject(), 0.04f, 0.5f);
    EXPECT_TRUE(Near({0.25f, 0.35f, 0.7f, 1.0f}, banner)) << banner.r << "," << banner.g << "," << banner.b;
    const auto badge = ColourIn(picture, medallion->gameObject(), 0.5f, 0.02f);
    EXPECT_TRUE(Near({0.55f, 0.15f, 0.2f, 1.0f}, badge)) << badge.r << "," << badge.g << "," << badge.b;
}

} // namespace
