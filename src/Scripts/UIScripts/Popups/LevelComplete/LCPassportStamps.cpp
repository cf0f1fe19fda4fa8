/*
 * Shows the passport part of the level-complete popup: a row of stamp places along a progress bar,
 * drawn either at rest or with the newest stamp animated. Initialize picks the page for each show,
 * and both pages read the theme and the awarded count into shared fields before laying out the
 * places. For a new stamp, control passes through tween callbacks: bar, falling overlay, landing,
 * then the tutorial and any end prize. ClaimPassportPrize is a separate, awaited step that claims
 * the prize and flies its currencies up. Tweens share the panel's transform as target and the
 * panel's waits share one token, so destruction stops both.
 */
#include "Scripts/UIScripts/Popups/LevelComplete/LCPassportStamps.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Popups/LevelCompleteDto.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Lobby/PassportScreen.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "TGDataAccess/Models/Theme.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZiBPlatform::UI::Popups {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::SceneObjectUtils;

namespace {

// Tween times in seconds, counted from AnimateNewStamp: the punch runs from 0.5 to 1.0 and the bar
// from 0.75 to 1.25. An ordinary stamp starts to fall at 1.1 and lands at 1.7, once OverlaySeconds
// have passed.
constexpr float StampPunchDelay = 0.5f;
constexpr float StampPunchSeconds = 0.5f;
constexpr float BarDelay = 0.75f;
constexpr float BarSeconds = 0.5f;
constexpr float StampEffectDelay = 1.1f;
constexpr float OverlaySeconds = 0.6f;
// Counted from the start of the fall, not from the start of the page: the overlay fades in from
// 0.1 to 0.5 and so is opaque just before it lands at 0.6.
constexpr float OverlayFadeAt = 0.1f;
constexpr float OverlayFadeSeconds = 0.4f;
constexpr float PrizeGrowSeconds = 0.35f;
constexpr double TutorialDelaySeconds = 0.5;
constexpr double ClaimStartSeconds = 0.1;
constexpr double BetweenPrizesSeconds = 0.65;
constexpr double AfterPrizesSeconds = 1.5;

} // namespace

// The place is zero-based and the theme's order list turns it into a stamp number: with an order
// of 3, 1, 2, place 0 gives stamp 3. A missing or too short list logs an error and falls back to
// stamp 1, so callers always get a key.
std::string LCPassportStamps::StampAssetKey(const TGDataAccess::Models::Theme& theme, int place) {
    int stamp = 1;
    if (theme.PassportStampOrder && place >= 0 &&
        place < static_cast<int>(theme.PassportStampOrder->size())) {
        stamp = (*theme.PassportStampOrder)[static_cast<std::size_t>(place)];
    } else {
        CustomLogger::LogError(typeid(LCPassportStamps),
                               fmt::format("No passport stamp order entry for place {0}", place));
    }
    return PassportScreen::EarnedStampKey(theme.AssetPrefix, stamp);
}

// Turns a local x, measured from the middle of the bar, into a fill from 0 to 1. On a bar 400
// wide, x = -100 gives 0.25 and x = 200 gives 1.
float LCPassportStamps::BarValueAt(float x, float width) {
    return Utils::Tools::Remap({-width / 2.0f, width / 2.0f}, {0.0f, 1.0f}, x);
}

float LCPassportStamps::BarWidth() const {
    if (!_passportProgressBar) {
        return 0.0f;
    }
    auto rect = Platform::UI::RectTransform::Of(_passportProgressBar->gameObject());
    return rect ? rect->rect().width : 0.0f;
}

// Place -1 stands for the bar's left edge, so the first stamp can ask for the place before it and
// get a fill of 0. Other places must be below the size of _stampImages, as the index isn't checked
// here. A null image answers 0, the middle of the bar.
float LCPassportStamps::PlaceX(int place) const {
    if (place < 0) {
        return -BarWidth() / 2.0f;
    }
    const auto& image = _stampImages[static_cast<std::size_t>(place)];
    return image ? image->transform().localPosition().x : 0.0f;
}

