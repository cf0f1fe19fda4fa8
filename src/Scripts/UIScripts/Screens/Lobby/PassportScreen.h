#pragma once

#include "Core/Managers/UI/Elements/ScreenBase.h"
#include "Platform/Runtime/DateTime.h"
#include "Scripts/UIScripts/UiUtils/SwipeDetector.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
} // namespace UI
} // namespace Platform

namespace TGDataAccess::Models {
class Theme;
} // namespace TGDataAccess::Models

namespace ZiBPlatform {
class ZiBPersistentPassportDTO;
} // namespace ZiBPlatform

namespace ZiBPlatform::UI::FX {
class BookAnimations;
} // namespace ZiBPlatform::UI::FX

namespace ZiBPlatform::UI::Modular {
class AdBannerCloseBtn;
} // namespace ZiBPlatform::UI::Modular

namespace ZiBPlatform::UI::Lobby {
class LobbyBottomBar;
} // namespace ZiBPlatform::UI::Lobby

namespace ZiBPlatform::UI {

class PageDisplay;

// The player's passport ("PassportScreen"): a book with one page per travel theme from the first to the
// current one. A page shows the theme's stamp slots (earned stamps in the theme's pictures, the others
// blank, each at the scatter drawn once and saved), its end prizes and whether they are to be earned,
// claimable or claimed. The two page buttons and a sideways swipe turn pages; a finished theme's claim
// pays its prizes once with fly-ups from the balance before the prize.
// Main thread only.
class PassportScreen : public VIDazedize::UI::Managers::Screens::ScreenBase {
public:
    static constexpr const char* TemplateKey = "PassportScreen";
    static constexpr const char* PlacementIdFormat = "{0}_{1}";
    static constexpr const char* StampKeyFormat = "{0}_passportStamp_0{1}";
    static constexpr const char* GenericStampPrefix = "generic";
    static constexpr const char* BlankStampKey = "stamp_blank";
    static constexpr double SwipeGuardSeconds = 1.0;
    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void Dispose() override;

    void GoToNextTheme();
    void GoToPreviousTheme();
    void ClaimPrize();
    void OpenInfo();

    // The picture key of an earned stamp: the theme's own when the content has it, else the generic one.
    static std::string EarnedStampKey(const std::string& assetPrefix, int picture);

    int CurrentThemeIndex() const noexcept { return _currentThemeindex; }
    int MaxThemeIndex() const noexcept { return _maxThemeindex; }
    const std::shared_ptr<TGDataAccess::Models::Theme>& FocusedTheme() const noexcept {
        return _focusedTheme;
    }

    // --- set on the template
    std::shared_ptr<PageDisplay> _pageStatic;
    std::shared_ptr<PageDisplay> _pageTurning;
    std::shared_ptr<Platform::UI::Button> _previousThemeBtn;
    std::shared_ptr<Platform::UI::Button> _nextThemeBtn;
    std::shared_ptr<Platform::UI::Button> _infoBtn;
    std::shared_ptr<Utils::SwipeDetector> _swipeDetector;
    std::shared_ptr<FX::BookAnimations> _bookAnimations;
    std::shared_ptr<Lobby::LobbyBottomBar> _bottomBar;
    // The game's own close button over the banner.
    std::shared_ptr<Modular::AdBannerCloseBtn> _adBannerCloseBtn;

protected:
    void Awake() override;
    void RegisterEventDTOs() override;

private:
    // No position: the current theme.
    void FillPage(PageDisplay& page, std::optional<int> position);
    void FillStamps(PageDisplay& page, const TGDataAccess::Models::Theme& theme, int startingIndex,
                    const std::shared_ptr<ZiBPersistentPassportDTO>& passport);
    bool IsClaimable(const TGDataAccess::Models::Theme& theme, int startingIndex) const;
    bool IsClaimed(int position) const;
    void OnSwipe(Utils::SwipeDetector::SwipeDirection direction);
    void OnBlockStatusChanged(const Platform::ArgsPtr& args);
    void OnBannerAdDisplayed(const Platform::ArgsPtr& args);

    int _currentThemeindex = 0;
    int _maxThemeindex = 0;
    int _currentLevel = 0;
    std::shared_ptr<TGDataAccess::Models::Theme> _focusedTheme;
    bool _introPlayed = false;
    bool _swipeSubscribed = false;
    Platform::DateTime _screenEntered;
    Platform::Event<Utils::SwipeDetector::SwipeDirection>::Handler _swipeHandler;
};

} // namespace ZiBPlatform::UI
