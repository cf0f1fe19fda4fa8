/*
 * Runs CRMManager against a local backend server, from fetching the content list to pushing
 * popups, injecting items, consuming amendments and setting refresh timers. The fixture answers
 * the manager's bus requests and records the popups and finish events it sends back. Settings that
 * matter at start must be changed before StartManager, and most outcomes arrive later, so tests
 * pump frames until they show. A derived fixture also answers the daily-mission question, to check
 * when refused mission content is asked about again.
 */
#include "Core/Managers/CRM/CRMManager.h"
#include "Core/Managers/CRM/CRMLocalTrackingService.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Networking/Networking.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/CrmRoutes.h"
#include "Platform/Tasks/Task.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace VIDazedize::Managers::CRM;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::Extensions;

namespace {

// One finish event, with its arguments in the order they are sent. The ids are copied out, so a
// later change to the manager's list does not alter what was recorded.
struct Finished {
    std::string action;
    bool any = false;
    std::vector<std::string> ids;
};

// The manager against the backend stand-in's fixture list; templates, the saved record and the popups
// manager are the bus's, recorded here.
class CRMManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        CoreTests::StartLocalBackend(server);
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        // The token, the logged user and the grants issued in the consume test all name
        // "player-1"; they have to agree for a grant to reach its player.
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        settings->GetCRMEndpointV2WithUserVersion = "/be/user/crm/v2?userVersion={0}";
        settings->PostCrmConsumedEndpoint = "/be/user/crm/consumed";
        settings->SetCRMPaymentEndpoint = "/be/user/crm/payment/{0}";
        user->UserId = "player-1";
        // The answers read the fixture's fields when asked, so a test can change settings after
        // SetUp and the manager sees the change.
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetCRMSettings,
               [this] { return Platform::Value(settings); });
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Platform::Value(user); });
        Answer(CoreEvents::Authentication::Request_LoggedUserID,
               [] { return Platform::Value(std::string("player-1")); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this] { return Platform::Value(record); });
        Answer(CoreEvents::Assets::Request_IsAssetAvailable, [] { return Platform::Value(true); });
        // The task is already completed, so template loading never waits on real assets.
        Answer(CoreEvents::Assets::Request_LoadAssetByKeyAsync, [] {
            return Platform::Value(
                Platform::Task<Platform::Value>::FromResult(Platform::Value(std::string("template"))));
        });
        Listen(CoreEvents::UI::Trigger_PushPopup, [this](const Platform::ArgsPtr& args) {
            pushed.push_back(Extensions::GetNextArg<std::string>(args));
            // Arguments are read in the order they were sent, and the last read also disposes
            // them. Another order would hand the wrong type to the reader.
            auto dto = Extensions::GetNextArgAndDispose<
                std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>>(args);
            // Popups that are not CRM popups are recorded by key alone, so the two lists need not
            // be equally long.
            if (auto crm = std::dynamic_pointer_cast<CRMPopupContentDTO>(dto)) {
                pushedIds.push_back(crm->CRMContent->Id);
            }
        });
        Listen(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, [this](const Platform::ArgsPtr& args) {
            Finished f;
            f.action = Extensions::GetNextArg<std::string>(args);
            f.any = Extensions::GetNextArg<bool>(args);
            for (const auto& item :
                 *Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentList>>(args)) {
                f.ids.push_back(item->Id);
            }
            finished.push_back(f);
        });
    }
    void TearDown() override {
        // The manager is null when a test ends before creating one. Otherwise it is disposed while
        // the backend still runs.
        if (manager) {
            manager->Dispose();
        }
        manager.reset();
        CoreTests::StopLocalBackend(server);
        CoreTestFixture::TearDown();
    }
    // Registers an answer that ignores the request's arguments. A handler that needs them, such as
    // the mission validity one, registers with the bus directly.
    void Answer(VIDazedize::Managers::EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key,
                                 RequestHandler(this, std::string(key.Text()),
                                                [answer](const Platform::ArgsPtr&) { return answer(); }));
    }
    void Listen(VIDazedize::Managers::EventKey key, std::function<void(const Platform::ArgsPtr&)> listener) {
        Bus().AddEventListener(key, EventListener(this, std::string(key.Text()), std::move(listener)));
    }
    // Runs the whole start in one go. The last test spells these steps out because it has to act
    // between the fetched list and AssetsReady.
    void StartManager() {
        manager = std::make_shared<CRMManager>();
        manager->StartInitializing();
        manager->AssetsReady("AssetsManager");
        ASSERT_TRUE(Pump([&] { return manager->IsInitialized(); })) << Log().Dump();
    }
    // Returns null both when there is no list yet and when no item matches, so a null result alone
    // does not prove that the list was loaded.
    std::shared_ptr<CRMContentDTO> Cached(const std::string& id) {
        const auto list = manager->CachedList();
        if (!list) {
            return nullptr;
        }
        for (const auto& item : *list) {
            if (item->Id == id) {
                return item;
            }
        }
        return nullptr;
    }
    // Claims play-money coins and waits for the answer. A failed task counts as false, since the
    // result is read only after successful completion.
    bool Consume(std::shared_ptr<CRMContentDTO> item, Platform::Decimal amount) {
        auto claim = std::make_shared<CRMConsumeClaim>();
        claim->CurrencyType = VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins;
        claim->Amount = amount;
        auto task = manager->ConsumeUserCRM(std::move(item), claim);
        EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
        return task.IsCompletedSuccessfully() && task.Result();
    }

    TestSupport::TempDataFolder folder;
    Platform::Backend::BackendServer server;
    std::shared_ptr<VIDazedize::Settings::CRMSettingsBase> settings =
        std::make_shared<VIDazedize::Settings::CRMSettingsBase>();
    std::shared_ptr<VIDazedize::Managers::Auth::User> user =
        std::make_shared<VIDazedize::Managers::Auth::User>();
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record =
        std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    std::shared_ptr<CRMManager> manager;
    std::vector<std::string> pushed;
    std::vector<std::string> pushedIds;
    std::vector<Finished> finished;
};

