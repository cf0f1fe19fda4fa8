/*
 * Shows themes as pages of a book, with a stamp per level entry and an end prize to claim.
 * Initialize fills both pages with the current theme; the arrows and swipes start the page
 * animation and refill both. FillPage is the centre: it requests a theme, makes it the focused
 * one, draws stamps and prizes, and sets the arrows. Since each successful fill moves the focus,
 * the page with the theme being turned to must be filled last. ClaimPrize acts on the focused
 * theme, whichever page's button was pressed.
 */
#include "Scripts/UIScripts/Screens/Lobby/PassportScreen.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/Managers/UI/ScreensManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Quaternion.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentPassportDTO.h"
#include "Scripts/PlatformCore/Persistentdata/ZibPersistentDataManager.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/FX/BookAnimations.h"
#include "Scripts/UIScripts/Lobby/LobbyBottomBar.h"
#include "Scripts/UIScripts/Modular/AdBannerCloseBtn.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Lobby/PageDisplay.h"
#include "TGDataAccess/Models/Theme.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace ZiBPlatform::UI {

using Events::ZiBPlatformEvents;
using Popups::PopupLayout;
using TGDataAccess::Models::Theme;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Rewards::LocalFeaturePrize;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;
using Groups = PersistentData::ZibPersistentDataManager::PersistentDataGroups;
using Record = VIDazedize::Managers::LocalSession::PersistentUserDataDTO;

namespace {

using VIDazedize::Managers::Bus;

// Requested anew on each call. The result may be null, in which case FillStamps still places the
// stamps but can't keep their positions.
std::shared_ptr<ZiBPersistentPassportDTO> Passport() {
    return Bus().Request<std::shared_ptr<ZiBPersistentPassportDTO>>(
        CoreEvents::PersistentUserData::Request_GetZibPersistentObject, Groups::Passport);
}

std::shared_ptr<Record> SavedRecord() {
    return Bus().Request<std::shared_ptr<Record>>(CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// Accepts the null of a failed Find. A button already on the part is reused, so the object doesn't
// end up with two.
std::shared_ptr<Platform::UI::Button> ButtonOn(Platform::Transform* part) {
    if (!part) {
        return nullptr;
    }
    auto& object = part->gameObject();
    auto button = object.GetComponent<Platform::UI::Button>();
    return button ? button : object.AddComponent<Platform::UI::Button>();
}

// A theme without end prizes gives an empty list, so the callers can loop over or pass on the
// result without a null check.
std::vector<LocalFeaturePrize> PrizesOf(const Theme& theme) {
    std::vector<LocalFeaturePrize> prizes;
    if (theme.PassportThemeEndPrizes) {
        for (const auto& prize : *theme.PassportThemeEndPrizes) {
            prizes.emplace_back(prize);
        }
    }
    return prizes;
}

} // namespace

void PassportScreen::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        auto screen = root->AddComponent<PassportScreen>();
        auto bg = PopupLayout::AddRect(root, "Background", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        bg->AddComponent<Platform::UI::Image>()->SetColor({0.16f, 0.3f, 0.42f, 1.0f});
        PopupLayout::AddText(root, "Title", "Passport", PopupLayout::TitleFontSize, {0.0f, 600.0f},
                             {800.0f, 110.0f});
        auto bookObject =
            Platform::Templates::Instantiate(FX::BookAnimations::TemplateKey, &root->transform());
        // Without the book template the pages and arrows stay null, and the rest of the screen is
        // still built; the methods below check these members before using them.
        if (bookObject) {
            auto book = bookObject->GetComponent<FX::BookAnimations>();
            screen->_bookAnimations = book;
            // The page lying under the leaf, and the leaf that turns.
            if (book->_pageContentPrev) {
                screen->_pageStatic =
                    PageDisplay::Build(book->_pageContentPrev->gameObject().shared_from_this());
            }
            if (book->_page) {
                screen->_pageTurning = PageDisplay::Build(book->_page->gameObject().shared_from_this());
            }
            if (book->_buttonContainer) {
                auto& buttons = book->_buttonContainer->transform();
                // The names must match children of the book's button container; a part that isn't
                // found leaves its arrow null.
                screen->_previousThemeBtn = ButtonOn(buttons.Find("PrevButton"));
                screen->_nextThemeBtn = ButtonOn(buttons.Find("NextButton"));
            }
        }
        screen->_infoBtn =
            PopupLayout::AddButton(root, "InfoButton", "i", {420.0f, 600.0f}, {110.0f, 110.0f});
        screen->_swipeDetector = root->AddComponent<Utils::SwipeDetector>();
        // A page turns once the finger lifts, not while it drags.
        screen->_swipeDetector->DetectSwipeAfterRelease = true;
        screen->_bottomBar =
            Lobby::LobbyBottomBar::Build(root, Lobby::LobbyBottomBar::ButtonTypes::Passport, nullptr);
        screen->_adBannerCloseBtn = Modular::AdBannerCloseBtn::Build(root);
    });
}

