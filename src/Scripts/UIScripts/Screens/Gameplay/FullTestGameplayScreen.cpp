/*
 * Builds and runs a small gameplay screen for one board at a time. RegisterTemplate describes its
 * objects in code and wires them to the component's fields. Initialize fills the label and dots
 * from the DTO, then starts FitBoardLater, which waits for the layout before FitBoard sizes the
 * board and calls the DTO's OnInitialized. The wait holds the screen weakly and listens to
 * _lifetime, so it neither keeps a closed screen alive nor works on one.
 */
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreen.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Gameplay/GameboardScaler.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Screens/Gameplay/FullTestGameplayScreenDTO.h"

#include <fmt/format.h>
#include <stdexcept>

namespace ZiBPlatform::UI::Screens {

using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;

namespace {

// Laid out on the 1080 x 1920 reference screen, from its centre: the label and the pause button above the
// board area, the marker beside the label.
constexpr Platform::Vector2 LevelTextOffset{0.0f, 840.0f};
constexpr Platform::Vector2 LevelTextSize{600.0f, 110.0f};
// With centred rects the marker spans y 705 to 775, between the label's lower edge at 785 and the
// board area's top at 640. Moving one of the three means checking the other two.
constexpr Platform::Vector2 MarkerOffset{0.0f, 740.0f};
constexpr Platform::Vector2 MarkerSize{420.0f, 70.0f};
// The button spans x 345 to 495: clear of the label, which ends at 300, and inside the screen's
// half width of 540.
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
        auto dots = PopupLayout::AddRect(root, "StageDots", MarkerOffset, MarkerSize);
        // Each dot is 36 wide and sits 40 from the middle, which leaves a gap of 44 between them.
        auto dot1 = PopupLayout::AddRect(dots, "Stage01Dot", {-40.0f, 0.0f}, {36.0f, 36.0f});
        dot1->AddComponent<Platform::UI::Image>()->SetColor(MarkerColor);
        auto dot2 = PopupLayout::AddRect(dots, "Stage02Dot", {40.0f, 0.0f}, {36.0f, 36.0f});
        dot2->AddComponent<Platform::UI::Image>()->SetColor(MarkerColor);
        // Starts hidden, since a level opens on board 0; Initialize decides again for each DTO.
        dot2->SetActive(false);
        screen->_stage01Dot = dot1;
        screen->_stage02Dot = dot2;
        screen->_gameboardRectTransform =
            PopupLayout::AddRect(root, "GameboardRect", BoardAreaOffset, BoardAreaSize)
                ->GetComponent<Platform::UI::RectTransform>();
        screen->_pauseButton = PopupLayout::AddButton(root, "PauseButton", "II", PauseOffset, PauseSize,
                                                      PopupLayout::CloseButtonColor);
    });
}

void FullTestGameplayScreen::OnEnable() {
    ScreenBase::OnEnable();
    if (_pauseButton) {
        _pauseButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &FullTestGameplayScreen::OnPausePressed));
    }
}

void FullTestGameplayScreen::OnDisable() {
    if (_pauseButton) {
        // Undoes the listener OnEnable added, by an equal binding. Without it, each disable and
        // enable would add one more and a single tap would quit several times.
        _pauseButton->onClick().RemoveListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &FullTestGameplayScreen::OnPausePressed));
    }
    ScreenBase::OnDisable();
}

void FullTestGameplayScreen::OnDestroy() {
    // Cancels before the base tears the screen down, so a fit still waiting ends in
    // FitBoardLater's catch.
    _lifetime.Cancel();
    ScreenBase::OnDestroy();
}

// Failures are logged here and not passed on. One that occurs before the last step, such as a DTO
// of another type, also means that no fit is scheduled and OnInitialized isn't called.
void FullTestGameplayScreen::Initialize(const Platform::ArgsPtr& args) {
    try {
        ScreenBase::Initialize(args);
        AutoDestroy = true;
        _gameplayScreenDTO = std::dynamic_pointer_cast<FullTestGameplayScreenDTO>(dto());
        if (!_gameplayScreenDTO) {
            throw std::invalid_argument("the screen was handed no FullTestGameplayScreenDTO");
        }
        if (_levelText) {
            _levelText->SetText(fmt::format("Level {0}", _gameplayScreenDTO->LevelIndex));
        }
        if (_stage02Dot) {
            // PuzzleIndex counts from 0, so 1 is the second board.
            _stage02Dot->SetActive(_gameplayScreenDTO->PuzzleIndex == 1);
        }
        auto config = Gameplay::ZibGameplayLocalConfiguration::Instance();
        if (_canvas && config) {
            _canvas->SetSortingLayerID(config->DefaultUIScreenSortingLayer);
        }
        if (_gameboardRectTransform) {
            Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*_gameboardRectTransform);
        }
        // Comes last, so the wait starts only once the DTO is stored and the layout is marked for
        // rebuilding.
        FitBoardLater(std::static_pointer_cast<FullTestGameplayScreen>(SharedFromThis()), _lifetime.Token())
            .Forget();
    } catch (const std::exception& error) {
        VIDazedize::Utils::CustomLogger::LogError(
            this, fmt::format("FullTestGameplayScreen Initialize exception: {0}",
                              Platform::DescribeException(error)));
    }
}

// Static, with its parameters taken by value, because the coroutine runs on after Initialize has
// returned and must not lean on a raw this pointer.
Platform::Task<> FullTestGameplayScreen::FitBoardLater(std::weak_ptr<FullTestGameplayScreen> screen,
                                                       Platform::CancellationToken token) {
    try {
        auto wait = Platform::DelayFrame(static_cast<int>(FramesBeforeFit), token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    auto alive = screen.lock();
    // Both checks are needed: the lock fails once the object is freed, while IsDestroyed catches a
    // screen that something else still holds.
    if (!alive || alive->IsDestroyed()) {
        co_return;
    }
    // Initialize's own try block has been left by now and nobody awaits this task, so errors from
    // the fit are logged here.
    try {
        alive->FitBoard();
    } catch (const std::exception& error) {
        VIDazedize::Utils::CustomLogger::LogError(
            alive.get(), fmt::format("FullTestGameplayScreen Initialize exception: {0}",
                                     Platform::DescribeException(error)));
    }
}

void FullTestGameplayScreen::FitBoard() {
    const auto& data = _gameplayScreenDTO;
    if (!data) {
        return;
    }
    // The scaler is optional. It goes first so that OnInitialized finds the board already fitted;
    // without a scaler the callback still runs.
    if (data->GameboardScaler && !data->GameboardScaler->IsDestroyed()) {
        data->GameboardScaler->Initialize(_canvas, _gameboardRectTransform);
    }
    if (data->OnInitialized) {
        data->OnInitialized();
    }
    VIDazedize::Utils::CustomLogger::Log(this, "FullTestGameplayScreen initialized");
}

void FullTestGameplayScreen::OnPausePressed() {
    VIDazedize::Managers::EventManager::Instance().Trigger(CoreEvents::Gameplay::Trigger_GameQuit);
}

} // namespace ZiBPlatform::UI::Screens
