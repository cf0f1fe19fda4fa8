/*
 * Brings up the saved-data, currencies and bonus wheel managers on the shared event bus, with
 * fixed answers standing in for the managers that are not started, and drives them by hand one
 * frame at a time. The same start serves both modes: settling saves, reports the balance and ends,
 * while spinning rolls, saves, credits, saves again and then idles. The "settled", "rolled" and
 * "claimed" lines follow a successful SaveNow, so the process reading stdout is not told of a
 * state that the disk does not hold yet.
 */
#include "Crash/WheelLoop.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Currency/CurrenciesManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Core/Managers/Rewards/RewardSettings.h"
#include "Core/Settings/CurrenciesSettingsBase.h"
#include "Core/Settings/RewardsSettingsBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Rewards/BonusWheelManager.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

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

namespace {

// The newline is joined to the text first so that a single write call carries the whole line. The
// result is dropped, so a failed write does not stop the run.
void Write(const std::string& line) {
    const std::string text = line + "\n";
    // One write per line: a kill never leaves half a line behind in the pipe.
    (void)::write(STDOUT_FILENO, text.data(), text.size());
}

// The three managers under test. The other two depend on the record, so it comes first in
// initialization and in each frame.
struct Game {
    std::shared_ptr<Managers::LocalSession::PersistentUserDataManager<Record>> record;
    std::shared_ptr<Managers::Currencies::CurrenciesManager> currencies;
    std::shared_ptr<ZiBPlatform::Managers::BonusWheelManager> wheel;

    // Moves the application on by a fixed thirtieth of a second, however long the frame really
    // took, so 60 frames make two seconds of application time.
    void Frame(Platform::Application& app) {
        app.WaitForMainThreadWork(0.002);
        app.AdvanceSeconds(1.0 / 30.0);
        record->DoUpdate();
        currencies->DoUpdate();
        wheel->DoUpdate();
    }
};

// None of the fixed answers covers this request, so the balance has to come from the running
// currencies manager. Call it once initialization is done.
std::string Coins() {
    return Managers::EventManager::Instance()
        .Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance,
                                    Managers::Currencies::CurrencyType::PlayMoneyCoins)
        .ToString();
}

} // namespace

