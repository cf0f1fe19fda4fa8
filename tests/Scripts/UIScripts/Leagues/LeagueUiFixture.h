/*
 * Sets up what the league screens need in tests: templates, a logged-in player and bus handlers
 * that answer requests from the fixture's own members. Those handlers read the members when the
 * request comes, so a test can change the league or a flag after SetUp and the next request sees
 * it. MakeLeague fills definition, users and league together so that the three agree. Info
 * requests are also counted and their position kept, which lets tests check whether rows were
 * filled and for which place.
 */
#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/Auth/UserInfoDTO.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Managers/League/LeagueAdditionalLeaderboardInfo.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace LeagueUiTests {

using TGDataAccess::Models::League::LeagueDefinition;
using TGDataAccess::Models::League::LeagueInstance;
using TGDataAccess::Models::League::LeagueInstanceUser;
using TGDataAccess::Models::League::LeagueLevel;
using UserPtr = std::shared_ptr<LeagueInstanceUser>;

// The league screens over stand-ins of the services they ask: the logged-in player "me" ("Me Myself",
// avatar 4, frame 2), a running league of `players` users, and the leagues manager's answer about a place
// (zones from the definition, the player flagged by id).
class LeagueUiFixture : public CoreTests::CoreTestFixture {
protected:
    // A derived SetUp calls this before it creates a screen, because the screens instantiate the
    // templates and ask on the bus registered here.
    void SetUp() override {
        CoreTestFixture::SetUp();
        ZiBPlatform::GameGlobals::Register();
        VIDazedize::Core::GameGlobalsBase::SetEngineThread(std::this_thread::get_id());
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::UI::Leagues::LeagueLeaderboardSlot::RegisterTemplate();
        auto info = std::make_shared<VIDazedize::Managers::Authentication::UserInfoDTO>();
        info->Avatar = 4;
        info->AvatarFrame = 2;
        info->UserName = "Me Myself";
        user = std::make_shared<VIDazedize::Managers::Authentication::User>("ticket", "entity", "service",
                                                                            std::string("me"), info);
        userData = std::make_shared<VIDazedize::Settings::UserDataSettingsBase>();
        using VIDazedize::Events::CoreEvents;
        Answer(CoreEvents::Authentication::Request_LoggedUser,
               [this](auto&) { return Platform::Value(user); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings,
               [this](auto&) { return Platform::Value(userData); });
        Answer(CoreEvents::WeeklyLeague::Request_WeeklyLeaguePointsIcon,
               [](auto&) { return Platform::Value(std::string("LeaguePointsIcon")); });
        Answer(CoreEvents::WeeklyLeague::Request_CurrentWeeklyLeague,
               [this](auto&) { return Platform::Value(league); });
        // The clock stands still two days before the EndDate that MakeLeague sets, so the league
        // is still running whatever the real day is.
        Answer(CoreEvents::Time::Request_NetworkTime,
               [](auto&) { return Platform::Value(Platform::DateTime(2026, 1, 1, 0, 0, 0)); });
        Answer(CoreEvents::League::Request_AdditionalLeaderboardInfoForUser,
               [this](const Platform::ArgsPtr& args) {
                   // The arguments are read in the order they were sent, row then position. The
                   // second read disposes of them, so no read may follow it.
                   const auto row = VIDazedize::Utils::Extensions::GetNextArg<UserPtr>(args);
                   const int position = VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args);
                   // Counted before the early return, so requests that get no info count too.
                   ++infoRequests;
                   lastInfoPosition = position;
                   // An empty value means no info. It is also the answer before MakeLeague, while
                   // definition is null.
                   if (!answerInfo || !row || !definition) {
                       return Platform::Value();
                   }
                   auto answer = std::make_shared<ZiBPlatform::Managers::LeagueAdditionalLeaderboardInfo>();
                   answer->IsPlayer = row->Id == "me";
                   answer->Position = position;
                   // Positions are 1-based: with 10 promoted, 10 is in and 11 is out.
                   answer->IsInPromotionZone = position <= definition->PromoteTopCount;
                   // With 30 players and 5 relegated the zone starts at position 26. In a league
                   // of 5 with the default counts the limit is 5 - 5 = 0, so all five places are
                   // in both zones.
                   answer->IsInRelegationZone =
                       position > definition->InstanceMaxPlayers - definition->RelegateBottomCount;
                   return Platform::Value(answer);
               });
    }

    // Registers the function as the handler of one request key. The lambdas passed in may capture
    // the fixture, so they must not be called after it is gone.
    void Answer(VIDazedize::Managers::EventKey key,
                std::function<Platform::Value(const Platform::ArgsPtr&)> value) {
        Bus().SetRequestListener(key,
                                 VIDazedize::Managers::RequestHandler(this, key.Text(), std::move(value)));
    }

    // A league of n users in order, "me" at `playerAt` (none when negative); scores fall by 10 a place.
    void MakeLeague(int n, int playerAt, int promote = 10, int relegate = 5) {
        // A new definition, and new rows and instance below, so objects handed out by an earlier
        // call are not altered.
        definition = std::make_shared<LeagueDefinition>();
        definition->Id = "bronze";
        definition->Level = LeagueLevel::Bronze;
        definition->InstanceMaxPlayers = n;
        definition->PromoteTopCount = promote;
        definition->RelegateBottomCount = relegate;
        users.clear();
        for (int i = 0; i < n; ++i) {
            auto row = std::make_shared<LeagueInstanceUser>();
            row->Id = i == playerAt ? "me" : "user" + std::to_string(i);
            row->Un = "Player " + std::to_string(i);
            // With 30 users the scores run from 300 down to 10 without ties, so list order is also
            // score order.
            row->S = 10 * (n - i);
            row->A = i % 7;
            row->Af = i % 3;
            users.push_back(row);
        }
        league = std::make_shared<LeagueInstance>();
        league->Id = "league-1";
        league->LeagueDefinition = definition;
        league->Users = users;
        league->EndDate = Platform::DateTime(2026, 1, 3, 0, 0, 0);
    }

    std::shared_ptr<VIDazedize::Managers::Authentication::User> user;
    std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase> userData;
    // Null until MakeLeague runs, like league below.
    std::shared_ptr<LeagueDefinition> definition;
    std::shared_ptr<LeagueInstance> league;
    std::vector<UserPtr> users;
    // False makes the info handler answer with an empty value.
    bool answerInfo = true;
    int infoRequests = 0;
    // 1-based, as the row sent it.
    int lastInfoPosition = 0;
};

} // namespace LeagueUiTests