TEST_F(CRMManagerTest, ALevelCompletePushesItsItemsHighestPriorityFirstAndFinishesOnce) {
    StartManager();
    EXPECT_EQ(nullptr, Cached("crm-daily-mission")) << "no daily-mission owner vouches for it";
    Bus().Trigger(CoreEvents::CRM::CRMActions::Trigger_CRMAction, std::string("LevelComplete"));
    ASSERT_TRUE(Pump([&] { return !finished.empty(); }));
    // Two more frames give a second finish event time to appear before the count is checked.
    RunFrames(2);
    ASSERT_EQ(1u, finished.size());
    EXPECT_EQ("LevelComplete", finished[0].action);
    EXPECT_TRUE(finished[0].any);
    const std::vector<std::string> order = {"crm-level-complete-offer", "crm-level-complete-tips"};
    EXPECT_EQ(order, finished[0].ids);
    EXPECT_EQ(order, pushedIds);
    EXPECT_EQ("GenericCRMPopUp", pushed[0]);
}

TEST_F(CRMManagerTest, AnActionIsAnsweredWhenCrmIsOff) {
    // Set before the start, so the manager runs with CRM off from the beginning.
    settings->IsCRMEnabled = false;
    StartManager();
    Bus().Trigger(CoreEvents::CRM::CRMActions::Trigger_CRMAction, std::string("LevelComplete"));
    // No frames are pumped here: the finish event must come from within the trigger call itself,
    // so whoever waits for it is not left hanging.
    ASSERT_EQ(1u, finished.size());
    EXPECT_FALSE(finished[0].any);
    EXPECT_TRUE(finished[0].ids.empty());
}

TEST_F(CRMManagerTest, InjectionAddsValidItemsStopsAtOneWithoutIdsAndSkipsDuplicates) {
    StartManager();
    // The size of the fetched list is taken as a base, so the test does not depend on how many
    // items the backend serves.
    const auto before = manager->CachedList()->size();
    // Four cases in one list: A is valid, B asks for version 99.0 and is skipped, the third has no
    // id of either sort, and D is valid but stands behind it. Just A gets in.
    Bus().Trigger(CoreEvents::CRM::Trigger_InjectNewCrmData,
                  std::string(R"([{"Id":"A","Content":{}},{"Id":"B","MinVersion":"99.0","Content":{}},)"
                              R"({"Content":{}},{"Id":"D","Content":{}}])"));
    ASSERT_TRUE(Pump([&] { return Cached("A") != nullptr; }));
    EXPECT_EQ(nullptr, Cached("B"));
    EXPECT_EQ(nullptr, Cached("D")) << "the injection stops at the item without ids";
    Bus().Trigger(
        CoreEvents::CRM::Trigger_InjectNewCrmData,
        std::string(
            R"([{"BroadcastId":"amendment-coins-250","Content":{}},{"BroadcastId":"fresh","Content":{}}])"));
    // The item came with a BroadcastId alone yet is found by Id, so the broadcast id serves as Id
    // when none is given. A and "fresh" make the two additions counted below.
    ASSERT_TRUE(Pump([&] { return Cached("fresh") != nullptr; }));
    EXPECT_EQ(before + 2, manager->CachedList()->size()) << "a broadcast already cached is not added";
}

