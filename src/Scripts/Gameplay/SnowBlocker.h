#pragma once

#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Runtime/Color32.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Gameplay/FrontBlockerBase.h"

#include <memory>
#include <string>
#include <vector>

namespace ZiBPlatform::Gameplay {

// The card on a snow blocker: its counter as "3x" and an icon in the colour of the blocker's layer.
class SnowBlockerInfoCard : public Platform::Component {
public:
    static constexpr float PunchDuration = 0.25f;

    SnowBlockerInfoCard() = default;

    const std::shared_ptr<Platform::TextLabel>& CounterLabel() const noexcept { return _counterLabel; }
    const std::shared_ptr<Platform::SpriteRenderer>& IconRenderer() const noexcept { return _iconRenderer; }

    // A short punch of the card, then the label shows "{counter}x".
    void SetCounter(int counter);
    void SetIconColor(Platform::Color32 color);

protected:
    void OnDestroy() override;

private:
    friend class SnowBlocker;
    std::shared_ptr<Platform::TextLabel> _counterLabel;
    std::shared_ptr<Platform::SpriteRenderer> _iconRenderer;
    std::shared_ptr<Platform::Tween> _punch;
};

// Snow over part of a board: taps on it are swallowed, so what lies under it cannot be used. Each plate of
// its target layer that leaves the board lowers its counter; at 0 the snow melts (card shrinks, sprite
// empties through "_fillAmount", particles) and the blocker is deactivated 3 s later. Main thread only.
class SnowBlocker : public FrontBlockerBase {
public:
    // Template keys: the component's own and the asset key board data names it by
    // (`SnowBlockerModel.AddressableID`).
    static constexpr const char* TemplateKey = "SnowBlocker";
    static constexpr const char* AddressableKey = "Blockers/Snow";
    static constexpr const char* FillAmountShaderPropertyId = "_fillAmount";
    static constexpr float DeactivateDelay = 3.0f;

    SnowBlocker() = default;

    const std::string& AddressableId() const noexcept { return _addressableId; }
    int StartCounterValue() const noexcept { return _startCounterValue; }
    void SetStartCounterValue(int value) { _startCounterValue = value; }
    // The sorting-layer id of the plates it counts.
    int TargetLayer() const noexcept { return _targetLayer; }
    void SetTargetLayer(int sortingLayerId) { _targetLayer = sortingLayerId; }
    // The same layer as a board-local index (0 is the first plate layer).
    int TargetLayerIndex() const;
    void SetTargetLayerIndex(int value);
    const std::shared_ptr<Platform::SceneObject>& Background() const noexcept { return _background; }
    const std::shared_ptr<SnowBlockerInfoCard>& InfoCard() const noexcept { return _infoCard; }
    const std::shared_ptr<Platform::SceneObject>& Particles() const noexcept { return _particles; }

    int Counter() const noexcept { return _counter; }
    // Stored as at least 0 and shown on the card; a rise from 0 reactivates an inactive blocker, a fall to
    // 0 melts an active one.
    void SetCounter(int value);
    // One plate of the target layer left the board; nothing at 0.
    void DecreaseCounter();
    // Plates of the board's ActivePhysicsPieces on the target layer (the most the counter can count down).
    int TargetLayerPhysicsPiecesCount() const;

    // Keeps the board; the counter restarts at StartCounterValue, capped at the plates of the target layer
    // in play so the snow can always melt; layer colour on the icon; snow picture on, particles off.
    void Initialize(const std::shared_ptr<Gameboard>& gameboard) override;

    // The card shrinks before the snow goes and grows after it has come. A blocker with nothing left to
    // count (counter 0) is not brought back by a positive target.
    Platform::Task<> Scale(float target, float duration, float delay) override;
    Platform::Task<> Fade(float target, float duration) override;
    void SetZeroScale(bool scaleOut) override;
    void SetTransparent() override;
    // The card alone, to target x (1, 1, 1) over duration / 3.
    Platform::Task<> ScaleInfoCard(float target, float duration);

    // Undo: brings the blocker back whole with a recorded counter. A positive counter cancels a running or
    // pending melt (tweens and the 3 s deactivation), and the blocker is active with its snow picture, fill
    // value 1, card scale as before the melt, particles off, then the counter is set (the card shows it).
    // A counter of 0 is set as SetCounter(0).
    void RestoreState(int counter);

    // Registers TemplateKey and AddressableKey: snow picture with its box collider on the blocker layer,
    // info card (label and icon), melt particles.
    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    void Melt();
    void KillMelt();
    static Platform::Task<> ScaleRun(std::shared_ptr<SnowBlocker> self, float target, float duration,
                                     float delay);
    static Platform::Task<> FadeRun(std::shared_ptr<SnowBlocker> self, float target, float duration);
    static Platform::Task<> ScaleInfoCardRun(std::shared_ptr<SnowBlocker> self, float target, float duration);
    static void Build(const std::shared_ptr<Platform::SceneObject>& root, const char* key);

    std::string _addressableId;
    int _startCounterValue = 1;
    int _targetLayer = 0;
    std::shared_ptr<Platform::SceneObject> _background;
    std::shared_ptr<SnowBlockerInfoCard> _infoCard;
    std::shared_ptr<Platform::SceneObject> _particles;
    int _counter = 0;
    bool _melted = false;
    Platform::Vector3 _cardScaleBeforeMelt = Platform::Vector3::one();
    std::vector<std::shared_ptr<Platform::Tween>> _meltTweens;
};

} // namespace ZiBPlatform::Gameplay