void LCPassportStamps::ShowParticleExplosion(bool show, bool play) {
    if (!_particleExplosion) {
        return;
    }
    // The object is switched on before Play, so the particles start on an active object.
    _particleExplosion->gameObject().SetActive(show);
    if (play) {
        if (auto particles = _particleExplosion->gameObject().GetComponent<Platform::ParticleSystem>()) {
            particles->Play();
        }
    }
}

void LCPassportStamps::OnDestroy() {
    // Ends the waits in RefreshLayoutNextFrame and ClaimAsync. The tutorial's wait takes no token
    // and runs on.
    _destroyCancellation.Cancel();
    // Finds the tweens by target, so a new tween on this panel needs SetTarget(&transform()) as
    // well, or this call will miss it.
    Platform::Tweens::Kill(&transform());
}

// Must run on each show, since it clears what the last one left. Errors are logged and not passed
// on, so a broken passport panel doesn't stop the popup that called it.
void LCPassportStamps::Initialize(const LevelCompleteDto& dto) {
    try {
        // An earlier show may have been cut off in mid-fall, with an overlay still visible and up
        // to ten times its size. PlayStampingEffect also takes the scale it finds as the one to
        // land at, so it has to be back at one by then.
        for (const auto& overlay : _stampImageDupes) {
            if (overlay) {
                overlay->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
                overlay->transform().SetLocalScale(Platform::Vector3::one());
            }
        }
        _canClaimPassportPrize = false;
        // Per show: the popup keeps its instance, and a flag left from an earlier show would hold its button.
        _showPassportTutorial = false;
        _finalStampPlayed = false;
        auto& bus = EventManager::Instance();
        // Replay mode hides the whole panel. The flags are already cleared at this point, so no
        // prize or tutorial stays pending from an earlier show.
        if (bus.Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive)) {
            SceneObjectUtils::SetActive(_passportContainer, false);
            return;
        }
        SceneObjectUtils::SetActive(_passportContainer, true);
        SceneObjectUtils::SetActive(_passportProgressGroup, true);
        SceneObjectUtils::SetActive(_passportPrizeGroup, false);
        if (dto.PassportStampAwarded) {
            StampingPage();
        } else {
            StaticPage();
        }
    } catch (const std::exception& error) {
        CustomLogger::LogError(this, fmt::format("LCPassportStamps Initialize exception: {0}",
                                                 Platform::DescribeException(error)));
        return;
    }
    // The coroutine gets a shared pointer by value, which keeps the panel in memory while it is
    // suspended. The panel can still be marked destroyed in that time, hence the IsDestroyed check
    // after the wait.
    auto self = std::static_pointer_cast<LCPassportStamps>(SharedFromThis());
    if (self && !IsDestroyed()) {
        RefreshLayoutNextFrame(std::move(self), _destroyCancellation.Token()).Forget();
    }
}

// Refreshes the layout one frame after the groups were switched on and the places moved. The task
// is started with Forget, so nobody awaits it and errors have to be caught and logged inside.
// Cancellation is a normal end and goes unlogged.
Platform::Task<> LCPassportStamps::RefreshLayoutNextFrame(std::shared_ptr<LCPassportStamps> self,
                                                          Platform::CancellationToken token) {
    try {
        auto frame = Platform::NextFrame(token);
        co_await frame;
        if (!self->IsDestroyed() && self->_passportProgressGroup) {
            SceneObjectUtils::RefreshParentLayout(*self->_passportProgressGroup);
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(), fmt::format("LCPassportStamps Initialize exception: {0}",
                                                       Platform::DescribeException(error)));
    }
}

