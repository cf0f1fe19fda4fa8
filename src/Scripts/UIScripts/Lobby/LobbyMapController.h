#pragma once

#include "Platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace TGDataAccess::Models {
class Theme;
enum class LevelTypeDescriptor : int;
} // namespace TGDataAccess::Models

namespace ZiBPlatform::UI::Lobby {

// One level on the lobby map: its number, and the look of its kind (default, hard, boss) in its state
// (upcoming 0, completed 1, current 2). A press plays the level when it is the current one. Main thread only.
class LobbyLevelIcon : public Platform::Component {
public:
    void SetLevel(int level, bool selected, bool completed,
                  TGDataAccess::Models::LevelTypeDescriptor levelTypeDescriptor);
    static int GetArryindexForState(bool completed, bool selected) noexcept;
    bool IsSelected() const noexcept { return _selected; }

    std::vector<std::shared_ptr<Platform::UI::Text>> _levelNumbers;
    std::vector<std::shared_ptr<Platform::SceneObject>> _defaultStates;
    std::vector<std::shared_ptr<Platform::SceneObject>> _hardStates;
    std::vector<std::shared_ptr<Platform::SceneObject>> _bossStates;
    std::shared_ptr<Platform::UI::Button> _button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPressed();

    bool _selected = false;
};

// The lobby's level map: a row of icons windowed around the current level of the current theme, the path
// filled up to the current icon, the labels of the level's kind and the theme's stamp; past the last
// available level, or in replay, the completed map instead. Main thread only.
class LobbyMapController : public Platform::Component {
public:
    // Builds the standard map (five icons in a row) under a 1080 x 1920 screen root.
    static std::shared_ptr<LobbyMapController> Build(const std::shared_ptr<Platform::SceneObject>& root);

    void CreateMap(int currentLevel, int maxLevel,
                   const std::shared_ptr<TGDataAccess::Models::Theme>& themeData, bool isReplayModeActive);

    // The first level the window of `icons` icons shows. A theme's level count below 1 counts as 1; with more
    // icons than available levels the window starts at level 1.
    static int WindowStart(int currentLevel, int maxLevel, int icons, int levelCount) noexcept;

    std::shared_ptr<Platform::UI::Image> _stampBG;
    std::shared_ptr<Platform::UI::Image> _path;
    std::vector<std::shared_ptr<LobbyLevelIcon>> _visibleLevels;
    std::shared_ptr<Platform::SceneObject> _defaultMap;
    std::shared_ptr<Platform::SceneObject> _clouds;
    std::shared_ptr<Platform::SceneObject> _completedMap;
    std::shared_ptr<Platform::SceneObject> _completedMapReplay;
    std::shared_ptr<Platform::SceneObject> _defaultPlay;
    std::shared_ptr<Platform::SceneObject> _replayModeButtonPlay;
    std::shared_ptr<Platform::SceneObject> _hardModeLabel;
    std::shared_ptr<Platform::SceneObject> _bossModeLabel;
    std::shared_ptr<Platform::SceneObject> _travelModeLabel;
    std::shared_ptr<Platform::SceneObject> _hardModeLabelReplay;
    std::shared_ptr<Platform::SceneObject> _bossModeLabelReplay;
    std::shared_ptr<Platform::SceneObject> _travelModeLabelReplay;
};

} // namespace ZiBPlatform::UI::Lobby
