/*
 * Builds a leaderboard row in code and refills it as the list changes. A fill stores the user and
 * index, writes or counts the numbers, then asks over the event bus what that place means; the
 * answer decides colours, prizes and, for the player's own row, name and avatar. The index has to
 * be stored before that question, because the place sent is taken from it. The row is the target
 * of its counting tweens and of its shine sequence, so disabling or destroying it can stop them
 * together.
 */
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlot.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ParticleAttractor.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Managers/League/LeagueAdditionalLeaderboardInfo.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/TweenUtils.h"
#include "TGDataAccess/Models/League/LeagueDefinition.h"
#include "TGDataAccess/Models/League/LeagueInstance.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

namespace {

// Writes n as decimal digits into the text, reusing its storage.
void WriteNumber(Platform::UI::Text& text, int n) {
    // Sixteen characters hold a 32-bit int in full, since the longest, -2147483648, takes 11.
    // to_chars adds no terminator, so the length comes from the end pointer it returns.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), n).ptr;
    text.AssignText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

} // namespace

void LeagueLeaderboardSlot::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        auto rect = root->AddComponent<Platform::UI::RectTransform>();
        rect->SetSizeDelta({TemplateWidth, TemplateHeight});
        auto slot = root->AddComponent<LeagueLeaderboardSlot>();
        slot->_frame = root->AddComponent<Platform::UI::Image>();
        slot->_frame->SetColor(slot->_defaultColour);
        slot->_frame->SetRaycastTarget(false);
        // Children are placed from the row's centre, so the left edge of the 900-wide row is -450:
        // the place sits at -390, the score at 350 and the points icon at 420.
        const float left = -TemplateWidth / 2.0f;
        // The shine slides across the whole row from its left edge.
        auto shine = PopupLayout::AddRect(root, "PlayerShine", {left, 0.0f}, {90.0f, TemplateHeight});
        slot->_playerShine = shine->AddComponent<Platform::UI::Image>();
        slot->_playerShine->SetColor({1.0f, 1.0f, 1.0f, 0.35f});
        slot->_playerShine->SetRaycastTarget(false);
        // Hidden until DecorateForPlayer finds that the row is the player's. The sparkles below
        // wait longer, for the callback in AnimateShine.
        shine->SetActive(false);
        slot->_playerSparkles =
            PopupLayout::AddRect(root, "PlayerSparkles", {0.0f, 0.0f}, {TemplateWidth, 40.0f});
        slot->_playerSparklesGroup = slot->_playerSparkles->AddComponent<Platform::UI::CanvasGroup>();
        slot->_playerSparkles->SetActive(false);
        slot->_positionText =
            PopupLayout::AddText(root, "Position", "1", 44.0f, {left + 60.0f, 0.0f}, {100.0f, 80.0f});
        slot->_avatar = Profile::AvatarController::Create(root, "Avatar", {left + 170.0f, 0.0f}, 96.0f);
        slot->_nameText =
            PopupLayout::AddText(root, "Name", "", 40.0f, {left + 400.0f, 0.0f}, {330.0f, 80.0f});
        slot->_nameText->SetRichText(false);
        auto rewards = Platform::Templates::Instantiate(RewardContainer::TemplateKey, &root->transform());
        // The container is made from its own template, so it is moved and sized here to fit
        // between name and score.
        if (auto rewardRect = Platform::UI::RectTransform::Of(*rewards)) {
            rewardRect->SetAnchoredPosition({left + 640.0f, 0.0f});
            rewardRect->SetSizeDelta({180.0f, 80.0f});
        }
        slot->_rewardContainer = rewards->GetComponent<RewardContainer>();
        slot->_scoreText =
            PopupLayout::AddText(root, "Score", "0", 40.0f, {left + 800.0f, 0.0f}, {120.0f, 80.0f});
        auto icon = PopupLayout::AddRect(root, "PointsIcon", {left + 870.0f, 0.0f}, {48.0f, 48.0f});
        slot->_icon = icon->AddComponent<VIDazedize::UI::Utils::CustomImage>();
        slot->_icon->SetRaycastTarget(false);
        slot->_iconPulse = icon->AddComponent<Platform::TweenAnimation>();
        slot->_iconPulse->animationType = Platform::TweenAnimationType::PunchScale;
        slot->_iconPulse->endValueV3 = {0.3f, 0.3f, 0.0f};
        slot->_iconPulse->duration = 0.2f;
        slot->_iconPulse->vibrato = 4;
        slot->_iconPulse->elasticity = 0.5f;
        // The pulse must not start with the row; OnPointLanded creates and plays it when a
        // particle arrives.
        slot->_iconPulse->autoPlay = false;
    });
}