// Fits the row to the theme's number of levels. Missing places are copied from the last one and
// surplus places are hidden, not removed, so a later theme with more levels can use them again.
// Images and overlays are placed by the same formula, so an overlay lies over the stamp with the
// same index.
void LCPassportStamps::LayOutPlaces(int count) {
    count = std::max(count, 0);
    // Makes a sibling under the same parent. The result is null when the original is null or
    // destroyed, or when the new object has no CustomImage.
    const auto copyOf = [](const std::shared_ptr<VIDazedize::UI::Utils::CustomImage>& original) {
        std::shared_ptr<VIDazedize::UI::Utils::CustomImage> copy;
        if (original && !original->IsDestroyed()) {
            auto* parent = original->transform().parent();
            if (auto object = Platform::Instantiate(original->gameObject(), parent, false)) {
                copy = object->GetComponent<VIDazedize::UI::Utils::CustomImage>();
            }
        }
        return copy;
    };
    while (static_cast<int>(_stampImages.size()) < count && !_stampImages.empty()) {
        auto place = copyOf(_stampImages.back());
        // A failed copy ends the growth, as each further round would copy the same last image. The
        // row may then hold fewer places than count, which is why both pages work with the smaller
        // of the two.
        if (!place) {
            break;
        }
        _stampImages.push_back(std::move(place));
        if (!_stampImageDupes.empty()) {
            _stampImageDupes.push_back(copyOf(_stampImageDupes.back()));
        }
    }
    const float width = BarWidth();
    const auto place = [width, count](const std::shared_ptr<VIDazedize::UI::Utils::CustomImage>& image,
                                      int i) {
        if (!image || image->IsDestroyed()) {
            return;
        }
        image->gameObject().SetActive(i < count);
        if (i < count) {
            auto position = image->transform().localPosition();
            // Spaces the places evenly, with the last one on the bar's right edge. For 4 places on
            // a width of 400 the x values are -100, 0, 100 and 200, which BarValueAt turns into
            // fills of 0.25, 0.5, 0.75 and 1. A count of 0 never gets here, so the division holds.
            position.x = -width / 2.0f + width * static_cast<float>(i + 1) / static_cast<float>(count);
            image->transform().SetLocalPosition(position);
        }
    };
    for (std::size_t i = 0; i < _stampImages.size(); ++i) {
        place(_stampImages[i], static_cast<int>(i));
    }
    for (std::size_t i = 0; i < _stampImageDupes.size(); ++i) {
        place(_stampImageDupes[i], static_cast<int>(i));
    }
}

