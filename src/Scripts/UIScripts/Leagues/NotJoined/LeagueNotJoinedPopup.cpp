/*
 * Builds and runs two popups that offer a league to join, one with a two-column ladder of tiles
 * and one with a single column of names. Each template creates a fixed set of tiles; Initialize
 * then asks the event bus for a ladder snapshot, shows or hides tiles by index to match it, and
 * marks the player's level. The shared base binds the join button to the subclass's JoinLeague,
 * notes a decline when the close button is pressed, and raises the completion event for it in
 * Dispose.
 */
#include "Scripts/UIScripts/Leagues/NotJoined/LeagueNotJoinedPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoTile.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using TGDataAccess::Models::League::LeagueGroups;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;

namespace {

// Both templates build this many tiles, so it caps the ladders: a ninth league gets no tile, and
// FitSpine clamps its count to the same number.
constexpr int LadderTiles = 8;
const Platform::Vector2 PanelSize(960.0f, 1600.0f);

// Tile i of the ladder: two columns, the lowest league at the top left.
Platform::Vector2 TilePlace(int i) {
    // Integer division puts two tiles on a row, each row 330 below the last: tile 0 lands at
    // (-160, 480), tile 1 at (160, 480), tile 5 at (160, -180).
    return {(i % 2 == 0 ? -1.0f : 1.0f) * 160.0f, 480.0f - static_cast<float>(i / 2) * 330.0f};
}

// Asked anew on each call, not cached: the answer can change while a popup is open, and the
// decline and the tournament's join go by the state at the moment of the press.
bool PlayerInLeague() {
    return EventManager::Instance().Request<bool>(CoreEvents::WeeklyLeague::Request_IsUserInWeeklyLeague);
}

} // namespace

LeagueLadder LeagueLadder::Ask(LeagueGroups group) {
    auto& bus = EventManager::Instance();
    LeagueLadder ladder;
    ladder.Leagues =
        bus.Request<std::vector<std::shared_ptr<TGDataAccess::Models::League::LeagueDefinition>>>(
            CoreEvents::League::Request_Leagues, group);
    if (auto record = bus.Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject)) {
        ladder.CL = record->CL;
    }
    ladder.InLeague = PlayerInLeague();
    return ladder;
}

// --- LeagueSelectionPopup --------------------------------------------------------------------------------

void LeagueSelectionPopup::Awake() {
    PopupBase::Awake();
    if (_joinBtn) {
        // Bound through the pure virtual, so a press runs the subclass's JoinLeague. The binding
        // refers to this instance, so OnDestroy drops it.
        _joinBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LeagueSelectionPopup::JoinLeague));
    }
}

void LeagueSelectionPopup::OnDestroy() {
    if (_joinBtn) {
        _joinBtn->onClick().RemoveAllListeners();
    }
    PopupBase::OnDestroy();
}

void LeagueSelectionPopup::HandleCloseButtonAction() {
    _declined = !PlayerInLeague();
}

void LeagueSelectionPopup::Dispose() {
    PopupBase::Dispose();
    // The exchange clears the flag as it reads it, so a second Dispose without another close press
    // in between raises nothing.
    if (std::exchange(_declined, false)) {
        EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyLeagueFlowCompleted);
    }
}

// --- LeagueNotJoinedPopup -------------------------------------------------------------------------------

void LeagueNotJoinedPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<LeagueNotJoinedPopup>();
        popup->_leagueGroup = LeagueGroups::Tutorial;
        auto panel = PopupLayout::AddPanel(root, "Panel", PanelSize);
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, PanelSize));
        PopupLayout::AddText(panel, "Title", "Tournament", PopupLayout::TitleFontSize, {0.0f, 720.0f},
                             {PopupLayout::TitleWidth(PanelSize.x), 100.0f});
        // Image 0 is the ladder's spine; image i + 1 the arrow behind tile i.
        auto spine = PopupLayout::AddRect(panel, "Arrow0", {0.0f, -40.0f}, {20.0f, 1200.0f});
        // The spine has to be pushed before the loop: Initialize, SetBackground and FitSpine all
        // count on index 0 being the spine and on tile i's arrow sitting at i + 1.
        popup->_bgArrows.push_back(spine->AddComponent<Platform::UI::Image>());
        for (int i = 0; i < LadderTiles; ++i) {
            const auto at = TilePlace(i);
            auto arrow = PopupLayout::AddRect(panel, "Arrow" + std::to_string(i + 1), at, {290.0f, 330.0f});
            popup->_bgArrows.push_back(arrow->AddComponent<Platform::UI::Image>());
            popup->_bgArrows.back()->SetRaycastTarget(false);
            // Faint until the ladder colours it; the player's own pulses from here to full.
            popup->_bgArrows.back()->SetColor({1.0f, 1.0f, 1.0f, 0.3f});
            popup->_leagueInfoTiles.push_back(
                LeagueInfoTile::Create(panel, "Tile" + std::to_string(i), at.x, at.y));
            auto marker = PopupLayout::AddText(popup->_leagueInfoTiles.back()->gameObjectPtr(), "You", "YOU",
                                               32.0f, {0.0f, 130.0f}, {120.0f, 40.0f});
            popup->_youMarkers.push_back(marker->gameObjectPtr());
        }
        popup->_joinBtn =
            PopupLayout::AddButton(panel, "JoinButton", "Join", {0.0f, -700.0f}, {560.0f, 140.0f});
        popup->_joinBtnText = popup->_joinBtn->GetComponentInChildren<Platform::UI::Text>(true);
    });
}

