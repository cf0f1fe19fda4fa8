/*
 * Plays a currency fly-up: icons burst out at a spawn point, hang for a start delay, then travel
 * to the balance widget while a "+amount" text pops up. Run is the coroutine behind it; it lets
 * the particle system emit, copies the live particles into a buffer, and from then on tweens move
 * that buffer and write it back. Each landing is counted, and the last one, or a timeout, leads to
 * OnAllParticlesReachedTarget, which hides the object and tells the listeners. Tweens capture the
 * raw object and carry it as their target, so OnDestroy can kill them.
 */
#include "Scripts/UIScripts/CurrencyParticles.h"

#include "Core/Core/SortingLayers.h"
#include "Scripts/Util/StringCustomFormats.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/ParticleSystemRenderer.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/UiUtils/Tweeners.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace VIDazedize::UI::Utils {

using ::VIDazedize::Events::CoreEvents;
using ::VIDazedize::Managers::EventManager;
using ::VIDazedize::Settings::Audio::AudioTypeId;
using ::VIDazedize::Utils::CustomLogger;

namespace {

// Whole milliseconds, rounded up, as seconds.
double CeilMilliseconds(float seconds) {
    // Rounding up keeps a wait from being shorter than asked. Widening a float can add a
    // millisecond: 0.25f gives exactly 0.25, but 0.1f is slightly above 0.1 as a double and gives
    // 0.101.
    return std::ceil(static_cast<double>(seconds) * 1000.0) / 1000.0;
}

Platform::ParticleGradient TwoColours(Platform::Color from, Platform::Color to) {
    return Platform::ParticleGradient{{{0.0f, from}, {1.0f, to}}};
}

} // namespace

// Registers a builder that creates the whole effect in code: the icon emitter on the root, two
// sparkle emitters and the amount text as children, then the component with its curves, materials
// and gradients.
void CurrencyParticles::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        root->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
        auto icons = root->AddComponent<Platform::ParticleSystem>();
        // The icons must wait for Run, which sets the burst size and the look before it starts
        // them.
        icons->main.playOnAwake = false;
        // The particle canvas is scaled to world units: sizes are the emitter's own.
        icons->main.scalingMode = Platform::ParticleSystemScalingMode::Local;
        icons->rateOverTime = 0.0f;
        // Over the popups that pay, as the particle canvas is.
        root->AddComponent<Platform::ParticleSystemRenderer>()->SetSortingLayerID(
            Platform::SortingLayer::NameToID(VIDazedize::Core::SortingLayers::Particles));
        const auto sparkles = [&root](const char* name) {
            auto object = Platform::SceneObject::Create(name);
            object->transform().SetParent(&root->transform(), false);
            auto emitter = object->AddComponent<Platform::ParticleSystem>();
            emitter->main.startLifetime = 0.6f;
            emitter->main.startSizeX = emitter->main.startSizeY = 0.3f;
            emitter->main.scalingMode = Platform::ParticleSystemScalingMode::Local;
            // No steady stream: the emitter gives a single burst of 8.
            emitter->rateOverTime = 0.0f;
            emitter->burstCount = 8;
            return emitter;
        };
        auto first = sparkles("Sparkles1");
        auto second = sparkles("Sparkles2");
        auto textObject = Platform::SceneObject::Create("AmountText");
        textObject->transform().SetParent(&root->transform(), false);
        textObject->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({400.0f, 120.0f});
        auto text = textObject->AddComponent<Platform::UI::Text>();
        text->SetFontSize(64.0f);
        text->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
        text->SetRichText(true);
        // A dark rim keeps the amount readable over the icons of its own colour.
        text->SetFontSharedMaterial(
            {"CurrencyAmountOutline", std::nullopt, Platform::Color(0.2f, 0.1f, 0.0f, 1.0f), 0.08f});
        // Switched off before the effect is added and wired; Run switches it on once a request has
        // passed its checks.
        root->SetActive(false);
        auto effect = root->AddComponent<CurrencyParticles>();
        effect->_particleSystem = icons;
        effect->_sparkles1 = first;
        effect->_sparkles2 = second;
        effect->_amountText = text;
        // Fast out of the burst, easing into the widget; a sideways bow, in world units, widest mid-way
        // (about half an icon).
        effect->_curve = Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.5f, 0.0f}});
        effect->_positionCurve =
            Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 1.2f}, {0.5f, 0.3f}, {1.0f, 0.0f, -1.2f, 0.0f}});
        effect->_coinMat = std::make_shared<Platform::Material>("CurrencyCoin");
        effect->_minorMat = std::make_shared<Platform::Material>("CurrencyTicketMinor");
        effect->_majorMat = std::make_shared<Platform::Material>("CurrencyTicketMajor");
        effect->_ballSilverMat = std::make_shared<Platform::Material>("CurrencyBallSilver");
        effect->_ballGoldMat = std::make_shared<Platform::Material>("CurrencyBallGold");
        effect->_coinGradient = TwoColours({1.0f, 0.93f, 0.45f}, {1.0f, 0.7f, 0.15f});
        effect->_minorGradient = TwoColours({0.75f, 0.92f, 1.0f}, {0.35f, 0.7f, 1.0f});
        effect->_majorGradient = TwoColours({0.95f, 0.75f, 1.0f}, {0.7f, 0.35f, 0.95f});
    });
}