// Draws the page for a level that has just earned a stamp. _awarded already counts the new stamp,
// so it belongs to place _awarded - 1: earlier places show their stamps at once, the new one
// starts blank and is animated, and later ones stay blank.
void LCPassportStamps::StampingPage() {
    auto& bus = EventManager::Instance();
    if (_passportProgressBar) {
        _passportProgressBar->SetFillMaterial(nullptr);
    }
    ShowParticleExplosion(false, false);
    _theme = bus.Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
        ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    if (!_theme) {
        return;
    }
    const int count = static_cast<int>(_theme->ThemedLevelPuzzles.size());
    _awarded = bus.Request<int>(ZiBPlatformEvents::Theme::Request_PassportStampsAwardedForCurrentTheme);
    // Has to come before any PlaceX call, because the fills are read back from the positions set
    // here.
    LayOutPlaces(count);
    const int places = std::min(static_cast<int>(_stampImages.size()), count);
    // The tutorial is pushed when the new stamp lands: it is due only when that stamp is animated, or the
    // popup would wait for it with its button disabled.
    const bool animated = _awarded >= 1 && _awarded <= places &&
                          _stampImages[static_cast<std::size_t>(_awarded - 1)] != nullptr;
    if (auto record = bus.Request<std::shared_ptr<PersistentData::ZiBPersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
        animated && record && !record->HSPPT) {
        // The record is marked and saved now, not when the tutorial opens, so a later show that
        // reads this record doesn't ask for it again.
        _showPassportTutorial = true;
        record->HSPPT = true;
        bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
    const float width = BarWidth();
    for (int i = 0; i < places; ++i) {
        const auto& image = _stampImages[static_cast<std::size_t>(i)];
        if (i >= count || !image) {
            continue;
        }
        if (i >= _awarded) {
            image->LoadSprite(BlankStampKey);
            continue;
        }
        // The bar travels from the previous place to this one. With 4 places and 3 stamps awarded,
        // places 0 and 1 set it to 0.25 and 0.5, and place 2 then animates it from 0.5 to 0.75.
        const float from = BarValueAt(PlaceX(i - 1), width);
        const float fill = BarValueAt(PlaceX(i), width);
        if (i == _awarded - 1) {
            image->LoadSprite(BlankStampKey);
            AnimateNewStamp(i, from, fill, _awarded == count);
        } else if (_passportProgressBar) {
            _passportProgressBar->SetValue(fill);
            image->LoadSprite(StampAssetKey(*_theme, i));
        } else {
            image->LoadSprite(StampAssetKey(*_theme, i));
        }
    }
    // Only a page that has just been filled offers the prize. The tweens started above play later,
    // so the prize is hidden and ready before the last stamp lands.
    if (_awarded == count && places > 0) {
        SetUpEndPrize();
    }
}

// Starts the tweens for the new stamp and returns at once. The bar's arrival drops the last stamp
// of a page, while a fixed delay drops the others.
void LCPassportStamps::AnimateNewStamp(int place, float from, float fill, bool lastOfPage) {
    const auto& image = _stampImages[static_cast<std::size_t>(place)];
    if (_passportProgressBar) {
        _passportProgressBar->SetValue(from);
    }
    Platform::Tweens::PunchRotation(image->transform(), {0.0f, 0.0f, 20.0f}, StampPunchSeconds, 20, 1.0f)
        ->SetEase(Platform::Ease::InOutBack)
        ->SetDelay(StampPunchDelay)
        ->SetTarget(&transform())
        ->SetLink(gameObject());
    // The callbacks hold the panel weakly, so a pending tween doesn't keep it alive, and each one
    // checks that it still exists before touching it.
    std::weak_ptr<LCPassportStamps> weak = std::static_pointer_cast<LCPassportStamps>(SharedFromThis());
    if (lastOfPage) {
        Platform::Tweens::Float(from, 1.0f, BarSeconds,
                                [weak, fill](float value) {
                                    auto self = weak.lock();
                                    if (!self || self->IsDestroyed()) {
                                        return;
                                    }
                                    if (self->_passportProgressBar) {
                                        self->_passportProgressBar->SetValue(value);
                                    }
                                    // The update runs many times, so the flag lets the stamp fall
                                    // only once. OnStampLanded reads the same flag to know that
                                    // the page is full and the prize can be revealed.
                                    if (!self->_finalStampPlayed && value >= fill) {
                                        self->_finalStampPlayed = true;
                                        self->PlayStampingEffect();
                                    }
                                })
            ->SetDelay(BarDelay)
            ->SetTarget(&transform())
            ->SetLink(gameObject())
            ->OnComplete([weak] {
                if (auto self = weak.lock(); self && !self->IsDestroyed() && self->_passportProgressBar) {
                    self->_passportProgressBar->SetFillMaterial(self->_greenGlowMat);
                }
            });
        return;
    }
    Platform::Tweens::Float(from, fill, BarSeconds,
                            [weak](float value) {
                                if (auto self = weak.lock();
                                    self && !self->IsDestroyed() && self->_passportProgressBar) {
                                    self->_passportProgressBar->SetValue(value);
                                }
                            })
        ->SetDelay(BarDelay)
        ->SetTarget(&transform())
        ->SetLink(gameObject());
    // At 1.1 seconds the bar is still moving, as it stops at 1.25, so the stamp begins to fall
    // while the bar fills up.
    Platform::Tweens::DelayedCall(
        StampEffectDelay,
        [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) {
                self->PlayStampingEffect();
            }
        },
        true)
        ->SetTarget(&transform())
        ->SetLink(gameObject());
}

