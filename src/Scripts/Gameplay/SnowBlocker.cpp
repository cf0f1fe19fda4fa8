/*
 * Covers part of the board with snow that melts when its counter reaches zero. Initialize limits
 * the starting count to the plates on the target layer, and DecreaseCounter lowers it through
 * SetCounter, which decides whether the snow melts or comes back. Melt queues its animations in
 * _meltTweens so that RestoreState or OnDestroy can stop them midway. Scaling and fading are
 * coroutines that order the snow and its info card: the card leaves before the snow and arrives
 * after it. Build assembles the objects that these methods drive.
 */
#include "Scripts/Gameplay/SnowBlocker.h"

#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

namespace {

template <class T>
std::shared_ptr<T> Live(const std::shared_ptr<T>& item) {
    return item && !item->IsDestroyed() ? item : nullptr;
}

constexpr float CardMeltDuration = 0.25f;
constexpr float FillMeltDuration = 0.65f;
constexpr float ParticlesScale = 1.2f;

} // namespace

// ---- SnowBlockerInfoCard

void SnowBlockerInfoCard::OnDestroy() {
    // Stops the punch where it is, since the transform it animates is going away.
    if (_punch) {
        _punch->Kill(false);
    }
    Component::OnDestroy();
}

void SnowBlockerInfoCard::SetCounter(int counter) {
    // A punch still running ends at its start scale first, so quick changes do not drift the card's scale.
    if (_punch) {
        _punch->Kill(true);
    }
    _punch = Platform::Tweens::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, PunchDuration, 0, 1.0f);
    if (_counterLabel) {
        _counterLabel->SetText(fmt::format("{0}x", counter));
    }
}

void SnowBlockerInfoCard::SetIconColor(Platform::Color32 color) {
    if (_iconRenderer) {
        _iconRenderer->SetColor(color.ToColor());
    }
}

// ---- SnowBlocker

void SnowBlocker::OnDestroy() {
    KillMelt();
    FrontBlockerBase::OnDestroy();
}

// The layer is stored as a sorting layer id, which is what plates are compared by; the local index
// is converted on the way in and out.
int SnowBlocker::TargetLayerIndex() const {
    return Gameboard::GetSortingLayerLocalIndexById(_targetLayer);
}

void SnowBlocker::SetTargetLayerIndex(int value) {
    _targetLayer = Gameboard::GetSortingLayerIdByLocalIndex(value);
}

// Counts the living plates on the target layer among the board's active ones, or 0 when there is
// no board.
int SnowBlocker::TargetLayerPhysicsPiecesCount() const {
    auto board = _gameboard.lock();
    if (!board) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(board->ActivePhysicsPieces.begin(), board->ActivePhysicsPieces.end(),
                      [this](const auto& piece) { return Live(piece) && piece->Layer() == _targetLayer; }));
}

// Acts on the change, not just the new value. Going from 1 to 0 while active melts the snow, going
// from 0 to 3 while inactive switches the object back on, and going from 0 to 0 does neither.
// Values below zero are stored as 0.
void SnowBlocker::SetCounter(int value) {
    // The old count and the active flag are read before anything is changed, because both
    // decisions depend on the state before the call.
    const int old = _counter;
    const bool active = isActiveAndEnabled();
    const bool reactivate = value > 0 && old <= 0 && !active;
    const bool melt = old > 0 && value <= 0 && active;
    _counter = std::max(value, 0);
    if (_infoCard) {
        _infoCard->SetCounter(_counter);
    }
    if (reactivate) {
        gameObject().SetActive(true);
    }
    if (melt) {
        Melt();
    }
}

void SnowBlocker::DecreaseCounter() {
    // Stops at zero, so further falls cannot restart the melt.
    if (_counter > 0) {
        SetCounter(_counter - 1);
    }
}