void CurrencyParticles::Awake() {
    // Sized once, to the same limit SetupParticles gives the emitter, so a snapshot of the live
    // icons fits.
    _particles.resize(ParticleBufferSize);
    // The clamp matters because a negative int cast to size_t would ask for an enormous
    // reservation.
    _initialParticlesPosition.reserve(static_cast<std::size_t>(std::max(_maxParticles, 0)));
    _initialParticlesRotation.reserve(static_cast<std::size_t>(std::max(_maxParticles, 0)));
    _disabledParticles.reserve(static_cast<std::size_t>(std::max(_maxParticles, 0)));
}

std::shared_ptr<CurrencyParticles> CurrencyParticles::Self() {
    return std::static_pointer_cast<CurrencyParticles>(SharedFromThis());
}

bool CurrencyParticles::IsAnimatingAndEnabled() const {
    // The destroyed check stands before gameObject() so that a destroyed effect answers false
    // without reaching for its object.
    return _isAnimating && !IsDestroyed() && gameObject().activeInHierarchy();
}

const std::string& CurrencyParticles::AmountText() const {
    // Static, so that the returned reference stays valid when there is no text widget.
    static const std::string none;
    return _amountText ? _amountText->text() : none;
}

// Also reached through the SetActive(false) of a normal finish. Only the timeout wait is cancelled
// here; the start delay listens to _destroySource alone and so goes on while the effect is
// disabled.
void CurrencyParticles::OnDisable() {
    if (_timeoutSource) {
        _timeoutSource->Cancel();
    }
}

void CurrencyParticles::OnDestroy() {
    // Ends a Run that is still in its start delay, while the timeout source ends one waiting for
    // the icons. Killing the tweens then matters because their callbacks hold a raw pointer to
    // this object.
    _destroySource.Cancel();
    if (_timeoutSource) {
        _timeoutSource->Cancel();
    }
    Platform::Tweens::Kill(this);
}

Platform::Task<> CurrencyParticles::Initialize(Request request) {
    // Run receives the effect as a weak pointer, so a pending fly-up does not keep it alive.
    return Run(Self(), std::move(request));
}