// Drops a large, tilted copy of the stamp onto its blank place. The real image gets its sprite
// only on completion, so the place looks empty until the overlay covers it.
void LCPassportStamps::PlayStampingEffect() {
    const int place = _awarded - 1;
    if (!_theme || place < 0 || place >= static_cast<int>(_stampImages.size())) {
        return;
    }
    SceneObjectUtils::SetActive(_stampImageDupesContainer, true);
    const auto& current = _stampImages[static_cast<std::size_t>(place)];
    const auto overlay = place < static_cast<int>(_stampImageDupes.size())
                             ? _stampImageDupes[static_cast<std::size_t>(place)]
                             : nullptr;
    const std::string asset = StampAssetKey(*_theme, place);
    if (_particleExplosion && current) {
        _particleExplosion->transform().SetLocalPosition(current->transform().localPosition());
    }
    std::weak_ptr<LCPassportStamps> weak = std::static_pointer_cast<LCPassportStamps>(SharedFromThis());
    auto sequence = Platform::Tweens::Sequence();
    sequence->SetTarget(&transform());
    sequence->SetLink(gameObject());
    if (overlay) {
        std::weak_ptr<VIDazedize::UI::Utils::CustomImage> weakOverlay = overlay;
        sequence->AppendCallback([weakOverlay, asset] {
            if (auto held = weakOverlay.lock(); held && !held->IsDestroyed()) {
                held->LoadSprite(asset);
            }
        });
        auto& moved = overlay->transform();
        // The resting rotation and scale must be read before the next two lines overwrite them,
        // because they are the values the tweens return to.
        const auto restRotation = moved.localEulerAngles();
        const auto restScale = moved.localScale();
        moved.SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
        moved.SetLocalScale({10.0f, 10.0f, 10.0f});
        sequence->Join(Platform::Tweens::LocalRotate(moved, restRotation, OverlaySeconds)
                           ->SetEase(Platform::Ease::InOutBack));
        sequence->Join(Platform::Tweens::LocalScale(moved, restScale, OverlaySeconds)
                           ->SetEase(Platform::Ease::InOutBack));
        sequence->Insert(OverlayFadeAt, Platform::Tweens::To<float>(
                                            *overlay,
                                            [weakOverlay] {
                                                auto held = weakOverlay.lock();
                                                return held ? held->color().a : 0.0f;
                                            },
                                            [weakOverlay](float alpha) {
                                                if (auto held = weakOverlay.lock()) {
                                                    auto color = held->color();
                                                    color.a = alpha;
                                                    held->SetColor(color);
                                                }
                                            },
                                            1.0f, OverlayFadeSeconds));
    }
    sequence->OnComplete([weak, asset] {
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) {
            return;
        }
        // Worked out again from _awarded, so that field must not change while the stamp is
        // falling.
        const int landed = self->_awarded - 1;
        if (const auto& place = self->_stampImages[static_cast<std::size_t>(landed)]) {
            place->LoadSprite(asset);
        }
        if (landed < static_cast<int>(self->_stampImageDupes.size())) {
            if (const auto& overlay = self->_stampImageDupes[static_cast<std::size_t>(landed)]) {
                // The real image now shows the stamp, so the overlay turns transparent and returns
                // to normal size, ready for another show.
                overlay->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
                overlay->transform().SetLocalScale(Platform::Vector3::one());
            }
        }
        self->OnStampLanded();
    });
}

