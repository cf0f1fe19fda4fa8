/*
 * Builds the start-up screen's view in code and drives it from bus events, the splash animation
 * and the retry button. The template wires the view's parts into the component, and Awake then
 * subscribes to the bus and starts the splash. When the splash ends, the loading view replaces it
 * and the bus is told. Progress events move the bar and the percentage, while failure events go
 * through a coroutine to the main thread and add their codes to the failure panel. OnDestroy
 * undoes the subscriptions made in Awake, so the two must change together.
 */
#include "Scripts/UIScripts/Screens/Loading/LoadingScreen.h"

#include "Core/Debug/CoreErrorCodes.h"
#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIEvent.h"
#include "Scripts/UIScripts/Screens/Loading/SplashScreenAnim.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <unistd.h>

namespace ZiBPlatform::UI {

using Platform::Color;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::UI::Image;
using Platform::UI::RectTransform;
using Platform::UI::Text;
using Platform::UI::TextAnchor;
using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;

namespace {

// ---- the template's layout, in units of a 1080 x 1920 portrait screen

const Color BackgroundColor{0.09f, 0.11f, 0.22f, 1.0f};
// With an alpha of 0.6, 40% of the loading view still shows through behind the failure panel.
const Color DimColor{0.0f, 0.0f, 0.0f, 0.6f};
const Color PanelColor{0.97f, 0.95f, 0.9f, 1.0f};
const Color PanelTextColor{0.16f, 0.18f, 0.28f, 1.0f};
const Color MutedTextColor{0.42f, 0.44f, 0.52f, 1.0f};
const Color RetryColor{0.3f, 0.75f, 0.35f, 1.0f};
const Color LightTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// The object gets its RectTransform here because Stretched and Placed both look it up straight
// afterwards and use it without a null check.
std::shared_ptr<SceneObject> Child(const std::shared_ptr<SceneObject>& parent, const char* name) {
    auto object = SceneObject::Create(name, &parent->transform());
    object->AddComponent<RectTransform>();
    return object;
}

// Covers the whole parent.
std::shared_ptr<SceneObject> Stretched(const std::shared_ptr<SceneObject>& parent, const char* name) {
    auto object = Child(parent, name);
    auto rect = RectTransform::Of(*object);
    // The anchors sit on the parent's opposite corners, so a size delta of zero means exactly the
    // parent's size, and the object follows the parent on any screen shape.
    rect->SetAnchorMin(Vector2::zero());
    rect->SetAnchorMax(Vector2::one());
    rect->SetSizeDelta(Vector2::zero());
    return object;
}

// A rectangle of `size` whose centre is `at` from the parent's centre.
std::shared_ptr<SceneObject> Placed(const std::shared_ptr<SceneObject>& parent, const char* name, Vector2 at,
                                    Vector2 size) {
    auto object = Child(parent, name);
    // No anchors are set here, so the placement counts on a new RectTransform being anchored at
    // its parent's centre.
    auto rect = RectTransform::Of(*object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return object;
}

std::shared_ptr<Image> Fill(const std::shared_ptr<SceneObject>& object, Color color, bool rounded) {
    auto image = object->AddComponent<Image>();
    image->SetColor(color);
    if (rounded) {
        // Sliced drawing keeps the corners of the sprite at their own size, so a wide button and a
        // tall panel get the same rounding.
        image->SetType(Platform::UI::ImageType::Sliced);
    }
    return image;
}

std::shared_ptr<Text> Words(const std::shared_ptr<SceneObject>& object, std::string text, float size,
                            Color color) {
    auto label = object->AddComponent<Text>();
    label->SetText(std::move(text));
    // The titles and the button label carry <b> tags, which would appear as plain characters
    // without rich text.
    label->SetRichText(true);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // Text lets taps through, so the label stretched over the retry button does not keep them from
    // the button.
    label->SetRaycastTarget(false);
    return label;
}

} // namespace

// Asks the file system on every call and keeps no result, so the answer can change between two
// failures. Both permissions are required: on a directory, write alone does not allow entries to
// be created without the search (X) permission.
bool LoadingScreen::IsDataFolderUsable() {
    const std::string folder = Platform::Files::persistentDataPath();
    return Platform::Files::DirectoryExists(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void LoadingScreen::RegisterTemplate() {
    // The lambda captures nothing and works only on the root it is handed, so each instance gets
    // its own objects and its own component.
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<SceneObject>& root) {
        root->AddComponent<RectTransform>();
        auto canvas = root->AddComponent<Platform::UI::Canvas>();
        canvas->SetRenderMode(Platform::UI::RenderMode::ScreenSpaceOverlay);
        // Over every other screen while the game starts.
        canvas->SetSortingOrder(1000);
        auto scaler = root->AddComponent<Platform::UI::CanvasScaler>();
        scaler->SetUiScaleMode(Platform::UI::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        // Halfway between matching the width and matching the height, so neither side alone
        // decides the scale on screens that are not 9:16.
        scaler->SetMatchWidthOrHeight(0.5f);

        // Opaque, and it takes the taps meant for the scene behind it.
        Fill(Stretched(root, "Background"), BackgroundColor, false);

        auto splash = Stretched(root, "SplashScreen");
        auto anim = SplashScreenAnim::BuildView(splash);

        auto loading = Stretched(root, "Loading");
        Words(Placed(loading, "Title", {0, 120}, {900, 200}), "<b>Getting things ready</b>", 72,
              LightTextColor);
        Words(Placed(loading, "Status", {0, -520}, {900, 80}), "Loading", 48, LightTextColor);
        // The bar spans -582 to -638 vertically, which leaves 22 units below the status line (down
        // to -560) and 22 above the percentage (from -660). If the template yields no object,
        // `progress` stays null and the screen runs with the percentage text alone.
        auto bar = Platform::Templates::Instantiate(Utils::ProgressBar::TemplateKey, &loading->transform());
        std::shared_ptr<Utils::ProgressBar> progress;
        if (bar) {
            auto rect = RectTransform::Of(*bar);
            if (!rect) {
                rect = bar->AddComponent<RectTransform>();
            }
            // Both anchors are set to the centre explicitly, because the bar comes from another
            // template and its position below is measured from the parent's centre.
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetSizeDelta({760, 56});
            rect->SetAnchoredPosition({0, -610});
            progress = bar->GetComponent<Utils::ProgressBar>();
        }
        auto percent = Words(Placed(loading, "Percentage", {0, -700}, {400, 80}), "0%", 48, LightTextColor);

        // The failure panel is a child of the loading view, so activating it during the splash
        // shows nothing until SwitchToLoadingView activates that view.
        auto failure = Stretched(loading, "FailurePanel");
        Fill(Stretched(failure, "Dim"), DimColor, false);
        auto panel = Placed(failure, "Panel", {0, 0}, {880, 700});
        Fill(panel, PanelColor, true);
        Words(Placed(panel, "Title", {0, 260}, {800, 100}), "<b>Something went wrong</b>", 54,
              PanelTextColor);
        auto message = Words(Placed(panel, "Message", {0, 120}, {760, 160}), ConnectionFailureMessage, 42,
                             PanelTextColor);
        Words(Placed(panel, "ErrorCodeTitle", {0, 0}, {760, 60}), "Error code", 36, MutedTextColor);
        auto errorText = Words(Placed(panel, "ErrorText", {0, -70}, {760, 80}), "", 44, PanelTextColor);
        // Hidden while it has no code to show; AppendErrorCode activates it with the first one.
        errorText->gameObject().SetActive(false);
        auto retry = Placed(panel, "RetryButton", {0, -230}, {440, 130});
        Fill(retry, RetryColor, true);
        auto button = retry->AddComponent<Platform::UI::Button>();
        Words(Stretched(retry, "Label"), "<b>Retry</b>", 56, LightTextColor);
        failure->SetActive(false);
        loading->SetActive(false);

        // Awake reads these fields to hook up the button and the splash, so they have to be filled
        // before it runs. A part left null is skipped by the methods that use it.
        auto screen = root->AddComponent<LoadingScreen>();
        screen->_splashScreenParent = splash;
        screen->_splashScreenAnim = anim;
        screen->_loadingParent = loading;
        screen->_loadingBar = progress;
        screen->_loadingPercent = percent;
        screen->_errorText = errorText;
        screen->_messageText = message;
        screen->_noInternetParent = failure;
        screen->_retryBtn = button;
    });
}

void LoadingScreen::Awake() {
    // AppendErrorCode treats an empty text as "no code yet", so leftover text here would be taken
    // for an earlier code and be followed by a separator.
    if (_errorText) {
        _errorText->SetText("");
    }
    auto& bus = EventManager::Instance();
    bus.AddEventListener(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged,
                         EventListener::Bind(this, &LoadingScreen::OnLoadingPercentageChanged));
    bus.AddEventListener(CoreEvents::Bootstrap::Trigger_BootstrapComplete,
                         EventListener::Bind(this, &LoadingScreen::OnBootstrapComplete));
    bus.AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                         EventListener::Bind(this, &LoadingScreen::OnManagerFailed));
    if (_retryBtn) {
        _retryBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LoadingScreen::RestartGame));
    }
    // The subscription comes before Play so that the completion cannot be missed.
    if (_splashScreenAnim) {
        _splashScreenAnim->AnimationCompleted.Subscribe(
            Platform::Event<>::Handler::Bind(this, &LoadingScreen::SwitchToLoadingView));
        _splashScreenAnim->Play();
    }
}