void PassportScreen::Awake() {
    ScreenBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_previousThemeBtn) {
        _previousThemeBtn->onClick().AddListener(Listener::Bind(this, &PassportScreen::GoToPreviousTheme));
    }
    if (_nextThemeBtn) {
        _nextThemeBtn->onClick().AddListener(Listener::Bind(this, &PassportScreen::GoToNextTheme));
    }
    // Either page can hold the focused theme: the static one after turning forward, the turning
    // one after turning back. So both claim buttons lead to the same method.
    for (const auto& page : {_pageStatic, _pageTurning}) {
        if (page && page->ClaimPrizeBtn) {
            page->ClaimPrizeBtn->onClick().AddListener(Listener::Bind(this, &PassportScreen::ClaimPrize));
        }
    }
    if (_infoBtn) {
        _infoBtn->onClick().AddListener(Listener::Bind(this, &PassportScreen::OpenInfo));
    }
}

void PassportScreen::RegisterEventDTOs() {
    ScreenBase::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(CoreEvents::Advertisements::Trigger_BlockStatusChanged.Text()),
                                EventListener::Bind(this, &PassportScreen::OnBlockStatusChanged));
    _eventHandlers.emplace_back(std::string(CoreEvents::Advertisements::Trigger_BannerAdDisplayed.Text()),
                                EventListener::Bind(this, &PassportScreen::OnBannerAdDisplayed));
}

void PassportScreen::Initialize(const Platform::ArgsPtr& args) {
    // OnSwipe measures its guard time from here, so the time is renewed on each initialisation.
    _screenEntered = Platform::DateTime::UtcNow();
    ScreenBase::Initialize(args);
    // Must be read before the pages are filled: stamps and claims are judged against this level.
    _currentLevel = Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel);
    if (_pageStatic) {
        // An empty position asks for the current theme, which also sets how far forward the book
        // can be turned.
        FillPage(*_pageStatic, std::nullopt);
    }
    if (_pageTurning) {
        FillPage(*_pageTurning, std::nullopt);
    }
    // The intro runs once per screen object; a later initialisation refills the pages and leaves
    // the book as it stands.
    if (!_introPlayed && _bookAnimations) {
        _introPlayed = true;
        _bookAnimations->Initialize();
        _bookAnimations->PlayIntro();
    }
    Bus().Trigger(CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn);
    // The flag keeps a repeated Initialize from subscribing twice, which would turn two pages for
    // one swipe. The handler is kept as a member because Dispose needs the same one to
    // unsubscribe.
    if (_swipeDetector && !_swipeSubscribed) {
        // Bound here: the screens manager may initialise the screen before its object first wakes.
        if (!_swipeHandler) {
            _swipeHandler = decltype(_swipeHandler)::Bind(this, &PassportScreen::OnSwipe);
        }
        _swipeDetector->SwipeDetected.Subscribe(_swipeHandler);
        _swipeSubscribed = true;
    }
}

void PassportScreen::Dispose() {
    if (_swipeDetector && _swipeSubscribed) {
        _swipeDetector->SwipeDetected.Unsubscribe(_swipeHandler);
    }
    // Cleared so that a later Initialize subscribes again.
    _swipeSubscribed = false;
    ScreenBase::Dispose();
}

