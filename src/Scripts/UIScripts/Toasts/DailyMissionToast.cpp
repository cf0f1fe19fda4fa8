/*
 * Shows a mission ladder as a vertical bar and animates the latest unit of progress into it.
 * Initialize picks a mission from the dto's set, keeps a copy and lays out the rungs with the bar
 * one unit behind; PopupReady then runs a tween from that stored previous value to the current
 * one, so Initialize has to come first. Without a usable mission both log an error and stop.
 * RegisterTemplate builds the object and fills the parallel widget lists that Initialize indexes
 * by rung.
 */
#include "Scripts/UIScripts/Toasts/DailyMissionToast.h"

#include "Core/Managers/UI/UIElementsManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/NumberFormat.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionUtils.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <algorithm>

namespace ZiBPlatform::UI::Toasts {

using Modular::DailyMission::DailyMissionUtils;
using VIDazedize::DailyMission::DailyMissionData;
using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::UI::Managers::Toasts::DailyMissionToastDto;
using VIDazedize::Utils::CustomLogger;

namespace {

constexpr float FillSeconds = 0.35f;
constexpr const char* NoMission = "The current mission is null. This should not happen.";

std::string Times(long long count) {
    return std::to_string(count) + "x";
}

// Changes only the height: x is kept from the template's layout, z is set to 0, and a null rect is
// ignored.
void MoveY(const std::shared_ptr<Platform::UI::RectTransform>& rect, float y) {
    if (rect) {
        auto& transform = rect->gameObject().transform();
        const auto at = transform.localPosition();
        transform.SetLocalPosition({at.x, y, 0.0f});
    }
}

} // namespace

// Walks the rungs in list order, so they are expected by ascending target. With targets 2, 5 and
// 10, a progress of 5 returns index 1: that rung is completed and the next one's progress equals
// its target. At a progress of 6 the equality fails and index 2 is returned.
std::optional<size_t> DailyMissionToast::ChooseMission(const DailyMissionSetData& set) {
    const auto& missions = set.Missions;
    for (size_t i = 0; i < missions.size(); ++i) {
        // The last rung is returned whatever its state, which also keeps missions[i + 1] in range
        // below.
        if (i + 1 == missions.size() || !missions[i].Completed) {
            return i;
        }
        const auto& next = missions[i + 1];
        // The progress has just reached this rung's target.
        if (!next.Completed && next.Progress == missions[i].Target) {
            return i;
        }
    }
    // Reached only for an empty list, since the last rung returns inside the loop.
    return std::nullopt;
}

void DailyMissionToast::Awake() {
    ToastBase::Awake();
    if (_dismissButton) {
        _dismissButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &DailyMissionToast::CloseToast));
    }
}

void DailyMissionToast::OnEnable() {
    ToastBase::OnEnable();
    if (_dismissButton) {
        _dismissButton->SetInteractable(true);
    }
}

void DailyMissionToast::Initialize(const Platform::ArgsPtr& args) {
    ToastBase::Initialize(args);
    // Cleared first, so that an early return below leaves PopupReady with no mission instead of
    // one from an earlier call.
    _currentMission.reset();
    _dailyMissionToastDto = std::dynamic_pointer_cast<DailyMissionToastDto>(dto());
    if (!_dailyMissionToastDto) {
        CustomLogger::LogError(this, "The dto object is null.");
        return;
    }
    const auto set = _dailyMissionToastDto->DailyMissionSetData;
    const auto chosen = set ? ChooseMission(*set) : std::nullopt;
    if (!chosen) {
        CustomLogger::LogError(this, NoMission);
        return;
    }
    const auto& missions = set->Missions;
    _currentMission = missions[*chosen];
    // The last rung's target is the scale of the whole bar; every height and fill value is a share
    // of it.
    _totalTarget = missions.back().Target.ToSingle();
    _currentProgress = static_cast<int>(DailyMissionUtils::Truncated(_currentMission->Progress));
    // The bar starts one unit short whatever the real step was: a progress of 5 starts at 4, while
    // 0 stays at 0 and nothing moves.
    _previousProgress = std::max(0, _currentProgress - 1);

    // All icons are hidden here and only those with a rung are shown again below, so a set of
    // three leaves the last two of five hidden.
    for (const auto& icon : _targetIcons) {
        if (icon) {
            icon->gameObject().SetActive(false);
        }
    }
    if (_totalTargetText) {
        _totalTargetText->SetText(Platform::FormatArg(_totalTarget).Format("") + "x");
    }
    Platform::Rect area;
    if (_progressBar && _progressBar->ProgressFillSlicedImage()) {
        if (auto rect = _progressBar->ProgressFillSlicedImage()
                            ->gameObject()
                            .GetComponent<Platform::UI::RectTransform>()) {
            area = rect->rect();
        }
    }
    const float total = _totalTarget;
    // Maps a target to a height inside the fill's rect. A total of zero puts everything at the
    // bottom instead of dividing by it.
    const auto pos = [&area, total](float x) {
        const float share = total > 0.0f ? std::clamp(x / total, 0.0f, 1.0f) : 0.0f;
        return area.yMin() + (area.yMax() - area.yMin()) * share;
    };
    long long previousTarget = 0;
    float previousPos = area.yMin();
    // With targets 2, 5 and 10 and an area from 0 to 240, the markers land at 48, 120 and 240, the
    // icons midway between neighbours at 24, 84 and 180, and the texts read 2x, 3x and 5x.
    for (size_t i = 0; i < missions.size(); ++i) {
        const float target = missions[i].Target.ToSingle();
        const float at = pos(target);
        if (i < _targetIcons.size() && _targetIcons[i]) {
            _targetIcons[i]->gameObject().SetActive(true);
            MoveY(_targetIcons[i], (previousPos + at) / 2.0f);
        }
        if (i < _markers.size()) {
            MoveY(_markers[i], at);
        }
        const long long truncated = DailyMissionUtils::Truncated(missions[i].Target);
        if (i < _targetTexts.size() && _targetTexts[i]) {
            _targetTexts[i]->SetText(Times(truncated - previousTarget));
        }
        // Advanced even for a rung whose widgets are null, so the next step and midpoint are still
        // measured from the right neighbour.
        previousTarget = truncated;
        previousPos = at;
    }
    if (_progressBar) {
        _progressBar->SetValue(total > 0.0f ? _previousProgress / total : 0.0f);
    }
}