// Works in three stages: set up and emit, wait out the start delay, then launch the icon tweens
// and stand by as a timeout. The strong pointer is dropped before each wait and taken again
// afterwards, so the effect can be destroyed in between.
Platform::Task<> CurrencyParticles::Run(std::weak_ptr<CurrencyParticles> weakSelf, Request request) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    try {
        // Each run needs a new source: the previous one was cancelled when its run ended, and its
        // token would end the new timeout wait at once.
        self->_timeoutSource.emplace();
        if (!self->_particleSystem) {
            CustomLogger::LogError(self.get(), "_particleSystem is null");
        }
        self->_currencyParticlesDTO = request;
        // With no request there is nobody to notify, so this exit only hides the object. The exit
        // for a missing canvas below still sends the completion.
        if (!request) {
            CustomLogger::LogError(self.get(),
                                   "_currencyParticles cannot be initialized properly. DTO is null");
            self->gameObject().SetActive(false);
            co_return;
        }
        if (!self->_parentCanvasTransform) {
            CustomLogger::LogError(self.get(), "_parentCanvasTransform is null");
            self->gameObject().SetActive(false);
            // Nobody waits on a fly-up that never started.
            if (!request->OnCompleteEvent.empty()) {
                EventManager::Instance().Trigger(::VIDazedize::Managers::EventKey(request->OnCompleteEvent));
            }
            if (request->OnComplete) {
                try {
                    request->OnComplete(request);
                } catch (const std::exception& error) {
                    CustomLogger::LogException(self.get(), error);
                }
            }
            co_return;
        }
        // A negative time means "not given" and leaves the member as it is, while 0 is a real
        // value. The three overrides are written to the members, so they hold until something sets
        // them again.
        if (request->Duration >= 0.0f) {
            self->_duration = request->Duration;
        }
        if (request->DelayBetweenParticles >= 0.0f) {
            self->_delayBetweenParticles = request->DelayBetweenParticles;
        }
        if (request->StartDelay >= 0.0f) {
            self->_startDelay = request->StartDelay;
        }
        self->_isAnimating = true;
        self->gameObject().SetActive(true);
        self->_textJumpAmount = request->TextJumpAmount;

        Platform::Transform& canvas = *self->_parentCanvasTransform;
        // The spawn position arrives in world coordinates and is converted to the canvas's own,
        // because it is set as a local position.
        Platform::Vector3 local = canvas.InverseTransformPoint(
            Platform::Vector3(request->SpawnPosition.x, request->SpawnPosition.y, 0.0f));
        local.z = canvas.position().z;
        self->transform().SetLocalPosition(local);

        // The text shows the whole amount, but the icons are capped: if _maxParticles were 20, a
        // prize of 500 would read +500 and send 20 icons. A negative amount counts as 0.
        const int whole = std::max(0, request->CurrencyAmount.ToInt32());
        const int count = std::min(whole, self->_maxParticles);
        self->SetupParticles(count);

        if (self->_amountText) {
            self->_amountText->SetText(std::string());
            auto faded = self->_amountText->color();
            // Starts transparent because PlayMessageText fades the text up to 1.
            faded.a = 0.0f;
            self->_amountText->SetColor(faded);
        }
        // Comes before the emitters start, so that icons and sparkles are born with the right
        // material and tint.
        self->SetCurrencyType(request->CurrencyType);
        if (self->_amountText) {
            // The quotes belong to the markup: 500 coins become <style="Coins">+500</style>. Gold
            // balls borrow the coin style and silver balls the minor ticket style, matching the
            // gradients picked in SetCurrencyType.
            const char* style = "\"Normal\"";
            switch (request->CurrencyType) {
            case CurrencyType::PlayMoneyCoins:
            case CurrencyType::PachinkoBallsGold:
                style = "\"Coins\"";
                break;
            case CurrencyType::TicketsMajor:
                style = "\"Major\"";
                break;
            case CurrencyType::TicketsMinor:
            case CurrencyType::PachinkoBallsSilver:
                style = "\"Minor\"";
                break;
            default:
                break;
            }
            self->_amountText->SetText(fmt::format("<style={0}>+{1}</style>", style, whole));
        }

        // Read once, so the icons fly to where the widget is now even if it moves later. With no
        // target the previous _targetPosition stays in force.
        if (request->TargetTransform) {
            const Platform::Vector3 target = request->TargetTransform->position();
            self->_targetPosition = Platform::Vector3(target.x, target.y, canvas.position().z);
        }
        if (self->_particleSystem) {
            self->_particleSystem->PlayWithChildren();
        }
        self->PlayMessageText();

        // The token is taken while the effect is still held, since the pointer is released before
        // the wait.
        auto destroyed = self->_destroySource.Token();
        const double startDelay = CeilMilliseconds(self->_startDelay);
        self.reset();
        {
            auto wait = Platform::Delay(startDelay, Platform::TimeBase::Game, destroyed);
            co_await wait;
        }
        self = weakSelf.lock();
        if (!self) {
            co_return;
        }

        int captured = 0;
        if (self->_particleSystem) {
            // Ends emission but keeps the icons already out; these are what GetParticles copies.
            // From here on the count that matters is the captured one, which need not equal the
            // number asked for.
            self->_particleSystem->Stop(Platform::ParticleSystemStopBehavior::StopEmitting);
            captured = self->_particleSystem->GetParticles(self->_particles);
        }
        self->_capturedCount = captured;
        self->_particleAnimationTime = self->_delayBetweenParticles * static_cast<float>(captured);
        self->_totalAnimationTime = self->_particleAnimationTime + self->_duration + self->_startDelay;
        // The arrays must have their new size before PlayParticles, which writes by index, and the
        // landed count must restart at 0 for the comparison that ends the fly-up.
        self->_initialParticlesPosition.resize(static_cast<std::size_t>(captured));
        self->_initialParticlesRotation.resize(static_cast<std::size_t>(captured));
        self->_disabledParticles.assign(static_cast<std::size_t>(captured), false);
        self->_landedCount = 0;
        self->PlayParticles();

        // Leaves at least a second of slack. With a duration of 1, a delay of 0.05 and 10 icons
        // the limit is 2.5 seconds, while the last icon lands after 1 + 9 x 0.05 = 1.45.
        const double timeout = CeilMilliseconds(self->_duration + 1.0f +
                                                self->_delayBetweenParticles * static_cast<float>(count));
        auto timeoutToken = self->_timeoutSource->Token();
        self.reset();
        try {
            auto wait = Platform::Delay(timeout, Platform::TimeBase::Game, timeoutToken);
            co_await wait;
        } catch (const Platform::OperationCanceledException&) {
            // Every icon landed, or the effect was disabled.
            co_return;
        }
        self = weakSelf.lock();
        // Skips an effect that has finished already, so that its completion is not sent from here
        // as well.
        if (!self || !self->_isAnimating) {
            co_return;
        }
        CustomLogger::LogError(self.get(), "Particles Hit Timeout");
        // Completes the fly-up as usual, so whoever waits for it is still told. A run that
        // captured no icons ends this way too, as no landing can end it.
        self->OnAllParticlesReachedTarget();
    } catch (const Platform::OperationCanceledException&) {
        // The effect went away: the fly-up ends silently.
    } catch (const std::exception& error) {
        CustomLogger::LogError(typeid(CurrencyParticles),
                               fmt::format("CurrencyParticles Initialize exception: {0}", error.what()));
    }
}