// Prefers the theme's own stamp and otherwise uses the generic prefix with the same picture
// number. Just the themed key is checked for availability.
std::string PassportScreen::EarnedStampKey(const std::string& assetPrefix, int picture) {
    std::string key = fmt::format(fmt::runtime(StampKeyFormat), assetPrefix, picture);
    if (Bus().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, key)) {
        return key;
    }
    return fmt::format(fmt::runtime(StampKeyFormat), GenericStampPrefix, picture);
}

// With a position it shows the theme at that index; without one, the current theme, and only that
// path moves _maxThemeindex.
void PassportScreen::FillPage(PageDisplay& page, std::optional<int> position) {
    std::shared_ptr<Theme> theme;
    if (!position) {
        theme = Bus().Request<std::shared_ptr<Theme>>(ZiBPlatformEvents::Theme::Request_CurrentThemeData);
        if (theme) {
            _maxThemeindex = theme->Index;
        }
    } else {
        theme =
            Bus().Request<std::shared_ptr<Theme>>(ZiBPlatformEvents::Theme::Request_ThemeAtIndex, *position);
    }
    // Returns before the focus changes, so the page, the arrows and the focused theme stay as they
    // were.
    if (!theme) {
        CustomLogger::LogError(this, "PassportScreen FillPage: no theme to show");
        return;
    }
    _focusedTheme = theme;
    _currentThemeindex = theme->Index;
    if (page.PageTitle) {
        page.PageTitle->SetText(theme->Name);
    }
    const int startingIndex =
        Bus().Request<int>(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme, theme->Id);
    FillStamps(page, *theme, startingIndex, Passport());

    const auto prizes = PrizesOf(*theme);
    // Exactly one container is meant to show. The hidden one is only switched off and keeps its
    // old rewards, which are replaced when it is next shown.
    auto show = [&prizes](const std::shared_ptr<RewardContainer>& shown,
                          const std::shared_ptr<RewardContainer>& hidden) {
        if (shown) {
            shown->gameObject().SetActive(true);
            shown->SetRewards(std::optional<std::vector<LocalFeaturePrize>>(prizes));
        }
        if (hidden) {
            hidden->gameObject().SetActive(false);
        }
    };
    // Asked first because IsClaimable looks at levels alone and would offer the prize of a
    // finished theme again.
    if (IsClaimed(_currentThemeindex)) {
        page.ShowPrizeState(PageDisplay::PrizeState::Completed);
        show(page.RewardContainerInactive, page.RewardContainerActive);
    } else if (IsClaimable(*theme, startingIndex)) {
        page.ShowPrizeState(PageDisplay::PrizeState::Claim);
        show(page.RewardContainerActive, page.RewardContainerInactive);
    } else {
        page.ShowPrizeState(PageDisplay::PrizeState::InProgress);
        show(page.RewardContainerActive, page.RewardContainerInactive);
    }
    // The arrows are shared by both pages, so they follow the last fill. With a furthest index of
    // 4, index 0 hides "previous" and index 4 hides "next".
    if (_previousThemeBtn) {
        _previousThemeBtn->gameObject().SetActive(_currentThemeindex > 0);
    }
    if (_nextThemeBtn) {
        _nextThemeBtn->gameObject().SetActive(_currentThemeindex < _maxThemeindex);
    }
}