// Credit only follows a consume answer that grants the claimed currency and amount, once.
TEST_F(CRMManagerTest, AnAmendmentIsConsumedThroughTheBackendOnce) {
    StartManager();
    const auto amendment = Cached("crm-amendment-coins");
    ASSERT_TRUE(amendment);
    auto claim = std::make_shared<CRMConsumeClaim>();
    claim->CurrencyType = VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins;
    claim->Amount = Platform::Decimal(250);
    // The first claim is deliberately not awaited. The second has to arrive while it is open, and
    // is then refused at once without a frame being run.
    auto first = manager->ConsumeUserCRM(amendment, claim);
    auto quickSecond = manager->ConsumeUserCRM(amendment, claim);
    ASSERT_TRUE(quickSecond.IsCompleted());
    EXPECT_FALSE(quickSecond.Result()) << "a second press while the first is answered sends nothing";
    ASSERT_TRUE(Pump([&] { return first.IsCompleted(); }));
    EXPECT_TRUE(first.Result());
    // One request reached the backend, which shows that the second call was stopped in the
    // manager.
    EXPECT_EQ(1, server.Crm().Consumes());
    EXPECT_EQ(nullptr, Cached("crm-amendment-coins"));
    // The local pointer keeps the item alive after it has left the cache, so it can be claimed
    // again. This time the refusal comes from the backend.
    EXPECT_FALSE(Consume(amendment, Platform::Decimal(250))) << "the backend grants each amendment once";

    server.Crm().IssueGrant("player-1", "grant-1", 3, "250");
    auto grant = std::make_shared<CRMContentDTO>();
    grant->Id = "g";
    grant->BroadcastId = "grant-1";
    // The grant is for 250 and the claim for 500, so no credit may follow.
    EXPECT_FALSE(Consume(grant, Platform::Decimal(500))) << "another amount";
    // A new grant is issued for the matching claim, so the result does not hang on whether the
    // refused claim used up the first one.
    server.Crm().IssueGrant("player-1", "grant-2", 3, "250");
    grant->BroadcastId = "grant-2";
    EXPECT_TRUE(Consume(grant, Platform::Decimal(250)));
    EXPECT_FALSE(Consume(grant, Platform::Decimal(250))) << "a reused grant";
    grant->BroadcastId = "never-issued";
    EXPECT_FALSE(Consume(grant, Platform::Decimal(250)));
}

TEST_F(CRMManagerTest, RefreshTimersWaitForTheEarliestMomentWithinThreeDays) {
    const auto now = Platform::DateTime(2026, 3, 1, 12, 0, 0);
    // Four days is beyond the three-day window, so the wait is the largest signed 32-bit number
    // instead of the real distance.
    EXPECT_EQ(2147483647.0, CRMManager::RefreshWaitMilliseconds(now.AddDays(4), now));
    // A moment already past gives zero, never a negative wait.
    EXPECT_EQ(0.0, CRMManager::RefreshWaitMilliseconds(now.AddDays(-1), now));
    EXPECT_EQ(60000.0, CRMManager::RefreshWaitMilliseconds(now.AddMinutes(1), now));
    StartManager();
    // UpdateEndSaleTimers is given no current time, so the moment is built from UtcNow and the
    // wait is compared with a tolerance of 1000 ms.
    const auto moment = Platform::DateTime::UtcNow().AddHours(1);
    CRMContentList list;
    for (const char* id : {"s1", "s2"}) {
        auto item = std::make_shared<CRMContentDTO>();
        item->Id = id;
        item->Type = CrmType::Sale;
        item->EndDate = moment;
        item->Content = std::make_shared<CrmContent>();
        list.push_back(item);
    }
    // A copy of the item, so changing its end date leaves the first offer as it was. The Content
    // pointer is shared by both.
    auto passed = std::make_shared<CRMContentDTO>(*list[0]);
    // This offer ended an hour ago and must be ignored. If it counted, the wait would be 0 and not
    // the 3600000 ms of the one-hour moment.
    passed->EndDate = Platform::DateTime::UtcNow().AddHours(-1);
    list.push_back(passed);
    manager->UpdateEndSaleTimers(list);
    EXPECT_TRUE(manager->EndTimers().empty()) << "one moment for the two offers, taken out for the timer";
    // Asserted, not expected, because the next line dereferences the optional.
    ASSERT_TRUE(manager->PendingTimerWaitMs());
    EXPECT_NEAR(3600000.0, *manager->PendingTimerWaitMs(), 1000.0);
}

} // namespace