// Sets the emitter for one burst of the given size, with no loop and no steady rate. It has to run
// before the emitter is played.
void CurrencyParticles::SetupParticles(int amount) {
    if (!_particleSystem) {
        return;
    }
    auto& main = _particleSystem->main;
    main.startLifetime = _duration;
    main.startSizeX = main.startSizeY = 0.5625f;
    main.loop = false;
    main.maxParticles = static_cast<int>(ParticleBufferSize);
    _particleSystem->rateOverTime = 0.0f;
    _particleSystem->burstCount = amount;
}

// Picks the icon material, the sparkle tint and the landing sound together. An unlisted currency
// returns early, so all three stay as they were.
void CurrencyParticles::SetCurrencyType(CurrencyType type) {
    std::shared_ptr<Platform::Material> material;
    const Platform::ParticleGradient* tint = nullptr;
    switch (type) {
    case CurrencyType::PlayMoneyCoins:
        material = _coinMat;
        tint = &_coinGradient;
        _audioTypeID = AudioTypeId::SFX_Coin;
        break;
    case CurrencyType::TicketsMajor:
        material = _majorMat;
        tint = &_majorGradient;
        _audioTypeID = AudioTypeId::SFX_Ticket;
        break;
    case CurrencyType::TicketsMinor:
        material = _minorMat;
        tint = &_minorGradient;
        _audioTypeID = AudioTypeId::SFX_Ticket;
        break;
    case CurrencyType::PachinkoBallsSilver:
        material = _ballSilverMat;
        tint = &_minorGradient;
        _audioTypeID = AudioTypeId::SFX_Coin;
        break;
    case CurrencyType::PachinkoBallsGold:
        material = _ballGoldMat;
        tint = &_coinGradient;
        _audioTypeID = AudioTypeId::SFX_Coin;
        break;
    default:
        return;
    }
    if (_particleSystem && material) {
        if (auto renderer = _particleSystem->GetComponent<Platform::ParticleSystemRenderer>()) {
            renderer->SetSharedMaterial(material);
            // The icon's frame of the currency sheet.
            renderer->SetSprite(::VIDazedize::Utils::StringCustomFormats::SpriteImagePath(type));
        }
    }
    for (const auto* sparkles : {&_sparkles1, &_sparkles2}) {
        if (*sparkles) {
            (*sparkles)->main.startColor = Platform::ParticleStartColor::RandomColor(*tint);
        }
    }
}

