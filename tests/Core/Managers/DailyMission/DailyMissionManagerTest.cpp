/*
 * Drives the daily-mission manager through the event bus with a scripted provider in place of the
 * network. Start waits for the manager to initialize and answers its first load. After that a test
 * sends progress messages, claims, CRM passes or queries over the bus, and decides itself when and
 * how each provider call is answered. The fixture's listeners collect what the manager announces,
 * so tests compare those lists with the state the manager holds. The sets read from the manager
 * are its live objects: a test that changes one changes what the manager sees next.
 */
#include "Core/Managers/DailyMission/DailyMissionManager.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/CRM/CRMManager.h"
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Core/Managers/UI/PopupDTOs/DailyMissionPopupDTO.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

using namespace VIDazedize::Managers;
using namespace VIDazedize::DailyMission;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::DailyMission::DailyMissionManager;
using VIDazedize::Utils::Extensions;
using DM = VIDazedize::Events::CoreEvents::DailyMission;

namespace {

// A provider whose answers the test gives: each call waits until the test answers it.
class ScriptedProvider : public IDailyMissionDataProvider {
public:
    // Keeps the request without answering it. The test later calls OnSuccess or OnError on the
    // stored object, which lets it look at the manager between request and answer.
    void LoadState(std::shared_ptr<DailyMissionLoadStateDto> dto) override {
        loads.push_back(std::move(dto));
    }
    void Collect(std::shared_ptr<DailyMissionCollectDto> dto) override {
        setClaims.push_back(std::move(dto));
    }
    void CollectAllSingleMissions(std::shared_ptr<DailyMissionCollectDto> dto) override {
        missionClaims.push_back(std::move(dto));
    }

    // Requests in the order of arrival. Their sizes are also the count of calls made, which the
    // tests use to prove that a load or claim did or did not start.
    std::vector<std::shared_ptr<DailyMissionLoadStateDto>> loads;
    std::vector<std::shared_ptr<DailyMissionCollectDto>> setClaims;
    std::vector<std::shared_ptr<DailyMissionCollectDto>> missionClaims;
};

// The ladder 1, 3, 5 of a video quest with the set's high-water mark at 2, and a Normal set.
constexpr const char* LadderState = R"({
  "ActiveDailyMissionSets": [
    {"Id": "vq", "Type": "VideoQuest", "LocalProgress": 2, "EndDate": "2099-01-01T00:00:00Z", "Missions": [
      {"Id": "m1", "Cumulative": true, "Collected": false, "Progress": 0, "Target": 1, "Winnings": {"Coins": 5}},
      {"Id": "m2", "Cumulative": true, "Collected": false, "Progress": 0, "Target": 3, "Winnings": {"Coins": 10}},
      {"Id": "m3", "Cumulative": true, "Collected": false, "Progress": 0, "Target": 5, "Winnings": {"Coins": 20}}]},
    {"Id": "normal", "Type": "Normal", "EndDate": "2099-01-01T00:00:00Z", "Missions": []}
  ],
  "PastUncollectedDailyMissionSets": []
})";

