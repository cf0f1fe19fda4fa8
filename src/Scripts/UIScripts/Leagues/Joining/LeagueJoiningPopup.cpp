/*
 * Plays the wait for a league: tokens fall into a box while a counter runs up to the league's
 * size, and Continue is enabled once both the count and the join have ended. Initialize sets up
 * the show and starts RunAnims, which starts RunActivate alongside itself to release the tokens in
 * batches. Both coroutines hold the popup weakly and share the token of _showing, which closing or
 * destroying the popup cancels. The popup replaces the global 2D gravity while it is shown;
 * _physicsGravityBackup holds the former value and, by being set, marks that it still has to be
 * put back.
 */
#include "Scripts/UIScripts/Leagues/Joining/LeagueJoiningPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Auth/User.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/UserDataSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Time.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Managers/League/LeaguePopupDTO.h"
#include "Scripts/UIScripts/FX/CustomButton.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueInfoHeader.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZiBPlatform::UI::Leagues {

using Popups::PopupLayout;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::CustomLogger;

namespace {

constexpr Platform::Vector2 JoiningGravity{0.0f, -9.8f};

bool Approximately(float a, float b) {
    // The tolerance grows with the values: near 50 it is 0.00005. The tiny lower limit makes two
    // zeros count as equal, which a purely relative test with "less than" would not.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8.0f);
}

} // namespace

void LeagueJoiningPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<LeagueJoiningPopup>();
        const Platform::Vector2 size(960.0f, 1500.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));
        popup->_leagueInfoTile = LeagueInfoHeader::Create(panel, "LeagueInfo", 560.0f, 860.0f);
        popup->_searchingText = PopupLayout::AddText(panel, "Searching", FindingPlayersText, 48.0f,
                                                     {0.0f, 380.0f}, {860.0f, 80.0f});
        // The box the tokens fall into: a floor and two walls around them.
        auto box = PopupLayout::AddRect(panel, "Tokens", {0.0f, 0.0f}, {800.0f, 600.0f});
        const auto wall = [&box](const char* name, Platform::Vector2 at, Platform::Vector2 extent) {
            auto object = PopupLayout::AddRect(box, name, at, extent);
            object->AddComponent<Platform::BoxCollider2D>()->SetSize(extent);
        };
        // The box is 800 by 600, so its edges lie at 400 and 300 from the centre. Each piece is 20
        // thick and centred 10 further out, which puts its inner face exactly on the edge.
        wall("Floor", {0.0f, -310.0f}, {820.0f, 20.0f});
        wall("LeftWall", {-410.0f, 0.0f}, {20.0f, 640.0f});
        wall("RightWall", {410.0f, 0.0f}, {20.0f, 640.0f});
        for (int i = 0; i < TokenCount; ++i) {
            // The middle token by index is the player's; it carries the avatar where the others
            // have a plain coloured image.
            const bool player = i == TokenCount / 2;
            // Five tokens to a row, 150 apart, with rows 110 apart: token 7 is in column 2 of row
            // 1, at x = 0 and y = 230. Tokens are 100 wide, so none overlap before they fall.
            const float x = -300.0f + static_cast<float>(i % 5) * 150.0f;
            const float y = 120.0f + static_cast<float>(i / 5) * 110.0f;
            std::shared_ptr<Platform::SceneObject> token;
            if (player) {
                popup->_playerAvatar = Profile::AvatarController::Create(box, "PlayerToken", {x, y}, 100.0f);
                token = popup->_playerAvatar->gameObjectPtr();
            } else {
                token = PopupLayout::AddRect(box, "Token" + std::to_string(i), {x, y}, {100.0f, 100.0f});
                token->AddComponent<Platform::UI::Image>()->SetColor(
                    {0.35f + 0.04f * static_cast<float>(i), 0.45f, 0.85f - 0.03f * static_cast<float>(i),
                     1.0f});
            }
            token->AddComponent<Platform::CircleCollider2D>()->SetRadius(50.0f);
            auto body = token->AddComponent<Platform::RigidBody2D>();
            popup->_physicItems.push_back(body);
            if (player) {
                popup->_playerPhysicItems = body;
            }
            // Tokens wait inactive, so none falls before RunActivate releases it.
            token->SetActive(false);
        }
        popup->_userCount =
            PopupLayout::AddText(panel, "UserCount", "00/00", 56.0f, {0.0f, -360.0f}, {400.0f, 80.0f});
        auto bar = Platform::Templates::Instantiate(Utils::ProgressBar::TemplateKey, &panel->transform());
        if (auto rect = Platform::UI::RectTransform::Of(*bar)) {
            rect->SetAnchoredPosition({0.0f, -440.0f});
        }
        popup->_progressBar = bar->GetComponent<Utils::ProgressBar>();
        popup->_bottomText =
            PopupLayout::AddText(panel, "BottomText", "", 36.0f, {0.0f, -520.0f}, {860.0f, 60.0f});
        auto button = Platform::Templates::Instantiate(CustomButton::TemplateKey, &panel->transform());
        if (auto rect = Platform::UI::RectTransform::Of(*button)) {
            rect->SetAnchoredPosition({0.0f, -630.0f});
            rect->SetSizeDelta({560.0f, 140.0f});
        }
        popup->_continueBtn = button->GetComponent<CustomButton>();
        if (auto label = button->GetComponentInChildren<Platform::UI::Text>(true)) {
            label->SetText("Continue");
        }
    });
}

