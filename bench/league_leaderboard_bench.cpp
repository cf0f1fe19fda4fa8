// One frame of the league leaderboard scrolling through 99 players: each frame the content jumps by a whole
// window, so every one of the 17 rows is recycled and refilled (the leagues manager asked about each), while
// the player's row shines. Drawing apart. "allocs" counts heap allocations per frame after warm-up; "rows"
// the rows that exist.
#include "AllocationCounter.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Managers/League/LeagueAdditionalLeaderboardInfo.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using ZiBPlatform::UI::Leagues::LeagueLeaderboard;
using LeagueUser = TGDataAccess::Models::League::LeagueInstanceUser;

struct Owner {};

// Handlers, users and board are built once. The same lambda then drives both the 200 warm-up
// frames and the timed ones, so the timed loop carries on from the position and direction the
// warm-up left.
void ScrollFrame(benchmark::State& state) {
    Console::Reset();
    Console::SetSink([](const LogRecord&) {});
    {
        Application app;
        ZiBPlatform::GameGlobals::Register();
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::UI::Leagues::LeagueLeaderboardSlot::RegisterTemplate();
        auto& bus = EventManager::Instance();
        Owner owner;
        auto profile = std::make_shared<VIDazedize::Managers::Authentication::UserInfoDTO>();
        profile->UserName = "Me";
        auto user = std::make_shared<VIDazedize::Managers::Authentication::User>("t", "e", "s",
                                                                                 std::string("me"), profile);
        auto userData = std::make_shared<VIDazedize::Settings::UserDataSettingsBase>();
        auto info = std::make_shared<ZiBPlatform::Managers::LeagueAdditionalLeaderboardInfo>();
        auto playerInfo = std::make_shared<ZiBPlatform::Managers::LeagueAdditionalLeaderboardInfo>();
        playerInfo->IsPlayer = true;
        const std::string icon = "LeaguePointsIcon";
        // Each answer is moved straight into its handler with nothing wrapped around it, so an
        // answer that reads arguments has to dispose of them itself, through Dispose or
        // GetNextArgAndDispose.
        const auto answer = [&](VIDazedize::Managers::EventKey key, std::function<Value(const ArgsPtr&)> fn) {
            bus.SetRequestListener(key, RequestHandler(&owner, key.Text(), std::move(fn)));
        };
        answer(CoreEvents::Authentication::Request_LoggedUser, [&](const ArgsPtr&) { return Value(user); });
        answer(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
               [&](const ArgsPtr&) { return Value(userData); });
        // Kept boxed, as the leagues manager keeps its answer.
        const Value iconAnswer(icon);
        answer(CoreEvents::WeeklyLeague::Request_WeeklyLeaguePointsIcon,
               [&](const ArgsPtr&) { return iconAnswer; });
        // The assets manager's part: every picture is there and loads from its cache at once.
        answer(CoreEvents::Assets::Request_IsAssetAvailable, [](const ArgsPtr& args) {
            VIDazedize::Utils::Extensions::Dispose(args);
            return Value(true);
        });
        // The key comes first and the callback second. The second read also disposes of the args,
        // so nothing may be read from them afterwards. The callback runs before the request
        // returns and gets the key as its value.
        answer(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback, [&](const ArgsPtr& args) {
            auto key = VIDazedize::Utils::Extensions::GetNextArg<std::string>(args);
            auto loaded = VIDazedize::Utils::Extensions::GetNextArgAndDispose<
                VIDazedize::UI::Utils::CustomImage::SpriteLoaded>(args);
            loaded(Value(std::move(key)));
            return Value();
        });
        // An empty value, so no current league is reported; the board gets its definition and
        // users directly through Initialize.
        answer(CoreEvents::WeeklyLeague::Request_CurrentWeeklyLeague, [](const ArgsPtr&) { return Value(); });
        // Asked about rows inside the measured frames, so it hands out one of two infos made
        // beforehand and creates no new info object per row.
        answer(CoreEvents::League::Request_AdditionalLeaderboardInfoForUser, [&](const ArgsPtr& args) {
            const auto row =
                VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<LeagueUser>>(args);
            return Value(row && row->Id == "me" ? playerInfo : info);
        });

        auto definition = std::make_shared<TGDataAccess::Models::League::LeagueDefinition>();
        definition->InstanceMaxPlayers = 99;
        definition->PromoteTopCount = 30;
        definition->RelegateBottomCount = 10;
        std::vector<std::shared_ptr<LeagueUser>> users;
        // Scores fall by one per row, from 1000 to 902. The player is index 95 with 905 points,
        // which is among the last ten of the 99 rows.
        for (int i = 0; i < 99; ++i) {
            auto row = std::make_shared<LeagueUser>();
            row->Id = i == 95 ? "me" : "u" + std::to_string(i);
            row->Un = "Player " + std::to_string(i);
            row->S = 1000 - i;
            row->A = i % 5;
            users.push_back(row);
        }
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<UI::RectTransform>()->SetSizeDelta({1080, 1920});
        auto board = LeagueLeaderboard::Create(canvas, 960.0f, 1200.0f);
        // Near the end, so the window holds 17 rows.
        board->Initialize(definition, users, 0);
        app.RunFrames(1);
        auto& content = board->_leaderboardParent->transform();
        const float step = board->SlotHeight() * 17.0f;
        const float end = board->MaxScroll();
        float y = content.localPosition().y;
        float direction = -1.0f;
        // Moves the content by one step and runs a frame; a jump past either end stops at that end
        // and turns the direction. With a step of 1700 and an end of 5000, y goes 5000, 3300,
        // 1600, then -100 becomes 0; 1700 and 3400 follow, then 5100 becomes 5000 and it turns
        // again. y and direction are captured by reference, so they carry over between calls.
        // std::clamp needs end to be at least 0.
        auto frame = [&] {
            y += direction * step;
            if (y < 0.0f || y > end) {
                direction = -direction;
                y = std::clamp(y, 0.0f, end);
            }
            content.SetLocalPosition({content.localPosition().x, y, 0.0f});
            app.RunFrames(1);
        };
        for (int i = 0; i < 200; ++i) { // warm: every row has shown every kind of user
            frame();
        }
        // Read after the warm-up, so what was allocated until then is left out. The difference is
        // taken once over the whole loop, before the teardown, and kAvgIterations divides it by
        // the number of iterations.
        const long long before = BenchSupport::allocations.load();
        for (auto _ : state) {
            frame();
        }
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(BenchSupport::allocations.load() - before),
                               benchmark::Counter::kAvgIterations);
        state.counters["rows"] = static_cast<double>(board->Slots().size());
        // 1 means that the player's row exists and shines after the last frame; a missing row
        // gives 0.
        state.counters["shining"] = board->PlayerSlot() && board->PlayerSlot()->IsShining() ? 1.0 : 0.0;
        // The bus is reset last but still inside the block, because its handlers refer to locals
        // such as user, userData and iconAnswer. The frame after Destroy therefore still finds its
        // answers.
        Destroy(canvas);
        app.RunFrames(1);
        Tweens::KillAll();
        UI::LayoutRebuilder::Reset();
        bus.ResetForTests();
    }
    Console::Reset();
}

} // namespace

BENCHMARK(ScrollFrame);
BENCHMARK_MAIN();
