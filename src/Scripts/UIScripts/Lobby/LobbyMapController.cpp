/*
 * Builds the lobby's row of level icons and refreshes it for the player's progress. Build creates
 * the objects once; CreateMap does each refresh, choosing between the normal, completed and replay
 * views, asking WindowStart which level comes first and handing each icon its level through
 * SetLevel. The kind of a level and the theme's stamp aren't stored here but requested from the
 * event manager when needed. In the other direction, a press on the icon of the current level
 * triggers the play event.
 */
#include "Scripts/UIScripts/Lobby/LobbyMapController.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "TGDataAccess/Models/LevelTypeDescriptor.h"
#include "TGDataAccess/Models/Theme.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace ZiBPlatform::UI::Lobby {

using Events::ZiBPlatformEvents;
using Popups::PopupLayout;
using TGDataAccess::Models::LevelTypeDescriptor;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;

namespace {

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

LevelTypeDescriptor DescriptorOf(int level) {
    return EventManager::Instance().Request<LevelTypeDescriptor>(
        CoreEvents::WeeklyLeague::Request_WeeklyLevelTypeDescriptorForLevel, level);
}

// The level's number without a heap string for short numbers.
void ShowNumber(Platform::UI::Text& text, int level) {
    // Sixteen characters hold any 32-bit int, the longest being -2147483648 with 11, so the
    // conversion can't run out of room and its error code isn't read.
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), level).ptr;
    const std::string_view shown(digits.data(), static_cast<std::size_t>(end - digits.data()));
    if (text.text() != shown) {
        text.SetText(std::string(shown));
    }
}

constexpr Platform::Vector2 IconSize{150.0f, 150.0f};
constexpr float IconSpacing = 190.0f;

std::shared_ptr<LobbyLevelIcon> AddIcon(const std::shared_ptr<Platform::SceneObject>& map, int index,
                                        int count) {
    // Centres the row on the map: with 5 icons, index 0 lands at (0 - 2) * 190 = -380, index 2 at
    // 0 and index 4 at 380. An even count stays centred too, 4 icons running from -285 to 285.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * IconSpacing;
    auto object = PopupLayout::AddRect(map, "LevelIcon" + std::to_string(index), {x, 0.0f}, IconSize);
    // Enabled once wired, also under a map that is already active.
    object->SetActive(false);
    auto icon = object->AddComponent<LobbyLevelIcon>();
    icon->_button = object->AddComponent<Platform::UI::Button>();
    // Makes the three looks of one kind in the order GetArryindexForState counts in, so the two
    // have to change together. The current look is larger, 170 against 150, and still fits the
    // spacing of 190. All of them stay hidden until SetLevel picks one.
    auto looks = [&object](const char* kind, std::array<Platform::Color, 3> colors) {
        std::vector<std::shared_ptr<Platform::SceneObject>> states;
        const std::array<const char*, 3> names{"Upcoming", "Completed", "Current"};
        for (std::size_t i = 0; i < colors.size(); ++i) {
            auto state = PopupLayout::AddRect(object, std::string(kind) + names[i], {0.0f, 0.0f},
                                              i == 2 ? Platform::Vector2{170.0f, 170.0f} : IconSize);
            auto image = state->AddComponent<Platform::UI::Image>();
            image->SetColor(colors[i]);
            image->SetRaycastTarget(i == 0);
            state->SetActive(false);
            states.push_back(state);
        }
        return states;
    };
    icon->_defaultStates =
        looks("Default", {{{0.55f, 0.6f, 0.7f, 1.0f}, {0.3f, 0.7f, 0.4f, 1.0f}, {0.98f, 0.78f, 0.2f, 1.0f}}});
    icon->_hardStates = looks(
        "Hard", {{{0.7f, 0.45f, 0.45f, 1.0f}, {0.55f, 0.25f, 0.25f, 1.0f}, {0.95f, 0.35f, 0.3f, 1.0f}}});
    icon->_bossStates =
        looks("Boss", {{{0.55f, 0.45f, 0.7f, 1.0f}, {0.35f, 0.25f, 0.55f, 1.0f}, {0.7f, 0.4f, 0.95f, 1.0f}}});
    icon->_levelNumbers.push_back(
        PopupLayout::AddText(object, "Number", "", PopupLayout::BodyFontSize, {0.0f, 0.0f}, IconSize));
    object->SetActive(true);
    return icon;
}

// The label starts hidden; CreateMap switches it on according to the view and the kind of level.
std::shared_ptr<Platform::SceneObject> AddLabel(const std::shared_ptr<Platform::SceneObject>& map,
                                                const char* name, const char* caption, float y) {
    auto label =
        PopupLayout::AddText(map, name, caption, PopupLayout::BodyFontSize, {0.0f, y}, {500.0f, 70.0f});
    label->gameObject().SetActive(false);
    return label->gameObject().shared_from_this();
}

} // namespace

// ---- level icon

int LobbyLevelIcon::GetArryindexForState(bool completed, bool selected) noexcept {
    // Completed wins over selected, so true for both gives 1 rather than 2.
    if (completed) {
        return 1;
    }
    return selected ? 2 : 0;
}