// Each listener is bound again from the same object and method, and removal depends on it
// comparing equal to the one added in Awake. A listener left behind would leave the bus calling a
// destroyed screen. The button is cleared of all its click listeners, including ones added
// elsewhere.
void LoadingScreen::OnDestroy() {
    auto& bus = EventManager::Instance();
    bus.RemoveEventListener(CoreEvents::Bootstrap::Trigger_LoadingPercentageChanged,
                            EventListener::Bind(this, &LoadingScreen::OnLoadingPercentageChanged));
    bus.RemoveEventListener(CoreEvents::Bootstrap::Trigger_BootstrapComplete,
                            EventListener::Bind(this, &LoadingScreen::OnBootstrapComplete));
    bus.RemoveEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                            EventListener::Bind(this, &LoadingScreen::OnManagerFailed));
    if (_retryBtn) {
        _retryBtn->onClick().RemoveAllListeners();
    }
    if (_splashScreenAnim) {
        _splashScreenAnim->AnimationCompleted.Unsubscribe(
            Platform::Event<>::Handler::Bind(this, &LoadingScreen::SwitchToLoadingView));
    }
}

std::string LoadingScreen::PercentageText(float fraction) {
    // Truncated, not rounded: the bar reads 100% only once loading is whole. A fraction outside 0..1 (or
    // not a number) would make no sense on screen, and cannot be turned into an int safely.
    float percent = fraction * 100.0f;
    // Written as a negation so that NaN is caught too, since every comparison with NaN is false. A
    // fraction of -0.2 gives -20 and becomes 0.
    if (!(percent >= 0.0f)) {
        percent = 0.0f;
    }
    // The upper limit is applied before the cast: 1.3 gives 130 and shows "100%", and infinity
    // also ends at 100.
    percent = std::min(percent, 100.0f);
    // The cast drops the decimals, so 0.456 becomes 45.6 and shows "45%".
    return fmt::format("{0}%", static_cast<int>(percent));
}

