#pragma once

#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class TweenAnimation;
namespace UI {
class Image;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform {

// The interlude between two travel themes ("ThemeTransitionScreen"): a flight intro over the finished
// theme's game background, then the theme switch, the new theme's postcard and the passport stamps, then
// an outro once the theme manager reports the new theme's images, and at the end
// "PlatformEvents.Theme.Trigger_TransitionFinished". The waits run on unscaled frame time and end quietly
// when the screen is destroyed. Main thread only.
class ThemeTransitionScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    using Animations = std::vector<std::shared_ptr<Platform::TweenAnimation>>;

    static constexpr const char* TemplateKey = "ThemeTransitionScreen";
    // The stamp phase's sounds after its start, and the celebration after the outro's start.
    static constexpr int StampSoundDelayMs = 400;
    static constexpr int CompleteSoundDelayMs = 200;
    static constexpr int AfterPhaseMs = 1000;
    static constexpr int CelebrationDelayMs = 1300;
    // The standard template's phase lengths, in seconds.
    static constexpr float IntroSeconds = 1.5f;
    static constexpr float StampSeconds = 0.8f;
    static constexpr float OutroSeconds = 2.0f;
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    // A phase's wait: its longest animation (duration plus delay) in whole milliseconds, rounded up.
    static int LongestMilliseconds(const Animations& animations);

    bool OutroReady() const noexcept { return _outroReady; }
    bool ThemeHasChanged() const noexcept { return _themeHasChanged; }
    bool OutroStarted() const noexcept { return _outroStarted; }

    // --- set on the template
    std::shared_ptr<Platform::UI::Image> _themeBG;
    std::shared_ptr<Platform::UI::Image> _postcard;
    std::shared_ptr<Platform::SceneObject> _stamp01;
    std::shared_ptr<Platform::SceneObject> _stamp02;
    std::shared_ptr<Platform::SceneObject> _cloudParticles;
    std::shared_ptr<Platform::SceneObject> _introAnimationObj;
    std::shared_ptr<Platform::SceneObject> _stampAnimationObj;
    std::shared_ptr<Platform::SceneObject> _outroAnimationObj;

protected:
    void OnDestroy() override;
    void RegisterEventDTOs() override;

private:
    using Token = Platform::CancellationToken;

    static Platform::Task<> PlayTransition(std::weak_ptr<ThemeTransitionScreen> weak, Token token);
    static Platform::Task<> LoadPostcard(std::weak_ptr<ThemeTransitionScreen> weak, Token token);
    static Platform::Task<> PlayStampSequence(std::weak_ptr<ThemeTransitionScreen> weak, Token token);
    static Platform::Task<> PlayOutro(std::weak_ptr<ThemeTransitionScreen> weak, Token token);
    static Platform::Task<> PlayCelebration(Token token);
    void StartOutro();
    static void ReportFinished(const std::weak_ptr<ThemeTransitionScreen>& weak);
    void OnThemeHasChanged(const Platform::ArgsPtr& args);
    std::weak_ptr<ThemeTransitionScreen> Weak();

    Animations _introAnimations;
    Animations _stampAnimations;
    Animations _outroAnimations;
    bool _outroReady = false;
    bool _themeHasChanged = false;
    bool _outroStarted = false;
    bool _finishReported = false;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace ZiBPlatform