void CurrencyParticles::PlayMessageText() {
    if (!_amountText) {
        return;
    }
    auto& text = *_amountText;
    auto& moved = text.transform();
    auto sequence = Platform::Tweens::Sequence();
    sequence->SetTarget(this);
    sequence->Append(Platform::Tweens::LocalMove(moved, {0.0f, _textJumpAmount, 0.0f}, 0.25f)
                         ->SetRelative()
                         ->SetEase(Platform::Ease::OutBack));
    sequence->Join(ZiBPlatform::UI::Utils::Tweeners::Fade(text, 1.0f, 0.125f));
    sequence->Join(Platform::Tweens::PunchScale(moved, {0.2f, 0.2f, 0.2f}, 0.25f, 1, 1.0f)
                       ->SetEase(Platform::Ease::OutBack));
    sequence->AppendInterval(0.5f);
    sequence->Append(ZiBPlatform::UI::Utils::Tweeners::Fade(text, 0.0f, 0.125f));
    sequence->Append(Platform::Tweens::LocalMove(moved, {0.0f, -_textJumpAmount, 0.0f}, 0.1f)->SetRelative());
}

// All tweens start together and the stagger comes from their length: with a duration of 1 and a
// delay of 0.05 the icons land after 1, 1.05, 1.1 seconds and so on. That makes index 0 the first
// to land, which OnParticleReachedTarget relies on.
void CurrencyParticles::PlayParticles() {
    for (int i = 0; i < _capturedCount; ++i) {
        _initialParticlesPosition[static_cast<std::size_t>(i)] =
            _particles[static_cast<std::size_t>(i)].position;
        _initialParticlesRotation[static_cast<std::size_t>(i)] =
            _particles[static_cast<std::size_t>(i)].rotation;
        auto tween =
            Platform::Tweens::Float(0.0f, 1.0f, _duration + _delayBetweenParticles * static_cast<float>(i),
                                    [this, i](float value) { OnTweenUpdate(i, value); });
        tween->SetTarget(this);
        tween->OnComplete([this, i] { OnParticleReachedTarget(i); });
    }
}

// Sends the whole buffer, not one icon. Each write also restores the remaining lifetime from the
// snapshot, so icons in flight do not age away, and icons that landed stay at 0.
void CurrencyParticles::WriteBack() {
    if (_particleSystem) {
        _particleSystem->SetParticles(_particles, _capturedCount);
    }
}