namespace {

// Frequency 3: the two checks after a display fail, the third passes. DisplayCount 0 shows only when the
// group's owner forces it.
TEST_F(CRMManagerTest, GeneralFiltersWaitOutTheFrequencyAndDisplayCountZeroFollowsTheBehaviour) {
    StartManager();
    auto item = std::make_shared<CRMContentDTO>();
    item->Id = "frequent";
    item->DisplayFrequency = 3;
    // One display stays well below this limit, so the failed checks below come from the frequency
    // alone.
    item->DisplayCount = 5;
    item->Content = std::make_shared<CrmContent>();
    EXPECT_TRUE(manager->CheckGeneralFiltersFor(item));
    // The display leaves a cooldown of 2. Nothing is shown during the loop, so the checks
    // themselves count it down: 2 fails, 1 fails, then the third passes. CheckGeneralFiltersFor
    // therefore changes state, and an extra call would shift the results.
    manager->LocalTrackingService()->HandleCRMShown(item, true);
    std::vector<bool> checks;
    for (int i = 0; i < 3; ++i) {
        checks.push_back(manager->CheckGeneralFiltersFor(item));
    }
    EXPECT_EQ((std::vector<bool>{false, false, true}), checks);

    using Behaviour = CRMManager::CrmDisplayBehaviour;
    Behaviour answered = Behaviour::Default;
    // The handler refers to the local variable, so each case in the loop can set its own answer.
    Answer(CoreEvents::DailyMission::Request_GetFilterStateMissionCRMContent,
           [&answered] { return Platform::Value(answered); });
    struct Case {
        const char* group;
        Behaviour behaviour;
        bool shows;
    };
    // An item without a group and one whose owner answers Default or Hide both stay hidden.
    // ForceShow alone overrides the display count of zero.
    for (const auto& c :
         {Case{"", Behaviour::Default, false}, Case{"DailyMission.a", Behaviour::Default, false},
          Case{"DailyMission.a", Behaviour::ForceShow, true},
          Case{"DailyMission.a", Behaviour::Hide, false}}) {
        answered = c.behaviour;
        auto never = std::make_shared<CRMContentDTO>();
        never->Id = std::string("never-") + c.group;
        never->DisplayCount = 0;
        never->Content = std::make_shared<CrmContent>();
        never->Content->GroupID = c.group;
        EXPECT_EQ(c.shows, manager->CheckGeneralFiltersFor(never))
            << c.group << " " << static_cast<int>(c.behaviour);
    }
}

// The daily-mission validity question with its first-load flag, answered as the mission manager would:
// false while it has no state, then its set's answer.
struct MissionValidity {
    bool stateLoaded = false;
    bool collected = false;
    // One entry for each question about the banner, in order, so it shows both how often the
    // manager asked and whether it called that a first load.
    std::vector<bool> firstLoadFlags;
};

class CRMManagerMissionStateTest : public CRMManagerTest {
protected:
    void SetUp() override {
        CRMManagerTest::SetUp();
        const auto key = CoreEvents::DailyMission::Request_GetIsDailyMissionCRMContentValid;
        // Registered before the manager starts, since the first validation already asks this
        // question.
        Bus().SetRequestListener(
            key, RequestHandler(this, std::string(key.Text()), [this](const Platform::ArgsPtr& args) {
                // The stand-in's list holds other mission items too: only the banner's questions count.
                const auto item = Extensions::GetNextArg<std::shared_ptr<CRMContentDTO>>(args);
                // Read for every item, not just the banner, because this read also disposes the
                // arguments.
                const bool firstLoad = Extensions::GetNextArgAndDispose<bool>(args);
                if (item && item->Id == Banner) {
                    mission.firstLoadFlags.push_back(firstLoad);
                }
                // The answer applies to every mission item. It is true only with a loaded state
                // that is not collected.
                return Platform::Value(mission.stateLoaded && !mission.collected);
            }));
        Listen(CoreEvents::CRM::Trigger_CRMContentDataRenewed, [this](const Platform::ArgsPtr& args) {
            // Keeps the shared list itself, one entry per renewal, so the size tells how many
            // renewals were announced.
            renewed.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentList>>(args));
        });
    }
    void StateArrives() {
        // The flag is set before the trigger: a manager that asks during the event must already
        // get the new answer.
        mission.stateLoaded = true;
        Bus().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionLoaded, std::string("state"));
    }
    static bool Holds(const std::shared_ptr<CRMContentList>& list, const std::string& id) {
        return list &&
               std::any_of(list->begin(), list->end(), [&](const auto& item) { return item->Id == id; });
    }

    static constexpr const char* Banner = "crm-daily-mission-banner";
    MissionValidity mission;
    std::vector<std::shared_ptr<CRMContentList>> renewed;
};

