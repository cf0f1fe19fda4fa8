// One "LevelComplete" pass over 200 cached CRM items as the action service makes it: the tracking fill,
// the action and user filters, and the priority sort (aim: under 1 ms on the main thread).
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMLocalTrackingService.h"
#include "Core/Managers/CRM/CRMUserActionService.h"
#include "Core/Managers/CRM/CRMUserFilterUtils.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace VIDazedize::Managers::CRM;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;

void BM_LevelCompletePassOver200Items(benchmark::State& state) {
    Platform::Application app;
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    auto& bus = EventManager::Instance();
    bus.ResetForTests();
    auto record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
    record->SessionCount = 12;
    const int owner = 0;
    bus.SetRequestListener(CoreEvents::PersistentUserData::Request_GetPUDObject,
                           RequestHandler(&owner, "record", [record](const Platform::ArgsPtr&) {
                               return Platform::Value(record);
                           }));
    bus.SetRequestListener(CoreEvents::Authentication::Request_LoggedUserID,
                           RequestHandler(&owner, "user", [](const Platform::ArgsPtr&) {
                               return Platform::Value(std::string("player-1"));
                           }));
    CRMContentList list;
    for (int i = 0; i < 200; ++i) {
        auto item = std::make_shared<CRMContentDTO>();
        item->Id = "crm-" + std::to_string(i);
        item->Type = i % 5 == 0 ? CrmType::SaleBanner : CrmType::Announcement;
        item->Priority = i % 7;
        item->DisplayCount = 3;
        item->StartDate = Platform::DateTime(2020, 1, 1, 0, 0, 0);
        item->EndDate = Platform::DateTime(2099, 1, 1, 0, 0, 0);
        item->ActionFilters = std::vector<std::string>{i % 2 ? "LevelComplete" : "lobbyFocusGain"};
        item->Content = std::make_shared<CrmContent>();
        item->Content->ContentID = "Kind" + std::to_string(i % 10);
        item->Content->PrefabAddress = "GenericCRMPopUp";
        item->UserFilters = std::vector<UserFilter>{
            {"usersessionsfe", FilterCondition::gte, "R(1,5)", 1},
            {"targetuserfe", FilterCondition::inlist, "player-1,player-2", 2},
            {"crmtotaldisplaycountforidfe", FilterCondition::lt, "10", -1},
        };
        list.push_back(item);
    }
    auto tracking = std::make_shared<CRMLocalTrackingService>();
    auto load = tracking->LoadPersistentData();
    app.RunUntil([&] { return load.IsCompleted(); }, 100);
    for (int i = 0; i < 200; i += 3) {
        tracking->HandleCRMShown(list[static_cast<size_t>(i)], true);
    }
    app.RunUntil([&] { return !tracking->IsSaving(); }, 100);
    CRMUserFilterUtils filters;
    for (auto _ : state) {
        CRMContentList kept;
        for (const auto& item : list) {
            if (item->Id.empty() || CRMUtils::IsCrmOfBannerType(item->Type) ||
                !CRMUserActionService::CheckActionFilters("LevelComplete", *item)) {
                continue;
            }
            tracking->ProcessCrmData(item);
            if (!filters.CheckUserFiltersFor(*item)) {
                continue;
            }
            auto& session = tracking->GetLocalTrackingInfo(item->Id);
            if (session.FrequencyCooldown <= 0 && session.DisplayCount < item->DisplayCount) {
                kept.push_back(item);
            }
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
        benchmark::DoNotOptimize(kept.data());
    }
    tracking->Dispose();
    bus.ResetForTests();
    Platform::Console::Reset();
}
BENCHMARK(BM_LevelCompletePassOver200Items)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