void DailyMissionToast::PopupReady() {
    ToastBase::PopupReady();
    if (!_currentMission) {
        CustomLogger::LogError(this, NoMission);
        return;
    }
    if (!_progressBar || !(_totalTarget > 0.0f)) {
        return;
    }
    const float from = _previousProgress / _totalTarget;
    const float to = _currentProgress / _totalTarget;
    // The lambda holds its own reference to the bar and does not capture the toast.
    auto bar = _progressBar;
    // A fill still running for this toast is stopped first, or two tweens would write to the same
    // bar. The SetTarget call below is what ties the new one to this key.
    Platform::Tweens::Kill(this);
    Platform::Tweens::Float(0.0f, 1.0f, FillSeconds, [bar, from, to](float v) {
        bar->SetValue(from + std::clamp(v, 0.0f, 1.0f) * (to - from));
    })->SetTarget(this);
}

// The button is disabled before closing so that a second press cannot start another close;
// OnEnable turns it on again for the next showing.
void DailyMissionToast::CloseToast() {
    if (_dismissButton) {
        _dismissButton->SetInteractable(false);
    }
    CancelPopTimer();
    CloseUIElement();
}

void DailyMissionToast::RegisterTemplate() {
    using Layout = Popups::PopupLayout;
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        Layout::MakeRoot(root);
        auto toast = root->AddComponent<DailyMissionToast>();
        const Platform::Vector2 size(900.0f, 300.0f);
        auto panel = Layout::AddRect(root, "Panel", {0.0f, 700.0f}, size);
        panel->AddComponent<Platform::UI::Image>()->SetColor(Layout::PanelColor);
        auto bar = Layout::AddRect(panel, "ProgressBar", {-300.0f, 0.0f}, {40.0f, 240.0f});
        bar->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
        auto fill =
            Layout::AddRect(bar, "Fill", {0.0f, 0.0f}, {40.0f, 240.0f})->AddComponent<Platform::UI::Image>();
        fill->SetColor({0.35f, 0.8f, 0.3f, 1.0f});
        fill->SetType(Platform::UI::ImageType::Filled);
        fill->SetFillMethod(Platform::UI::FillMethod::Vertical);
        fill->SetRaycastTarget(false);
        toast->_progressBar = bar->AddComponent<Utils::ProgressBar>();
        toast->_progressBar->SetProgressFillImage(fill);
        // One image fills both roles, and Initialize measures the rung area from this sliced one.
        toast->_progressBar->SetProgressFillSlicedImage(fill);
        toast->_progressBar->OnValidate();
        for (int i = 0; i < TemplateRungs; ++i) {
            const std::string n = std::to_string(i + 1);
            auto marker = Layout::AddRect(bar, "Marker" + n, {0.0f, 0.0f}, {60.0f, 6.0f});
            marker->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            // Marker, icon and text are each pushed once per rung in the same order, so an index
            // means the same rung in all three lists.
            toast->_markers.push_back(marker->GetComponent<Platform::UI::RectTransform>());
            auto icon = Layout::AddRect(bar, "TargetIcon" + n, {90.0f, 0.0f}, {120.0f, 40.0f});
            toast->_targetIcons.push_back(icon->GetComponent<Platform::UI::RectTransform>());
            toast->_targetTexts.push_back(
                Layout::AddText(icon, "TargetText", "", 30.0f, {0.0f, 0.0f}, {120.0f, 40.0f}));
        }
        toast->_totalTargetText =
            Layout::AddText(panel, "TotalTarget", "", 48.0f, {200.0f, 60.0f}, {400.0f, 80.0f});
        toast->_dismissButton =
            Layout::AddButton(panel, "DismissButton", "OK", {200.0f, -70.0f}, {260.0f, 100.0f});
    });
}

} // namespace ZiBPlatform::UI::Toasts
