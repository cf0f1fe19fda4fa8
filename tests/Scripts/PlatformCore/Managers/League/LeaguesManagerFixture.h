/*
 * Runs the leagues manager against an in-process backend and lets tests watch it from the outside.
 * SetUp fixes the clock, starts the backend and answers bus requests from plain fields, so a test
 * steers the manager by changing a field or a server answer. Start then builds the save groups and
 * the manager, which finish their work over later frames, so the helpers wait with Pump before
 * anything is checked. What the manager sends out, such as popups and payments, is collected in
 * fields. TearDown takes everything apart again, from the manager down to the data folder.
 */
#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/Support/LocalBackend.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/LeagueRoutes.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "Scripts/PlatformCore/Managers/League/LiveOpLeaguesService.h"
#include "Scripts/PlatformCore/Managers/League/WeeklyLeagueService.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentLeagueDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Support/TempDataFolder.h"
#include "TGDataAccess/Models/Theme.h"
#include "TGDataAccess/Models/ZIB/ZIBLevelSettings.h"
#include "TGDataAccess/Models/ZIB/ZIBPuzzleStatistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace LeagueManagerTests {

using Platform::DateTime;
using TGDataAccess::Models::League::LeagueInstance;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using ZiBPlatform::Managers::LeaguesManager;
using Groups = ZiBPlatform::PersistentData::ZibPersistentDataManager::PersistentDataGroups;

// The kind is given explicitly because the device runs nine hours ahead of UTC: the same figures
// taken as local time would name another instant.
inline DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, Platform::DateTimeKind::Utc);
}

// One popup push, split into the two arguments that travel with the event.
struct PushedPopup {
    std::string name;
    std::shared_ptr<ZiBPlatform::Managers::LeaguePopupDTO> dto;
};