class DailyMissionManagerTest : public CoreTests::CoreTestFixture {
protected:
    // The settings answer and the listeners are in place before any manager exists, so nothing it
    // asks for or announces while starting is missed.
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<VIDazedize::Settings::DailyMissionSettingsBase>();
        // Looks the settings up when asked, so a test may change them until it calls Start.
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetDailyMissionSettings,
               [this] { return Platform::Value(settings); });
        Listen(DM::Trigger_OnDailyMissionSetStateUpdated, [this](const Platform::ArgsPtr& args) {
            updated.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionSetData>>(args));
        });
        Listen(DailyMissionManager::Trigger_OnDailyMissionCollectFailed, [this](
                                                                             const Platform::ArgsPtr& args) {
            failed.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionSetData>>(args));
        });
        Listen(DailyMissionManager::Trigger_OnDailyMissionCollectSucceeded,
               [this](const Platform::ArgsPtr& args) {
                   paid.push_back(
                       Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionSetData>>(args));
               });
        Listen(DM::Trigger_OnDailyMissionLoaded, [this](const Platform::ArgsPtr&) { ++loaded; });
        Listen(CoreEvents::UI::Trigger_PushPopup, [this](const Platform::ArgsPtr& args) {
            // Arguments are taken in the order they were sent: first the popup's name, then its
            // data. The call that also disposes the arguments has to be the last one.
            const auto name = Extensions::GetNextArg<std::string>(args);
            auto dto = Extensions::GetNextArgAndDispose<
                std::shared_ptr<VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO>>(args);
            // A popup sent without data is recorded with a null set rather than dropped.
            popups.emplace_back(name, dto ? dto->MissionData : nullptr);
        });
    }
    void TearDown() override {
        // Some tests may end before a manager was made. When there is one, it is disposed while
        // the base fixture is still up.
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // Registers the answer to a request that needs none of its arguments.
    void Answer(EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key,
                                 RequestHandler(this, std::string(key.Text()),
                                                [answer](const Platform::ArgsPtr&) { return answer(); }));
    }
    void Listen(EventKey key, std::function<void(const Platform::ArgsPtr&)> listener) {
        Bus().AddEventListener(key, EventListener(this, std::string(key.Text()), std::move(listener)));
    }

    // Starts the manager and answers its first load with the state.
    void Start(const std::string& stateJson = LadderState) {
        manager = std::make_shared<DailyMissionManager>(provider);
        manager->StartInitializing();
        // Waits for both conditions, because the answer below needs a load request to be there.
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized() && !provider->loads.empty(); }))
            << Log().Dump();
        AnswerLoad(stateJson);
    }
    void AnswerLoad(const std::string& stateJson) {
        ASSERT_FALSE(provider->loads.empty());
        // Answers the newest request; older ones stay unanswered unless the test takes them by
        // index.
        auto dto = provider->loads.back();
        dto->OnSuccess(Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionState>>(stateJson));
    }
    // Sends one progress message as a bus request and returns the manager's reply. The progress is
    // text parsed to a decimal, so values such as 0.1 stay exact.
    std::shared_ptr<DailyMissionProgressResponse>
    Progress(const std::string& setId, const std::string& missionId, const char* progress, bool completed) {
        auto message = std::make_shared<DailyMissionProgressDTO>();
        message->DailyMissionSetId = setId;
        message->DailyMissionId = missionId;
        message->Progress = Platform::Decimal::Parse(progress);
        message->Completed = completed;
        return Bus().Request<std::shared_ptr<DailyMissionProgressResponse>>(
            CoreEvents::Websocket::Messages::Request_OnDailyMissionProgressEvent, message);
    }
    // Gives the manager's own object, not a copy, so tests can set fields on it. Needs a loaded
    // state.
    std::shared_ptr<DailyMissionSetData> Set(const std::string& id) {
        return manager->State()->GetDailyMissionSetData(id);
    }
    // "progress/completed" of each mission of the set.
    std::string Ladder(const std::string& id) {
        // For example "1c 3c 0" means mission one at 1 and completed, mission two at 3 and
        // completed, and mission three still at 0.
        std::string out;
        for (const auto& m : Set(id)->Missions) {
            out += (out.empty() ? "" : " ") + m.Progress.ToString() + (m.Completed ? "c" : "");
        }
        return out;
    }

    std::shared_ptr<VIDazedize::Settings::DailyMissionSettingsBase> settings;
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::shared_ptr<DailyMissionManager> manager;
    // The sets named by each kind of announcement, in order. They are compared by pointer, which
    // shows that the very set the test holds was announced.
    std::vector<std::shared_ptr<DailyMissionSetData>> updated;
    std::vector<std::shared_ptr<DailyMissionSetData>> failed;
    std::vector<std::shared_ptr<DailyMissionSetData>> paid;
    std::vector<std::pair<std::string, std::shared_ptr<DailyMissionSetData>>> popups;
    // Counts announced loads, which is not the number of loads requested: a failed load is not
    // announced.
    int loaded = 0;
};

