#pragma once

#include "Platform/Render/Material.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Gameplay/FrontBlockerBase.h"

#include <memory>
#include <string>
#include <vector>

namespace ZiBPlatform::Gameplay {

class GameboardHole;
class PhysicsPiece;

// Ice over a set of board holes. Its counter is the number of those holes holding a screw: each screw
// that leaves one cracks the ice further, and when none is left the ice breaks (IsCompleted), shows its
// break effect and is deactivated 3 s later. While it stands, the plates pinned under it are frozen when
// the gameplay configuration asks for it. Main thread only.
class IceBlocker : public FrontBlockerBase {
public:
    // Template keys: the component's own and the asset key board data names it by
    // (`IceBlockerModel.AddressableID`).
    static constexpr const char* TemplateKey = "IceBlocker";
    static constexpr const char* AddressableKey = "Blockers/Ice";
    // Shader values of the ice material.
    static constexpr const char* ThresholdProperty = "_threshold"; // crack amount
    static constexpr const char* BlockTexProperty = "_blockTex";   // the ice picture, for the shards
    static constexpr const char* IdProperty = "_ID";               // crack stage
    static constexpr float MaxCrackAmount = 0.025f;
    static constexpr float CrackDuration = 0.2f;
    // Cracks are spread over at least this many stages, however few holes the ice covers.
    static constexpr int MinCrackStages = 4;
    static constexpr float DeactivateDelay = 3.0f;

    IceBlocker() = default;

    // The template's asset key (set by the factory).
    std::string AddressableId;
    // The holes under the ice, filled by whoever builds the board (by hole `Id`).
    std::vector<std::shared_ptr<GameboardHole>> TargetGameboardHoles;
    // The ice picture; its renderer's own material carries the crack values.
    std::shared_ptr<Platform::SceneObject> Background;
    // The plates the ice holds (found after the show when the freeze option is on).
    std::vector<std::shared_ptr<PhysicsPiece>> FrozenPhysicsPieces;

    const std::shared_ptr<Platform::SceneObject>& BreakEffect() const noexcept { return _breakEffect; }
    const std::shared_ptr<Platform::ParticleSystem>& IceShardParticles() const noexcept {
        return _iceShardParticles;
    }
    const std::shared_ptr<Platform::Material>& IceMaterial() const noexcept { return _iceMaterial; }
    // Target holes holding a screw, as last counted.
    int Counter() const noexcept { return _counter; }
    float PreviousCrackAmount() const noexcept { return _previousCrackAmount; }
    bool IsCompleted() const noexcept { return _isCompleted; }
    // True hides the ice (when it is active), false recounts it; then the plates freeze or thaw.
    void SetIsCompleted(bool value);

    void Initialize(const std::shared_ptr<Gameboard>& gameboard) override;
    // Colliders on, first count with frozen highlights, effects reset; no filled hole counts as broken.
    void AfterShowInitialize() override;
    // Broken ice (even one left in view because it held no screw at the show) lets touches through.
    bool SwallowsTouches() const override { return !_isCompleted; }
    // Recount after a move, a screw removal or an undo: crack, break, or come back.
    void UpdateStatus();
    // Only while active: break effect on, ice picture off, the blocker deactivated 3 s later.
    void Hide();
    // Every frozen plate still there: frozen exactly while the ice is not broken.
    void UpdatePhysicsPiecesStatus();
    // The board's plates with a pinned hole under this blocker's colliders, each once, in the order found.
    std::vector<std::shared_ptr<PhysicsPiece>> GetBlockedPhysicsPieces() const;
    static bool IsNotNullOrEmpty(const std::string& text) { return !text.empty(); }

    // Undo: brings the blocker back to a recorded broken state as a whole. Unbroken (with a target hole
    // filled): the pending deactivation and crack animation are cancelled, the blocker is active with its
    // ice picture shown and break effect hidden, the counter is recounted, the crack is drawn for that count
    // (no animation) and its plates freeze again. Unbroken with no filled target hole, or broken: as
    // SetIsCompleted(true), unless it is broken already (then nothing changes).
    void RestoreState(bool isCompleted);

    // Registers TemplateKey and AddressableKey: ice picture (textured 100 x 100 px) with its box collider
    // on the blocker layer, break effect with shard particles.
    static void RegisterTemplate();

protected:
    void OnDestroy() override;

private:
    int CountFilledHoles() const;
    // "_ID" and "_threshold" for a counter at once.
    void DrawCrack(int counter);
    void KillPending();
    static void Build(const std::shared_ptr<Platform::SceneObject>& root, const char* key);

    std::shared_ptr<Platform::SceneObject> _breakEffect;
    std::shared_ptr<Platform::ParticleSystem> _iceShardParticles;
    int _counter = 0;
    bool _isCompleted = false;
    std::shared_ptr<Platform::Material> _iceMaterial;
    float _previousCrackAmount = 0;
    std::shared_ptr<Platform::Tween> _crackTween;
    std::shared_ptr<Platform::Tween> _deactivateCall;
};

} // namespace ZiBPlatform::Gameplay