void LeagueNotJoinedPopup::OnDestroy() {
    // The arrow pulse loops without end and would not finish by itself; it carries this popup as
    // its target, so one Kill stops it before the base teardown.
    Platform::Tweens::Kill(this);
    LeagueSelectionPopup::OnDestroy();
}

void LeagueNotJoinedPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    const auto ladder = LeagueLadder::Ask(_leagueGroup);
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < _leagueInfoTiles.size(); ++i) {
        const auto& tile = _leagueInfoTiles[i];
        if (!tile) {
            continue;
        }
        const bool shown = i < ladder.Leagues.size() && ladder.Leagues[i];
        // A hidden tile's arrow goes with it: alone it is an empty plate on the ladder.
        if (i + 1 < _bgArrows.size() && _bgArrows[i + 1]) {
            _bgArrows[i + 1]->gameObject().SetActive(shown);
        }
        if (!shown) {
            tile->gameObject().SetActive(false);
            continue;
        }
        // Set explicitly because an earlier Initialize with a shorter ladder may have hidden this
        // tile.
        tile->gameObject().SetActive(true);
        const LeagueLevel level = ladder.Leagues[i]->Level;
        // The flags follow the order of the enum: a level above the player's is locked, one below
        // is completed, and an equal one passes false for both.
        tile->Setup(ladder.Leagues[i], level > ladder.CL, level < ladder.CL);
        if (level == ladder.CL) {
            SetBackground(static_cast<int>(i));
            current = i;
        }
    }
    FitSpine(ladder.Leagues.size());
    if (_joinBtnText) {
        _joinBtnText->SetText(ladder.JoinText());
    }
    // Each tile carries a marker; "YOU" marks the player's own league only, so it never shows twice.
    for (std::size_t i = 0; i < _youMarkers.size(); ++i) {
        if (_youMarkers[i]) {
            // An empty optional equals no index, so with no league at the player's level all
            // markers are hidden; they are hidden as well once the player is in a league.
            _youMarkers[i]->SetActive(!ladder.InLeague && current == i);
        }
    }
}

void LeagueNotJoinedPopup::FitSpine(std::size_t leagues) {
    if (_bgArrows.empty() || !_bgArrows[0]) {
        return;
    }
    // The spine runs down the rows that hold tiles, and not past them.
    const int rows = static_cast<int>(std::min<std::size_t>(leagues, LadderTiles) + 1) / 2;
    // Rows are the leagues halved and rounded up, so one or two leagues give a single row with
    // nothing to connect, and an empty ladder gives zero; both hide the spine.
    _bgArrows[0]->gameObject().SetActive(rows > 1);
    if (auto rect = Platform::UI::RectTransform::Of(_bgArrows[0]->gameObject()); rect && rows > 1) {
        const float top = TilePlace(0).y;
        const float bottom = TilePlace((rows - 1) * 2).y;
        // Five leagues make (5 + 1) / 2 = 3 rows: top is 480 and bottom is tile 4's -180, so the
        // spine is centred at 150 and 660 long.
        rect->SetAnchoredPosition({0.0f, (top + bottom) / 2});
        rect->SetSizeDelta({20.0f, top - bottom});
    }
}

// Takes a tile index, not an arrow index: the arrow for tile i is _bgArrows[i + 1], and the loop
// bound checks both lists for that offset.
void LeagueNotJoinedPopup::SetBackground(int index) {
    const float a = static_cast<float>(_bgArrows.size());
    // Ends the pulse of an earlier call first; otherwise two endless pulses could run at once, the
    // old one on a tile that is no longer current.
    Platform::Tweens::Kill(this);
    for (std::size_t i = 0; i < _leagueInfoTiles.size() && i + 1 < _bgArrows.size(); ++i) {
        const auto& image = _bgArrows[i + 1];
        if (!image) {
            continue;
        }
        const int at = static_cast<int>(i);
        if (at < index) {
            image->SetColor(Platform::Color::white());
        } else if (at == index) {
            // Yoyo with -1 loops fades to full alpha and back without end. Each leg takes 0.35 s,
            // so a pulse from the template's 0.3 alpha and back lasts 0.7 s.
            ZiBPlatform::UI::Utils::Tweeners::Fade(*image, 1.0f, ArrowPulseSeconds)
                ->SetLoops(-1, Platform::LoopType::Yoyo)
                ->SetTarget(this);
        } else {
            const float x = 0.25f * (a - static_cast<float>(index)) + 0.25f * (a - static_cast<float>(at));
            image->SetColor({x, x, x, 1.0f});
        }
    }
}

