/*
 * Builds the first-time variant of the gameplay screen and moves its hints along as screws are
 * picked up and placed. The template lambda lets the base class fill the tree, then appends one
 * hidden overlay per StepTexts entry to _steps. Initialize shows the first overlay, and the two
 * handlers bound in RegisterEventDTOs advance _currentStepIndex from 0 up to 3 and send analytics
 * as they go. The index only moves forward between calls to Initialize, so each step's completion
 * is reported once per run.
 */
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreenFTUE.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentDataCache.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Gameplay/DoNotBlockClicksOnGameplay.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include <string>

namespace ZiBPlatform::UI::Screens {

using Events::ZibGameplayEvents;
using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLog;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::LocalSession::PersistentDataCache;
using VIDazedize::Utils::Extensions;

namespace {

struct StepArt {
    const char* text;
    Platform::Vector2 offset;
};
// The first two moves: pick a screw, then drop it into a free hole.
constexpr StepArt StepTexts[] = {
    {"Tap a screw to pick it up", {0.0f, 560.0f}},
    {"Now tap a free hole to move it there", {0.0f, 560.0f}},
};

void SendAnalytic(const char* name, PropertyLogList properties) {
    EventManager::Instance().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent, std::string(name),
                                     std::move(properties));
}

// Gathers the two flags that both handlers attach to their events. It asks the event bus afresh on
// each call, so the values reflect the moment of the event.
PropertyLogList SessionProperties() {
    auto& bus = EventManager::Instance();
    const bool firstSession = bus.Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession);
    // The answer is the stored counter itself, which the level's analytics count with.
    const auto counter = bus.Request<std::shared_ptr<PersistentDataCache<int>>>(
        CoreEvents::Authentication::Request_GetFTUEStartCount);
    // FirstTime is true only while the counter reads exactly 1. A counter of 2, or no counter at
    // all, gives false.
    const bool firstTime = counter && counter->Value() == 1;
    return {PropertyLog{"FirstSession", Platform::Value(firstSession)},
            PropertyLog{"FirstTime", Platform::Value(firstTime)}};
}

} // namespace

void GameplayScreenFTUE::RegisterTemplate() {
    // The gameplay screen's tree with the step overlays on top and this component in its place.
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        auto screen = root->AddComponent<GameplayScreenFTUE>();
        // The component has to exist before this call, because BuildTree stores the parts it
        // creates straight into its fields.
        BuildTree(root, screen.get());
        for (std::size_t i = 0; i < std::size(StepTexts); ++i) {
            auto step =
                PopupLayout::AddRect(root, "Step" + std::to_string(i), StepTexts[i].offset, {900.0f, 150.0f});
            step->AddComponent<Platform::UI::CanvasGroup>();
            // A hint only: the taps go on to the board.
            step->AddComponent<Gameplay::DoNotBlockClicksOnGameplay>();
            auto panel = step->AddComponent<Platform::UI::Image>();
            panel->SetColor(PopupLayout::PanelColor);
            panel->SetRaycastTarget(false);
            PopupLayout::AddText(step, "Text", StepTexts[i].text, PopupLayout::BodyFontSize,
                                 Platform::Vector2::zero(), {880.0f, 140.0f});
            // Overlays start hidden, and Initialize decides which one appears. The push order
            // below makes the index in _steps the same as the index in StepTexts, which ShowStep
            // relies on.
            step->SetActive(false);
            screen->_steps.push_back(step);
        }
    });
}

void GameplayScreenFTUE::RegisterEventDTOs() {
    // The base class registers its own handlers first. Without this call the screen would show
    // hints but lose the ordinary gameplay reactions bound there.
    GameplayScreen::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(ZibGameplayEvents::Trigger_ActiveScrewChanged.Text()),
                                EventListener::Bind(this, &GameplayScreenFTUE::OnActiveScrewChanged));
    _eventHandlers.emplace_back(std::string(ZibGameplayEvents::Trigger_AfterScrewPlaced.Text()),
                                EventListener::Bind(this, &GameplayScreenFTUE::OnAfterScrewPlaced));
}

// Hides all overlays before showing the first, so calling it again restarts the walkthrough from a
// clean state whatever step was visible.
void GameplayScreenFTUE::Initialize(const Platform::ArgsPtr& args) {
    GameplayScreen::Initialize(args);
    _currentStepIndex = 0;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        ShowStep(i, false);
    }
    ShowStep(0, true);
}

// An index past the end, an empty entry or a destroyed object is ignored, so callers needn't check
// first.
void GameplayScreenFTUE::ShowStep(std::size_t index, bool show) {
    if (index < _steps.size() && _steps[index] && !_steps[index]->IsDestroyed()) {
        _steps[index]->SetActive(show);
    }
}

// Reports each change that carries a live screw, but completes step 0 only the first time. A null
// or destroyed screw returns before any analytics are sent.
void GameplayScreenFTUE::OnActiveScrewChanged(const Platform::ArgsPtr& args) {
    auto screw = Extensions::GetNextArgAndDispose<std::shared_ptr<Gameplay::Screw>>(args);
    if (!screw || screw->IsDestroyed()) {
        return;
    }
    auto properties = SessionProperties();
    properties.push_back(PropertyLog{"ScrewHighlighted", Platform::Value(screw->GetHighlight())});
    // Passed by copy, because the same list is moved into the step-completed event at the end.
    SendAnalytic("AnalyticsEvent.FTUE.PressScrew", properties);
    if (_currentStepIndex != 0) {
        return;
    }
    ShowStep(0, false);
    // Moving the index on is what makes later screw changes stop at the check above.
    _currentStepIndex = 1;
    ShowStep(1, true);
    if (_steps.size() > 1 && _steps[1]) {
        if (auto group = _steps[1]->GetComponent<Platform::UI::CanvasGroup>()) {
            // The overlay is already active here, so it is made transparent before the fade to 1
            // over 0.35 seconds starts. The tween's lambdas hold the group weakly and do nothing
            // harmful once it is gone.
            group->SetAlpha(0.0f);
            std::weak_ptr<Platform::UI::CanvasGroup> weak = group;
            Platform::Tweens::To<float>(
                *group,
                [weak] {
                    auto g = weak.lock();
                    return g ? g->alpha() : 0.0f;
                },
                [weak](float a) {
                    if (auto g = weak.lock()) {
                        g->SetAlpha(a);
                    }
                },
                1.0f, 0.35f)
                ->SetTarget(&transform());
        }
    }
    SendAnalytic("AnalyticsEvent.FTUE.FTUEStep1Completed", std::move(properties));
}

void GameplayScreenFTUE::OnAfterScrewPlaced(const Platform::ArgsPtr& args) {
    if (args) {
        // The event's arguments aren't read here, but their cursor still has to be released.
        args->ReleaseCursor();
    }
    auto properties = SessionProperties();
    SendAnalytic("AnalyticsEvent.FTUE.MoveToHole", properties);
    // The first placement after a pick-up takes the index from 1 to 2 and hides the second hint.
    // The next takes it from 2 to 3, which has no overlay and only reports completion. Placements
    // after that send just MoveToHole.
    if (_currentStepIndex == 1) {
        ShowStep(1, false);
        _currentStepIndex = 2;
        SendAnalytic("AnalyticsEvent.FTUE.FTUEStep2Completed", std::move(properties));
    } else if (_currentStepIndex == 2) {
        _currentStepIndex = 3;
        SendAnalytic("AnalyticsEvent.FTUE.FTUEStep3Completed", std::move(properties));
    }
}

} // namespace ZiBPlatform::UI::Screens
