/*
 * Runs the game's league managers without a scene, as a child process that its parent test may
 * kill in the middle of an award. RunLeagueLoop sets the platform globals, answers on the event
 * bus the requests of managers it does not create, then starts four real ones and steps frames
 * until they are ready. The mode picks the rest: "join" enters a league and exits, "settle" ends a
 * league still held and reports, and other modes announce the award, make it and run until killed.
 * Progress and results go to the parent as lines on stdout.
 */
#include "Crash/LeagueLoop.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrenciesManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/LeaguesManager.h"
#include "Scripts/PlatformCore/Managers/League/WeeklyLeagueService.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "TGDataAccess/Models/Theme.h"

#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace CrashTests {

using namespace VIDazedize;
using Events::CoreEvents;
using Managers::RequestHandler;
using Record = ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
using Weekly = CoreEvents::WeeklyLeague;

namespace {

// Writes straight to the descriptor, because text waiting in a stdio buffer would be lost on
// SIGKILL. The parent finds a line by its first word.
void Write(const std::string& line) {
    const std::string text = line + "\n";
    // One write per line: a kill never leaves half a line behind in the pipe.
    (void)::write(STDOUT_FILENO, text.data(), text.size());
}

struct Game {
    std::shared_ptr<Managers::LocalSession::PersistentUserDataManager<Record>> record;
    std::shared_ptr<ZiBPlatform::PersistentData::ZibPersistentDataManager> groups;
    std::shared_ptr<Managers::Currencies::CurrenciesManager> currencies;
    std::shared_ptr<ZiBPlatform::Managers::LeaguesManager> leagues;

    // Steps the managers by hand, with the record ahead of the currencies and leagues that depend
    // on it. Each call moves game time by 1/30 second, so a limit of 3000 frames is 100 seconds of
    // game time.
    void Frame(Platform::Application& app) {
        app.WaitForMainThreadWork(0.005);
        app.AdvanceSeconds(1.0 / 30.0);
        record->DoUpdate();
        groups->DoUpdate();
        currencies->DoUpdate();
        leagues->DoUpdate();
    }
    // The record and groups managers are not asked, since the two checked here depend on them.
    bool Ready() const { return leagues->IsInitialized() && currencies->IsInitialized(); }
};

// Kept as decimal text: the parent parses it to check the payment and compares the text itself
// between two restarts.
std::string Coins() {
    return Managers::EventManager::Instance()
        .Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                    Managers::Currencies::CurrencyType::PlayMoneyCoins)
        .ToString();
}

// Null when no league is held. It is asked afresh each time, because joining and claiming change
// the answer.
std::shared_ptr<TGDataAccess::Models::League::LeagueInstance> Held() {
    return Managers::EventManager::Instance()
        .Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
            Weekly::Request_CurrentWeeklyLeague);
}

} // namespace