// Starts three things side by side: the card shrinks in 0.25 seconds, the snow's fill runs from 1
// to 0 in 0.65, and a delayed call switches the whole object off. _melted tells RestoreState that
// there is something to undo.
void SnowBlocker::Melt() {
    _melted = true;
    std::shared_ptr<Platform::Material> material;
    if (_background) {
        if (auto renderer = _background->GetComponent<Platform::SpriteRenderer>()) {
            material = renderer->material();
        }
    }
    if (_infoCard) {
        // Kept because the tween takes the card to zero; RestoreState puts this scale back.
        _cardScaleBeforeMelt = _infoCard->transform().localScale();
        _meltTweens.push_back(
            Platform::Tweens::LocalScale(_infoCard->transform(), Platform::Vector3::zero(), CardMeltDuration)
                ->SetEase(Platform::Ease::InBack));
    }
    // Weak references, checked again in the callback, so a running tween does not keep the visuals
    // alive.
    std::weak_ptr<Platform::SceneObject> background = _background;
    std::weak_ptr<Platform::SceneObject> particles = _particles;
    _meltTweens.push_back(Platform::Tweens::Float(1.0f, 0.0f, FillMeltDuration,
                                                  [material](float value) {
                                                      if (material) {
                                                          material->SetFloat(FillAmountShaderPropertyId,
                                                                             value);
                                                      }
                                                  })
                              ->SetEase(Platform::Ease::OutSine)
                              ->OnComplete([background, particles] {
                                  // The particles take over at the moment the emptied background
                                  // is hidden.
                                  if (auto effect = Live(particles.lock())) {
                                      effect->SetActive(true);
                                  }
                                  if (auto snow = Live(background.lock())) {
                                      snow->SetActive(false);
                                  }
                              }));
    std::weak_ptr<Platform::Component> self = SharedFromThis();
    _meltTweens.push_back(Platform::Tweens::DelayedCall(
        DeactivateDelay,
        [self] {
            // The blocker may be destroyed before the delay ends, in which case nothing is left to
            // switch off.
            if (auto blocker = Live(self.lock())) {
                blocker->gameObject().SetActive(false);
            }
        },
        true));
}

void SnowBlocker::KillMelt() {
    for (const auto& tween : _meltTweens) {
        if (tween) {
            // False stops the tween without completing it, so the callbacks that hide the snow do
            // not run on a blocker being restored.
            tween->Kill(false);
        }
    }
    _meltTweens.clear();
}

// Needs the board's active plates to be in place already, since they limit the count. A starting
// value of 10 with 6 plates on the layer gives 6, and with no such plates it gives 0, which
// ScaleRun then keeps hidden.
void SnowBlocker::Initialize(const std::shared_ptr<Gameboard>& gameboard) {
    _gameboard = gameboard;
    // Only falls of its own layer count the snow down: more than there are plates could never melt it.
    int start = _startCounterValue;
    if (gameboard) {
        start = std::min(start, TargetLayerPhysicsPiecesCount());
    }
    SetCounter(start);

    // White unless the layer has a colour: a layer missing from the map should not hide the icon.
    Platform::Color32 color{255, 255, 255, 255};
    if (auto config = ZibGameplayLocalConfiguration::Instance()) {
        if (auto entry = config->PhysicsPieceLayerColors.find(TargetLayerIndex());
            entry != config->PhysicsPieceLayerColors.end()) {
            color = entry->second;
        }
    }
    if (_background) {
        _background->SetActive(true);
    }
    if (_infoCard) {
        _infoCard->SetIconColor(color);
    }
    if (_particles) {
        if (_background) {
            // The effect reaches a little past the snow: a background scale of 2 gives particles
            // at 2.4.
            _particles->transform().SetLocalScale(_background->transform().localScale() * ParticlesScale);
        }
        _particles->SetActive(false);
    }
}

