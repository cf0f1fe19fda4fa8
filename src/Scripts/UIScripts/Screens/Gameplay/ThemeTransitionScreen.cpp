/*
 * Plays the interlude between two themes as a chain of detached coroutines: intro, theme switch
 * with stamps, outro, finish event. Initialize resets the flags, gathers each phase's tweens and
 * starts PlayTransition. The outro waits for two conditions that may come in either order, the end
 * of the stamp phase and the theme-changed event, and whichever is last calls StartOutro. The
 * coroutines hold the screen weakly and lock it only between waits, so a pending wait does not
 * keep it alive, and the token from _lifetime ends the waits on destruction.
 */
#include "Scripts/UIScripts/Screens/Gameplay/ThemeTransitionScreen.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"

#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform {

using Events::ZiBPlatformEvents;
using UI::Popups::PopupLayout;
using UI::Utils::TweenUtils;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;

namespace {

using VIDazedize::Managers::Bus;

void Breadcrumb(const char* text) {
    Bus().Trigger(CoreEvents::Crash::Trigger_SendLogMessage, std::string(text));
}

void PlaySound(AudioTypeId sound) {
    Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay, sound);
}

Platform::Task<> WaitMs(int milliseconds, Platform::CancellationToken token) {
    // Dividing by 1000.0 rather than 1000 keeps the fraction: 400 ms becomes 0.4 s, not 0.
    auto wait = Platform::Delay(milliseconds / 1000.0, Platform::TimeBase::Unscaled, token);
    co_await wait;
}

// Sprites travel over the bus as strings, and each caller checks for an empty reply before using
// it.
std::string Sprite(VIDazedize::Managers::EventKey key) {
    return Bus().Request<std::string>(key);
}

// The component sits on the holder but animates the target. One holder can therefore carry a whole
// phase, and Initialize collects it with a single GetComponents call whatever objects it moves.
std::shared_ptr<Platform::TweenAnimation> AddAnimation(const std::shared_ptr<Platform::SceneObject>& holder,
                                                       const std::shared_ptr<Platform::SceneObject>& target,
                                                       Platform::TweenAnimationType type, float duration,
                                                       float delay) {
    auto animation = holder->AddComponent<Platform::TweenAnimation>();
    animation->animationType = type;
    animation->target = target->transform().SharedFromThis();
    animation->duration = duration;
    animation->delay = delay;
    // PlayAll starts the tween when its phase begins, so it must not start by itself.
    animation->autoPlay = false;
    animation->isIndependentUpdate = true;
    return animation;
}

void PlayAll(const ThemeTransitionScreen::Animations& animations) {
    TweenUtils::PlayAllAnimationsInArray(&animations, false);
}

} // namespace