void PassportScreen::FillStamps(PageDisplay& page, const Theme& theme, int startingIndex,
                                const std::shared_ptr<ZiBPersistentPassportDTO>& passport) {
    // A copy, so sorting doesn't reorder the shared theme. After the sort, index i means the same
    // stamp for the slot, the stamp order and the saved placement.
    auto entries = theme.ThemedLevelPuzzles;
    std::sort(entries.begin(), entries.end());
    bool drewPlacement = false;
    for (std::size_t i = 0; i < page.StampImages.size(); ++i) {
        const auto& image = page.StampImages[i];
        if (!image) {
            continue;
        }
        auto& slot = image->gameObject();
        // Slots beyond the theme's entries are hidden, and entries beyond the page's slots are not
        // drawn. The slot is switched on again below because an earlier theme may have hidden it.
        if (i >= entries.size()) {
            slot.SetActive(false);
            continue;
        }
        slot.SetActive(true);
        // Only the whole part of an entry is its level position: 5.5 counts as 5.
        const int levelPosition = static_cast<int>(std::trunc(entries[i]));
        // Used when the theme has no stamp order or a shorter one than its entries; the gap is
        // logged and the slot is still drawn.
        int picture = 1;
        if (theme.PassportStampOrder && i < theme.PassportStampOrder->size()) {
            picture = (*theme.PassportStampOrder)[i];
        } else {
            CustomLogger::LogError(
                this, fmt::format("PassportScreen: no stamp order entry {0} for theme {1}", i, theme.Name));
        }
        // A level is earned once the player is past it. With a starting index of 41 and position
        // 5, the level is 45: blank while the current level is 45, stamped from 46 on.
        const bool earned = startingIndex + levelPosition - 1 < _currentLevel;
        image->LoadSprite(earned ? EarnedStampKey(theme.AssetPrefix, picture) : std::string(BlankStampKey));

        float x = 0.0f;
        float y = 0.0f;
        float r = 0.0f;
        // Built from theme index and slot, so a stamp finds its own placement again on later
        // visits and on either page.
        const std::string id = fmt::format(fmt::runtime(PlacementIdFormat), theme.Index, i);
        const PassportPositionalData* found = nullptr;
        if (passport) {
            auto it = std::find_if(passport->PPST.begin(), passport->PPST.end(),
                                   [&id](const PassportPositionalData& entry) { return entry.id == id; });
            // Points into the saved list and would dangle if that list grew. The push_back below
            // runs only when nothing was found, so the pointer isn't used after it.
            found = it == passport->PPST.end() ? nullptr : &*it;
        }
        if (found) {
            x = found->X;
            y = found->Y;
            r = found->R;
        } else {
            // Drawn at first sight and then stored, for blank stamps too, so a stamp keeps its
            // place when it is earned. Without a passport the placement is drawn again on each
            // fill.
            auto random = Platform::RandomSource::Current();
            x = static_cast<float>(random->Range(-20, 20));
            y = static_cast<float>(random->Range(-20, 20));
            r = static_cast<float>(random->Range(-70, 35));
            if (passport) {
                passport->PPST.push_back({id, x, y, r});
                drewPlacement = true;
            }
        }
        slot.transform().SetLocalEulerAngles({0.0f, 0.0f, r});
        slot.transform().SetLocalPosition({x, y, 0.0f});
    }
    // Saved once after the loop and only when something new was drawn, so turning to a page seen
    // before writes nothing.
    if (drewPlacement) {
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject, Groups::Passport);
    }
}

// Compares the theme's last level with the current one: starting at 41 with 6 levels, the last is
// 46, so the prize opens at level 47.
bool PassportScreen::IsClaimable(const Theme& theme, int startingIndex) const {
    return startingIndex + theme.LevelCount - 1 < _currentLevel;
}

// Without a saved record the prize counts as not claimed. `position` is a theme index, not a
// level.
bool PassportScreen::IsClaimed(int position) const {
    auto record = SavedRecord();
    return record && std::find(record->TPPWC.begin(), record->TPPWC.end(), position) != record->TPPWC.end();
}

void PassportScreen::GoToNextTheme() {
    if (_currentThemeindex >= _maxThemeindex) {
        return;
    }
    Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::Transition_Notebook_SE);
    if (_bookAnimations) {
        _bookAnimations->PageNext();
    }
    // The turning leaf carries the old theme away while the static page beneath shows the next.
    // From index 2, the leaf gets 2 and the static page 3; the static page comes last so that the
    // focus ends on 3.
    const int from = _currentThemeindex;
    if (_pageTurning) {
        FillPage(*_pageTurning, from);
    }
    if (_pageStatic) {
        FillPage(*_pageStatic, from + 1);
    }
}