void LeagueJoiningPopup::Awake() {
    PopupBase::Awake();
    // Continue closes the popup: closing is what it leads to.
    if (_continueBtn) {
        _continueBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &LeagueJoiningPopup::CloseUIElement));
    }
}

void LeagueJoiningPopup::Initialize(const Platform::ArgsPtr& args) {
    // The backup is taken only if none is held. A second Initialize without a close in between
    // would otherwise save the popup's own gravity as the one to restore.
    if (!_physicsGravityBackup) {
        _physicsGravityBackup = Platform::Physics2D::gravity();
    }
    Platform::Physics2D::SetGravity(JoiningGravity);
    if (!_physicsInitialised) {
        // Lowest tokens first, since RunActivate releases them in this order and those below
        // should be out of the way of those above. The sort must come before the positions are
        // saved, because they are matched by index.
        std::stable_sort(_physicItems.begin(), _physicItems.end(), [](const auto& a, const auto& b) {
            return a->transform().position().y < b->transform().position().y;
        });
        _positions.clear();
        for (const auto& item : _physicItems) {
            _positions.push_back(item->transform().localPosition());
        }
        _physicsInitialised = true;
    } else {
        // On a later show the tokens lie where they fell last time, so each goes back to its saved
        // starting place.
        for (std::size_t i = 0; i < _physicItems.size() && i < _positions.size(); ++i) {
            _physicItems[i]->transform().SetLocalPosition(_positions[i]);
        }
    }
    AutoDestroy = true;
    PopupBase::Initialize(args);
    _leaguePopupDTO = CastDTO<Managers::LeaguePopupDTO>();
    const auto& definition = _leaguePopupDTO->LeagueDefinition;
    if (_leagueInfoTile) {
        _leagueInfoTile->Setup(definition);
    }
    // Without a definition both counts are 0: the promotion line is hidden and the counter has
    // nothing to count.
    const int promote = definition ? definition->PromoteTopCount : 0;
    if (_bottomText) {
        _bottomText->gameObject().SetActive(promote > 0);
        if (promote > 0) {
            _bottomText->SetText(fmt::format(BottomText, promote));
        }
    }
    _playersInLeague = definition ? definition->InstanceMaxPlayers : 0;
    if (CloseBtn()) {
        CloseBtn()->SetInteractable(false);
    }
    gameObject().SetActive(true);
    // Disabled only once it has woken: a button first woken disabled takes its colour block's white as its
    // enabled look, and "Continue" would turn into a blank plate when the count ends.
    if (_continueBtn) {
        _continueBtn->SetInteractable(false);
    }
    SetPlayerAvatar();
    // Each show needs a new source, because closing cancels the old one and a cancelled source
    // stays cancelled. It must exist before PlayAnims, which reads its token.
    _showing = std::make_unique<Platform::CancellationTokenSource>();
    PlayAnims().Forget();
}

void LeagueJoiningPopup::SetPlayerAvatar() {
    if (!_playerAvatar) {
        return;
    }
    auto& bus = EventManager::Instance();
    const auto user = bus.Request<std::shared_ptr<VIDazedize::Managers::Authentication::User>>(
        CoreEvents::Authentication::Request_LoggedUser);
    const auto profile = user && user->UserInfo ? user->UserInfo->Value() : nullptr;
    const auto settings = bus.Request<std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetUserDataSettings);
    // Without a profile the avatar stays as it was built.
    if (!profile) {
        return;
    }
    _playerAvatar->SetAvatar(profile->Avatar);
    if (settings && !settings->UserFrameColors.empty()) {
        const auto& colours = settings->UserFrameColors;
        const int frame = profile->AvatarFrame;
        // A frame outside the list falls back to the first colour: with six colours, -1 and 6 both
        // use index 0, while 5 is used as it is. The sign is tested before the cast, which would
        // turn -1 into a huge index.
        const std::size_t at = frame < 0 || static_cast<std::size_t>(frame) >= colours.size()
                                   ? 0
                                   : static_cast<std::size_t>(frame);
        _playerAvatar->SetAvatarFrameColor(colours[at]);
    }
}