// Undoes a melt, finished or still running, when the restored count is positive, then sets the
// count as usual. With any other count, or if the snow never melted, only SetCounter runs.
void SnowBlocker::RestoreState(int counter) {
    if (counter > 0 && _melted) {
        // Must come first: a melt still running would go on lowering the fill and later switch the
        // object off again.
        KillMelt();
        _melted = false;
        gameObject().SetActive(true);
        if (_background) {
            _background->SetActive(true);
            if (auto renderer = _background->GetComponent<Platform::SpriteRenderer>()) {
                // The melt ran the fill down towards 0, so a background that is merely switched on
                // again would still look empty.
                renderer->material()->SetFloat(FillAmountShaderPropertyId, 1.0f);
            }
        }
        if (_particles) {
            _particles->SetActive(false);
        }
        if (_infoCard) {
            // Punch and ScaleInfoCard tweens also drive this transform but are not in _meltTweens;
            // one still running would overwrite the scale set below.
            Platform::Tweens::Kill(&_infoCard->transform(), false);
            _infoCard->gameObject().SetActive(true);
            _infoCard->transform().SetLocalScale(_cardScaleBeforeMelt);
        }
    }
    SetCounter(counter);
}

Platform::Task<> SnowBlocker::ScaleInfoCard(float target, float duration) {
    return ScaleInfoCardRun(std::static_pointer_cast<SnowBlocker>(SharedFromThis()), target, duration);
}

// A static coroutine that takes the blocker by shared pointer: the copy in its frame keeps the
// object's memory valid across suspensions. It can still be destroyed as a scene object meanwhile,
// so that is tested separately.
Platform::Task<> SnowBlocker::ScaleInfoCardRun(std::shared_ptr<SnowBlocker> self, float target,
                                               float duration) {
    if (!self || self->IsDestroyed() || !Live(self->_infoCard)) {
        co_return;
    }
    auto card = self->_infoCard->gameObjectPtr();
    if (!card) {
        co_return;
    }
    if (target != 0.0f) {
        card->SetActive(true);
    } else if (!card->activeSelf()) {
        co_return;
    }
    auto& transform = card->transform();
    // Growing overshoots a little and settles, while shrinking swells slightly before it closes.
    const auto ease = target > transform.localScale().x ? Platform::Ease::OutBack : Platform::Ease::InBack;
    // Only a third of the given duration is used, on top of the caller's own division: for a Scale
    // of 0.9 seconds the card is given 0.3 and its tween lasts 0.1.
    auto tween = Platform::Tweens::LocalScale(transform, Platform::Vector3::one() * target, duration / 3.0f)
                     ->SetEase(ease)
                     ->SetLink(self->gameObject());
    try {
        auto done = tween->ToTask(self->DestroyToken());
        co_await done;
    } catch (const Platform::OperationCanceledException&) {
        // The blocker or its card is gone.
        co_return;
    }
    // Hidden only after the shrink has finished, and only if the card outlived the wait.
    if (target == 0.0f && !card->IsDestroyed()) {
        card->SetActive(false);
    }
}

Platform::Task<> SnowBlocker::Scale(float target, float duration, float delay) {
    return ScaleRun(std::static_pointer_cast<SnowBlocker>(SharedFromThis()), target, duration, delay);
}

Platform::Task<> SnowBlocker::ScaleRun(std::shared_ptr<SnowBlocker> self, float target, float duration,
                                       float delay) {
    // Nothing left to count: the snow could never melt, so it is not shown.
    if (target > 0.0f && self->_counter <= 0) {
        co_return;
    }
    if (target == 0.0f) {
        auto card = self->ScaleInfoCard(0.0f, duration / 3.0f);
        co_await card;
    }
    // Checked again after the wait, as the blocker may have been destroyed while the card was
    // shrinking.
    if (!self->IsDestroyed()) {
        auto snow = self->FadeableSpriteSceneObject::Scale(target, duration * 2.0f / 3.0f, delay);
        co_await snow;
    }
    if (!self->IsDestroyed() && target > 0.0f) {
        auto card = self->ScaleInfoCard(target, duration / 3.0f);
        co_await card;
    }
}

Platform::Task<> SnowBlocker::Fade(float target, float duration) {
    return FadeRun(std::static_pointer_cast<SnowBlocker>(SharedFromThis()), target, duration);
}