TEST_F(DailyMissionManagerTest, ProgressMessagesClimbTheLadderAndIgnoreStaleOnes) {
    Start();
    struct Step {
        const char* what;
        const char* mission;
        const char* progress;
        bool completed;
        bool isValid;
        bool isLatest;
        const char* ladder;
        const char* localProgress;
    };
    // The rows build on each other and must stay in order. The mark starts at 2 with targets 1, 3
    // and 5. Reaching 3 on m2 beats the mark, fills m1 to its own target 1 and completes both.
    // Later m3 at 5 meets its target and is completed although the message says otherwise.
    const Step steps[] = {
        {"mission 2 at 3 completes 1 and 2 and raises the mark from 2", "m2", "3", true, true, true,
         "1c 3c 0", "3"},
        {"the same message again changes nothing", "m2", "3", true, true, false, "1c 3c 0", "3"},
        {"a higher progress on a completed mission without Completed", "m2", "4", false, true, false,
         "1c 3c 0", "3"},
        {"mission 3 at 5 not completed is completed by its target", "m3", "5", false, true, true, "1c 3c 5c",
         "5"},
        {"a stale lower progress", "m3", "4", true, true, false, "1c 3c 5c", "5"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Taken anew for each step, so the check sees whether this step alone raised the trigger,
        // rather than a running total.
        const size_t before = updated.size();
        const auto response = Progress("vq", step.mission, step.progress, step.completed);
        ASSERT_NE(nullptr, response);
        EXPECT_EQ(step.isValid, response->IsValid);
        EXPECT_EQ(step.isLatest, response->IsLatestMission);
        EXPECT_EQ(step.ladder, Ladder("vq"));
        EXPECT_EQ(step.localProgress, Set("vq")->LocalProgress.ToString());
        EXPECT_EQ(before + (step.isLatest ? 1 : 0), updated.size()) << "the set-updated trigger";
    }
    // Completed missions with uncollected coins make the set claimable.
    EXPECT_EQ(Set("vq"), manager->PendingSet()) << "a set with something to claim waits as the pending one";
}

TEST_F(DailyMissionManagerTest, ProgressBelowTheMarkChangesTheMissionButAnnouncesNothing) {
    Start();
    // Puts the mark above the coming progress of 4, while m3 itself is still at 0.
    Set("vq")->LocalProgress = Platform::Decimal(5);
    const auto response = Progress("vq", "m3", "4", false);
    EXPECT_TRUE(response->IsValid);
    EXPECT_FALSE(response->IsLatestMission);
    // m3 takes the value 4 but stays open because its target is 5. The missions below it are not
    // filled up, unlike when the mark is beaten.
    EXPECT_EQ("0 0 4", Ladder("vq"));
    EXPECT_TRUE(updated.empty());
}

TEST_F(DailyMissionManagerTest, UnknownSetIsOnlyLoggedButAnUnknownMissionReloads) {
    Start();
    const size_t loads = provider->loads.size();
    // The set is looked up before the mission, so the unknown set decides the outcome and no load
    // follows.
    auto response = Progress("no-set", "no-mission", "1", false);
    EXPECT_FALSE(response->IsValid);
    EXPECT_EQ(loads, provider->loads.size());
    EXPECT_TRUE(Log().Contains(
        Platform::LogType::Error,
        "Error on getting the dailyMissionSetData on DailyMissionProgressEvent for id no-set"));
    response = Progress("vq", "no-mission", "1", false);
    EXPECT_FALSE(response->IsValid);
    // A known set with an unknown mission makes the manager ask for the state again.
    EXPECT_EQ(loads + 1, provider->loads.size());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "[DailyMission] Error finding dailyMissionData with id no-mission"));
}

TEST_F(DailyMissionManagerTest, WithoutAStateMessagesAndQueriesStartALoad) {
    // Start is not used here because it would answer the first load with a state.
    manager = std::make_shared<DailyMissionManager>(provider);
    manager->StartInitializing();
    ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); }));
    provider->loads.back()->OnError();
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "[DailyMission] error loading state"));
    // A failed load is not retried by itself; the next message or query starts another.
    EXPECT_EQ(1u, provider->loads.size());
    // The message is refused at once and not kept for later; it just sets off the second load.
    EXPECT_FALSE(Progress("vq", "m1", "1", true)->IsValid);
    EXPECT_EQ(2u, provider->loads.size());
    EXPECT_EQ(nullptr, Bus().Request<std::shared_ptr<DailyMissionSetData>>(
                           DM::Request_GetActiveDailyMissionSet, DailyMissionSetType::Normal));
    // The second load is still unanswered, yet the query starts a third. The manager does not hold
    // loads back while one is waiting.
    EXPECT_EQ(3u, provider->loads.size());
    AnswerLoad(LadderState);
    EXPECT_EQ("normal", *Bus()
                             .Request<std::shared_ptr<DailyMissionSetData>>(
                                 DM::Request_GetActiveDailyMissionSet, DailyMissionSetType::Normal)
                             ->Id);
    // Three loads were requested but a single one succeeded, and that one was announced.
    EXPECT_EQ(1, loaded);
}