Platform::Task<> LeagueJoiningPopup::PlayAnims() {
    return RunAnims(std::static_pointer_cast<LeagueJoiningPopup>(SharedFromThis()), _showing->Token());
}

// The waits add up: tokens start to fall after 0.1 s, the sound plays at about 0.3 s and the count
// begins at about 0.5 s.
Platform::Task<> LeagueJoiningPopup::RunAnims(std::weak_ptr<LeagueJoiningPopup> weakSelf,
                                              Platform::CancellationToken token) {
    try {
        {
            auto wait = Platform::Delay(0.1, token);
            co_await wait;
        }
        if (auto self = weakSelf.lock()) {
            // Not awaited, so the tokens go on falling while the sound and the count follow their
            // own timing.
            self->ActivatePhysicItems(ItemsPerFrame).Forget();
        }
        {
            auto wait = Platform::Delay(0.2, token);
            co_await wait;
        }
        EventManager::Instance().Trigger(CoreEvents::Audio::Trigger_AudioPlay,
                                         AudioTypeId::SFX_League_Joining);
        {
            auto wait = Platform::Delay(0.2, token);
            co_await wait;
        }
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        if (self->_searchingText) {
            self->_searchingText->SetText(FindingPlayersText);
            self->_searchingText->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        const float target = static_cast<float>(self->_playersInLeague);
        auto count = Platform::Tweens::To<float>(
            *self, [] { return 0.0f; },
            [weakSelf, target](float progress) {
                if (auto popup = weakSelf.lock()) {
                    popup->UpdateFillAmount(progress, target);
                }
            },
            target, CountSeconds);
        // With the popup as its target the count is found by the Kill in OnDestroy.
        count->SetTarget(self.get());
        // Continue is the way on to the league: it waits for the join as well as for the count.
        const auto joining = self->_leaguePopupDTO ? self->_leaguePopupDTO->Joining : std::nullopt;
        // Given up before the waits, so neither the count nor a slow join keeps the popup alive.
        self.reset();
        {
            auto done = count->ToTask(token);
            co_await done;
        }
        // The count's last step has already announced that all players were found. If the join is
        // still open, the searching text is put back until it is decided.
        if (joining && !joining->IsCompleted()) {
            if (auto popup = weakSelf.lock(); popup && popup->_searchingText) {
                popup->_searchingText->SetText(FindingPlayersText);
                popup->_searchingText->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            }
            auto joined = Platform::WaitUntil([joining] { return joining->IsCompleted(); }, token);
            co_await joined;
        }
        self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // A show without a join task counts as joined. Result is read only after a successful
        // completion, so a join that failed or was cancelled counts as not joined.
        const bool joined = !joining || (joining->IsCompletedSuccessfully() && joining->Result());
        if (joined) {
            // Writes the full count and the "found" text again, since the wait for the join may
            // have replaced it.
            self->UpdateFillAmount(target, target);
        } else if (self->_searchingText) {
            self->_searchingText->SetText(JoinFailedText);
            self->_searchingText->SetColor({1.0f, 0.4f, 0.4f, 1.0f});
        }
        if (self->_continueBtn) {
            // Enabled after a failed join too, so the player can still leave the popup.
            self->_continueBtn->SetInteractable(true);
        }
    } catch (const Platform::OperationCanceledException&) {
        // The popup closed or went away.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(LeagueJoiningPopup),
                               fmt::format("LeagueJoiningPopup PlayAnims exception: {0}", error.what()));
    }
}

Platform::Task<> LeagueJoiningPopup::ActivatePhysicItems(int itemsPerFrame) {
    // Without a show there is no source to take a token from, and a default token is passed
    // instead.
    return RunActivate(std::static_pointer_cast<LeagueJoiningPopup>(SharedFromThis()), itemsPerFrame,
                       _showing ? _showing->Token() : Platform::CancellationToken());
}