// Keeps the same order as ScaleRun, but the snow gets the full duration, and the card is scaled
// rather than faded.
Platform::Task<> SnowBlocker::FadeRun(std::shared_ptr<SnowBlocker> self, float target, float duration) {
    if (target == 0.0f) {
        auto card = self->ScaleInfoCard(0.0f, duration / 3.0f);
        co_await card;
    }
    if (!self->IsDestroyed()) {
        auto snow = self->FadeableSpriteSceneObject::Fade(target, duration);
        co_await snow;
    }
    if (!self->IsDestroyed() && target > 0.0f) {
        auto card = self->ScaleInfoCard(target, duration / 3.0f);
        co_await card;
    }
}

void SnowBlocker::SetZeroScale(bool scaleOut) {
    FadeableSpriteSceneObject::SetZeroScale(scaleOut);
    if (_infoCard) {
        // With the card at zero and inactive, the next ScaleInfoCard with a positive target
        // switches it on and grows it from nothing.
        _infoCard->transform().SetLocalScale(Platform::Vector3::zero());
        _infoCard->gameObject().SetActive(false);
    }
}

void SnowBlocker::SetTransparent() {
    if (_infoCard) {
        _infoCard->gameObject().SetActive(false);
    }
    FadeableSpriteSceneObject::SetTransparent();
}

// Builds the whole object tree and only then adds the blocker and hands it the parts. The key is
// stored in _addressableId, so a blocker knows which template it came from.
void SnowBlocker::Build(const std::shared_ptr<Platform::SceneObject>& root, const char* key) {
    root->SetLayer(PhysicsLayer);
    const int sortingLayer = Platform::SortingLayer::NameToID("Effects");

    auto background = Platform::SceneObject::Create("Background", &root->transform());
    background->SetLayer(PhysicsLayer);
    auto sprite = background->AddComponent<Platform::SpriteRenderer>();
    sprite->SetSprite("Blockers/Snow/Background");
    sprite->SetSortingLayerID(sortingLayer);
    sprite->SetSharedMaterial(Platform::Material::Create("Snow"));
    background->AddComponent<Platform::BoxCollider2D>()->SetSize({1.0f, 1.0f});

    auto cardObject = Platform::SceneObject::Create("InfoCard", &root->transform());
    auto icon = Platform::SceneObject::Create("Icon", &cardObject->transform())
                    ->AddComponent<Platform::SpriteRenderer>();
    icon->SetSprite("Blockers/Snow/Icon");
    icon->SetSortingLayerID(sortingLayer);
    // Icon 1 and label 2 share the background's sorting layer, so the number is drawn over the
    // icon.
    icon->SetSortingOrder(1);
    auto label = Platform::SceneObject::Create("Counter", &cardObject->transform())
                     ->AddComponent<Platform::TextLabel>();
    label->SetSortingLayerID(sortingLayer);
    label->SetSortingOrder(2);
    auto card = cardObject->AddComponent<SnowBlockerInfoCard>();
    card->_counterLabel = label;
    card->_iconRenderer = icon;

    auto particlesObject = Platform::SceneObject::Create("Particles", &root->transform());
    auto particles = particlesObject->AddComponent<Platform::ParticleSystem>();
    particles->main.playOnAwake = true;
    particles->main.duration = 1.0f;
    particles->burstCount = 20;
    particles->rateOverTime = 0.0f;
    // Inactive from the start, so playOnAwake does not release the burst of 20 until the melt
    // switches the object on.
    particlesObject->SetActive(false);

    auto blocker = root->AddComponent<SnowBlocker>();
    blocker->_addressableId = key;
    blocker->_background = background;
    blocker->_infoCard = card;
    blocker->_particles = particlesObject;
}

void SnowBlocker::RegisterTemplate() {
    // Both keys build the same blocker; only the stored _addressableId differs.
    for (const char* key : {TemplateKey, AddressableKey}) {
        Platform::Templates::Register(
            key, [key](const std::shared_ptr<Platform::SceneObject>& root) { Build(root, key); });
    }
}

} // namespace ZiBPlatform::Gameplay