// The bar receives the fraction as it came; only the text is limited to 0..100 here.
void LoadingScreen::UpdatePercentage(float fraction) {
    if (_loadingBar) {
        _loadingBar->SetValue(fraction);
    }
    if (_loadingPercent) {
        _loadingPercent->SetText(PercentageText(fraction));
    }
}

// Runs inside the splash's completion event and removes its own handler there, so a later
// completion does not switch the view again. The finished-showing event is triggered last, so its
// listeners find the splash hidden and the loading view active.
void LoadingScreen::SwitchToLoadingView() {
    Platform::Console::Log("Push SwitchToLoadingView", this);
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                std::string(CoreAnalyticEvents::InitialAppLoad::StartScreenLoaded));
    if (_splashScreenAnim) {
        _splashScreenAnim->AnimationCompleted.Unsubscribe(
            Platform::Event<>::Handler::Bind(this, &LoadingScreen::SwitchToLoadingView));
    }
    if (_splashScreenParent) {
        _splashScreenParent->SetActive(false);
    }
    if (_loadingParent) {
        _loadingParent->SetActive(true);
    }
    bus.Trigger(CoreEvents::Bootstrap::Trigger_SplashScreenFinishedShowing);
}

void LoadingScreen::BootstrapComplete() {
    gameObject().SetActive(false);
}

