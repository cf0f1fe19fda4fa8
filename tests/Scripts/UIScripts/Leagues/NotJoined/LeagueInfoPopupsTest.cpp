/*
 * Checks the popups around the leagues: two that show the ladder and offer to join, the
 * leaderboard popup, and one that offers an ad for a multiplier. A popup is made from its
 * registered template, activated and initialised, then driven through its buttons or bus events.
 * The fixtures answer what the popups request and count what they trigger, so a test can compare
 * the visible state with the events sent. The answers come from members such as inLeague, loaded
 * and adsOn, which a test sets before it opens the popup.
 */
#include "../LeagueUiFixture.h"
#include "Core/Managers/Advertisements/AdManagerPlacements.h"
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoTile.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardPopup.h"
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"
#include "Scripts/UIScripts/Popups/LeagueMultiplierPopup.h"

#include <gtest/gtest.h>

#include <map>

using LeagueUiTests::LeagueDefinition;
using LeagueUiTests::LeagueInstance;
using LeagueUiTests::LeagueLevel;
using LeagueUiTests::LeagueUiFixture;
using TGDataAccess::Models::League::LeagueGroups;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Managers::LeaguePopupDTO;
using ZiBPlatform::UI::Leagues::LeagueLeaderboardPopup;
using ZiBPlatform::UI::Leagues::LeagueNotJoinedPopup;
using ZiBPlatform::UI::Leagues::WeeklyLeagueNotJoinedPopup;
using ZiBPlatform::UI::Popups::LeagueMultiplierPopup;
using PopupDTOPtr = std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>;

namespace {

// Serves both ladder popups and the leaderboard popup: it answers for the ladder, the player's
// stored record and league membership, and counts three flow events by name.
class LeagueInfoPopupsTest : public LeagueUiFixture {
protected:
    // The templates are registered here because the tests instantiate them by key.
    void SetUp() override {
        LeagueUiFixture::SetUp();
        LeagueNotJoinedPopup::RegisterTemplate();
        WeeklyLeagueNotJoinedPopup::RegisterTemplate();
        LeagueLeaderboardPopup::RegisterTemplate();
        record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
        // Five leagues, fewer than the popups have tiles, so the tests also see the spare tiles
        // hidden.
        for (auto level : {LeagueLevel::Rookie, LeagueLevel::Bronze, LeagueLevel::Silver, LeagueLevel::Gold,
                           LeagueLevel::Platinum}) {
            auto league = std::make_shared<LeagueDefinition>();
            league->Level = level;
            ladder.push_back(league);
        }
        Answer(CoreEvents::League::Request_Leagues, [this](const Platform::ArgsPtr& args) {
            // Keeps the group the popup asked for; the same ladder is returned whichever it is.
            askedGroup = Extensions::GetNextArgAndDispose<LeagueGroups>(args);
            return Platform::Value(ladder);
        });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this](auto&) { return Platform::Value(record); });
        Answer(CoreEvents::WeeklyLeague::Request_IsUserInWeeklyLeague,
               [this](auto&) { return Platform::Value(inLeague); });
        for (auto key : {CoreEvents::WeeklyLeague::Trigger_AttemptToJoinWeeklyLeague,
                         CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted,
                         CoreEvents::WeeklyLeague::Trigger_WeeklyInfoPressed}) {
            // The key is captured by value, as the loop variable is gone by the time the event
            // fires.
            Bus().AddEventListener(key, EventListener(this, key.Text(), [this, key](auto&) {
                                       ++fired[std::string(key.Text())];
                                   }));
        }
    }

    // Activates the new object before it initialises the popup. Without a dto the popup gets a
    // null one. The object is kept in root so that a test can destroy it, and the next Open
    // overwrites that.
    template <class T>
    std::shared_ptr<T> Open(const char* key, PopupDTOPtr dto = nullptr) {
        root = Platform::Templates::Instantiate(key);
        root->SetActive(true);
        auto popup = root->GetComponent<T>();
        popup->Initialize(Platform::Args::Of(dto));
        return popup;
    }

    // An event that has not fired gives 0, because the map's operator adds a zero entry for a new
    // name.
    int Fired(VIDazedize::Managers::EventKey key) { return fired[std::string(key.Text())]; }

    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record;
    std::vector<std::shared_ptr<LeagueDefinition>> ladder;
    LeagueGroups askedGroup{};
    // Read at each membership request; with the default the ladder popups open as an offer to
    // join.
    bool inLeague = false;
    std::map<std::string, int> fired;
    std::shared_ptr<Platform::SceneObject> root;
};