void PassportScreen::GoToPreviousTheme() {
    if (_currentThemeindex <= 0) {
        return;
    }
    Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay, AudioTypeId::Transition_Notebook_SE);
    if (_bookAnimations) {
        _bookAnimations->PagePrev();
    }
    // The reverse of going forward: the static page keeps the theme being left, and the leaf
    // coming back carries the earlier one. From index 2, the static page gets 2 and the leaf 1,
    // filled last so that the focus ends on 1.
    const int from = _currentThemeindex;
    if (_pageStatic) {
        FillPage(*_pageStatic, from);
    }
    if (_pageTurning) {
        FillPage(*_pageTurning, from - 1);
    }
}

void PassportScreen::OnSwipe(Utils::SwipeDetector::SwipeDirection direction) {
    // Ignores swipes right after entry, so a gesture begun before the screen opened doesn't turn a
    // page.
    if ((Platform::DateTime::UtcNow() - _screenEntered).TotalSeconds() < SwipeGuardSeconds) {
        return;
    }
    // A swipe to the right goes back; every other direction the detector reports goes forward. The
    // index limits are checked in the two methods.
    if (direction == Utils::SwipeDetector::SwipeDirection::Right) {
        GoToPreviousTheme();
    } else {
        GoToNextTheme();
    }
}

void PassportScreen::ClaimPrize() {
    if (!_focusedTheme || IsClaimed(_currentThemeindex)) {
        return;
    }
    // A local copy keeps this theme for the whole claim, since the fill at the end replaces
    // _focusedTheme.
    const auto theme = _focusedTheme;
    const int startingIndex =
        Bus().Request<int>(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme, theme->Id);
    if (!IsClaimable(*theme, startingIndex)) {
        return;
    }
    // Switching both pages hides both claim buttons before the request goes out, so a quick second
    // press has nothing to hit.
    for (const auto& page : {_pageStatic, _pageTurning}) {
        if (page) {
            page->ShowPrizeState(PageDisplay::PrizeState::Completed);
        }
    }
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
    if (!Bus().Request<bool>(ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize, theme->Index)) {
        return;
    }
    for (const auto& prize : PrizesOf(*theme)) {
        // Inside the loop, so a prize whose fly-up can't be made is logged and the remaining
        // prizes still get theirs.
        try {
            const auto currency = prize.TypeAsCurrency();
            auto particles = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
            // The balance already holds the prize: the fly-up counts up from before it.
            const auto balance =
                Bus().Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency);
            // With a balance of 150 that already includes a prize of 50, the count starts at 100.
            particles->StartingCurrency = balance - prize.Value();
            particles->CurrencyAmount = prize.Value();
            particles->CurrencyType = currency;
            // Read before the fill below, which hides this container and shows the inactive one in
            // its place. Without a container the spawn position keeps its default.
            if (_pageStatic && _pageStatic->RewardContainerActive) {
                const auto spawn =
                    _pageStatic->RewardContainerActive->GetTransformForReward(currency).position();
                particles->SpawnPosition = Platform::Vector2(spawn.x, spawn.y);
            }
            Bus().Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, particles);
        } catch (const std::exception& error) {
            CustomLogger::LogError(this,
                                   "Error creating CurrencyParticles " + Platform::DescribeException(error));
        }
    }
    // Filling again asks IsClaimed anew and brings up the container for claimed prizes, which
    // ShowPrizeState doesn't switch.
    if (_pageStatic) {
        FillPage(*_pageStatic, _currentThemeindex);
    }
}

void PassportScreen::OpenInfo() {
    Bus().Trigger(CoreEvents::UI::Trigger_PushPopup,
                  std::string(VIDazedize::Core::GameGlobalsBase::PopupNames::PassportInfoPopup));
}

void PassportScreen::OnBlockStatusChanged(const Platform::ArgsPtr& /*args*/) {
    auto record = SavedRecord();
    // Acts only when the record exists and its flag is set; otherwise the banner's close button
    // stays as it is.
    if (record && record->BNRAFU) {
        Bus().Trigger(CoreEvents::Advertisements::Trigger_HideBannerCloseBtn);
    }
}

void PassportScreen::OnBannerAdDisplayed(const Platform::ArgsPtr& /*args*/) {
    Bus().Trigger(CoreEvents::Advertisements::Trigger_ShowBannerCloseBtn);
}

} // namespace ZiBPlatform::UI