Platform::Task<> LoadingScreen::ShowErrorPopup(int code) {
    // Taken before the first suspension: after it only the weak reference says whether the screen is there.
    std::weak_ptr<LoadingScreen> weak = std::static_pointer_cast<LoadingScreen>(SharedFromThis());
    try {
        Platform::SwitchToMainThread toMain;
        co_await toMain;
        // The screen may have gone while the coroutine waited. IsDestroyed is checked as well,
        // because another owner can keep the object in memory after its destruction.
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) {
            co_return;
        }
        self->AppendErrorCode(code);
    } catch (const Platform::OperationCanceledException&) {
        // The loop shut down before the main thread got to it: nothing is left to show.
    } catch (const std::exception& e) {
        Platform::Console::LogError(
            fmt::format("ShowErrorPopup exception: {0}", Platform::DescribeException(e)));
    }
}

// Codes add up in order of arrival, repeats included: 7 gives "7", and a following 12 gives "7,
// 12". The folder is checked only for start-up exception codes, as the condition stops at its
// first false part.
void LoadingScreen::AppendErrorCode(int code) {
    if (_errorText) {
        std::string text = _errorText->text();
        if (!text.empty()) {
            text += ErrorCodeSeparator;
        }
        text += std::to_string(code);
        _errorText->SetText(std::move(text));
        _errorText->gameObject().SetActive(true);
    }
    // Once the data folder is blamed, a later code does not take it back: a new connection cannot mend it.
    if (_messageText && VIDazedize::Debug::CoreErrorCodes::IsStartupException(code) &&
        !IsDataFolderUsable()) {
        _messageText->SetText(DataFolderFailureMessage);
    }
    if (_noInternetParent) {
        _noInternetParent->SetActive(true);
    }
}

// Only the panel is hidden; the collected codes and the message stay, so a failure reported to
// this same screen later is added to them.
void LoadingScreen::RestartGame() {
    if (_noInternetParent) {
        _noInternetParent->SetActive(false);
    }
    EventManager::Instance().Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
}

void LoadingScreen::OnLoadingPercentageChanged(const Platform::ArgsPtr& args) {
    UpdatePercentage(VIDazedize::Utils::Extensions::GetNextArgAndDispose<float>(args));
}

void LoadingScreen::OnBootstrapComplete(const Platform::ArgsPtr& /*args*/) {
    BootstrapComplete();
}

// The code is copied out before the coroutine starts, because the arguments are disposed of by the
// read. The task can be forgotten since ShowErrorPopup handles cancellation and standard
// exceptions itself.
void LoadingScreen::OnManagerFailed(const Platform::ArgsPtr& args) {
    const int code = VIDazedize::Utils::Extensions::GetNextArgAndDispose<int>(args);
    auto shown = ShowErrorPopup(code);
    shown.Forget();
}

} // namespace ZiBPlatform::UI