void ThemeTransitionScreen::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        using Type = Platform::TweenAnimationType;
        PopupLayout::MakeRoot(root);
        auto screen = root->AddComponent<ThemeTransitionScreen>();
        auto bg = PopupLayout::AddRect(root, "ThemeBG", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        screen->_themeBG = bg->AddComponent<Platform::UI::Image>();
        screen->_themeBG->SetColor({0.2f, 0.35f, 0.55f, 1.0f});
        auto clouds = PopupLayout::AddRect(root, "CloudParticles", {0.0f, 300.0f}, {1080.0f, 400.0f});
        clouds->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.35f});
        // Hidden until PlayTransition activates the clouds at the start of the intro.
        clouds->SetActive(false);
        screen->_cloudParticles = clouds;
        auto plane = PopupLayout::AddRect(root, "Plane", {-700.0f, 500.0f}, {160.0f, 80.0f});
        plane->AddComponent<Platform::UI::Image>()->SetColor({0.95f, 0.95f, 0.95f, 1.0f});

        auto postcard = PopupLayout::AddRect(root, "Postcard", {0.0f, 0.0f}, {720.0f, 480.0f});
        screen->_postcard = postcard->AddComponent<Platform::UI::Image>();
        // Zero scale keeps the postcard out of sight until the intro's scale tween grows it.
        postcard->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        auto stamp01 = PopupLayout::AddRect(postcard, "Stamp01", {230.0f, 130.0f}, {180.0f, 180.0f});
        stamp01->AddComponent<Platform::UI::Image>();
        auto stamp02 = PopupLayout::AddRect(postcard, "Stamp02", {-230.0f, -130.0f}, {180.0f, 180.0f});
        stamp02->AddComponent<Platform::UI::Image>();
        stamp02->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        screen->_stamp01 = stamp01;
        screen->_stamp02 = stamp02;
        // This punch is held by the stamp itself, not by the stamp phase's holder. Initialize
        // therefore does not collect it into _stampAnimations, PlayStampSequence has to play it
        // separately, and its 0.3 s does not count towards the phase's wait.
        auto punch = AddAnimation(stamp01, stamp01, Type::PunchScale, 0.3f, 0.0f);
        punch->endValueV3 = {0.2f, 0.2f, 0.0f};

        // The phases' authored lengths: 1.5 s, 0.8 s and 2.0 s.
        screen->_introAnimationObj = PopupLayout::AddRect(root, "IntroAnimations", {}, {1.0f, 1.0f});
        auto fly = AddAnimation(screen->_introAnimationObj, plane, Type::LocalMove, IntroSeconds, 0.0f);
        // The flight goes from x -700 to 700, past half the 1080 width at both ends.
        fly->endValueV3 = {700.0f, 700.0f, 0.0f};
        fly->easeType = Platform::Ease::InOutSine;
        // A 1.0 s delay plus 0.5 s ends at 1.5 s, together with the flight, so the postcard does
        // not lengthen the intro.
        auto card = AddAnimation(screen->_introAnimationObj, postcard, Type::LocalScale, 0.5f, 1.0f);
        card->endValueV3 = {1.0f, 1.0f, 1.0f};
        card->easeType = Platform::Ease::OutBack;

        screen->_stampAnimationObj = PopupLayout::AddRect(root, "StampAnimations", {}, {1.0f, 1.0f});
        // The delay is 0.8 - 0.4 = 0.4 s, so the stamp reaches full size just as the phase ends.
        // StampSoundDelayMs is also 400 ms, so the stamp sound falls at the start of this tween;
        // change them together.
        auto press =
            AddAnimation(screen->_stampAnimationObj, stamp02, Type::LocalScale, 0.4f, StampSeconds - 0.4f);
        press->endValueV3 = {1.0f, 1.0f, 1.0f};
        press->easeType = Platform::Ease::OutBack;

        screen->_outroAnimationObj = PopupLayout::AddRect(root, "OutroAnimations", {}, {1.0f, 1.0f});
        // The postcard stays put for 2.0 - 0.8 = 1.2 s, then drops away and finishes with the
        // cloud tween at 2.0 s.
        auto away =
            AddAnimation(screen->_outroAnimationObj, postcard, Type::LocalMove, 0.8f, OutroSeconds - 0.8f);
        away->endValueV3 = {0.0f, -1400.0f, 0.0f};
        away->easeType = Platform::Ease::InBack;
        auto clear = AddAnimation(screen->_outroAnimationObj, clouds, Type::LocalScale, OutroSeconds, 0.0f);
        clear->endValueV3 = {1.6f, 1.6f, 1.0f};
    });
}

int ThemeTransitionScreen::LongestMilliseconds(const Animations& animations) {
    // Rounding up keeps the wait from ending before the tween does: 0.8125 s is 812.5 ms and gives
    // 813.
    return static_cast<int>(std::ceil(TweenUtils::GetLongestAnimationDuration(animations) * 1000.0f));
}

void ThemeTransitionScreen::RegisterEventDTOs() {
    ScreenBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(ZiBPlatformEvents::Theme::Trigger_ThemeHasChanged.Text()),
                                EventListener::Bind(this, &ThemeTransitionScreen::OnThemeHasChanged));
}

void ThemeTransitionScreen::OnDestroy() {
    // Cancelling makes the pending waits throw OperationCanceledException, which the coroutines
    // swallow without sending the finish event.
    _lifetime.Cancel();
    ScreenBase::OnDestroy();
}

std::weak_ptr<ThemeTransitionScreen> ThemeTransitionScreen::Weak() {
    return std::static_pointer_cast<ThemeTransitionScreen>(SharedFromThis());
}

void ThemeTransitionScreen::Initialize(const Platform::ArgsPtr& args) {
    ScreenBase::Initialize(args);
    // A reused screen needs these cleared: a leftover _outroStarted would make StartOutro return
    // at once, and a leftover _finishReported would suppress the finish event.
    _outroReady = false;
    _themeHasChanged = false;
    _outroStarted = false;
    _finishReported = false;
    // A holder that is not set gives an empty list, so its phase simply has no tweens.
    auto collect = [](const std::shared_ptr<Platform::SceneObject>& holder) {
        return holder ? holder->GetComponents<Platform::TweenAnimation>() : Animations{};
    };
    _introAnimations = collect(_introAnimationObj);
    _stampAnimations = collect(_stampAnimationObj);
    _outroAnimations = collect(_outroAnimationObj);
    // Still the finished theme's stamp at this point.
    const auto stamp = Sprite(ZiBPlatformEvents::Theme::Request_CurrentStamp);
    if (_stamp01) {
        if (stamp.empty()) {
            _stamp01->SetActive(false);
        } else if (auto image = _stamp01->GetComponent<Platform::UI::Image>()) {
            image->SetSprite(stamp);
        }
    }
    // Initialize returns while the transition runs on. Nobody awaits the task, so PlayTransition
    // has to catch and log its own failures.
    PlayTransition(Weak(), _lifetime.Token()).Forget();
}