TEST_F(DailyMissionManagerTest, FailedClaimFreesTheGuardAndAnnouncesTheFailure) {
    Start();
    // Kept to compare by pointer: the announcements must carry this same object.
    const auto set = Set("vq");
    Bus().Trigger(DM::Trigger_CollectAllSingleDailyMissionSet, set);
    // Sent while the first claim is unanswered, so the guard swallows it.
    Bus().Trigger(DM::Trigger_CollectAllSingleDailyMissionSet, set);
    ASSERT_EQ(1u, provider->missionClaims.size()) << "one claim at a time";
    EXPECT_EQ("vq", provider->missionClaims[0]->DailyMissionId);
    provider->missionClaims[0]->OnError();
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(set, failed[0]);
    EXPECT_TRUE(updated.empty());
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "[Daily Mission] all single missions collect error"));
    EXPECT_EQ("0 0 0", Ladder("vq")) << "a failed claim changes no flag";

    // Uses the other kind of claim: the guard freed by the failed missions claim lets a set claim
    // through.
    Bus().Trigger(DM::Trigger_CollectDailyMissionSet, set);
    ASSERT_EQ(1u, provider->setClaims.size()) << "the guard is free again";
    // Success without a response object still counts as paid, so the manager has to cope with null
    // here.
    provider->setClaims[0]->OnSuccess(nullptr);
    ASSERT_EQ(1u, updated.size());
    EXPECT_EQ(set, updated[0]);
    // The claim's own answer, apart from the update any pushed progress also brings.
    EXPECT_EQ(std::vector<std::shared_ptr<DailyMissionSetData>>{set}, paid);
    EXPECT_EQ(1u, failed.size());

    // A null set and a set without an id are each logged and stopped before the provider, so the
    // claim count stays at 1.
    Bus().Trigger(DM::Trigger_CollectDailyMissionSet, std::shared_ptr<DailyMissionSetData>());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Collect mission set is null."));
    Bus().Trigger(DM::Trigger_CollectDailyMissionSet, std::make_shared<DailyMissionSetData>());
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Collect missionSetId is null or empty"));
    EXPECT_EQ(1u, provider->setClaims.size());
}

TEST_F(DailyMissionManagerTest, PendingPopupWaitsForACrmPassWithoutTheVideoQuest) {
    Start(R"({"ActiveDailyMissionSets":[],"PastUncollectedDailyMissionSets":[
        {"Id":"old-1","Type":"VideoQuest","Missions":[{"Id":"a","Completed":true,"Collected":false,"Winnings":{"Coins":1}}]},
        {"Id":"old-2","Type":"VideoQuest","Missions":[{"Id":"b","Completed":true,"Collected":false,"Winnings":{"Coins":1}}]}]})");
    // Both ended sets have a coin to claim, and the first in the list is taken.
    EXPECT_EQ("old-1", *manager->PendingSet()->Id) << "only the first ended set is pending";
    // A CRM item whose address is the video quest's popup. While a pass brings it, the pending
    // popup stays back.
    auto quest = std::make_shared<CRM::CRMContentDTO>();
    quest->Content = std::make_shared<CRM::CrmContent>();
    quest->Content->PrefabAddress = "VideoQuestPopup";
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, std::string("Lobby"), true,
                  std::make_shared<CRM::CRMContentList>(CRM::CRMContentList{quest}));
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(manager->CanShowPopups());
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, std::string("Lobby"), false,
                  std::make_shared<CRM::CRMContentList>());
    // The second pass has no such item, so the popup that was held back is pushed once.
    ASSERT_EQ(1u, popups.size());
    EXPECT_EQ("VideoQuestPopup", popups[0].first);
    EXPECT_EQ("old-1", *popups[0].second->Id);
    // Pushing the popup uses up the pending set, and "old-2" does not move up in its place.
    EXPECT_EQ(nullptr, manager->PendingSet());
}