// Time becomes a share of the path through _curve, and the bow is looked up by that share, so it
// is widest halfway along the path. With x going from 0 to 4, a share of 0.5 and the target to the
// right of the emitter, x is 2 + 0.3 = 2.3. The bow is 0 at the end, so the icon arrives exactly
// on target.
void CurrencyParticles::OnTweenUpdate(int index, float time) {
    if (!_particleSystem) {
        CustomLogger::LogError(this, "Could not update particle tween as _particleSystem is null");
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    const float p = _curve.Evaluate(time);
    const float offset = _positionCurve.Evaluate(p);
    // Clamped so that a curve that overshoots cannot carry an icon past the target.
    const float c = std::clamp(p, 0.0f, 1.0f);
    const Platform::Vector3 start = _initialParticlesPosition[i];
    Platform::Vector3 position = start + (_targetPosition - start) * c;
    position.x += _targetPosition.x > transform().position().x ? offset : -offset;
    auto& particle = _particles[i];
    particle.position = position;
    particle.rotation = _initialParticlesRotation[i] + (_finalRotation - _initialParticlesRotation[i]) * c;
    WriteBack();
}

void CurrencyParticles::OnFirstParticleReachedTarget() {
    FirstParticleReachedTarget.Invoke();
}

// Prepares a paused pulse of the balance widget, 0.1 seconds up and 0.05 back, that each landing
// restarts. Auto-kill is off because it has to survive its own end.
void CurrencyParticles::SetPulseTween() {
    Platform::Transform* target = _currencyParticlesDTO ? _currencyParticlesDTO->TargetTransform : nullptr;
    if (!target) {
        return;
    }
    _pulseTarget = target;
    auto sequence = Platform::Tweens::Sequence();
    sequence->SetTarget(this);
    sequence->SetAutoKill(false);
    sequence->Pause();
    // Restores the normal scale first, because a landing can restart the pulse while the widget is
    // still enlarged.
    sequence->AppendCallback([target] { target->SetLocalScale({1.0f, 1.0f, 1.0f}); });
    sequence->Append(
        Platform::Tweens::LocalScale(*target, {1.2f, 1.2f, 1.2f}, 0.1f)->SetEase(Platform::Ease::InBack));
    sequence->Append(
        Platform::Tweens::LocalScale(*target, {1.0f, 1.0f, 1.0f}, 0.05f)->SetEase(Platform::Ease::OutBack));
    _pulseTween = sequence;
}

// Sound, haptics and pulse sit inside the try, while the counting comes after it: an error in the
// effects is logged, and the icon still counts, so the fly-up can finish.
void CurrencyParticles::OnParticleReachedTarget(int index) {
    const auto i = static_cast<std::size_t>(index);
    try {
        if (index == 0) {
            OnFirstParticleReachedTarget();
        }
        if (_disabledParticles[i]) {
            CustomLogger::LogWarning(this,
                                     fmt::format("The particle with index {0} was already disabled", index));
        }
        if (_particleSystem) {
            // A lifetime of 0 removes the icon from view; its place in the buffer stays, so the
            // other indices remain valid.
            _particles[i].remainingLifetime = 0.0f;
            WriteBack();
        }
        const Platform::Transform* target =
            _currencyParticlesDTO ? _currencyParticlesDTO->TargetTransform : nullptr;
        // Rebuilt when there is no live pulse or when a new request points at another widget,
        // since the sequence is bound to the widget it was made for.
        if (!_pulseTween || !_pulseTween->IsActive() || _pulseTarget != target) {
            if (_pulseTween) {
                _pulseTween->Kill();
            }
            SetPulseTween();
        }
        if (_pulseTween) {
            _pulseTween->Restart();
        }
        auto& bus = EventManager::Instance();
        if (_audioTypeID != AudioTypeId::Null) {
            bus.Trigger(CoreEvents::Audio::Trigger_AudioPlay, _audioTypeID);
        }
        bus.Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 0.4f, 1.0f);
    } catch (const std::exception& error) {
        CustomLogger::LogError(
            this, fmt::format("Could not update particle reached to index {0}: {1}", index, error.what()));
    }
    // The flag lets each icon add to the count once, which keeps _landedCount from running past
    // _capturedCount.
    if (!_disabledParticles[i]) {
        _disabledParticles[i] = true;
        ++_landedCount;
    }
    ParticleReachedTarget.Invoke(_landedCount, _capturedCount, _currencyParticlesDTO);
    if (_landedCount == _capturedCount) {
        OnAllParticlesReachedTarget();
    }
}

void CurrencyParticles::OnAllParticlesReachedTarget() {
    // Wakes the Run that is waiting on the timeout, which then leaves through its cancellation
    // branch.
    if (_timeoutSource) {
        _timeoutSource->Cancel();
    }
    _isAnimating = false;
    gameObject().SetActive(false);
    // Stops the remaining tweens without completing them. After a timeout some icons are still in
    // flight, and completing them would count further landings.
    Platform::Tweens::Kill(this, false);
    _pulseTween.reset();
    // Held in a local because a listener may start a new fly-up on this object and replace
    // _currencyParticlesDTO; the rest of the notifications must still go to this request.
    auto request = _currencyParticlesDTO;
    AllParticlesHaveReachedTarget.Invoke(Self(), request);
    if (!request) {
        return;
    }
    if (!request->OnCompleteEvent.empty()) {
        EventManager::Instance().Trigger(::VIDazedize::Managers::EventKey(request->OnCompleteEvent));
    }
    // Last in the order: listeners of the effect hear first, then the named event, then this
    // callback. A standard exception from it is logged and stops here.
    if (request->OnComplete) {
        try {
            request->OnComplete(request);
        } catch (const std::exception& error) {
            CustomLogger::LogException(this, error);
        }
    }
}

} // namespace VIDazedize::UI::Utils