void LobbyLevelIcon::SetLevel(int level, bool selected, bool completed,
                              LevelTypeDescriptor levelTypeDescriptor) {
    for (const auto& text : _levelNumbers) {
        if (text) {
            ShowNumber(*text, level);
        }
    }
    _selected = selected;
    // Hides the looks of all three kinds, not just of the one in use, because the window moves and
    // the same icon may have shown another kind before.
    for (const auto* states : {&_defaultStates, &_hardStates, &_bossStates}) {
        for (const auto& state : *states) {
            SetActiveIfPresent(state, false);
        }
    }
    // Kinds other than hard and boss, themed and travel among them, use the default looks.
    const auto& states = levelTypeDescriptor == LevelTypeDescriptor::Hard   ? _hardStates
                         : levelTypeDescriptor == LevelTypeDescriptor::Boss ? _bossStates
                                                                            : _defaultStates;
    const auto index = static_cast<std::size_t>(GetArryindexForState(completed, selected));
    if (index < states.size()) {
        SetActiveIfPresent(states[index], true);
    }
}

// Has to stay paired with the removal in OnDisable. CreateMap can switch icons off and on again,
// and without the removal each return would add another handler, so that one press would trigger
// the play event several times.
void LobbyLevelIcon::OnEnable() {
    if (_button) {
        _button->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LobbyLevelIcon::OnPressed));
    }
}

void LobbyLevelIcon::OnDisable() {
    if (_button) {
        _button->onClick().RemoveListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LobbyLevelIcon::OnPressed));
    }
}

void LobbyLevelIcon::OnPressed() {
    if (_selected) {
        EventManager::Instance().Trigger(ZiBPlatformEvents::LobbyActions::Trigger_PlayCurrentLevel);
    }
}

// ---- map

std::shared_ptr<LobbyMapController>
LobbyMapController::Build(const std::shared_ptr<Platform::SceneObject>& root) {
    auto object = PopupLayout::AddRect(root, "LobbyMap", {0.0f, 150.0f}, {1080.0f, 900.0f});
    auto map = object->AddComponent<LobbyMapController>();
    map->_defaultMap = PopupLayout::AddRect(object, "DefaultMap", {0.0f, 0.0f}, {1000.0f, 600.0f});
    map->_defaultMap->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.12f});
    map->_clouds = PopupLayout::AddRect(object, "Clouds", {0.0f, 260.0f}, {1000.0f, 80.0f});
    map->_clouds->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.35f});
    map->_completedMap = AddLabel(object, "CompletedMap", "More levels soon!", 0.0f);
    map->_completedMapReplay = AddLabel(object, "CompletedMapReplay", "Replay", 0.0f);
    auto pathObject = PopupLayout::AddRect(map->_defaultMap, "Path", {0.0f, 0.0f}, {800.0f, 24.0f});
    auto pathBack = pathObject->AddComponent<Platform::UI::Image>();
    pathBack->SetColor({0.2f, 0.22f, 0.3f, 1.0f});
    auto fill = PopupLayout::AddRect(pathObject, "Fill", {0.0f, 0.0f}, {800.0f, 24.0f});
    map->_path = fill->AddComponent<Platform::UI::Image>();
    map->_path->SetColor({0.98f, 0.78f, 0.2f, 1.0f});
    map->_path->SetType(Platform::UI::ImageType::Filled);
    map->_path->SetFillMethod(Platform::UI::FillMethod::Horizontal);
    map->_path->SetFillAmount(0.0f);
    map->_path->SetRaycastTarget(false);
    constexpr int Icons = 5;
    for (int i = 0; i < Icons; ++i) {
        map->_visibleLevels.push_back(AddIcon(map->_defaultMap, i, Icons));
    }
    auto stamp = PopupLayout::AddRect(map->_defaultMap, "Stamp", {-380.0f, 200.0f}, {160.0f, 160.0f});
    map->_stampBG = stamp->AddComponent<Platform::UI::Image>();
    map->_stampBG->SetRaycastTarget(false);
    stamp->SetActive(false);
    // The mode's label sits under the row of icons, above the theme's name; the replay twins belong to the
    // replay look, so only one of each pair shows.
    constexpr float LabelY = -110.0f;
    map->_hardModeLabel = AddLabel(object, "HardModeLabel", "Hard level", LabelY);
    map->_bossModeLabel = AddLabel(object, "BossModeLabel", "Boss level", LabelY);
    map->_travelModeLabel = AddLabel(object, "TravelModeLabel", "Travel level", LabelY);
    map->_hardModeLabelReplay =
        AddLabel(map->_completedMapReplay, "HardModeLabelReplay", "Hard level", LabelY);
    map->_bossModeLabelReplay =
        AddLabel(map->_completedMapReplay, "BossModeLabelReplay", "Boss level", LabelY);
    map->_travelModeLabelReplay =
        AddLabel(map->_completedMapReplay, "TravelModeLabelReplay", "Travel level", LabelY);
    return map;
}