// Runs when the fall is complete. The overlays' container is hidden here, after the real image has
// received its sprite, so the stamp doesn't vanish for a moment.
void LCPassportStamps::OnStampLanded() {
    SceneObjectUtils::SetActive(_stampImageDupesContainer, false);
    ShowParticleExplosion(true, true);
    EventManager::Instance().Trigger(CoreEvents::Haptic::Trigger_HapticConstantFeedback, 0.1f, 1.0f);
    CheckPassportTutorial();
    if (_finalStampPlayed) {
        SceneObjectUtils::SetActive(_passportPrizeConfetti, true);
        if (_passportPrizeVisualsGroup) {
            // Grows the prize from the flattened scale that SetUpEndPrize gave it.
            Platform::Tweens::LocalScale(_passportPrizeVisualsGroup->transform(), Platform::Vector3::one(),
                                         PrizeGrowSeconds)
                ->SetEase(Platform::Ease::OutBack)
                ->SetTarget(&transform())
                ->SetLink(gameObject());
        }
    }
}

void LCPassportStamps::CheckPassportTutorial() {
    if (!_showPassportTutorial) {
        return;
    }
    // Cleared before the push is scheduled, so a second landing can't open the tutorial twice.
    _showPassportTutorial = false;
    PushTutorialLater().Forget();
}

Platform::Task<> LCPassportStamps::PushTutorialLater() {
    try {
        // Not tied to the panel: the tutorial comes even when the popup has gone meanwhile.
        auto wait = Platform::Delay(TutorialDelaySeconds, Platform::TimeBase::Game);
        co_await wait;
        auto dto = std::make_shared<VIDazedize::UI::Managers::Popups::PopupBaseDTO>();
        dto->Priority = 10;
        dto->PushThisOverCurrentElement = true;
        dto->ShowOnTopOfExistingPopups = true;
        EventManager::Instance().Trigger(
            CoreEvents::UI::Trigger_PushPopup,
            std::string(VIDazedize::Core::GameGlobalsBase::PopupNames::PassportInfoPopup), dto);
    } catch (const std::exception& error) {
        // The panel may be gone after the wait, so the log is given the type and not this. Code
        // added after the wait must keep away from members too.
        CustomLogger::LogError(typeid(LCPassportStamps), fmt::format("CheckPassportTutorial exception: {0}",
                                                                     Platform::DescribeException(error)));
    }
}

// Prepares the prize but leaves it out of sight: a vertical scale of 0 flattens it until the last
// stamp lands. A theme without end prizes hands over an empty list.
void LCPassportStamps::SetUpEndPrize() {
    _canClaimPassportPrize = true;
    SceneObjectUtils::SetActive(_passportPrizeGroup, true);
    if (_passportRewards && _theme) {
        _passportRewards->SetRewards(
            _theme->PassportThemeEndPrizes.value_or(std::vector<TGDataAccess::Models::FeaturePrize>{}));
    }
    if (_passportPrizeVisualsGroup) {
        _passportPrizeVisualsGroup->transform().SetLocalScale({0.8f, 0.0f, 0.8f});
    }
    SceneObjectUtils::SetActive(_passportPrizeConfetti, false);
}

// Draws the page at rest when the level earned no new stamp: the bar stands at the last earned
// place and nothing is animated.
void LCPassportStamps::StaticPage() {
    auto& bus = EventManager::Instance();
    _theme = bus.Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
        ZiBPlatformEvents::Theme::Request_CurrentThemeData);
    if (!_theme) {
        return;
    }
    _awarded = bus.Request<int>(ZiBPlatformEvents::Theme::Request_PassportStampsAwardedForCurrentTheme);
    const int count = static_cast<int>(_theme->ThemedLevelPuzzles.size());
    LayOutPlaces(count);
    const int places = std::min(static_cast<int>(_stampImages.size()), count);
    if (_passportProgressBar) {
        if (_awarded < 1) {
            _passportProgressBar->SetValue(0.0f);
        } else {
            // Held to the places that exist, so PlaceX stays within the images: 6 stamps on 5
            // places give index 4. With no places at all the index is -1 and the bar is set to 0.
            const int last = std::min(_awarded, places) - 1;
            _passportProgressBar->SetValue(last >= 0 ? BarValueAt(PlaceX(last), BarWidth()) : 0.0f);
            _passportProgressBar->SetFillMaterial(nullptr);
        }
    }
    for (int i = 0; i < places; ++i) {
        if (const auto& image = _stampImages[static_cast<std::size_t>(i)]) {
            image->LoadSprite(i < _awarded ? StampAssetKey(*_theme, i) : std::string(BlankStampKey));
        }
    }
}