// Returns 0 when "join" or "settle" finishes, 4 when the managers do not get ready, 5 when no
// league was joined and 6 when there is none to award. Once the award is announced there is no
// return.
int RunLeagueLoop(const LeagueChildSetup& setup, const std::string& mode) {
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    Platform::Files::SetPersistentDataPath(setup.folder);
    // Every run starts at the same moment, so a restarted child does not find the league over
    // merely because real time has passed.
    auto clock = std::make_shared<Platform::FixedClockSource>(
        Platform::DateTime(2025, 1, 15, 20, 0, 0, Platform::DateTimeKind::Utc), Platform::TimeSpan(9, 0, 0));
    Platform::ClockSource::SetCurrent(clock);
    Platform::Application app;
    Platform::Prefs::AttachTo(app);
    Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
    Settings::BuildConfiguration configuration;
    configuration.BackendBaseAddress = setup.baseUrl;
    Settings::BuildConfiguration::SetCurrent(configuration);
    Platform::HttpClient::SetCaBundle(setup.caBundle);
    Platform::HttpClient::SetTrustedHosts({"127.0.0.1"});
    Network::Networking::Instance().SetJWTAuthorization(setup.token);
    Managers::LifecycleEvents::LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();

    // What the settings, login, time, theme and A/B managers would answer.
    auto& bus = Managers::EventManager::Instance();
    auto leagueSettings = std::make_shared<Settings::LeaguesSettingsBase>();
    auto userData = std::make_shared<Settings::UserDataSettingsBase>();
    auto currencySettings = std::make_shared<Settings::CurrenciesSettingsBase>();
    auto user = std::make_shared<Managers::Auth::User>();
    // Matches the player the parent names when it has the server issue the token.
    user->UserId = "crash-player";
    std::vector<std::shared_ptr<TGDataAccess::Models::Theme>> themes;
    for (int i = 0; i < 10; ++i) {
        themes.push_back(std::make_shared<TGDataAccess::Models::Theme>());
        themes.back()->Index = i;
    }
    Platform::Object owner;
    // The value is computed at each request, not at registration. The lambdas capture locals of
    // this function by reference, so they must not be called after it returns.
    const auto answer = [&](Managers::EventKey key, std::function<Platform::Value()> value) {
        bus.SetRequestListener(key,
                               RequestHandler(&owner, key.Text(), [value](const Platform::ArgsPtr& args) {
                                   if (args) {
                                       args->ReleaseCursor();
                                   }
                                   return value();
                               }));
    };
    Game game;
    answer(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
           [&] { return Platform::Value(leagueSettings); });
    answer(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
           [&] { return Platform::Value(userData); });
    answer(CoreEvents::VIDazedizeAppSettings::Request_GetCurrencySettings,
           [&] { return Platform::Value(currencySettings); });
    answer(CoreEvents::Authentication::Request_LoggedUser, [&] { return Platform::Value(user); });
    answer(CoreEvents::Authentication::Request_GetIsFirstSession, [] { return Platform::Value(false); });
    answer(CoreEvents::Time::Request_NetworkTime, [&] { return Platform::Value(clock->UtcNow()); });
    answer(CoreEvents::ABTest::Request_FindABValue, [] { return Platform::Value(std::string()); });
    answer(ZiBPlatform::Events::ZiBPlatformEvents::Theme::Request_ThemeData,
           [&] { return Platform::Value(themes); });
    // Reads game.record, which is still null here, so nothing may ask for the level until the
    // record manager is created below. Reading it late also lets the level set by "join" be seen.
    answer(ZiBPlatform::Events::ZiBPlatformEvents::User::Request_CurrentLevel,
           [&] { return Platform::Value(game.record->PersistentUserData()->CurrentLevel); });

    game.record = std::make_shared<Managers::LocalSession::PersistentUserDataManager<Record>>();
    game.groups = std::make_shared<ZiBPlatform::PersistentData::ZibPersistentDataManager>();
    game.currencies = std::make_shared<Managers::Currencies::CurrenciesManager>();
    // A weak reference keeps the leagues manager's save callback from prolonging the record
    // manager's life; once that is gone, the callback returns false.
    std::weak_ptr<Managers::LocalSession::DurableRecordSave> saver = game.record;
    game.leagues = std::make_shared<ZiBPlatform::Managers::LeaguesManager>([saver] {
        const auto alive = saver.lock();
        return alive && alive->SaveNow();
    });
    game.currencies->DependsOn({game.record});
    game.leagues->DependsOn({game.record, game.groups});
    game.record->StartInitializing();
    game.groups->StartInitializing();
    game.currencies->StartInitializing();
    game.leagues->StartInitializing();
    for (int i = 0; i < 3000 && !game.Ready(); ++i) {
        game.Frame(app);
    }
    if (!game.Ready()) {
        return 4;
    }
    auto record = game.record->PersistentUserData();
    // What the start found: a league it holds still shows its end popups, so it must be one not yet paid.
    const bool heldAtStart = Held() != nullptr;
    // Read before anything below can pay. The parent expects the balance from before the award if
    // the league was held at the start, and 1,500 more if not.
    const std::string coinsAtStart = Coins();

    if (mode == "join") {
        // The parent repeats its rounds on one data folder, and each leaves the player promoted,
        // so level and league are set back before joining.
        record->CurrentLevel = 4;
        record->CL = TGDataAccess::Models::League::LeagueLevel::Bronze;
        bus.Trigger(Weekly::Trigger_AttemptToJoinWeeklyLeague);
        // The join completes over later frames, so the loop steps until a league is held or the
        // limit is reached.
        for (int i = 0; i < 3000 && !Held(); ++i) {
            game.Frame(app);
        }
        if (!Held()) {
            return 5;
        }
        for (int i = 0; i < 10; ++i) {
            game.Frame(app);
        }
        game.record->Dispose();
        game.groups->Dispose();
        Write("joined " + Coins());
        return 0;
    }

    if (auto league = Held()) {
        // The end is triggered with the clock a minute past the league's end date; network time
        // follows, as its answer reads the same clock.
        clock->SetUtcNow(league->EndDate.AddMinutes(1));
        bus.Trigger(Weekly::Trigger_EndCurrentWeeklyLeague, 1);
    }
    if (mode == "settle") {
        // A league still held was not paid before the kill, so it is claimed now. If the award had
        // gone through, nothing is held and no second payment is asked for.
        if (Held()) {
            (void)bus.Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague);
        }
        for (int i = 0; i < 10; ++i) {
            game.Frame(app);
        }
        game.record->Dispose();
        game.groups->Dispose();
        // The parent reads five fields split by spaces: league level, coins, held now, held at
        // start, coins at start. With 1000 coins before and a kill ahead of the payment, the line
        // is "settled 40 2500 0 1 1000".
        Write("settled " + std::to_string(static_cast<int>(record->CL)) + " " + Coins() + " " +
              (Held() ? "1" : "0") + " " + (heldAtStart ? "1" : "0") + " " + coinsAtStart);
        return 0;
    }
    if (!Held()) {
        return 6;
    }
    // Sent before the claim, so that the parent's random wait of 0 to 60 ms starts here and its
    // kill can land during the award.
    Write("awarding");
    const bool awarded = bus.Request<bool>(Weekly::Request_ClaimRewardAndEndWeeklyLeague);
    Write(awarded ? "awarded" : "refused");
    for (;;) {
        // "hold" stops stepping once the claim has returned, so work left to later frames never
        // runs. The other modes keep stepping, and the kill may fall in that work too.
        if (mode == "hold") {
            // The league's file is left as it was before the award.
            ::pause();
        }
        game.Frame(app);
    }
}

} // namespace CrashTests