// The leagues manager over the backend stand-in and the game's save groups in a fresh data folder, on a
// manual clock with the device in Tokyo, far from Los Angeles. The bus handlers stand for the managers
// that are not part of the test (saved record, settings, login, themes, popups, currencies).
class LeaguesManagerTest : public CoreTests::CoreTestFixture {
protected:
    // Builds everything except the save groups and the manager. Those wait for Start, so a test
    // can first change the record, the settings or the server's answers.
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        // 20:00 UTC on 15 January is 05:00 on the 16th at the device's +9 hours, so code that
        // mixes up the device's date and the UTC date gets a different day.
        clock =
            std::make_shared<Platform::FixedClockSource>(Utc(2025, 1, 15, 20), Platform::TimeSpan(9, 0, 0));
        Platform::ClockSource::SetCurrent(clock);
        // The backend has to be up before Start, because the manager fetches its configurations
        // while it initializes.
        CoreTests::StartLocalBackend(server);
        // Settings and networking are process-wide, so whatever an earlier test left in them is
        // cleared before this test's values go in.
        VIDazedize::Settings::CoreSettings::ResetForTests();
        ZiBPlatform::GameGlobals::Register();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        VIDazedize::Network::Networking::Instance().ResetForTests();
        // The token, the logged-in user below and the row lookups in the tests share the id
        // player-1; if one changes, the others have to follow.
        VIDazedize::Network::Networking::Instance().SetJWTAuthorization(server.IssueToken("player-1"));
        settings = std::make_shared<VIDazedize::Settings::LeaguesSettingsBase>();
        settings->LeagueNotification =
            Parse(VIDazedize::Settings::LeaguesSettingsBase::DefaultLeagueNotificationSetup);
        userData = std::make_shared<VIDazedize::Settings::UserDataSettingsBase>();
        record = std::make_shared<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>();
        // Bronze is the league that Join enters. A test that needs another start sets CL before it
        // calls Start.
        record->CurrentLevel = 4;
        record->CL = LeagueLevel::Bronze;
        user = std::make_shared<VIDazedize::Managers::Authentication::User>("ticket", "entity", "service",
                                                                            std::string("player-1"), nullptr);
        // Ten themes, theme0 to theme9, each with an index equal to its place in the list.
        for (int i = 0; i < 10; ++i) {
            auto theme = std::make_shared<TGDataAccess::Models::Theme>();
            theme->Key = "theme" + std::to_string(i);
            theme->Index = i;
            themes.push_back(theme);
        }
        // Network time is read from the same clock as the device's time, so moving the clock moves
        // both together.
        Answer(CoreEvents::Time::Request_NetworkTime, [this] { return Platform::Value(clock->UtcNow()); });
        // The answers read their fields at each request and hand out the shared object itself. A
        // later change by a test is seen by the manager, and what the manager writes can be
        // checked in the field.
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
               [this] { return Platform::Value(settings); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
               [this] { return Platform::Value(userData); });
        Answer(CoreEvents::Authentication::Request_LoggedUser, [this] { return Platform::Value(user); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this] { return Platform::Value(record); });
        // The same value is given for whatever A/B key is asked, since the request's arguments are
        // not looked at.
        Answer(CoreEvents::ABTest::Request_FindABValue, [this] { return Platform::Value(abValue); });
        Answer(ZiBPlatform::Events::ZiBPlatformEvents::User::Request_CurrentLevel,
               [this] { return Platform::Value(record->CurrentLevel); });
        Answer(ZiBPlatform::Events::ZiBPlatformEvents::Theme::Request_ThemeData,
               [this] { return Platform::Value(themes); });
        // Statistics and level settings are answered with empty lists, so the request still gets a
        // value of the type it expects.
        Answer(CoreEvents::LiveopLeague::Request_LiveOpPuzzleStats,
               [] { return Platform::Value(std::vector<TGDataAccess::Models::ZIB::ZIBPuzzleStatistics>{}); });
        Answer(CoreEvents::LiveopLeague::Request_LiveOpLevelDataGroup, [] {
            return Platform::Value(
                std::vector<std::shared_ptr<TGDataAccess::Models::ZIB::ZIBLevelSettings>>{});
        });
        // Arguments are taken in the order they were sent. The last read also disposes the
        // argument list, so nothing can be read from it afterwards.
        Listen(CoreEvents::UI::Trigger_PushPopup, [this](const Platform::ArgsPtr& args) {
            using VIDazedize::Utils::Extensions;
            PushedPopup pushed;
            pushed.name = Extensions::GetNextArg<std::string>(args);
            pushed.dto =
                Extensions::GetNextArgAndDispose<std::shared_ptr<ZiBPlatform::Managers::LeaguePopupDTO>>(
                    args);
            popups.push_back(std::move(pushed));
        });
        // Only records the payment and changes no balance, so a test sees each increment in the
        // order it was made.
        Listen(CoreEvents::Currencies::Trigger_IncrementBalance, [this](const Platform::ArgsPtr& args) {
            using VIDazedize::Utils::Extensions;
            const auto type = Extensions::GetNextArg<CurrencyType>(args);
            const auto amount = Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
            paid.emplace_back(type, amount);
        });
        Listen(
            CoreEvents::Notification::Trigger_CreateLocalNotification, [this](const Platform::ArgsPtr& args) {
                reminders.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::string>(args));
            });
        Listen(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted,
               [this](const Platform::ArgsPtr& args) {
                   VIDazedize::Utils::Extensions::Dispose(args);
                   ++flowsCompleted;
               });
    }

    // The manager goes before the save groups it works on, and the folder goes only after both,
    // when nothing has files in it to write any more.
    void TearDown() override {
        // Null when a test never called Start or has already dropped its manager.
        if (manager) {
            manager->Dispose();
        }
        if (groups) {
            groups->Dispose();
        }
        App().Shutdown();
        CoreTests::StopLocalBackend(server);
        Platform::ClockSource::Reset();
        folder.reset();
        CoreTestFixture::TearDown();
    }

    static std::optional<std::vector<VIDazedize::Settings::LeagueNotification>> Parse(const char* text) {
        return VIDazedize::Utils::JsonConvertCustom::DeserializeObject<
            std::vector<VIDazedize::Settings::LeagueNotification>>(std::string(text));
    }

    // The request's arguments are disposed unread before the answer runs, so an answer can depend
    // on the fixture's fields but not on what was asked.
    void Answer(VIDazedize::Managers::EventKey key, std::function<Platform::Value()> answer) {
        Bus().SetRequestListener(key,
                                 RequestHandler(this, key.Text(), [answer](const Platform::ArgsPtr& args) {
                                     VIDazedize::Utils::Extensions::Dispose(args);
                                     return answer();
                                 }));
    }
    // Unlike Answer, this passes the arguments on, and the listener has to dispose them itself.
    void Listen(VIDazedize::Managers::EventKey key, std::function<void(const Platform::ArgsPtr&)> listener) {
        Bus().AddEventListener(key, EventListener(this, key.Text(), std::move(listener)));
    }

    // The save groups, then the leagues manager, both live. saveNow stands for the saved record's writer.
    void Start() {
        // Existing groups are kept, so a test can drop the manager alone and call Start again. A
        // failed ASSERT in here leaves Start but not the test that called it.
        if (!groups) {
            groups = std::make_shared<ZiBPlatform::PersistentData::ZibPersistentDataManager>();
            groups->StartInitializing();
            ASSERT_TRUE(Pump([&] { return groups->IsInitialized(); })) << Log().Dump();
        }
        // Counts each attempt to write, also those answered with false because a test cleared
        // recordWritable.
        manager = std::make_shared<LeaguesManager>([this] {
            ++recordWrites;
            return recordWritable;
        });
        manager->StartInitializing();
        ASSERT_TRUE(Pump([&] { return manager->IsInitialized(); })) << Log().Dump();
    }

    // What a restart does: the manager is built again over the same save groups.
    void Restart() {
        // These frames let the groups write pending changes first. The groups object is thrown
        // away too and Start builds a new one, so league state has to come back from the files.
        // The record, the settings and the clock carry over unchanged.
        Frames(2);
        manager->Dispose();
        manager.reset();
        groups->Dispose();
        groups.reset();
        Start();
    }

    // Frames with the save groups' updates, then waits for the writes they started.
    void Frames(int count) {
        // Needs the groups from Start. Files can be read back only after the wait below, since an
        // update merely starts the write.
        for (int i = 0; i < count; ++i) {
            RunFrames(1);
            groups->DoUpdate();
        }
        EXPECT_TRUE(Pump([&] { return !groups->IsSaving(); }));
    }

    // Settled means exactly what the caller's condition says; nothing is added to it.
    bool UntilFlowsSettle(const std::function<bool()>& done) { return Pump(done); }

    // Asked over the bus as another manager would do it. Null as long as no weekly league runs,
    // which is what Join waits on.
    std::shared_ptr<LeagueInstance> Current() {
        return Bus().Request<std::shared_ptr<LeagueInstance>>(
            CoreEvents::WeeklyLeague::Request_CurrentWeeklyLeague);
    }
    // Gives the group's object from the save groups, whereas FileText looks at what reached the
    // disk.
    std::shared_ptr<ZiBPlatform::ZiBPersistentLeagueDTO> SavedGroup(Groups group) {
        return Bus().Request<std::shared_ptr<ZiBPlatform::ZiBPersistentLeagueDTO>>(
            CoreEvents::PersistentUserData::Request_GetZibPersistentObject, group);
    }
    // The file as written.
    std::string FileText(const char* name) {
        // A missing file reads as empty text, so a search in it finds nothing instead of failing
        // on the read.
        const auto path = Platform::Files::Combine(Platform::Files::persistentDataPath(), name);
        return Platform::Files::Exists(path) ? Platform::Files::ReadAllText(path) : std::string();
    }
    std::vector<std::string> PopupNames() const {
        std::vector<std::string> names;
        for (const auto& p : popups) {
            names.push_back(p.name);
        }
        return names;
    }
    // Joins the league of CL from the selection popup and waits until it runs.
    void Join() {
        // The join needs the backend's opponents, so the league is not there yet when Trigger
        // returns.
        Bus().Trigger(CoreEvents::WeeklyLeague::Trigger_AttemptToJoinWeeklyLeague);
        ASSERT_TRUE(Pump([&] { return Current() != nullptr; })) << Log().Dump();
    }
    // -1 means there is no league or no row for the player, which keeps it apart from a real score
    // of 0.
    int PlayerScore() {
        auto league = Current();
        auto row = league ? league->GetLeagueInstancePlayer("player-1") : nullptr;
        return row ? row->S : -1;
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    // Shared with ClockSource, so a test moves time for the whole program through this pointer.
    std::shared_ptr<Platform::FixedClockSource> clock;
    Platform::Backend::BackendServer server;
    // The manager writes to this object too: it clears IsLeaguesEnabled when weekly leagues are
    // off.
    std::shared_ptr<VIDazedize::Settings::LeaguesSettingsBase> settings;
    std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase> userData;
    std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO> record;
    std::shared_ptr<VIDazedize::Managers::Authentication::User> user;
    std::vector<std::shared_ptr<TGDataAccess::Models::Theme>> themes;
    // Compared with its exact case: Disabled turns weekly leagues off, disabled does not.
    std::string abValue = "Enabled";
    std::vector<PushedPopup> popups;
    std::vector<std::pair<CurrencyType, Platform::Decimal>> paid;
    std::vector<std::string> reminders;
    int flowsCompleted = 0;
    int recordWrites = 0;
    bool recordWritable = true;
    // Declared before the manager, because members are destroyed in reverse order and the manager
    // has to go first.
    std::shared_ptr<ZiBPlatform::PersistentData::ZibPersistentDataManager> groups;
    std::shared_ptr<LeaguesManager> manager;
};

} // namespace LeagueManagerTests