void LeagueNotJoinedPopup::JoinLeague() {
    if (!PlayerInLeague()) {
        EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_AttemptToJoinWeeklyLeague);
    }
    CloseUIElement();
}

// --- WeeklyLeagueNotJoinedPopup -------------------------------------------------------------------------

void WeeklyLeagueNotJoinedPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<WeeklyLeagueNotJoinedPopup>();
        popup->_leagueGroup = LeagueGroups::Weekly;
        auto panel = PopupLayout::AddPanel(root, "Panel", PanelSize);
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, PanelSize));
        PopupLayout::AddText(panel, "Title", "Weekly League", PopupLayout::TitleFontSize, {0.0f, 720.0f},
                             {PopupLayout::TitleWidth(PanelSize.x), 100.0f});
        for (int i = 0; i < LadderTiles; ++i) {
            auto object =
                PopupLayout::AddRect(panel, "Tile" + std::to_string(i),
                                     {0.0f, 560.0f - static_cast<float>(i) * 150.0f}, {700.0f, 130.0f});
            auto tile = object->AddComponent<LeagueMinimalInfoTile>();
            auto background = PopupLayout::AddRect(object, "Background", {0.0f, 0.0f}, {700.0f, 130.0f});
            background->AddComponent<Platform::UI::Image>()->SetColor({0.22f, 0.27f, 0.45f, 1.0f});
            tile->Background = Platform::UI::RectTransform::Of(*background);
            tile->LeagueTitle =
                PopupLayout::AddText(background, "LeagueTitle", "", 44.0f, {0.0f, 0.0f}, {600.0f, 100.0f});
            tile->LeagueTitle->SetRichText(false);
            popup->_leagueInfoTiles.push_back(tile);
        }
        auto marker = PopupLayout::AddRect(panel, "YouAreHere", {-300.0f, 0.0f}, {140.0f, 60.0f});
        PopupLayout::AddText(marker, "Text", "YOU", 32.0f, {0.0f, 0.0f}, {140.0f, 60.0f});
        popup->_youAreHereMarker = Platform::UI::RectTransform::Of(*marker);
        popup->_joinBtn =
            PopupLayout::AddButton(panel, "JoinButton", "Join", {0.0f, -700.0f}, {560.0f, 140.0f});
        popup->_joinBtnText = popup->_joinBtn->GetComponentInChildren<Platform::UI::Text>(true);
    });
}

void WeeklyLeagueNotJoinedPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    const auto ladder = LeagueLadder::Ask(_leagueGroup);
    // Tiles are matched by their text, so the player's level has to go through the same LevelName
    // as theirs; a bare definition with only Level set supplies it.
    TGDataAccess::Models::League::LeagueDefinition probe;
    probe.Level = ladder.CL;
    // The member name of the player's level, as the tiles show their leagues.
    const std::string current = probe.LevelName();
    for (std::size_t i = 0; i < _leagueInfoTiles.size(); ++i) {
        const auto& tile = _leagueInfoTiles[i];
        if (!tile) {
            continue;
        }
        if (i >= ladder.Leagues.size() || !ladder.Leagues[i]) {
            tile->gameObject().SetActive(false);
            continue;
        }
        tile->gameObject().SetActive(true);
        if (tile->LeagueTitle) {
            tile->LeagueTitle->SetText(ladder.Leagues[i]->LevelName());
            // Compares the text just set with the player's level name. Each match moves the one
            // marker, so if several leagues shared the name it would end on the last.
            if (tile->LeagueTitle->text() == current && tile->Background) {
                MoveMarker(tile->Background->transform());
            }
        }
    }
    if (_joinBtnText) {
        _joinBtnText->SetText(ladder.JoinText());
    }
    if (_youAreHereMarker) {
        _youAreHereMarker->gameObject().SetActive(!ladder.InLeague);
    }
}

void WeeklyLeagueNotJoinedPopup::MoveMarker(Platform::Transform& parentTransform) {
    if (!_youAreHereMarker) {
        return;
    }
    auto& marker = _youAreHereMarker->transform();
    // Passing false keeps the marker's local offset rather than its place on screen, so it sits at
    // the same spot in whichever tile receives it.
    marker.SetParent(&parentTransform, false);
    // Index 1 places it right after the league title, the background's only other child in the
    // template.
    marker.SetSiblingIndex(1);
}

void WeeklyLeagueNotJoinedPopup::JoinLeague() {
    // No membership check comes first here, unlike in LeagueNotJoinedPopup, so the event goes out
    // under a "Continue" label too.
    EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_AttemptToJoinWeeklyLeague);
    CloseUIElement();
}

} // namespace ZiBPlatform::UI::Leagues
