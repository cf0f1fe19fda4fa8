// 1,000 pushed progress messages applied by the daily-mission manager to a state of 20 sets, with two
// lobby banners listening to the set updates (aim: under 5 us a message beyond the banners' drawing).
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DailyMission/DailyMissionManager.h"
#include "Core/Managers/DailyMission/DailyMissionProgressDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VIDazedize::DailyMission;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::DailyMission::DailyMissionManager;

// Answers the first load with the given state and nothing else.
class FixedProvider : public IDailyMissionDataProvider {
public:
    // Takes the state by value and moves it in, so the provider holds the only reference it needs
    // until a load hands it on.
    explicit FixedProvider(std::shared_ptr<DailyMissionState> state) : _state(std::move(state)) {}
    void LoadState(std::shared_ptr<DailyMissionLoadStateDto> dto) override {
        // The state is moved out with the first answer, which leaves _state null, so a second load
        // gets no callback at all. A request without OnSuccess leaves the state in place for the
        // next one.
        if (_state && dto->OnSuccess) {
            dto->OnSuccess(std::move(_state));
        }
    }
    // Both collect calls return without touching their request, so no callback of theirs ever
    // runs; the benchmark only sends progress.
    void Collect(std::shared_ptr<DailyMissionCollectDto>) override {}
    void CollectAllSingleMissions(std::shared_ptr<DailyMissionCollectDto>) override {}

private:
    std::shared_ptr<DailyMissionState> _state;
};

std::shared_ptr<DailyMissionState> TwentySets() {
    auto state = std::make_shared<DailyMissionState>();
    for (int s = 0; s < 20; ++s) {
        auto set = std::make_shared<DailyMissionSetData>();
        set->Id = "set-" + std::to_string(s);
        // Set 0 is Normal, set 1 is VideoQuest and the other 18 are HatTrick, so each of the two
        // banners made later has exactly one set of its type.
        set->Type = s == 0 ? "Normal" : s == 1 ? "VideoQuest" : "HatTrick";
        // An end date this far ahead keeps a comparison with the current clock from finding the
        // set over during a run.
        set->EndDate = Platform::DateTime(2099, 1, 1, 0, 0, 0);
        for (int m = 0; m < 5; ++m) {
            DailyMissionData mission;
            mission.Id = "m-" + std::to_string(m);
            mission.Cumulative = true;
            mission.Collected = false;
            // Targets rise with the mission index: m-0 needs 1,000,000 and m-4 needs 5,000,000,
            // far above the progress of the first passes, which starts at 1.
            mission.Target = Platform::Decimal(1000000 * (m + 1));
            DailyMissionSetWinnings winnings;
            winnings.Coins = Platform::Decimal(10);
            mission.Winnings = winnings;
            set->Missions.push_back(mission);
        }
        state->ActiveDailyMissionSets.push_back(set);
    }
    return state;
}

void BM_ProgressMessagesOverTwentySets(benchmark::State& state) {
    Platform::Application app;
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    auto& bus = EventManager::Instance();
    // The bus is one instance for the whole process and the library may call this function several
    // times with growing iteration counts, so listeners left by an earlier call must go first.
    bus.ResetForTests();
    const int owner = 0;
    auto settings = std::make_shared<VIDazedize::Settings::DailyMissionSettingsBase>();
    // Registered before the manager starts, so a settings request made while it initializes
    // already finds an answer.
    bus.SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetDailyMissionSettings,
                           RequestHandler(&owner, "settings", [settings](const Platform::ArgsPtr&) {
                               return Platform::Value(settings);
                           }));
    auto manager = std::make_shared<DailyMissionManager>(std::make_shared<FixedProvider>(TwentySets()));
    manager->StartInitializing();
    // The loop is run here because both conditions must hold before messages make sense: the
    // manager is initialized and the provider's state has arrived.
    app.RunUntil([&] { return manager->IsInitialized() && manager->State(); }, 100);

    std::vector<std::shared_ptr<Platform::SceneObject>> banners;
    for (auto type : {DailyMissionSetType::Normal, DailyMissionSetType::VideoQuest}) {
        auto root = Platform::SceneObject::Create("Banner");
        auto banner = root->AddComponent<ZiBPlatform::UI::CRM::DailyMissionBanner>();
        banner->_dailyMissionSetType = type;
        banner->_progressText =
            Platform::SceneObject::Create("Text", &root->transform())->AddComponent<Platform::UI::Text>();
        // The vector keeps the banner objects alive through the measured loop; they are dropped
        // only after the manager is disposed.
        banners.push_back(root);
    }

    std::vector<std::shared_ptr<DailyMissionProgressDTO>> messages;
    for (int i = 0; i < 1000; ++i) {
        auto message = std::make_shared<DailyMissionProgressDTO>();
        // The set changes with every message and the mission after every 20: message 47 goes to
        // set-7 and m-2. The 100 pairs of set and mission come round again at message 100, so each
        // gets ten messages a pass.
        message->DailyMissionSetId = "set-" + std::to_string(i % 20);
        message->DailyMissionId = "m-" + std::to_string((i / 20) % 5);
        message->Completed = false;
        messages.push_back(message);
    }
    // Kept outside the loop so progress goes on rising between passes: message 0 carries 1 in the
    // first pass and 1001 in the second. Restarting at 1 would send values below those already
    // applied.
    long long step = 0;
    for (auto _ : state) {
        // The messages were built beforehand and are reused with a new Progress, so their
        // allocation and id strings stay out of the timing. No frame is run in here either.
        for (const auto& message : messages) {
            // Every message climbs, so each one is applied and announced.
            message->Progress = Platform::Decimal(++step);
            auto answer = bus.Request<std::shared_ptr<DailyMissionProgressResponse>>(
                CoreEvents::Websocket::Messages::Request_OnDailyMissionProgressEvent, message);
            benchmark::DoNotOptimize(answer);
        }
    }
    // One iteration is 1,000 messages, so the reported rate is messages a second, not passes a
    // second.
    state.SetItemsProcessed(state.iterations() * 1000);
    // The manager goes first, then the banners, and the bus is cleared last, so both are taken
    // down while the bus still has its listeners.
    manager->Dispose();
    banners.clear();
    bus.ResetForTests();
}
BENCHMARK(BM_ProgressMessagesOverTwentySets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