TEST_F(DailyMissionManagerTest, CrmValidityMatchesTheTypeNameExactly) {
    Start();
    // Builds a CRM item in which the group id names the mission type and the address names the
    // popup to show.
    const auto content = [](const std::string& group, CRM::CrmType type) {
        auto item = std::make_shared<CRM::CRMContentDTO>();
        item->Type = type;
        item->Content = std::make_shared<CRM::CrmContent>();
        item->Content->GroupID = group;
        item->Content->PrefabAddress = "VideoQuestAnnouncement";
        return item;
    };
    const auto valid = [this](const std::shared_ptr<CRM::CRMContentDTO>& item, bool first) {
        return Bus().Request<bool>(DM::Request_GetIsDailyMissionCRMContentValid, item, first);
    };
    // Asks how the item should be displayed, a separate question from validity; the two answers
    // part ways further down.
    const auto display = [this](const std::shared_ptr<CRM::CRMContentDTO>& item) {
        return Bus().Request<CRM::CRMManager::CrmDisplayBehaviour>(
            DM::Request_GetFilterStateMissionCRMContent, item);
    };
    // HatTrick is a real type, but the loaded state has no such set, so it is not valid. "
    // VideoQuest " passes because spaces are trimmed. "DailyMission..7" passes because 7 is the
    // number of VideoQuest and the empty piece between the dots does no harm.
    const struct {
        const char* group;
        bool valid;
    } cases[] = {{"DailyMission.videoquest", false},  {"DailyMission", false},
                 {"DailyMission.Nope", false},        {"DailyMission.HatTrick", false},
                 {"DailyMission. VideoQuest ", true}, {"DailyMission..7", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(c.valid, valid(content(c.group, CRM::CrmType::Sale), true));
    }
    const auto announcement = content("DailyMission.VideoQuest", CRM::CrmType::Announcement);
    EXPECT_TRUE(valid(announcement, true));
    EXPECT_EQ(CRM::CRMManager::CrmDisplayBehaviour::Default, display(announcement));
    // Changes the live state after the first validity check. Display follows the change and hides
    // the item, while validity keeps its earlier answer.
    Set("vq")->Collected = true;
    EXPECT_TRUE(valid(announcement, false)) << "the first load's flag stands for the manager's life";
    EXPECT_EQ(CRM::CRMManager::CrmDisplayBehaviour::Hide, display(announcement));

    // The announcement renamed the video quest's popup.
    Set("vq")->Collected = false;
    manager->State()->PastUncollectedDailyMissionSets.clear();
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, std::string("Lobby"), false,
                  std::make_shared<CRM::CRMContentList>());
    // Progress 3 beats the mark of 2 and completes m1, whose 5 coins give the set something to
    // claim before its popup is asked for.
    Progress("vq", "m1", "3", true);
    Bus().Trigger(DM::Trigger_OpenDailyMissionPopup, DailyMissionSetType::VideoQuest);
    ASSERT_FALSE(popups.empty());
    // The popup goes by the address of the announcement checked earlier instead of the default
    // "VideoQuestPopup".
    EXPECT_EQ("VideoQuestAnnouncement", popups.back().first);
}

TEST_F(DailyMissionManagerTest, DisabledManagerLoadsButKeepsOffTheBus) {
    // Set before Start, because the manager gets its settings while starting.
    settings->DailyMissionEnabled = false;
    Start();
    EXPECT_EQ(1, loaded);
    Platform::Value answer;
    // This overload reports whether anyone answered. False means no handler is registered,
    // although the load itself ran and was announced.
    EXPECT_FALSE(Bus().Request(DM::Request_GetActiveDailyMissionSet, answer,
                               Platform::Args::Of(DailyMissionSetType::Normal)));
}

TEST_F(DailyMissionManagerTest, RunningSetPastItsEndIsReloadedAboutEveryFiveSeconds) {
    // The test clock starts at 12:00 and the set ended at 11:00, so it is an hour past its end
    // from the first frame on.
    DatesFollowTheLoop(Platform::DateTime(2026, 6, 1, 12, 0, 0));
    Start(R"({"ActiveDailyMissionSets":[{"Id":"s","EndDate":"2026-06-01T11:00:00Z"}]})");
    const size_t loads = provider->loads.size();
    // 4.5 seconds is short of the interval; the further second makes 5.5 and passes it. The half
    // second on either side leaves room for frame steps.
    AdvanceSeconds(4.5);
    EXPECT_EQ(loads, provider->loads.size());
    AdvanceSeconds(1.0);
    ASSERT_EQ(loads + 1, provider->loads.size());
    // Answers with the same ended set, so there is still a reason to reload, and the next 5.5
    // seconds bring exactly one more request.
    AnswerLoad(R"({"ActiveDailyMissionSets":[{"Id":"s","EndDate":"2026-06-01T11:00:00Z"}]})");
    AdvanceSeconds(5.5);
    EXPECT_EQ(loads + 2, provider->loads.size());
}

} // namespace