Platform::Task<> ThemeTransitionScreen::PlayTransition(std::weak_ptr<ThemeTransitionScreen> weak,
                                                       Token token) {
    try {
        int introMs = 0;
        {
            // The inner block ends the strong reference before the co_await; held longer, it would
            // sit in the coroutine frame and keep the screen alive through the wait. Only introMs
            // is carried out.
            auto screen = weak.lock();
            if (!screen) {
                co_return;
            }
            Breadcrumb("ThemeTransition: Play");
            const auto background = Sprite(ZiBPlatformEvents::Theme::Request_CurrentGameBG);
            if (!background.empty() && screen->_themeBG) {
                screen->_themeBG->SetSprite(background);
                // The template tints the plain background blue. White lets the sprite show in its
                // own colours, and without a sprite the tint stays.
                screen->_themeBG->SetColor(Platform::Color::white());
            }
            Breadcrumb("ThemeTransition: Play Intro");
            if (screen->_cloudParticles) {
                screen->_cloudParticles->SetActive(true);
            }
            PlayAll(screen->_introAnimations);
            PlaySound(AudioTypeId::Transition_Plane_SE);
            introMs = LongestMilliseconds(screen->_introAnimations);
        }
        auto intro = WaitMs(introMs, token);
        co_await intro;

        int stampMs = 0;
        {
            auto screen = weak.lock();
            if (!screen) {
                co_return;
            }
            Breadcrumb("ThemeTransition: Switch Theme");
            const int level = Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel);
            // This precedes LoadPostcard, so the postcard key is requested after the switch.
            // Should the theme-changed event arrive during this call, _themeHasChanged records it
            // and the outro still waits for the stamp phase.
            Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_UpdateTheme, level);
            // The manager swaps its stamp only once the new one has loaded: until then this is the old one.
            const auto stamp = Sprite(ZiBPlatformEvents::Theme::Request_CurrentStamp);
            if (!stamp.empty() && screen->_stamp02) {
                if (auto image = screen->_stamp02->GetComponent<Platform::UI::Image>()) {
                    image->SetSprite(stamp);
                }
            }
            // The postcard load and the stamp sequence run beside the wait below, so a slow load
            // does not hold up the phase.
            LoadPostcard(weak, token).Forget();
            PlayStampSequence(weak, token).Forget();
            // With the standard template this is 800 + 1000 = 1800 ms.
            stampMs = LongestMilliseconds(screen->_stampAnimations) + AfterPhaseMs;
        }
        auto stampPhase = WaitMs(stampMs, token);
        co_await stampPhase;

        auto screen = weak.lock();
        if (!screen) {
            co_return;
        }
        // If the new theme is already in, the outro starts here; otherwise _outroReady leaves the
        // start to OnThemeHasChanged.
        if (screen->_themeHasChanged) {
            screen->StartOutro();
        } else {
            screen->_outroReady = true;
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(static_cast<const ThemeTransitionScreen*>(nullptr),
                               fmt::format("ThemeTransitionScreen PlayTransition exception: {0}",
                                           Platform::DescribeException(error)));
        ReportFinished(weak);
    }
}

void ThemeTransitionScreen::ReportFinished(const std::weak_ptr<ThemeTransitionScreen>& weak) {
    // A transition that failed part way still ends, so the state waiting for it goes on; once.
    auto screen = weak.lock();
    if (!screen || screen->_finishReported) {
        return;
    }
    // Set before the trigger, so a repeat call made while listeners run returns early.
    screen->_finishReported = true;
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_TransitionFinished);
}

