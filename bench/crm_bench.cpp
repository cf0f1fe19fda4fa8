// One "LevelComplete" pass over 200 cached CRM items as the action service makes it: the tracking fill,
// the action and user filters, and the priority sort; and one update of the lobby's banner container with
// 200 banner items whose banners are live (aim: under 1 ms each on the main thread).
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMLocalTrackingService.h"
#include "Core/Managers/CRM/CRMUserActionService.h"
#include "Core/Managers/CRM/CRMUserFilterUtils.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Task.h"
#include "Scripts/UIScripts/CRM/CRMTemplates.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"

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
    // Its address identifies the listeners; the value is not used. The bus is reset before it goes
    // out of scope.
    const int owner = 0;
    bus.SetRequestListener(CoreEvents::PersistentUserData::Request_GetPUDObject,
                           RequestHandler(&owner, "record", [record](const Platform::ArgsPtr&) {
                               return Platform::Value(record);
                           }));
    bus.SetRequestListener(CoreEvents::Authentication::Request_LoggedUserID,
                           RequestHandler(&owner, "user", [](const Platform::ArgsPtr&) {
                               return Platform::Value(std::string("player-1"));
                           }));
    // The mix decides how much work a pass does. Every fifth item is a banner and every odd one
    // carries the LevelComplete filter, so 80 of the 200 are announcements with that filter: the
    // 100 odd ones less the 20 that are also multiples of five.
    CRMContentList list;
    for (int i = 0; i < 200; ++i) {
        auto item = std::make_shared<CRMContentDTO>();
        item->Id = "crm-" + std::to_string(i);
        item->Type = i % 5 == 0 ? CrmType::SaleBanner : CrmType::Announcement;
        // Priorities run from 0 to 6, so many items tie and the sort has to keep their order.
        item->Priority = i % 7;
        item->DisplayCount = 3;
        item->StartDate = Platform::DateTime(2020, 1, 1, 0, 0, 0);
        item->EndDate = Platform::DateTime(2099, 1, 1, 0, 0, 0);
        item->ActionFilters = std::vector<std::string>{i % 2 ? "LevelComplete" : "lobbyFocusGain"};
        item->Content = std::make_shared<CrmContent>();
        item->Content->ContentID = "Kind" + std::to_string(i % 10);
        item->Content->PrefabAddress = "GenericCRMPopUp";
        // The second filter's list contains the id that the user listener above returns, so the
        // filter has a real match to find.
        item->UserFilters = std::vector<UserFilter>{
            {"usersessionsfe", FilterCondition::gte, "R(1,5)", 1},
            {"targetuserfe", FilterCondition::inlist, "player-1,player-2", 2},
            {"crmtotaldisplaycountforidfe", FilterCondition::lt, "10", -1},
        };
        list.push_back(item);
    }
    auto tracking = std::make_shared<CRMLocalTrackingService>();
    // The stored data is loaded before items are marked as shown, so the marks are made on loaded
    // tracking data.
    auto load = tracking->LoadPersistentData();
    app.RunUntil([&] { return load.IsCompleted(); }, 100);
    // Marks items 0, 3, 6 and so on up to 198, 67 in all, so the pass meets both items with a
    // display on record and items without one.
    for (int i = 0; i < 200; i += 3) {
        tracking->HandleCRMShown(list[static_cast<size_t>(i)], true);
    }
    // Waits for the saves that the marks set off, so that they do not run into the timed loop.
    app.RunUntil([&] { return !tracking->IsSaving(); }, 100);
    CRMUserFilterUtils filters;
    for (auto _ : state) {
        // A new list for every pass, so its growth is part of the time. It holds shared pointers,
        // so the items themselves are not copied.
        CRMContentList kept;
        for (const auto& item : list) {
            // These checks need no tracking data and come first, so an item they reject costs
            // neither the fill nor the user filters.
            if (item->Id.empty() || CRMUtils::IsCrmOfBannerType(item->Type) ||
                !CRMUserActionService::CheckActionFilters("LevelComplete", *item)) {
                continue;
            }
            // The fill must come before the user filters, which check the same item and should see
            // it with its tracking data in place.
            tracking->ProcessCrmData(item);
            if (!filters.CheckUserFiltersFor(*item)) {
                continue;
            }
            auto& session = tracking->GetLocalTrackingInfo(item->Id);
            // The item's DisplayCount is the limit and the session's is the count so far: with a
            // limit of 3, an item at 2 is kept and one at 3 is dropped. A cooldown above zero
            // drops it as well.
            if (session.FrequencyCooldown <= 0 && session.DisplayCount < item->DisplayCount) {
                kept.push_back(item);
            }
        }
        // Highest priority first. The comparison is strict, as the sort requires, and ties keep
        // their list order: items 3 and 17 both have priority 3, so if both are kept, 3 stays
        // ahead of 17.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
        benchmark::DoNotOptimize(kept.data());
    }
    // Disposed while the bus still has its listeners, so that requests made on the way out can be
    // answered.
    tracking->Dispose();
    bus.ResetForTests();
    Platform::Console::Reset();
}
BENCHMARK(BM_LevelCompletePassOver200Items)->Unit(benchmark::kMicrosecond);