// Puts the current level second in the row where it can, and shifts the window back near the end
// of a theme or of all levels. The examples below use 5 icons, 20 levels per theme and 100
// available levels.
int LobbyMapController::WindowStart(int currentLevel, int maxLevel, int icons, int levelCount) noexcept {
    const int n = std::max(icons, 1);
    const int l = std::max(levelCount, 1);
    int start = currentLevel;
    if (currentLevel >= 2) {
        // Position within its theme of the last level that a window starting at the current one
        // would show; a small r means it has run r levels into the next theme. Level 7 gives 11 %
        // 20 = 11, level 18 gives 22 % 20 = 2.
        const int r = (currentLevel + n - 1) % l;
        if (r >= n) {
            // Level 7 starts the window at 6, keeping the finished level before it in view. Level
            // 21 is the first of its theme, 21 % 20 = 1, with r = 5, so the window starts at 21
            // and shows nothing of the old theme.
            start = currentLevel % l == 1 ? currentLevel : currentLevel - 1;
        } else {
            // Level 18 moves back by 2, so the window of 16 to 20 ends with the theme. With r = 0,
            // as for level 16, it still moves back by one and shows 15 to 19.
            start = currentLevel - std::max(r, 1);
        }
    }
    // Lets the last available level close the row: level 99 gives 100 - 5 + 1 = 96. With 3 levels
    // in all the result is -1, which the lower bound of 1 below catches.
    if (currentLevel + n > maxLevel) {
        start = maxLevel - n + 1;
    }
    return std::max(start, 1);
}

void LobbyMapController::CreateMap(int currentLevel, int maxLevel,
                                   const std::shared_ptr<TGDataAccess::Models::Theme>& themeData,
                                   bool isReplayModeActive) {
    // A current level past the last one means that everything available is done. Replay takes
    // precedence, so the completed map shows only outside it.
    const bool completed = currentLevel > maxLevel;
    SetActiveIfPresent(_defaultMap, !isReplayModeActive && !completed);
    SetActiveIfPresent(_clouds, !isReplayModeActive && !completed);
    SetActiveIfPresent(_completedMap, completed && !isReplayModeActive);
    SetActiveIfPresent(_completedMapReplay, isReplayModeActive);
    SetActiveIfPresent(_defaultPlay, !isReplayModeActive);
    SetActiveIfPresent(_replayModeButtonPlay, isReplayModeActive);

    const auto kind = DescriptorOf(currentLevel);
    const bool hard = kind == LevelTypeDescriptor::Hard;
    const bool boss = kind == LevelTypeDescriptor::Boss;
    const bool travel = kind == LevelTypeDescriptor::Themed || kind == LevelTypeDescriptor::Travel;
    SetActiveIfPresent(_hardModeLabel, hard);
    SetActiveIfPresent(_hardModeLabelReplay, hard);
    SetActiveIfPresent(_bossModeLabel, boss);
    SetActiveIfPresent(_bossModeLabelReplay, boss);
    SetActiveIfPresent(_travelModeLabel, travel);
    SetActiveIfPresent(_travelModeLabelReplay, travel);
    // Neither view shows the row, so the icons, the path and the stamp keep what the last normal
    // refresh gave them.
    if (completed || isReplayModeActive) {
        return;
    }

    const int n = static_cast<int>(_visibleLevels.size());
    // Without a theme the level count is 1, which makes r 0 for each level, so away from both ends
    // the window starts one before the current level.
    const int start = WindowStart(currentLevel, maxLevel, n, themeData ? themeData->LevelCount : 1);
    int currentIndex = 0;
    for (int i = 0; i < n; ++i) {
        const auto& icon = _visibleLevels[static_cast<std::size_t>(i)];
        if (!icon || icon->IsDestroyed()) {
            continue;
        }
        const int level = start + i;
        // A theme shorter than the row leaves the icons past its last level out.
        icon->gameObject().SetActive(level <= maxLevel);
        if (level > maxLevel) {
            continue;
        }
        icon->SetLevel(level, level == currentLevel, level < currentLevel, DescriptorOf(level));
        if (level == currentLevel) {
            currentIndex = i;
        }
    }
    if (_path) {
        // One share for each icon before the current one: level 7 in a window from 6 has index 1
        // of 5, so the fill is 0.2. With 5 icons it goes no further than 0.8.
        _path->SetFillAmount(currentLevel <= 1 || n == 0
                                 ? 0.0f
                                 : (1.0f / static_cast<float>(n)) * static_cast<float>(currentIndex));
    }
    if (_stampBG) {
        // Hidden before the request, so the stamp of an earlier theme doesn't stay when the answer
        // is empty.
        _stampBG->gameObject().SetActive(false);
        const auto stamp =
            EventManager::Instance().Request<std::string>(ZiBPlatformEvents::Theme::Request_CurrentStamp);
        if (!stamp.empty()) {
            _stampBG->SetSprite(stamp);
            _stampBG->gameObject().SetActive(true);
        }
    }
}

} // namespace ZiBPlatform::UI::Lobby