// The mission state came after the first validation: the banner the first load had to refuse is asked
// about again, as a first load, and comes back with its template; a later state asks nothing more.
TEST_F(CRMManagerMissionStateTest, MissionContentRefusedBeforeTheStateCameIsValidatedAgainWhenItComes) {
    StartManager();
    EXPECT_EQ(nullptr, Cached(Banner));
    // The banner was asked about once and refused, because no state was loaded yet.
    EXPECT_EQ((std::vector<bool>{true}), mission.firstLoadFlags);
    StateArrives();
    ASSERT_TRUE(Pump([&] { return !renewed.empty(); })) << Log().Dump();
    EXPECT_NE(nullptr, Cached(Banner));
    EXPECT_TRUE(Holds(renewed.back(), Banner));
    EXPECT_EQ((std::vector<bool>{true, true}), mission.firstLoadFlags);
    Platform::Value preloaded;
    // This form of Request returns whether the request was answered and puts the answer in the
    // variable. Both that and a non-empty value are needed to show that the template was loaded.
    EXPECT_TRUE(Bus().Request(CoreEvents::CRM::Request_GetTemplate, preloaded,
                              Platform::Args::Of(std::string("DailyMissionBanner"))) &&
                preloaded.HasValue());
    // The second state must cause nothing. Three frames are run so that an unwanted question or
    // renewal would show up in the counts.
    StateArrives();
    RunFrames(3);
    EXPECT_EQ(2u, mission.firstLoadFlags.size());
    EXPECT_EQ(1u, renewed.size());
}

// The state was there when the list was validated: a refusal then is the first load's answer and stands.
TEST_F(CRMManagerMissionStateTest, MissionContentRefusedWithTheStateAtHandStaysRefused) {
    manager = std::make_shared<CRMManager>();
    manager->StartInitializing();
    // Waits for the fetched list but holds back AssetsReady, so the state can arrive before the
    // manager finishes starting.
    ASSERT_TRUE(Pump([&] { return manager->CachedList() != nullptr; })) << Log().Dump();
    // Loaded and collected together make the answer false, so this refusal is based on a known
    // state and not on a missing one.
    mission.collected = true;
    StateArrives();
    manager->AssetsReady("AssetsManager");
    ASSERT_TRUE(Pump([&] { return manager->IsInitialized(); })) << Log().Dump();
    EXPECT_EQ(nullptr, Cached(Banner));
    // From here the answer would be true. Were the banner asked about again it would return, so
    // its absence and the single recorded flag show that the first refusal was final.
    mission.collected = false;
    StateArrives();
    RunFrames(3);
    EXPECT_EQ(nullptr, Cached(Banner));
    EXPECT_EQ((std::vector<bool>{true}), mission.firstLoadFlags);
    EXPECT_TRUE(renewed.empty());
}

} // namespace