Platform::Task<> LeagueJoiningPopup::RunActivate(std::weak_ptr<LeagueJoiningPopup> weakSelf,
                                                 int itemsPerFrame, Platform::CancellationToken token) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // The list is copied, so the loop can run on across its waits without holding the popup;
        // the tokens may still be destroyed meanwhile, which is why each one is checked.
        const auto items = self->_physicItems;
        const auto player = self->_playerPhysicItems;
        self.reset();
        auto random = Platform::RandomSource::Current();
        int done = 0;
        for (const auto& item : items) {
            if (token.IsCancellationRequested() || item->IsDestroyed()) {
                co_return;
            }
            item->gameObject().SetActive(true);
            // CloseUIElement puts the bodies to sleep, so on a repeated show they have to be woken
            // to fall again.
            item->WakeUp();
            // The player's token gets no spin and is not moved among its siblings; the others get
            // a random spin and a random place in the order.
            if (item != player) {
                AddRandomTorque(*item, TorqueStrength);
                auto* parent = item->transform().parent();
                const int siblings = parent ? static_cast<int>(parent->childCount()) : 1;
                item->transform().SetSiblingIndex(static_cast<std::size_t>(random->Next(0, siblings)));
            }
            // Despite the parameter's name, the pause between batches is 0.1 s, not a frame: with
            // 3, it comes after tokens 3, 6, 9 and so on. Zero or less releases all tokens at
            // once, and the first test also keeps the remainder from dividing by zero.
            if (itemsPerFrame > 0 && ++done % itemsPerFrame == 0) {
                auto wait = Platform::Delay(0.1, token);
                co_await wait;
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        // The popup closed or went away.
    }
}

void LeagueJoiningPopup::AddRandomTorque(Platform::RigidBody2D& body, float torqueStrength) {
    // The sign picks the direction and the size the strength: a factor of -0.5 with a strength of
    // 10 gives an impulse of -5.
    const float factor = Platform::RandomSource::Current()->Range(-1.0f, 1.0f);
    body.AddTorque(factor * torqueStrength, Platform::ForceMode2D::Impulse);
}

std::string LeagueJoiningPopup::UserCountText(float value, float target) {
    // The running value is rounded and padded to two digits, so 7.6 shows as "08".
    return fmt::format(UserCountFormat, fmt::format("{:02d}", std::lround(value)), fmt::format("{}", target));
}

void LeagueJoiningPopup::UpdateFillAmount(float value, float target) {
    if (_userCount) {
        _userCount->SetText(UserCountText(value, target));
    }
    // An empty league has a target of 0; the bar is then left alone instead of dividing by zero.
    // Otherwise 25 of 50 sets it to 0.5.
    if (_progressBar && target != 0.0f) {
        _progressBar->SetValue(value / target);
    }
    if (_searchingText && Approximately(value, target)) {
        _searchingText->SetText(AllPlayersFoundText);
        _searchingText->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    }
}

void LeagueJoiningPopup::FixedUpdate() {
    PopupBase::FixedUpdate();
    // In script mode the physics does not step by itself, so the popup steps it here. In the other
    // modes the engine does, and a second step would make the tokens fall too fast.
    if (Platform::Physics2D::simulationMode() == Platform::SimulationMode2D::Script) {
        Platform::Physics2D::Simulate(Platform::Time::fixedDeltaTime());
    }
}

void LeagueJoiningPopup::RestoreGravity() {
    if (_physicsGravityBackup) {
        Platform::Physics2D::SetGravity(*_physicsGravityBackup);
        // Clearing the backup makes further calls do nothing, so closing, disabling and destroying
        // can each call this, in whatever order they come.
        _physicsGravityBackup.reset();
    }
}

void LeagueJoiningPopup::CloseUIElement() {
    if (_showing) {
        // Cancelled before the bodies are put to sleep, so that RunActivate does not wake further
        // tokens after them.
        _showing->Cancel();
    }
    for (const auto& item : _physicItems) {
        if (item && !item->IsDestroyed()) {
            item->Sleep();
        }
    }
    // Read before the base class closes the popup, and used so that closing one that was never
    // initialised does not send the player on to the league.
    const bool wasOpen = IsInitialised();
    if (wasOpen) {
        EventManager::Instance().Trigger(CoreEvents::WeeklyLeague::Trigger_WeeklyMedallionPressed);
    }
    RestoreGravity();
    PopupBase::CloseUIElement();
}

void LeagueJoiningPopup::OnEnable() {
    PopupBase::OnEnable();
    // Shown again while its tokens still fall: their gravity comes back with it.
    if (IsInitialised() && !_physicsGravityBackup) {
        _physicsGravityBackup = Platform::Physics2D::gravity();
        Platform::Physics2D::SetGravity(JoiningGravity);
    }
}

void LeagueJoiningPopup::OnDisable() {
    // A board never runs with this popup's gravity.
    RestoreGravity();
    PopupBase::OnDisable();
}

void LeagueJoiningPopup::OnDestroy() {
    if (_showing) {
        _showing->Cancel();
    }
    RestoreGravity();
    if (_continueBtn) {
        _continueBtn->onClick().RemoveAllListeners();
    }
    // Stops the count, whose target is this popup, before the base class finishes the teardown.
    Platform::Tweens::Kill(this);
    PopupBase::OnDestroy();
}

} // namespace ZiBPlatform::UI::Leagues