void LeagueLeaderboardSlot::SetAttractorForSlot(
    const std::shared_ptr<Platform::ParticleSystem>& particleSystem) {
    if (!_icon) {
        return;
    }
    auto& iconObject = _icon->gameObject();
    auto attractor = iconObject.GetComponent<Platform::UI::ParticleAttractor>();
    // The listener is added only together with a new attractor. A second call for the same row
    // just swaps the particle system and sets the tuning again; adding the listener again would
    // run OnPointLanded twice for one particle.
    if (!attractor) {
        attractor = iconObject.AddComponent<Platform::UI::ParticleAttractor>();
        attractor->onAttracted().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LeagueLeaderboardSlot::OnPointLanded));
    }
    attractor->SetParticleSystem(particleSystem);
    attractor->movement = Platform::UI::ParticleAttractor::Movement::Smooth;
    attractor->delayRate = 0.2f;
    attractor->maxSpeed = 2.0f;
}

void LeagueLeaderboardSlot::OnPointLanded() {
    if (_iconPulse) {
        const auto& tween = _iconPulse->GetTween();
        // A pulse still playing is left to finish, so a burst of particles does not stack punches
        // on the icon's scale. The haptic and the sound are not held back: two landings 0.1 s
        // apart give one 0.2 s pulse but two of each.
        if (!tween || !tween->IsPlaying()) {
            _iconPulse->CreateTween();
            if (const auto& made = _iconPulse->GetTween()) {
                made->Play();
            }
        }
    }
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.25f, 1.0f);
    bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                VIDazedize::Settings::Audio::AudioTypeId::SFX_Slot_Change);
}

void LeagueLeaderboardSlot::OnDisable() {
    // The shine loops until it is killed, so it has to be stopped here. The kill by target also
    // ends the place and score counts. Enabling the row does not bring the shine back;
    // AnimateShine has to be called again.
    if (_shineSequence) {
        _shineSequence->Kill();
    }
    Platform::Tweens::Kill(this);
    _shineSequence.reset();
}

void LeagueLeaderboardSlot::OnDestroy() {
    if (_shineSequence) {
        _shineSequence->Kill();
        _shineSequence.reset();
    }
    Platform::Tweens::Kill(this);
}

bool LeagueLeaderboardSlot::IsShining() const {
    return _shineSequence && _shineSequence->IsActive();
}