Platform::Task<> ThemeTransitionScreen::LoadPostcard(std::weak_ptr<ThemeTransitionScreen> weak, Token token) {
    try {
        Breadcrumb("ThemeTransition: Load Postcard");
        const auto key = Sprite(ZiBPlatformEvents::Theme::Request_CurrentPostcardAssetKey);
        // With no key there is nothing to load, so the postcard is hidden instead of keeping its
        // earlier look.
        if (key.empty()) {
            if (auto screen = weak.lock(); screen && screen->_postcard) {
                screen->_postcard->gameObject().SetActive(false);
            }
            co_return;
        }
        auto load = Bus().AsyncRequest<Platform::Value>(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
                                                        Platform::Args::Of(key));
        const Platform::Value loaded = co_await load;
        // The load is not given the token, so a cancellation during it is noticed only here,
        // before the screen is touched.
        token.ThrowIfCancellationRequested();
        std::string sprite;
        auto screen = weak.lock();
        // A result that is not a string, or is empty, leaves the present picture in place.
        if (screen && screen->_postcard && loaded.TryGet(sprite) && !sprite.empty()) {
            screen->_postcard->SetSprite(sprite);
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        // The postcard stays as it was; the transition goes on.
        CustomLogger::LogError(static_cast<const ThemeTransitionScreen*>(nullptr),
                               fmt::format("ThemeTransitionScreen LoadPostcard exception: {0}",
                                           Platform::DescribeException(error)));
    }
}

Platform::Task<> ThemeTransitionScreen::PlayStampSequence(std::weak_ptr<ThemeTransitionScreen> weak,
                                                          Token token) {
    try {
        {
            auto screen = weak.lock();
            if (!screen) {
                co_return;
            }
            Breadcrumb("ThemeTransition: Play Stamp Animations");
            PlaySound(AudioTypeId::Transition_Notebook_SE);
            if (screen->_stamp01) {
                PlayAll(screen->_stamp01->GetComponents<Platform::TweenAnimation>());
            }
            PlayAll(screen->_stampAnimations);
        }
        auto first = WaitMs(StampSoundDelayMs, token);
        co_await first;
        PlaySound(AudioTypeId::Transition_Stamp_SE);
        // Counted from the end of the first wait, so the completion sound comes 400 + 200 = 600 ms
        // into the phase.
        auto second = WaitMs(CompleteSoundDelayMs, token);
        co_await second;
        PlaySound(AudioTypeId::Transition_Complete_SE);
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(static_cast<const ThemeTransitionScreen*>(nullptr),
                               fmt::format("ThemeTransitionScreen PlayStampSequence exception: {0}",
                                           Platform::DescribeException(error)));
    }
}

void ThemeTransitionScreen::StartOutro() {
    // The theme-changed event can arrive more than once; this guard keeps the outro to a single
    // run per Initialize.
    if (_outroStarted) {
        return;
    }
    _outroStarted = true;
    PlayOutro(Weak(), _lifetime.Token()).Forget();
}

Platform::Task<> ThemeTransitionScreen::PlayOutro(std::weak_ptr<ThemeTransitionScreen> weak, Token token) {
    try {
        int outroMs = 0;
        {
            auto screen = weak.lock();
            if (!screen) {
                co_return;
            }
            Breadcrumb("ThemeTransition: Play Outro");
            const auto background = Sprite(ZiBPlatformEvents::Theme::Request_CurrentGameBG);
            // The intro set the finished theme's background, so it is requested again here and
            // replaced only if it differs.
            if (!background.empty() && screen->_themeBG && screen->_themeBG->sprite() != background) {
                screen->_themeBG->SetSprite(background);
                screen->_themeBG->SetColor(Platform::Color::white());
            }
            PlayAll(screen->_outroAnimations);
            PlaySound(AudioTypeId::Transition_Whoosh_SE);
            // Runs on its own so the music's 1300 ms delay adds nothing to the outro, whose
            // standard wait is 2000 + 1000 = 3000 ms.
            PlayCelebration(token).Forget();
            outroMs = LongestMilliseconds(screen->_outroAnimations) + AfterPhaseMs;
        }
        auto outro = WaitMs(outroMs, token);
        co_await outro;
        ReportFinished(weak);
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(static_cast<const ThemeTransitionScreen*>(nullptr),
                               fmt::format("ThemeTransitionScreen PlayOutro exception: {0}",
                                           Platform::DescribeException(error)));
        ReportFinished(weak);
    }
}

// It needs nothing from the screen, so it takes only the token; destroying the screen during the
// delay cancels the music.
Platform::Task<> ThemeTransitionScreen::PlayCelebration(Token token) {
    try {
        auto wait = WaitMs(CelebrationDelayMs, token);
        co_await wait;
        PlaySound(AudioTypeId::Transition_Music_SE);
    } catch (const Platform::OperationCanceledException&) {
    }
}

void ThemeTransitionScreen::OnThemeHasChanged(const Platform::ArgsPtr& /*args*/) {
    // Recorded even when the event comes early, because PlayTransition reads it once the stamp
    // wait is over.
    _themeHasChanged = true;
    if (_outroReady) {
        _outroReady = false;
        StartOutro();
    }
}

} // namespace ZiBPlatform
