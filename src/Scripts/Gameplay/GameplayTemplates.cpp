/*
 * Registers builder functions under template keys; each builder fills the empty root object it is
 * handed. RegisterAll calls the board classes' own registrations and then the boulders and effects
 * built here, and UnregisterAll drops the same templates by key. The two key lists are shared
 * state between the halves: a key added to one side must reach the other. The effects need no
 * owner, since each one destroys itself after a delay.
 */
#include "Scripts/Gameplay/GameplayTemplates.h"

#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/PooledPhysicsActor.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibBaseGameplayManager.h"

namespace ZiBPlatform::Gameplay {

namespace {

// Gives the round boulders a width of 0.6; the plank has its own box size and does not use it.
constexpr float BoulderRadius = 0.3f;
// Outlasts the particles of the plate-removal effect: 0.3 s of duration plus 0.6 s of particle
// life ends at 0.9 s.
constexpr float ExplodeEffectLifetime = 1.0f;

// A burst of particles that destroys itself after the lifetime.
void RegisterBurst(const std::string& key, float duration, int burstCount, float lifetime) {
    // The numbers are captured by value because the builder runs after this function has returned.
    Platform::Templates::Register(
        key, [duration, burstCount, lifetime](const std::shared_ptr<Platform::SceneObject>& root) {
            auto particles = root->AddComponent<Platform::ParticleSystem>();
            particles->main.duration = duration;
            // A particle born at the very end of the duration dies at three times the duration, so
            // the lifetime passed in should not be shorter than that or the object goes while
            // particles are still in view.
            particles->main.startLifetime = duration * 2.0f;
            particles->main.playOnAwake = true;
            // No steady stream: the particles come from the burst alone.
            particles->rateOverTime = 0.0f;
            particles->burstCount = burstCount;
            // The delayed call holds the effect weakly, so waiting does not keep it alive, and an
            // effect destroyed earlier with its parent is not destroyed twice.
            std::weak_ptr<Platform::SceneObject> effect = root;
            Platform::Tweens::DelayedCall(lifetime, [effect]() {
                if (auto alive = effect.lock(); alive && !alive->IsDestroyed()) {
                    Platform::Destroy(*alive);
                }
            })->SetLink(*root);
        });
}

} // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid. Each
// entry is both a template key and the name of a picture, as RegisterBoulder shows.
const std::vector<std::string>& GameplayTemplates::BoulderKeys() {
    static const std::vector<std::string> keys = {"Boulder0",        "Boulder1",        "Boulder2",
                                                  "Boulder3",        "Boulder4",        "Boulder_Plank",
                                                  "Boulder_Sparkle", "Boulder_Triangle"};
    return keys;
}

// A template added here needs its key in UnregisterAll too, or it stays registered after the
// others are dropped.
void GameplayTemplates::RegisterAll() {
    GameboardHole::RegisterTemplate();
    PhysicsPiece::RegisterTemplates();
    PhysicsPieceHole::RegisterTemplate();
    Screw::RegisterTemplate();
    SnowBlocker::RegisterTemplate();
    IceBlocker::RegisterTemplate();
    for (const auto& key : BoulderKeys()) {
        RegisterBoulder(key);
    }
    RegisterPieceExplodeEffect();
    RegisterGameplayEffects();
}

// Keys are listed one by one because a class may register several: the ice blocker uses the same
// builder under TemplateKey and AddressableKey, and both have to go.
void GameplayTemplates::UnregisterAll() {
    for (const char* key :
         {GameboardHole::TemplateKey, PhysicsPiece::BoxTemplateKey, PhysicsPiece::CircleTemplateKey,
          PhysicsPieceHole::TemplateKey, Screw::TemplateKey, SnowBlocker::TemplateKey,
          SnowBlocker::AddressableKey, IceBlocker::TemplateKey, IceBlocker::AddressableKey,
          Gameboard::PieceExplodeEffectKey}) {
        Platform::Templates::Unregister(key);
    }
    for (const auto& key : BoulderKeys()) {
        Platform::Templates::Unregister(key);
    }
    for (const auto& key : GameplayEffectKeys()) {
        Platform::Templates::Unregister(key);
    }
}

// Must name the same keys as RegisterGameplayEffects. UnregisterAll reads this list, so an effect
// missing from it would outlive the rest.
const std::vector<std::string>& GameplayTemplates::GameplayEffectKeys() {
    static const std::vector<std::string> keys = {
        ZibBaseGameplayManager::PhysicsPieceFallFXKey, ZibBaseGameplayManager::BoulderFallFXKey,
        ZibBaseGameplayManager::LightingZapEffectKey, ZibBaseGameplayManager::LightningExplosionKey};
    return keys;
}

void GameplayTemplates::RegisterGameplayEffects() {
    // Three times 0.3 s is 0.9 s, within the 1 s lifetime; the longer strike below needs 3 x 0.5 =
    // 1.5 s, exactly what it is given.
    RegisterBurst(ZibBaseGameplayManager::PhysicsPieceFallFXKey, 0.3f, 16, 1.0f);
    RegisterBurst(ZibBaseGameplayManager::BoulderFallFXKey, 0.3f, 12, 1.0f);
    // The strike lasts through the charge and the hit that follow it.
    RegisterBurst(ZibBaseGameplayManager::LightingZapEffectKey, 0.5f, 32, 1.5f);
    RegisterBurst(ZibBaseGameplayManager::LightningExplosionKey, 0.3f, 40, 1.0f);
}

void GameplayTemplates::RegisterBoulder(const std::string& key) {
    // The key is copied into the builder, which uses it on a later instantiation when the caller's
    // string may be gone.
    Platform::Templates::Register(key, [key](const std::shared_ptr<Platform::SceneObject>& root) {
        auto body = root->AddComponent<Platform::RigidBody2D>();
        body->SetBodyType(Platform::RigidbodyType2D::Dynamic);
        // Off until the boulder is put in play, so a waiting one neither falls nor pushes plates.
        body->SetSimulated(false);
        // Chosen by exact key: any other name, the triangle included, gets the round collider.
        if (key == "Boulder_Plank") {
            root->AddComponent<Platform::BoxCollider2D>()->SetSize({1.2f, 0.25f});
        } else {
            root->AddComponent<Platform::CircleCollider2D>()->SetRadius(BoulderRadius);
        }
        auto picture = Platform::SceneObject::Create("Sprite", &root->transform());
        // The path follows the key, so "Boulder0" shows "Boulders/Boulder0"; a new key needs a
        // picture of that name.
        picture->AddComponent<Platform::SpriteRenderer>()->SetSprite("Boulders/" + key);
        root->AddComponent<PooledPhysicsActor>();
    });
}

void GameplayTemplates::RegisterPieceExplodeEffect() {
    // Builds what RegisterBurst would for 0.3 s, 24 particles and a 1 s lifetime, but in its own
    // copy of the steps, so a change to how bursts are removed has to be made in both places.
    Platform::Templates::Register(Gameboard::PieceExplodeEffectKey,
                                  [](const std::shared_ptr<Platform::SceneObject>& root) {
                                      auto particles = root->AddComponent<Platform::ParticleSystem>();
                                      particles->main.duration = 0.3f;
                                      particles->main.startLifetime = 0.6f;
                                      particles->main.playOnAwake = true;
                                      particles->rateOverTime = 0.0f;
                                      particles->burstCount = 24;
                                      std::weak_ptr<Platform::SceneObject> effect = root;
                                      Platform::Tweens::DelayedCall(ExplodeEffectLifetime, [effect]() {
                                          if (auto alive = effect.lock(); alive && !alive->IsDestroyed()) {
                                              Platform::Destroy(*alive);
                                          }
                                      })->SetLink(*root);
                                  });
}

} // namespace ZiBPlatform::Gameplay
