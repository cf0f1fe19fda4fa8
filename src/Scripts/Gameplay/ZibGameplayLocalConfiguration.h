#pragma once

#include "Core/TalvirUtils/SerializedDictionary.h"
#include "Core/TalvirUtils/SingletonSettingsAsset.h"
#include "Platform/Render/Material.h"
#include "Platform/Runtime/Color32.h"
#include "Platform/Runtime/Vector2.h"

#include <memory>
#include <string_view>

namespace ZiBPlatform::Gameplay {

// Plate layer index -> the plate colour of that layer.
class LayerColorsDictionary : public VIDazedize::Utils::SerializedDictionary<int, Platform::Color32> {};

// The board tuning that ships with the app: collision layers, sorting layers, piece materials, layer
// colours, collider sizes, hole detection radii and the Hammer's explosion. One asset, loaded from
// "TextAssets/ZibGameplayLocalConfiguration" at start; read on the main thread.
class ZibGameplayLocalConfiguration
    : public VIDazedize::Utils::SingletonSettingsAsset<ZibGameplayLocalConfiguration> {
public:
    static constexpr const char* AssetPath = "TextAssets/ZibGameplayLocalConfiguration.json";
    // The physics engine's default contact offset: colliders touch this far apart.
    static constexpr float DefaultContactOffset = 0.01f;

    // Layer masks are bit sets over the scene objects' physics layers.
    int DefaultEventLayerMask = -1;
    int PhysicsPieceLayerMask = 0;
    int FirstPhysicsPieceSortingLayer = 0; // sorting-layer id of plate layer index 0
    float PhysicsPieceExplosionForce = 0;
    float PhysicsPieceExplosionRadius = 0;
    std::shared_ptr<Platform::Material> DisabledPhysicsPieceMaterial;
    std::shared_ptr<Platform::Material> HighlightedPhysicsPieceMaterial;
    std::shared_ptr<Platform::Material> LightningEffectMaterial;
    LayerColorsDictionary PhysicsPieceLayerColors;
    float RectanglePhysicsPieceBoxColliderEdgeRadius = 0;
    // Added to a rectangular plate's size for its box (before the edge radius rounds it out).
    Platform::Vector2 RectanglePhysicsPieceBoxColliderOffset;
    float CirclePhysicsPieceRadius = 0.5f;
    float GameboardHoleRealRadius = 0;
    float StartGameboardHolePlacementPercentage = 0;
    float GameboardHolePhysicsPieceDetectRadius = 0;
    float PhysicsPieceHoleSnapDistance = 0;
    float UnlockableHolePhysicsPieceDetectRadius = 0;
    int DefaultUIScreenSortingLayer = 0;
    int AfterBackgroundSortingLayer = 0;
    int PhysicsPieceBlockersLayerMask = 0;
    bool FreezePhysicsPiecesBehindIceBlockers = true;

    // The detect radius less the contact offset: what the overlap queries of the board use.
    float RealGameboardHolePhysicsPieceDetectRadius() const {
        return GameboardHolePhysicsPieceDetectRadius - DefaultContactOffset;
    }
    float GameboardHolePlacementPercentage() const { return StartGameboardHolePlacementPercentage; }
    // Stores p and derives the detect radius (1 - p) x real radius and the snap distance 2 x p x real radius.
    void SetGameboardHolePlacementPercentage(float p);

    // Reads the asset text: the game's sorting-layer list (applied to the renderer, since the layer names
    // of the fields resolve against it) and the fields. Throws JsonException or ArgumentException for text
    // that is not a configuration, leaving the sorting layers as they were.
    static std::shared_ptr<ZibGameplayLocalConfiguration> FromJson(std::string_view text);
    // Reads the packaged asset and makes it the loaded configuration (replacing an earlier one).
    static std::shared_ptr<ZibGameplayLocalConfiguration> LoadPackaged();
};

} // namespace ZiBPlatform::Gameplay
