// One frame of the level-complete popup's league page while the player's row climbs: the popup from its
// template over a league of 99, the leaderboard scrolling, the row moving, the points icons flying into it
// and the page's tweens running. Drawing apart. Each time the climb ends the popup is shown again (outside
// the timing) and run up to the next climb. "tweens" is the average of live tweens in a measured frame,
// "particles" of live icon particles.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LeaguesSettingsBase.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Managers/League/LeagueAdditionalLeaderboardInfo.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LCLeague.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "Scripts/UIScripts/Popups/LevelComplete/LevelStreakChestRewardPopup.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using ZiBPlatform::UI::Popups::LCLeague;
using ZiBPlatform::UI::Popups::LevelCompletePopup;
using LeagueUser = TGDataAccess::Models::League::LeagueInstanceUser;
using Weekly = CoreEvents::WeeklyLeague;

// Has no content because only its address is used: each handler is registered with &owner as its
// owner.
struct Owner {};

// The bus answers are in place before the popup is instantiated, and the popup is run until its
// row detaches before the timed loop starts. The inner block ends with the bus reset, while the
// locals its handlers refer to are still alive.
void LeaguePageClimbFrame(benchmark::State& state) {
    Console::Reset();
    Console::SetSink([](const LogRecord&) {});
    {
        Application app;
        ZiBPlatform::GameGlobals::Register();
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::UI::Leagues::LeagueLeaderboardSlot::RegisterTemplate();
        ZiBPlatform::UI::Utils::Speedometer::RegisterTemplate();
        ZiBPlatform::UI::Popups::LevelStreakChestRewardPopup::RegisterTemplate();
        LevelCompletePopup::RegisterTemplate();
        auto& bus = EventManager::Instance();
        Owner owner;
        // Wraps each answer so that the args' cursor is released once it has run. The order
        // matters: fn reads its arguments through args, so its value is taken first. The check
        // covers null args. fn is copied into the handler, but whatever it captured by reference
        // must outlive the registration.
        const auto answer = [&](VIDazedize::Managers::EventKey key, std::function<Value(const ArgsPtr&)> fn) {
            bus.SetRequestListener(key, RequestHandler(&owner, key.Text(), [fn](const ArgsPtr& args) {
                                       auto value = fn(args);
                                       if (args) {
                                           args->ReleaseCursor();
                                       }
                                       return value;
                                   }));
        };
        auto profile = std::make_shared<VIDazedize::Managers::Authentication::UserInfoDTO>();
        profile->UserName = "Me";
        auto user = std::make_shared<VIDazedize::Managers::Authentication::User>("t", "e", "s",
                                                                                 std::string("me"), profile);
        auto userData = std::make_shared<VIDazedize::Settings::UserDataSettingsBase>();
        auto leagueSettings = std::make_shared<VIDazedize::Settings::LeaguesSettingsBase>();
        auto info = std::make_shared<ZiBPlatform::Managers::LeagueAdditionalLeaderboardInfo>();
        auto playerInfo = std::make_shared<ZiBPlatform::Managers::LeagueAdditionalLeaderboardInfo>();
        playerInfo->IsPlayer = true;

        // The player (row 60) has just scored 600 points and stands 20th; before the level they were 60th.
        auto definition = std::make_shared<TGDataAccess::Models::League::LeagueDefinition>();
        definition->InstanceMaxPlayers = 99;
        definition->PromoteTopCount = 30;
        definition->RelegateBottomCount = 10;
        definition->ScoringRules = std::make_shared<TGDataAccess::Models::League::ScoringRules>();
        definition->ScoringRules->DefaultPointsPerLevel = 200;
        definition->VisualLayout = std::make_shared<TGDataAccess::Models::League::VisualLayout>();
        definition->VisualLayout->LeaderboardAssetKey = "LeaguePointsIcon";
        auto league = std::make_shared<TGDataAccess::Models::League::LeagueInstance>();
        league->LeagueDefinition = definition;
        // Static, so the answers below can use both numbers without capturing them. Last equals
        // the score of row 60 in the loop, 1000 - 60 = 940, and the player's new score is 940 +
        // 600 = 1540. The tracked-score request answers 940 while the league already holds 1540,
        // so the page can see both ends of the change.
        static constexpr int Last = 1000 - 60;
        static constexpr int Points = 600;
        for (int i = 0; i < 99; ++i) {
            auto row = std::make_shared<LeagueUser>();
            row->Id = "u" + std::to_string(i);
            row->Un = "Player " + std::to_string(i);
            row->S = 1000 - i;
            row->A = i % 5;
            league->Users.push_back(row);
        }
        auto me = std::make_shared<LeagueUser>();
        me->Id = "me";
        me->Un = "Me";
        me->S = Last + Points;
        // Index 20 places the player after u0 to u19. Dropping the last row, u98, brings the list
        // back to 99 rows, which matches InstanceMaxPlayers.
        league->Users.insert(league->Users.begin() + 20, me);
        league->Users.pop_back();

        answer(CoreEvents::Authentication::Request_LoggedUser, [&](const ArgsPtr&) { return Value(user); });
        answer(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
               [&](const ArgsPtr&) { return Value(userData); });
        answer(CoreEvents::VIDazedizeAppSettings::Request_GetLeaguesSettings,
               [&](const ArgsPtr&) { return Value(leagueSettings); });
        answer(Weekly::Request_CurrentWeeklyLeague, [&](const ArgsPtr&) { return Value(league); });
        answer(Weekly::Request_WeeklyPlayersTrackedScore, [](const ArgsPtr&) { return Value(Last); });
        answer(Weekly::Request_WeeklyScoreForLevel, [](const ArgsPtr&) { return Value(Points); });
        // Agrees with the other numbers: 200 default points per level times 3 gives the 600
        // answered for this level.
        answer(Weekly::Request_WeeklyMultiplierForLevel, [](const ArgsPtr&) { return Value(3.0f); });
        answer(Weekly::Request_IsWeeklyAdMultiplierActive, [](const ArgsPtr&) { return Value(false); });
        answer(Weekly::Request_WeeklyLevelTypeDescriptorForLevel,
               [](const ArgsPtr&) { return Value(TGDataAccess::Models::LevelTypeDescriptor::Travel); });
        answer(Weekly::Request_WeeklyLeaguePointsIcon,
               [](const ArgsPtr&) { return Value(std::string("LeaguePointsIcon")); });
        answer(CoreEvents::Assets::Request_IsAssetAvailable, [](const ArgsPtr&) { return Value(true); });
        // The arguments come in order, so the key has to be read and dropped to reach the callback
        // behind it. The callback runs before the request returns.
        answer(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback, [&](const ArgsPtr& args) {
            VIDazedize::Utils::Extensions::GetNextArg<std::string>(args);
            auto loaded =
                VIDazedize::Utils::Extensions::GetNextArg<VIDazedize::UI::Utils::CustomImage::SpriteLoaded>(
                    args);
            loaded(Value());
            return Value();
        });
        // The task is already completed when it is returned, and its result is the key string
        // itself.
        answer(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync, [](const ArgsPtr& args) {
            return Value(
                Task<Value>::FromResult(Value(VIDazedize::Utils::Extensions::GetNextArg<std::string>(args))));
        });
        // Two infos made beforehand serve all the rows; a null row gets the ordinary one.
        answer(CoreEvents::League::Request_AdditionalLeaderboardInfoForUser, [&](const ArgsPtr& args) {
            const auto row = VIDazedize::Utils::Extensions::GetNextArg<std::shared_ptr<LeagueUser>>(args);
            return Value(row && row->Id == "me" ? playerInfo : info);
        });

        auto root = Templates::Instantiate(ZiBPlatform::GameGlobals::ZiBPopupNames::LevelCompletePopup);
        auto popup = root->GetComponent<LevelCompletePopup>();
        auto& page = *popup->_lcLeague;
        // The climb is recognised by the row's parent: it is on while the player's slot hangs
        // directly under _playerDetachedParent. A missing slot or parent counts as not climbing.
        const auto climbing = [&] {
            const auto& row = page.PlayerSlot();
            return row && page._playerDetachedParent &&
                   row->transform().parent() == &page._playerDetachedParent->transform();
        };
        // Shows the popup again and runs it up to the climb's first frames.
        const auto showUntilTheClimb = [&] {
            // On the first call nothing has been shown yet, so there is nothing to close. Later
            // calls close the previous show and run two frames before the same root is activated
            // again.
            if (popup->IsInitialised()) {
                popup->CloseUIElement();
                app.RunFrames(2);
            }
            root->SetActive(true);
            auto dto = std::make_shared<ZiBPlatform::UI::Popups::LevelCompleteDto>();
            dto->Level = 12;
            dto->TimeTaken = 80.0f;
            popup->Initialize(
                Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
            // Stops at the first climbing frame, or after 1,200 frames, so a climb that does not
            // come cannot hang the run. Reaching the limit gives no signal here; the caller has to
            // ask climbing() again.
            for (int i = 0; i < 60 * 20 && !climbing(); ++i) {
                app.RunFrames(1);
            }
        };
        showUntilTheClimb();
        // After SkipWithError the loop below runs no iterations, so control goes on to the
        // counters and the teardown with frames still 0.
        if (!climbing()) {
            state.SkipWithError("the climb never started");
        }
        double tweens = 0;
        double particles = 0;
        long long frames = 0;
        for (auto _ : state) {
            // The climb may have ended in the frame just measured. Bringing up the next one can
            // take hundreds of frames, which must stay out of the time.
            if (!climbing()) {
                state.PauseTiming();
                showUntilTheClimb();
                state.ResumeTiming();
            }
            app.RunFrames(1);
            // Both samples are taken after the frame, so they describe the state it left behind. A
            // page without icon particles adds 0.
            tweens += Tweens::ActiveCount();
            particles += page._iconParticles ? page._iconParticles->particleCount() : 0;
            ++frames;
        }
        // The guard avoids 0/0 when the run was skipped.
        state.counters["tweens"] = frames ? tweens / static_cast<double>(frames) : 0.0;
        state.counters["particles"] = frames ? particles / static_cast<double>(frames) : 0.0;
        // The frame after Destroy still runs with the bus answers in place. Only then are tweens,
        // layout work and the bus cleared: they are shared beyond this block, and the benchmark
        // library may call this function several times, so leftovers would reach the next call.
        Destroy(root);
        app.RunFrames(1);
        Tweens::KillAll();
        UI::LayoutRebuilder::Reset();
        bus.ResetForTests();
    }
    // Comes after the block, so anything logged while the application is destroyed still goes to
    // the empty sink.
    Console::Reset();
}

} // namespace

BENCHMARK(LeaguePageClimbFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