// Silver is index 2, so tiles 0 and 1 show as completed, 2 as active, and 3 and 4 as locked. Tiles
// 5 to 7 have no league and are hidden.
TEST_F(LeagueInfoPopupsTest, LadderMarksThePlayersLeague) {
    record->CL = LeagueLevel::Silver; // the third league
    auto popup = Open<LeagueNotJoinedPopup>(LeagueNotJoinedPopup::TemplateKey);
    EXPECT_EQ(askedGroup, LeagueGroups::Tutorial);
    const auto& tiles = popup->Tiles();
    ASSERT_EQ(tiles.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        if (i >= 5) {
            EXPECT_FALSE(tiles[i]->gameObject().activeSelf());
            continue;
        }
        EXPECT_EQ(tiles[i]->_completedOverview->activeSelf(), i < 2);
        EXPECT_EQ(tiles[i]->_lockedOverview->activeSelf(), i > 2);
        EXPECT_EQ(tiles[i]->_activeOverview->activeSelf(), i == 2);
        EXPECT_EQ(tiles[i]->_timerDarkener->activeSelf(), i != 2);
    }
    const auto& arrows = popup->Arrows();
    const float a = static_cast<float>(arrows.size());
    // Arrow i + 1 goes with tile i, so images 1 and 2 belong to the completed leagues and image 3
    // to the player's.
    EXPECT_EQ(arrows[1]->color(), Platform::Color::white());
    EXPECT_EQ(arrows[2]->color(), Platform::Color::white());
    EXPECT_TRUE(Platform::Tweens::IsTweening(popup.get())) << "the player's arrow (image 3) pulses";
    // The grey of the arrow after the player's depends on how many arrows there are, so it is
    // worked out from their count instead of written as a fixed number.
    const float x4 = 0.25f * (a - 2) + 0.25f * (a - 3);
    EXPECT_EQ(arrows[4]->color(), Platform::Color(x4, x4, x4, 1.0f));
    // The pulse changes the alpha, so two readings 0.2 seconds apart must differ.
    const float before = arrows[3]->color().a;
    AdvanceSeconds(0.2);
    EXPECT_NE(arrows[3]->color().a, before);
    EXPECT_EQ(popup->JoinBtnText()->text(), "Join");
    // "YOU" marks the player's own league (tile 2) and no other.
    const auto& markers = popup->YouMarkers();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(i == 2, markers[i]->activeSelf()) << i;
    }
    // The arrows of the hidden tiles go with them.
    for (std::size_t i = 0; i + 1 < arrows.size(); ++i) {
        EXPECT_EQ(i < 5, arrows[i + 1]->gameObject().activeSelf()) << i;
    }
}

