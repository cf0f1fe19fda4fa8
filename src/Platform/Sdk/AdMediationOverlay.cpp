/*
 * Builds a small canvas of plain UI objects that shows a test banner and a full-screen test ad,
 * and keeps it in step with state held elsewhere. Make assembles the object tree, stores the two
 * callbacks and applies the state once; after that Update pulls a fresh State through the read
 * callback and Refresh copies it onto the objects. Control flows back by one path, from the close
 * button through OnClose to the close callback, so the overlay itself never decides when an ad
 * ends.
 */
#include "Platform/Sdk/AdMediationOverlay.h"

#include "Platform/Loop/Application.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <cmath>

namespace Platform {

namespace {

constexpr int OverlaySortingOrder = 32000;

// Anchors on the parent's opposite corners with a zero size delta make the rect take the parent's
// size and follow it when that changes.
std::shared_ptr<UI::RectTransform> Stretch(const std::shared_ptr<SceneObject>& object) {
    auto rect = object->AddComponent<UI::RectTransform>();
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    return rect;
}

// Both anchors sit on one point, so the size delta is the rect's real size and `offset` runs from
// that point to the pivot.
std::shared_ptr<UI::RectTransform> PlaceAt(const std::shared_ptr<SceneObject>& object, Vector2 anchor,
                                           Vector2 pivot, Vector2 offset, Vector2 size) {
    auto rect = object->AddComponent<UI::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

} // namespace

std::shared_ptr<AdMediationOverlay> AdMediationOverlay::Make(std::function<State()> read,
                                                             std::function<void()> close) {
    auto root = SceneObject::Create("AdMediationOverlay");
    // Built inactive and switched on only once the component has its callbacks and object
    // references, so a half-built tree is not shown.
    root->SetActive(false);
    Stretch(root);
    auto canvas = root->AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(OverlaySortingOrder);

    auto banner = SceneObject::Create("Banner", &root->transform());
    // Placed by its centre, so the label stretched over it lies on the strip, not half below the screen.
    PlaceAt(banner, Vector2(0.5f, 0), Vector2(0.5f, 0.5f), Vector2(0, 25), Vector2(1080, 50));
    banner->AddComponent<UI::Image>()->SetColor(Color(0.08f, 0.08f, 0.1f, 1));
    auto bannerText = SceneObject::Create("Label", &banner->transform());
    Stretch(bannerText);
    auto label = bannerText->AddComponent<UI::Text>();
    label->SetText("Test ad banner");
    label->SetFontSize(28);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    banner->SetActive(false);

    auto full = SceneObject::Create("FullScreenAd", &root->transform());
    Stretch(full);
    full->AddComponent<UI::Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 0.96f));
    auto countdownObject = SceneObject::Create("Countdown", &full->transform());
    PlaceAt(countdownObject, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(900, 200));
    auto countdown = countdownObject->AddComponent<UI::Text>();
    countdown->SetFontSize(64);
    countdown->SetAlignment(UI::TextAnchor::MiddleCenter);
    auto closeObject = SceneObject::Create("CloseArea", &full->transform());
    // Anchor and pivot are both the top right corner, so the offset leaves a margin of 20 units
    // beside and above the 120-unit square.
    PlaceAt(closeObject, Vector2(1, 1), Vector2(1, 1), Vector2(-20, -20), Vector2(120, 120));
    closeObject->AddComponent<UI::Image>()->SetColor(Color(0.8f, 0.8f, 0.8f, 1));
    auto closeArea = closeObject->AddComponent<UI::Button>();
    full->SetActive(false);

    auto overlay = root->AddComponent<AdMediationOverlay>();
    overlay->_read = std::move(read);
    overlay->_close = std::move(close);
    overlay->_banner = banner;
    overlay->_fullScreen = full;
    overlay->_countdown = countdown;
    overlay->_closeArea = closeArea;
    closeArea->onClick().AddListener(
        UI::UIEvent<>::Listener::Bind(overlay.get(), &AdMediationOverlay::OnClose));
    Scene::DontDestroyOnLoad(*root);
    root->SetActive(true);
    overlay->Refresh();
    return overlay;
}

void AdMediationOverlay::Update() {
    Refresh();
}

void AdMediationOverlay::Refresh() {
    if (!_read) {
        return;
    }
    const State state = _read();
    if (_banner) {
        // A full-screen ad hides the banner, which comes back on a later refresh if the state
        // still names one.
        _banner->SetActive(state.banner.has_value() && !state.fullScreen);
        if (auto rect = _banner->GetComponent<UI::RectTransform>()) {
            rect->SetSizeDelta(Vector2(1080, state.bannerHeight));
        }
    }
    if (_fullScreen) {
        _fullScreen->SetActive(state.fullScreen);
    }
    if (_countdown && state.fullScreen) {
        // Rounds up, so 4.2 seconds left reads "5 s" and "1 s" stays until the time has run out; a
        // negative rest counts as zero and gives the "Reward ready" text.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, state.secondsLeft)));
        _countdown->SetText(state.placement + "\n" +
                            (seconds > 0 ? std::to_string(seconds) + " s" : "Reward ready"));
    }
}

void AdMediationOverlay::OnClose() {
    if (_close) {
        _close();
    }
}

} // namespace Platform