void BM_BannerContainerUpdateWith200Items(benchmark::State& state) {
    Platform::Application app;
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    auto& bus = EventManager::Instance();
    bus.ResetForTests();
    // Registered first, because the load answer below hands out the key of one of these templates.
    ZiBPlatform::UI::CRM::CRMTemplates::RegisterAll();
    const int owner = 0;
    bus.SetRequestListener(
        CoreEvents::Assets::Request_IsAssetAvailable,
        RequestHandler(&owner, "available", [](const Platform::ArgsPtr&) { return Platform::Value(true); }));
    // Whatever asset is asked for, the answer is a task already completed with the sales banner's
    // template key. No real loading takes place, and the medallion address in the items' states
    // gets the same banner.
    bus.SetRequestListener(
        CoreEvents::Assets::Request_LoadAssetByKeyAsync,
        RequestHandler(&owner, "load", [](const Platform::ArgsPtr&) {
            return Platform::Value(Platform::Task<Platform::Value>::FromResult(
                Platform::Value(std::string(ZiBPlatform::UI::CRM::CRMTemplates::SalesBanner))));
        }));
    bus.SetRequestListener(CoreEvents::Authentication::Request_LoggedUserID,
                           RequestHandler(&owner, "user", [](const Platform::ArgsPtr&) {
                               return Platform::Value(std::string("player-1"));
                           }));
    auto list = std::make_shared<CRMContentList>();
    for (int i = 0; i < 200; ++i) {
        auto item = std::make_shared<CRMContentDTO>();
        item->Id = "banner-" + std::to_string(i);
        item->Type = i % 2 ? CrmType::SaleBanner : CrmType::NewBannerBadge;
        item->Priority = i % 7;
        item->StartDate = Platform::DateTime(2020, 1, 1, 0, 0, 0);
        item->EndDate = Platform::DateTime(2099, 1, 1, 0, 0, 0);
        item->Content = std::make_shared<CrmContent>();
        // Every banner has its own content id, unlike the ten kinds shared by the items of the
        // first benchmark.
        item->Content->ContentID = "Banner" + std::to_string(i);
        item->Content->PrefabAddress = ZiBPlatform::UI::CRM::CRMTemplates::SalesBanner;
        // The value equals the id returned by the user listener, so the filter matches the current
        // user.
        item->UserFilters = std::vector<UserFilter>{{"targetuserfe", FilterCondition::eq, "player-1", -1}};
        // The two states also differ in their last field: the first has no filter list at all, the
        // second an empty one, so both forms are present in the data.
        item->CRMAlternateStates = std::vector<CRMStateData>{
            {false, "Off", ZiBPlatform::UI::CRM::CRMTemplates::SalesMedallion, std::nullopt},
            {true, "On", ZiBPlatform::UI::CRM::CRMTemplates::SalesBanner, std::vector<UserFilter>{}}};
        list->push_back(item);
    }
    auto root = Platform::SceneObject::Create("Lobby");
    // The object stays inactive until both containers are assigned, so that code running on
    // activation does not find them unset.
    root->SetActive(false);
    auto container = root->AddComponent<ZiBPlatform::UI::CRM::CrmMedallionContainer>();
    container->_largeContainer = Platform::SceneObject::Create("Large", &root->transform());
    container->_smallContainer = Platform::SceneObject::Create("Small", &root->transform());
    root->SetActive(true);
    // The banners are made once; each update after that finds them live.
    container->UpdateContent(list);
    app.RunFrames(3);
    // The same unchanged list is passed each time and no frame runs between updates. The figure is
    // therefore the cost of the call alone, without work it may leave for a later frame.
    for (auto _ : state) {
        container->UpdateContent(list);
        benchmark::DoNotOptimize(container->BannerInstances().data());
    }
    // Read before the root is destroyed; it tells how many live banners the timed updates worked
    // on.
    state.counters["banners"] = static_cast<double>(container->BannerInstances().size());
    Platform::Destroy(root);
    // Gives the destruction a frame to complete before the templates are cleared and the bus is
    // reset.
    app.RunFrames(1);
    Platform::Templates::Clear();
    bus.ResetForTests();
    Platform::Console::Reset();
}
BENCHMARK(BM_BannerContainerUpdateWith200Items)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