// Completes when the whole claim has played, so a caller can await it before moving on. It doesn't
// read _canClaimPassportPrize; the request in ClaimAsync decides whether there is a prize.
Platform::Task<> LCPassportStamps::ClaimPassportPrize() {
    auto self = std::static_pointer_cast<LCPassportStamps>(SharedFromThis());
    if (!self || IsDestroyed()) {
        co_return;
    }
    auto claim = ClaimAsync(self, _destroyCancellation.Token());
    co_await claim;
}

// Claims first and animates afterwards, so a cancellation during the later waits cuts short only
// the show. Cancellation and errors both end the task normally for whoever awaits it. With two
// prizes the waits add up to 0.1 + 2 * 0.65 + 1.5 = 2.9 seconds.
Platform::Task<> LCPassportStamps::ClaimAsync(std::shared_ptr<LCPassportStamps> self,
                                              Platform::CancellationToken token) {
    auto& bus = EventManager::Instance();
    try {
        bus.Trigger(CoreEvents::Crash::Trigger_SendLogMessage,
                    std::string("LevelComplete: Claim Passport Prize"));
        const auto theme = bus.Request<std::shared_ptr<TGDataAccess::Models::Theme>>(
            ZiBPlatformEvents::Theme::Request_CurrentThemeData);
        bus.Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
        {
            auto wait = Platform::Delay(ClaimStartSeconds, Platform::TimeBase::Unscaled, token);
            co_await wait;
        }
        // Comes before the claim, so the displayed balances don't jump to the new totals ahead of
        // the flying currencies.
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate);
        if (!theme ||
            !bus.Request<bool>(ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize, theme->Index)) {
            co_return;
        }
        for (const auto& prize :
             theme->PassportThemeEndPrizes.value_or(std::vector<TGDataAccess::Models::FeaturePrize>{})) {
            // Each prize has its own try, so one that can't be shown is logged and the next still
            // gets its turn.
            try {
                const VIDazedize::Managers::Rewards::LocalFeaturePrize local(prize);
                const auto currency = local.TypeAsCurrency();
                auto particles = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
                const auto balance =
                    bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency);
                // The balance is read after the claim and taken to include the prize, so the
                // counter starts below it: a balance of 150 with a prize of 50 counts up from 100.
                particles->StartingCurrency = balance - local.Value();
                particles->CurrencyAmount = local.Value();
                particles->CurrencyType = currency;
                if (self->_passportRewards) {
                    const auto position = self->_passportRewards->GetTransformForReward(currency).position();
                    particles->SpawnPosition = Platform::Vector2(position.x, position.y);
                }
                particles->TextJumpAmount = 100.0f;
                bus.Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
                                  particles);
            } catch (const std::exception&) {
                CustomLogger::LogError(self.get(), "Error creating CurrencyParticles");
            }
            // Kept outside the inner try, so a cancellation here reaches the outer handler and
            // ends the loop instead of being logged as a particle error.
            auto wait = Platform::Delay(BetweenPrizesSeconds, Platform::TimeBase::Game, token);
            co_await wait;
        }
        if (self->_passportProgressBar) {
            self->_passportProgressBar->SetFillMaterial(nullptr);
        }
        auto wait = Platform::Delay(AfterPrizesSeconds, Platform::TimeBase::Game, token);
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        CustomLogger::LogError(self.get(),
                               fmt::format("Chest claim failed {0}", Platform::DescribeException(error)));
    }
}

} // namespace ZiBPlatform::UI::Popups