void LeagueLeaderboardSlot::UpdateScrollObject(const UserPtr& leagueUser, int index, float tweenDuration) {
    try {
        _leagueInstanceUser = leagueUser;
        auto& bus = EventManager::Instance();
        // Read in place: every row asks on every fill.
        Platform::Value icon;
        bus.Request(CoreEvents::WeeklyLeague::Request_WeeklyLeaguePointsIcon, icon, Platform::Args::Make());
        const auto* iconKey = icon.Peek<std::string>();
        // A load starts only when the short form of the key differs from the one the icon holds,
        // so refilling with the same icon costs no load. This runs ahead of the null check, so a
        // row without a user still gets its icon.
        if (_icon && iconKey && !iconKey->empty() &&
            VIDazedize::UI::Utils::CustomImage::ShortKeyView(*iconKey) != _icon->AssetLookupKey) {
            _icon->SetAssetLookupKey(*iconKey);
            _icon->TryLoadSprite(*iconKey);
        }
        // The stored user is already null at this point, while index, texts and colours stay as
        // the previous fill left them.
        if (!leagueUser) {
            CustomLogger::LogError(this, fmt::format("LeagueInstanceUser item is null index {0}", index));
            return;
        }
        // Asked for once and kept for later fills; if the answer was null, the next fill asks
        // again.
        if (!_userDataSettings) {
            _userDataSettings = bus.Request<std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase>>(
                CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
        }
        // Must come before the info request further down, which sends _index + 1 as the place.
        _index = index;
        if (_nameText) {
            _nameText->AssignText(leagueUser->Un);
        }
        UpdatePositionAndScoreData(leagueUser, index, tweenDuration);
        // These start with the league entry's values. DecorateForPlayer takes both by reference
        // and may replace them with the profile's, which is why the avatar is set last.
        int avatar = leagueUser->A;
        int frame = leagueUser->Af;
        // ColourSlot raises these flags but does not lower them, so a row reused for another place
        // starts with both down. The shine is switched off for the same reason: DecorateForPlayer
        // only switches it on.
        _isInPromotionZone = false;
        _isInRelegationZone = false;
        if (_playerShine && _playerShine->gameObject().activeSelf()) {
            _playerShine->gameObject().SetActive(false);
        }
        const auto info = GetLeagueAdditionalLeaderboardInfo(leagueUser);
        if (info) {
            DecorateForPlayer(info, avatar, frame);
            ColourSlot(info);
            if (_rewardContainer) {
                if (info->Prizes) {
                    _rewardContainer->SetRewards(*info->Prizes);
                } else {
                    // An empty optional is passed instead of skipping the call, so the container
                    // of a reused row is told that this place has no prizes.
                    _rewardContainer->SetRewards(std::optional<std::vector<LocalFeaturePrize>>{});
                }
            }
        }
        SetAvatarAndFrame(avatar, frame);
    } catch (const std::exception& error) {
        // The row keeps whatever was written before the exception; the steps after it are left out
        // for this fill.
        CustomLogger::LogError(this, error.what());
    }
}

int LeagueLeaderboardSlot::ShownNumber(const Platform::UI::Text& text) {
    int value = 0;
    const auto& shown = text.text();
    // from_chars leaves value untouched when the text does not start with a number, so an empty
    // label reads as 0. The error code can therefore be ignored.
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

void LeagueLeaderboardSlot::UpdatePositionAndScoreData(const UserPtr& user, int index, float tweenDuration) {
    if (!user) {
        return;
    }
    // Zero or a negative duration writes the final numbers at once. The index counts from 0 and
    // the place from 1, so index 4 shows 5.
    if (tweenDuration <= 0.0f) {
        if (_positionText) {
            WriteNumber(*_positionText, index + 1);
        }
        if (_scoreText) {
            WriteNumber(*_scoreText, user->S);
        }
        return;
    }
    if (_positionText) {
        // The count starts from the number on the label, so no earlier value has to be stored. A
        // row showing 9 that is given index 4 counts 9, 8, 7, 6, 5.
        const int from = ShownNumber(*_positionText);
        // The lambda shares ownership of the label and holds no pointer to the row. The row is
        // only the tween's target, which is what lets OnDisable and OnDestroy end the count.
        auto text = _positionText;
        Platform::Tweens::Float(static_cast<float>(from), static_cast<float>(index + 1), tweenDuration,
                                [text](float value) {
                                    const int shown = static_cast<int>(std::lround(value));
                                    // Neighbouring tween values often round to the same place, as
                                    // 7.6 and 7.5 both give 8, so the label is rewritten only when
                                    // the rounded number changes.
                                    if (ShownNumber(*text) != shown) {
                                        WriteNumber(*text, shown);
                                    }
                                })
            ->SetTarget(this);
    }
    if (_scoreText) {
        const int from = ShownNumber(*_scoreText);
        auto text = _scoreText;
        Platform::Tweens::Float(
            static_cast<float>(from), static_cast<float>(user->S), tweenDuration,
            [text](float value) { WriteNumber(*text, static_cast<int>(std::lround(value))); })
            ->SetTarget(this);
    }
}

LeagueLevel LeagueLeaderboardSlot::GetLeagueLevel() const {
    const auto league =
        EventManager::Instance().Request<std::shared_ptr<TGDataAccess::Models::League::LeagueInstance>>(
            CoreEvents::WeeklyLeague::Request_CurrentWeeklyLeague);
    // A missing league and a league without a definition both give None, so the result can go
    // straight into the info request.
    if (!league || !league->LeagueDefinition) {
        return LeagueLevel::None;
    }
    return league->LeagueDefinition->Level;
}

LeagueLeaderboardSlot::InfoPtr
LeagueLeaderboardSlot::GetLeagueAdditionalLeaderboardInfo(const UserPtr& user) const {
    return EventManager::Instance().Request<InfoPtr>(
        CoreEvents::League::Request_AdditionalLeaderboardInfoForUser, user, _index + 1, GetLeagueLevel());
}

void LeagueLeaderboardSlot::DecorateForPlayer(const InfoPtr& info, int& avatar, int& avatarFrame) {
    if (!info || !info->IsPlayer) {
        return;
    }
    const auto user =
        EventManager::Instance().Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
            CoreEvents::Authentication::Request_LoggedUser);
    // Without a profile the league entry's name, avatar and frame stay in place, and the row still
    // gets its shine.
    const auto profile = user && user->UserInfo ? user->UserInfo->Value() : nullptr;
    if (profile) {
        avatar = profile->Avatar;
        avatarFrame = profile->AvatarFrame;
        if (_nameText) {
            _nameText->AssignText(profile->UserName.value_or(std::string()));
        }
    }
    if (_playerShine) {
        _playerShine->gameObject().SetActive(true);
    }
}

void LeagueLeaderboardSlot::ColourSlot(const InfoPtr& info) {
    // White comes first, so a row that last showed the player loses the player's font colour even
    // when there is no info. In that case the frame keeps its colour.
    if (_nameText) {
        _nameText->SetColor(Platform::Color::white());
    }
    if (!info) {
        return;
    }
    // The player's colour goes before any zone colour. The return also skips the zone flags, so a
    // freshly filled player row reports neither zone.
    if (info->IsPlayer) {
        if (_frame) {
            _frame->SetColor(_playerColour);
        }
        if (_nameText) {
            _nameText->SetColor(_playerFontColour);
        }
        return;
    }
    Platform::Color colour = _defaultColour;
    // Promotion is tested first and wins if the info reports both zones.
    if (info->IsInPromotionZone) {
        colour = _promotionColour;
        _isInPromotionZone = true;
    } else if (info->IsInRelegationZone) {
        colour = _relugateColour;
        _isInRelegationZone = true;
    }
    if (_frame) {
        _frame->SetColor(colour);
    }
}

void LeagueLeaderboardSlot::IncreaseIndex(int amount) {
    // Shifts the row without a new fill: from index 4, an amount of 1 shows place 6 and -1 shows
    // place 4. The info is asked for again because the zone depends on the place; only number and
    // colours are refreshed.
    _index += amount;
    if (_positionText) {
        WriteNumber(*_positionText, _index + 1);
    }
    ColourSlot(GetLeagueAdditionalLeaderboardInfo(_leagueInstanceUser));
}

void LeagueLeaderboardSlot::SetAvatarAndFrame(int avatar, int avatarFrame) {
    if (!_avatar) {
        return;
    }
    if (avatar != _shownAvatar) {
        _avatar->SetAvatar(avatar);
        _shownAvatar = avatar;
    }
    // Also keeps the lookup below valid, as its fallback entry 0 needs a list that is not empty.
    if (!_userDataSettings || _userDataSettings->UserFrameColors.empty()) {
        return;
    }
    const auto& colours = _userDataSettings->UserFrameColors;
    // An index outside the list falls back to the first colour: with five colours, -1 and 5 both
    // use entry 0, while 4 uses the last one. The sign is checked before the cast, which would
    // turn -1 into a huge number.
    const std::size_t at = avatarFrame < 0 || static_cast<std::size_t>(avatarFrame) >= colours.size()
                               ? 0
                               : static_cast<std::size_t>(avatarFrame);
    _avatar->SetAvatarFrameColor(colours[at]);
}

void LeagueLeaderboardSlot::ShowSparkles(bool shown) {
    if (_playerSparkles) {
        _playerSparkles->SetActive(shown);
    }
}

void LeagueLeaderboardSlot::AnimateShine() {
    // An earlier cycle may have been cut off with the sparkles faded, so full alpha is restored
    // first. The old sequence is then killed, or two loops would move the same shine.
    if (_playerSparklesGroup) {
        _playerSparklesGroup->SetAlpha(1.0f);
    }
    if (_shineSequence) {
        _shineSequence->Kill();
    }
    _shineSequence = Platform::Tweens::Sequence();
    _shineSequence->SetTarget(this);
    if (_playerShine) {
        auto shineRect = Platform::UI::RectTransform::Of(_playerShine->gameObject());
        if (shineRect) {
            const Platform::Vector2 start = shineRect->anchoredPosition();
            // Each cycle slides from where the shine stood when it started.
            auto move = Platform::Tweens::To<float>(
                *shineRect, [shineRect] { return shineRect->anchoredPosition().x; },
                [shineRect](float x) {
                    shineRect->SetAnchoredPosition({x, shineRect->anchoredPosition().y});
                },
                start.x + ShineTravel, ShineMoveSeconds);
            move->SetEase(Platform::Ease::InOutSine);
            _shineSequence->Insert(0.0f, move);
            // Puts the shine back at the recorded start as a cycle begins. From a start of -450
            // the slide ends at 190.
            _shineSequence->InsertCallback(0.0f,
                                           [shineRect, start] { shineRect->SetAnchoredPosition(start); });
        }
    }
    const auto life = Life();
    // The callbacks hold a raw pointer to the row, so they ask the life handle before touching a
    // member.
    _shineSequence->InsertCallback(SparklesShowAt, [this, life] {
        if (!life->IsDestroyed()) {
            ShowSparkles(true);
        }
    });
    if (_playerSparklesGroup) {
        auto group = _playerSparklesGroup;
        auto fade =
            ZiBPlatform::UI::Utils::TweenUtils::FadeGroup(group, 0.0f, SparklesFadeSeconds, group.get());
        _shineSequence->Insert(SparklesFadeAt, fade);
    }
    // Append counts from the end of what is already in the sequence. The slide ends at 1.5 s and
    // the fade at 1.8 + 0.15 = 1.95 s, so the pause lasts until 3.45 s, where the callback closes
    // the cycle.
    _shineSequence->AppendInterval(ShinePauseSeconds);
    _shineSequence->AppendCallback([this, life] {
        if (life->IsDestroyed()) {
            return;
        }
        // Hidden before the alpha goes back to 1, so the reset for the next cycle does not flash
        // the sparkles.
        ShowSparkles(false);
        if (_playerSparklesGroup) {
            _playerSparklesGroup->SetAlpha(1.0f);
        }
    });
    _shineSequence->SetLoops(-1, Platform::LoopType::Restart);
}

} // namespace ZiBPlatform::UI::Leagues