// Outside a league both popups read Join and send one attempt. Inside one both read Continue but
// differ: LeagueNotJoinedPopup sends nothing, while the weekly one still sends the attempt. The
// button closes the popup in all four cases.
TEST_F(LeagueInfoPopupsTest, JoinSendsOrOnlyCloses) {
    struct Case {
        const char* key;
        bool inLeague;
        const char* text;
        int attempts;
    };
    for (const Case& c : {Case{LeagueNotJoinedPopup::TemplateKey, false, "Join", 1},
                          Case{LeagueNotJoinedPopup::TemplateKey, true, "Continue", 0},
                          Case{WeeklyLeagueNotJoinedPopup::TemplateKey, false, "Join", 1},
                          Case{WeeklyLeagueNotJoinedPopup::TemplateKey, true, "Continue", 1}}) {
        SCOPED_TRACE(testing::Message() << c.key << " in league " << c.inLeague);
        // Set before the popup is initialised, because the button's text depends on it.
        inLeague = c.inLeague;
        fired.clear();
        root = Platform::Templates::Instantiate(c.key);
        root->SetActive(true);
        // Asking for the base type lets one loop serve both popups.
        auto popup = root->GetComponent<VIDazedize::UI::Managers::Popups::PopupBase>();
        popup->Initialize(Platform::Args::Of(PopupDTOPtr()));
        // The button is reached by its path in the template, so renaming Panel or JoinButton there
        // breaks this line.
        auto button =
            root->transform().Find("Panel/JoinButton")->gameObject().GetComponent<Platform::UI::Button>();
        EXPECT_EQ(button->GetComponentInChildren<Platform::UI::Text>()->text(), c.text);
        button->onClick().Invoke();
        EXPECT_EQ(Fired(CoreEvents::WeeklyLeague::Trigger_AttemptToJoinWeeklyLeague), c.attempts);
        EXPECT_FALSE(popup->IsInitialised()) << "the popup closes";
        EXPECT_EQ(Fired(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted), 0)
            << "a join goes on through the joining popup";
        Platform::Destroy(root);
        RunFrames(1);
    }
}

// A level's end waits for the join flow while the offer shows: declined by the close button, the flow ends
// once. Over a running league (the leaderboard's info) the leaderboard ends it instead.
TEST_F(LeagueInfoPopupsTest, TheCloseButtonDeclinesTheOfferOnlyOutsideALeague) {
    // Each popup is closed both outside and inside a league, with the counts cleared for every
    // pair.
    for (const char* key : {LeagueNotJoinedPopup::TemplateKey, WeeklyLeagueNotJoinedPopup::TemplateKey}) {
        for (const bool playerInLeague : {false, true}) {
            SCOPED_TRACE(testing::Message() << key << " in league " << playerInLeague);
            inLeague = playerInLeague;
            fired.clear();
            auto popup = Open<VIDazedize::UI::Managers::Popups::PopupBase>(key);
            popup->OnCloseButtonClick();
            // The second click meets a popup that is already closed and must not end the flow
            // again: outside a league the count stays at 1.
            popup->OnCloseButtonClick();
            EXPECT_FALSE(popup->IsInitialised());
            EXPECT_EQ(Fired(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted),
                      playerInLeague ? 0 : 1);
            EXPECT_EQ(Fired(CoreEvents::WeeklyLeague::Trigger_AttemptToJoinWeeklyLeague), 0);
            Platform::Destroy(root);
            RunFrames(1);
        }
    }
}

// Gold is index 3 of the ladder, so the popup's one marker has to end up on tile 3.
TEST_F(LeagueInfoPopupsTest, WeeklyMarkerMovesToThePlayersLeague) {
    record->CL = LeagueLevel::Gold;
    ladder[0]->VisualLayout = std::make_shared<TGDataAccess::Models::League::VisualLayout>();
    ladder[0]->VisualLayout->DisplayTitle = "<size=500><sprite=0>";
    auto popup = Open<WeeklyLeagueNotJoinedPopup>(WeeklyLeagueNotJoinedPopup::TemplateKey);
    EXPECT_EQ(askedGroup, LeagueGroups::Weekly);
    EXPECT_EQ(popup->Tiles()[3]->LeagueTitle->text(), "Gold");
    EXPECT_FALSE(popup->Tiles()[3]->LeagueTitle->richText());
    // The ladder fills tiles 0 to 4 only.
    EXPECT_FALSE(popup->Tiles()[6]->gameObject().activeSelf());
    auto& marker = popup->YouAreHereMarker()->transform();
    // The marker hangs from the tile's Background as its second child. Its sibling index fixes
    // where it is drawn among the other children, so both are checked.
    EXPECT_EQ(marker.parent(), &popup->Tiles()[3]->Background->transform());
    EXPECT_EQ(marker.GetSiblingIndex(), 1u);
    EXPECT_TRUE(popup->YouAreHereMarker()->gameObject().activeSelf());
}