// The exit codes tell the ends apart: 0 settled, 4 managers not initialized within the frame
// limit, 5 settled state not saved, 6 roll refused. A spinning run that gets past its roll does
// not return.
int RunWheelLoop(const std::string& folder, bool spin) {
    // The empty sink drops log records, which leaves stdout to the lines sent through Write.
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    // The path depends on the folder alone, so a restart given the same folder finds the record
    // that the killed run left.
    Platform::Files::SetPersistentDataPath(Platform::Files::Combine(folder, "game"));
    Platform::Application app;
    Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());

    // What the settings, login, rewards and game managers would answer: one segment of 40 coins, open from
    // the first level, every level.
    auto& bus = Managers::EventManager::Instance();
    auto rewards = std::make_shared<Settings::RewardsSettingsBase>();
    auto currencySettings = std::make_shared<Settings::CurrenciesSettingsBase>();
    auto user = std::make_shared<Managers::Auth::User>();
    user->UserId = "wheel-player";
    auto table = std::make_shared<Managers::Rewards::RewardSettings>();
    // With a single segment, the roll can only land on WheelPrize, and the parent can compare each
    // gain with exactly 40.
    table->roulettePossibleRewards =
        std::vector<TGDataAccess::Models::Tuple<Platform::Decimal, int>>{{Platform::Decimal(WheelPrize), 1}};
    table->FirstUnlockAfterLevel = 0;
    table->RecurringUnlockAfterLevels = 0;
    Platform::Object owner;
    // Registers a listener that holds its own copy of the value and returns it for each request,
    // whatever the arguments. The owner is a local of this function, so the handlers' pointer to
    // it is good while the function runs.
    const auto answer = [&bus, &owner](Managers::EventKey key, Platform::Value value) {
        bus.SetRequestListener(key, RequestHandler(&owner, std::string(key.Text()),
                                                   [value](const Platform::ArgsPtr&) { return value; }));
    };
    // The answers are registered before the managers start, so a request made during
    // initialization already finds one.
    answer(CoreEvents::VIDazedizeAppSettings::Request_GetRewardsSettings, Platform::Value(rewards));
    answer(CoreEvents::VIDazedizeAppSettings::Request_GetCurrencySettings, Platform::Value(currencySettings));
    answer(CoreEvents::Authentication::Request_LoggedUser, Platform::Value(user));
    answer(CoreEvents::Authentication::Request_GetIsFirstSession, Platform::Value(false));
    answer(CoreEvents::Rewards::BonusWheel::Request_BonusWheelRewards, Platform::Value(table));
    answer(CoreEvents::Game::Request_CurrentGameLevel, Platform::Value(1));

    Game game;
    game.record = std::make_shared<Managers::LocalSession::PersistentUserDataManager<Record>>();
    game.currencies = std::make_shared<Managers::Currencies::CurrenciesManager>();
    game.wheel = std::make_shared<ZiBPlatform::Managers::BonusWheelManager>();
    // Dependencies are declared before StartInitializing, so both managers know about the record
    // when they start.
    game.currencies->DependsOn({game.record});
    game.wheel->DependsOn({game.record});
    game.record->StartInitializing();
    game.currencies->StartInitializing();
    game.wheel->StartInitializing();
    // Initialization makes progress through frames, so it is pumped here, up to 3000 frames or 100
    // seconds of application time. The record is not tested itself because the other two depend on
    // it.
    for (int i = 0; i < 3000 && !(game.wheel->IsInitialized() && game.currencies->IsInitialized()); ++i) {
        game.Frame(app);
    }
    if (!game.wheel->IsInitialized() || !game.currencies->IsInitialized()) {
        return 4;
    }
    bus.Trigger(CoreEvents::Bootstrap::Trigger_LoadingBarCompleted);
    // Gives the work set off by the completed loading a few frames to finish before the balance is
    // reported or the wheel is rolled.
    for (int i = 0; i < 5; ++i) {
        game.Frame(app);
    }
    if (!spin) {
        // Saving comes before the report because the next run starts from the disk, and the parent
        // measures its gain against this balance.
        if (!game.record->SaveNow()) {
            return 5;
        }
        const auto record =
            bus.Request<std::shared_ptr<Record>>(CoreEvents::PersistentUserData::Request_GetPUDObject);
        // A missing record is reported as 0, like a record without a spin. With 40 coins and no
        // spin left the line reads "settled 40 0".
        Write("settled " + Coins() + " " + (record && record->BWSIP ? "1" : "0"));
        game.record->Dispose();
        return 0;
    }
    // Written before the roll, so a kill that follows this line can land before the roll, during
    // its save or after it.
    Write("ready " + Coins());
    if (!bus.Request<std::shared_ptr<Managers::Rewards::DailyRewardsResponse>>(
            CoreEvents::Rewards::BonusWheel::Request_ClaimDailyWheelReward)) {
        return 6;
    }
    // The roll asked for its save; it reaches the disk on the next frame.
    game.Frame(app);
    game.Frame(app);
    // If the save fails, no "rolled" line appears, and the parent then accepts a gain of either 0
    // or 40 instead of insisting on 40.
    if (game.record->SaveNow()) {
        Write("rolled");
    }
    // The popup's landing and celebration.
    for (int i = 0; i < 60; ++i) {
        game.Frame(app);
    }
    bus.Trigger(CoreEvents::Rewards::BonusWheel::Trigger_BonusWheelClaimReward);
    game.Frame(app);
    game.Frame(app);
    if (game.record->SaveNow()) {
        Write("claimed " + Coins());
    }
    // Keeps the process alive until it is killed, since the parent treats a child that ended by
    // itself as a failure.
    for (;;) {
        game.Frame(app);
    }
}

} // namespace CrashTests
