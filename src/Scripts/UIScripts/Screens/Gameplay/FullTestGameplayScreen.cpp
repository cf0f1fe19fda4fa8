#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreen.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreenDTO.h"

#include <fmt/format.h>

namespace ZiBPlatform::UI::Screens {

using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;

namespace {

// Laid out on the 1080 x 1920 reference screen, from its centre: the label and the pause button above the
// board area, the marker beside the label.
constexpr Platform::Vector2 LevelTextOffset{0.0f, 840.0f};
constexpr Platform::Vector2 LevelTextSize{600.0f, 110.0f};
constexpr Platform::Vector2 MarkerOffset{0.0f, 740.0f};
constexpr Platform::Vector2 MarkerSize{420.0f, 70.0f};
constexpr Platform::Vector2 PauseOffset{420.0f, 840.0f};
constexpr Platform::Vector2 PauseSize{150.0f, 110.0f};
constexpr Platform::Vector2 BoardAreaOffset{0.0f, -60.0f};
constexpr Platform::Vector2 BoardAreaSize{1000.0f, 1400.0f};
constexpr Platform::Color MarkerColor{0.95f, 0.6f, 0.15f, 1.0f};
constexpr Platform::Color LabelColor{0.13f, 0.16f, 0.27f, 1.0f};

} // namespace

void FullTestGameplayScreen::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        // In front of the game background, which lies nearer the camera than the canvas plane.
        root->GetComponent<Platform::UI::Canvas>()->SetSortingOrder(1);
        auto screen = root->AddComponent<FullTestGameplayScreen>();
        screen->_levelText = PopupLayout::AddText(root, "LevelText", "Level", PopupLayout::TitleFontSize,
                                                  LevelTextOffset, LevelTextSize);
        screen->_levelText->SetColor(LabelColor);
        auto marker = PopupLayout::AddRect(root, "SecondBoardMarker", MarkerOffset, MarkerSize);
        marker->AddComponent<Platform::UI::Image>()->SetColor(MarkerColor);
        PopupLayout::AddText(marker, "Text", "Board 2", PopupLayout::BodyFontSize, Platform::Vector2::zero(),
                             MarkerSize);
        marker->SetActive(false);
        screen->_secondBoardMarker = marker;
        screen->_boardArea = PopupLayout::AddRect(root, "BoardArea", BoardAreaOffset, BoardAreaSize)
                                 ->GetComponent<Platform::UI::RectTransform>();
        screen->_pauseButton = PopupLayout::AddButton(root, "PauseButton", "II", PauseOffset, PauseSize,
                                                      PopupLayout::CloseButtonColor);
    });
}

void FullTestGameplayScreen::Awake() {
    ScreenBase::Awake();
    if (_pauseButton) {
        _pauseButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &FullTestGameplayScreen::OnPausePressed));
    }
}

void FullTestGameplayScreen::OnDestroy() {
    _lifetime.Cancel();
    if (_pauseButton) {
        _pauseButton->onClick().RemoveAllListeners();
    }
    ScreenBase::OnDestroy();
}

void FullTestGameplayScreen::Initialize(const Platform::ArgsPtr& args) {
    ScreenBase::Initialize(args);
    auto data = std::dynamic_pointer_cast<FullTestGameplayScreenDTO>(dto());
    if (_levelText) {
        _levelText->SetText(fmt::format("Level {0}", data ? data->LevelIndex : 0));
    }
    if (_secondBoardMarker) {
        _secondBoardMarker->SetActive(data && data->PuzzleIndex == 1);
    }
    FitBoardLater(std::static_pointer_cast<FullTestGameplayScreen>(SharedFromThis()), _lifetime.Token())
        .Forget();
}

Platform::Task<> FullTestGameplayScreen::FitBoardLater(std::weak_ptr<FullTestGameplayScreen> screen,
                                                       Platform::CancellationToken token) {
    try {
        auto wait = Platform::DelayFrame(static_cast<int>(FramesBeforeFit), token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    if (auto alive = screen.lock(); alive && !alive->IsDestroyed()) {
        alive->FitBoard();
    }
}

void FullTestGameplayScreen::FitBoard() {
    auto data = std::dynamic_pointer_cast<FullTestGameplayScreenDTO>(dto());
    if (!data) {
        return;
    }
    if (data->GameboardScaler && !data->GameboardScaler->IsDestroyed()) {
        data->GameboardScaler->Initialize(_canvas, _boardArea);
    }
    if (data->OnInitialized) {
        data->OnInitialized();
    }
}

void FullTestGameplayScreen::OnPausePressed() {
    VIDazedize::Managers::EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
}

} // namespace ZiBPlatform::UI::Screens