// Scrolling stays off until the opening animation has run for Delay(), and the flow's end is sent
// only after the closing one, so the test has to let time pass twice.
TEST_F(LeagueInfoPopupsTest, LeaderboardPopupIsInertUntilItsAnimationEnds) {
    MakeLeague(30, 12);
    auto dto = std::make_shared<LeaguePopupDTO>();
    // This is the same instance the bus gives as the current league, so the error about an
    // incorrect one must not be logged.
    dto->LeagueInstance = league;
    dto->ShowInfoBtn = false;
    auto popup = Open<LeagueLeaderboardPopup>(LeagueLeaderboardPopup::TemplateKey, dto);
    EXPECT_FALSE(popup->InfoBtn()->gameObject().activeSelf());
    EXPECT_FALSE(popup->ScrollView()->enabled());
    EXPECT_GT(popup->Delay(), 0);
    EXPECT_EQ(popup->Leaderboard()->PlayerSlot()->Index(), 12);
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "Showing Incorrect league leaderboard"));
    // Delay() is in milliseconds and AdvanceSeconds takes seconds; the extra 0.05 goes just past
    // the end.
    AdvanceSeconds(popup->Delay() / 1000.0 + 0.05);
    EXPECT_TRUE(popup->ScrollView()->enabled());
    popup->CloseUIElement();
    // A second close while the first is still animating must not lead to a second event: the final
    // count is exactly 1.
    popup->CloseUIElement();
    EXPECT_EQ(Fired(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted), 0)
        << "after the reversed animations";
    AdvanceSeconds(popup->Delay() / 1000.0 + 0.05);
    EXPECT_EQ(Fired(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted), 1);
}

// The popup is handed a league that is not the current one. It logs an error and shows the league
// the bus reports instead.
TEST_F(LeagueInfoPopupsTest, LeaderboardPopupShowsTheCurrentLeague) {
    MakeLeague(30, 12);
    auto stale = std::make_shared<LeagueInstance>();
    // The id differs from "league-1" and no users are added, so the 16 rows expected below must
    // come from the current league.
    stale->Id = "old";
    auto dto = std::make_shared<LeaguePopupDTO>();
    dto->LeagueInstance = stale;
    auto popup = Open<LeagueLeaderboardPopup>(LeagueLeaderboardPopup::TemplateKey, dto);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Showing Incorrect league leaderboard"));
    EXPECT_EQ(popup->Leaderboard()->Slots().size(), 16u);
    // ShowInfoBtn keeps its default here, and the button shows; the test above sets it to false to
    // hide it.
    EXPECT_TRUE(popup->InfoBtn()->gameObject().activeSelf());
    popup->InfoBtn()->onClick().Invoke();
    EXPECT_EQ(Fired(CoreEvents::WeeklyLeague::Trigger_WeeklyInfoPressed), 1);
}

// Plays the ad service for the multiplier popup: whether the placement is enabled, which ad it
// uses and whether that ad is loaded. It also records the load and watch events the popup sends.
class LeagueMultiplierPopupTest : public LeagueUiFixture {
protected:
    void SetUp() override {
        LeagueUiFixture::SetUp();
        LeagueMultiplierPopup::RegisterTemplate();
        using Ads = CoreEvents::Advertisements;
        using Placement = VIDazedize::Managers::Advertisements::AdManagerPlacements::PlacementID;
        Answer(Ads::Request_IsAdEnabledForPlacement, [this](const Platform::ArgsPtr& args) {
            // The argument is read before adsOn is tested, so the args are disposed of even with
            // ads off. A different placement is answered with false.
            return Platform::Value(
                Extensions::GetNextArgAndDispose<Placement>(args) == Placement::LeagueMultiplier && adsOn);
        });
        Answer(Ads::Request_AdInternalIdFromPlacement,
               [](auto&) { return Platform::Value(std::string("league-ad")); });
        Answer(Ads::Request_IsRewardedAdLoaded, [this](auto&) { return Platform::Value(loaded); });
        Answer(Ads::Request_AdBlockDetected, [](auto&) { return Platform::Value(false); });
        Bus().AddEventListener(Ads::Trigger_LoadRewardedAd,
                               EventListener(this, "load", [this](auto&) { ++loads; }));
        Bus().AddEventListener(CoreEvents::WeeklyLeague::Trigger_WatchWeeklyLeagueMultiplierAd,
                               EventListener(this, "watch", [this](const Platform::ArgsPtr& args) {
                                   // One entry is added for each watch event, so the size tells
                                   // how many views were asked for.
                                   watched.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
    }

    // Like Open in the fixture above, it activates the object before it initialises the popup,
    // here with a null dto.
    std::shared_ptr<LeagueMultiplierPopup> Open() {
        root = Platform::Templates::Instantiate("LeagueMultiplierPopup");
        root->SetActive(true);
        auto popup = root->GetComponent<LeagueMultiplierPopup>();
        popup->Initialize(Platform::Args::Of(PopupDTOPtr()));
        return popup;
    }

    // Sends the report that the ad with this id has loaded. The event is not tied to one
    // placement, so the popup has to compare the id with its own.
    void AdLoaded(const std::string& id) {
        auto unit = std::make_shared<VIDazedize::Managers::Advertisements::AdUnitDTO>();
        unit->Id = id;
        Bus().Trigger(CoreEvents::Advertisements::Trigger_OnRewardedAdLoaded, unit);
    }

    bool adsOn = true;
    // False makes the popup ask for a load when it opens and wait for the event.
    bool loaded = false;
    int loads = 0;
    std::vector<int> watched;
    std::shared_ptr<Platform::SceneObject> root;
};

// Opened with no ad loaded, the popup asks for one load and keeps its button off. The report for
// another ad changes nothing; the one for "league-ad", the id the fixture gives its placement,
// turns the button on.
TEST_F(LeagueMultiplierPopupTest, ButtonFollowsThePlacementsAd) {
    auto popup = Open();
    EXPECT_FALSE(popup->WatchAdBtn()->interactable());
    EXPECT_EQ(loads, 1);
    AdLoaded("another-ad");
    EXPECT_FALSE(popup->WatchAdBtn()->interactable());
    AdLoaded("league-ad");
    ASSERT_TRUE(popup->WatchAdBtn()->interactable());
    popup->WatchAdBtn()->onClick().Invoke();
    // The first click turns the button off, so this one sends nothing and a single watch event is
    // recorded.
    popup->WatchAdBtn()->onClick().Invoke();
    EXPECT_FALSE(popup->WatchAdBtn()->interactable());
    EXPECT_EQ(watched.size(), 1u);
}

// An ad that is loaded already turns the button on at once, without a load request. With ads off
// the popup holds no ad id, and a later load event leaves the button off.
TEST_F(LeagueMultiplierPopupTest, LoadedAtOpenOrAdsOff) {
    loaded = true;
    auto popup = Open();
    EXPECT_TRUE(popup->WatchAdBtn()->interactable());
    EXPECT_EQ(loads, 0);
    // The next Open overwrites root, so the first popup is destroyed while it can still be reached
    // through it.
    Platform::Destroy(root);
    RunFrames(1);
    adsOn = false;
    popup = Open();
    EXPECT_FALSE(popup->WatchAdBtn()->interactable());
    EXPECT_TRUE(popup->AdID().empty());
    AdLoaded("");
    EXPECT_FALSE(popup->WatchAdBtn()->interactable());
}

} // namespace
