/*
 * Turns the gameplay settings from JSON text into a configuration object and makes the packaged
 * one the loaded instance. FromJson reads the text into plain structs, installs the sorting layers
 * it lists, then resolves names to layer ids and materials and checks the colours. The sorting
 * layers are global state: they stay replaced on success and are put back when a later step
 * throws. LoadPackaged unloads the earlier configurations only after the new one has been built.
 */
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ZiBPlatform::Gameplay {

namespace {

// One sorting layer as the text lists it. FromJson passes these on as id and name pairs in the
// same order.
struct SortingLayerEntry {
    int Id = 0;
    std::string Name;
    JSON_FIELDS(SortingLayerEntry, Id, Name)
};

// Channels are int rather than bytes so that an out-of-range number is still intact when Byte
// checks it. Alpha starts at 255, which is opaque.
struct ColorEntry {
    int r = 0, g = 0, b = 0, a = 255;
    JSON_FIELDS(ColorEntry, r, g, b, a)
};

struct Vector2Entry {
    float x = 0, y = 0;
    JSON_FIELDS(Vector2Entry, x, y)
};

// The asset's text form: layers and materials by name, colours by layer index.
struct ConfigurationFile {
    std::vector<SortingLayerEntry> SortingLayers;
    // -1 has every bit set, so as a mask it selects all layers, whereas the 0 of the other masks
    // selects none.
    int DefaultEventLayerMask = -1;
    int PhysicsPieceLayerMask = 0;
    std::string FirstPhysicsPieceSortingLayer;
    float PhysicsPieceExplosionForce = 0;
    float PhysicsPieceExplosionRadius = 0;
    std::string DisabledPhysicsPieceMaterial;
    std::string HighlightedPhysicsPieceMaterial;
    std::string LightningEffectMaterial;
    std::map<int, ColorEntry> PhysicsPieceLayerColors;
    float RectanglePhysicsPieceBoxColliderEdgeRadius = 0;
    Vector2Entry RectanglePhysicsPieceBoxColliderOffset;
    float CirclePhysicsPieceRadius = 0.5f;
    float GameboardHoleRealRadius = 0;
    float StartGameboardHolePlacementPercentage = 0;
    float UnlockableHolePhysicsPieceDetectRadius = 0;
    std::string DefaultUIScreenSortingLayer;
    std::string AfterBackgroundSortingLayer;
    int PhysicsPieceBlockersLayerMask = 0;
    bool FreezePhysicsPiecesBehindIceBlockers = true;

    // A new setting needs its member, an entry in this list and a line in FromJson that copies it
    // to the configuration.
    JSON_FIELDS(ConfigurationFile, SortingLayers, DefaultEventLayerMask, PhysicsPieceLayerMask,
                FirstPhysicsPieceSortingLayer, PhysicsPieceExplosionForce, PhysicsPieceExplosionRadius,
                DisabledPhysicsPieceMaterial, HighlightedPhysicsPieceMaterial, LightningEffectMaterial,
                PhysicsPieceLayerColors, RectanglePhysicsPieceBoxColliderEdgeRadius,
                RectanglePhysicsPieceBoxColliderOffset, CirclePhysicsPieceRadius, GameboardHoleRealRadius,
                StartGameboardHolePlacementPercentage, UnlockableHolePhysicsPieceDetectRadius,
                DefaultUIScreenSortingLayer, AfterBackgroundSortingLayer, PhysicsPieceBlockersLayerMask,
                FreezePhysicsPiecesBehindIceBlockers)
};

// Rejects a value outside 0 to 255 instead of letting the cast wrap: 300 would otherwise turn into
// 44. The second argument names the channel in the message.
std::uint8_t Byte(int value, const char* what) {
    if (value < 0 || value > 255) {
        throw Platform::ArgumentException(std::string("A layer colour's ") + what + " is not a byte.");
    }
    return static_cast<std::uint8_t>(value);
}

// Resolves a layer name against the layers currently installed, so FromJson must call SetLayers
// first. An empty name means the default layer.
int LayerId(const std::string& name, const char* field) {
    if (name.empty()) {
        return Platform::SortingLayer::DefaultLayerId;
    }
    int id = Platform::SortingLayer::NameToID(name);
    // An unknown name comes back as the default id, which is also the right answer for the default
    // layer's own name. Comparing the name as well tells the two apart, so a misspelt name throws
    // instead of quietly landing on the default layer.
    if (id == Platform::SortingLayer::DefaultLayerId && name != Platform::SortingLayer::DefaultLayerName) {
        throw Platform::ArgumentException(std::string(field) + " names no sorting layer.");
    }
    return id;
}

// An empty name gives a null pointer, so a material in the configuration may be null.
std::shared_ptr<Platform::Material> MaterialNamed(const std::string& name) {
    return name.empty() ? nullptr : Platform::Material::Create(name);
}

} // namespace

// Splits the hole's real radius by the fraction p. With a radius of 0.4 and p = 0.25, the detect
// radius is 0.75 * 0.4 = 0.3 and the snap distance 2 * 0.25 * 0.4 = 0.2. The detect radius plus
// half the snap distance always gives the real radius, and both stay non-negative for p from 0 to
// 1. Changing GameboardHoleRealRadius afterwards does not update them; this has to be called
// again.
void ZibGameplayLocalConfiguration::SetGameboardHolePlacementPercentage(float p) {
    StartGameboardHolePlacementPercentage = p;
    GameboardHolePhysicsPieceDetectRadius = (1.0f - p) * GameboardHoleRealRadius;
    PhysicsPieceHoleSnapDistance = 2.0f * p * GameboardHoleRealRadius;
}

// Builds a configuration without loading it as the current one, but does replace the global
// sorting layers. Text that cannot be parsed throws before the layers are touched.
std::shared_ptr<ZibGameplayLocalConfiguration>
ZibGameplayLocalConfiguration::FromJson(std::string_view text) {
    auto file = Platform::JsonSerializer::Deserialize<ConfigurationFile>(text);

    std::vector<std::pair<int, std::string>> layers;
    for (const auto& layer : file.SortingLayers) {
        layers.emplace_back(layer.Id, layer.Name);
    }
    // Read before SetLayers replaces them, as this is what the catch block restores.
    auto previous = Platform::SortingLayer::layers();
    Platform::SortingLayer::SetLayers(layers);

    auto config = std::make_shared<ZibGameplayLocalConfiguration>();
    try {
        config->SetName("ZibGameplayLocalConfiguration");
        config->DefaultEventLayerMask = file.DefaultEventLayerMask;
        config->PhysicsPieceLayerMask = file.PhysicsPieceLayerMask;
        // Needs the new layers in place, which is why they are installed before the configuration
        // is filled.
        config->FirstPhysicsPieceSortingLayer =
            LayerId(file.FirstPhysicsPieceSortingLayer, "FirstPhysicsPieceSortingLayer");
        config->PhysicsPieceExplosionForce = file.PhysicsPieceExplosionForce;
        config->PhysicsPieceExplosionRadius = file.PhysicsPieceExplosionRadius;
        config->DisabledPhysicsPieceMaterial = MaterialNamed(file.DisabledPhysicsPieceMaterial);
        config->HighlightedPhysicsPieceMaterial = MaterialNamed(file.HighlightedPhysicsPieceMaterial);
        config->LightningEffectMaterial = MaterialNamed(file.LightningEffectMaterial);
        for (const auto& [index, color] : file.PhysicsPieceLayerColors) {
            config->PhysicsPieceLayerColors[index] = Platform::Color32(
                Byte(color.r, "red"), Byte(color.g, "green"), Byte(color.b, "blue"), Byte(color.a, "alpha"));
        }
        config->RectanglePhysicsPieceBoxColliderEdgeRadius = file.RectanglePhysicsPieceBoxColliderEdgeRadius;
        config->RectanglePhysicsPieceBoxColliderOffset = {file.RectanglePhysicsPieceBoxColliderOffset.x,
                                                          file.RectanglePhysicsPieceBoxColliderOffset.y};
        config->CirclePhysicsPieceRadius = file.CirclePhysicsPieceRadius;
        config->GameboardHoleRealRadius = file.GameboardHoleRealRadius;
        // Must follow the real radius set one line above, since both derived distances are
        // multiplied by it.
        config->SetGameboardHolePlacementPercentage(file.StartGameboardHolePlacementPercentage);
        config->UnlockableHolePhysicsPieceDetectRadius = file.UnlockableHolePhysicsPieceDetectRadius;
        config->DefaultUIScreenSortingLayer =
            LayerId(file.DefaultUIScreenSortingLayer, "DefaultUIScreenSortingLayer");
        config->AfterBackgroundSortingLayer =
            LayerId(file.AfterBackgroundSortingLayer, "AfterBackgroundSortingLayer");
        config->PhysicsPieceBlockersLayerMask = file.PhysicsPieceBlockersLayerMask;
        config->FreezePhysicsPiecesBehindIceBlockers = file.FreezePhysicsPiecesBehindIceBlockers;
    } catch (...) {
        // The saved layers are objects with an id and a name while SetLayers takes pairs, so they
        // are converted first. The original exception then goes on to the caller.
        std::vector<std::pair<int, std::string>> restore;
        for (const auto& layer : previous) {
            restore.emplace_back(layer.id(), layer.name());
        }
        Platform::SortingLayer::SetLayers(restore);
        throw;
    }
    return config;
}

std::shared_ptr<ZibGameplayLocalConfiguration> ZibGameplayLocalConfiguration::LoadPackaged() {
    // Done first, so that a failure in reading or building leaves the loaded configuration where
    // it is.
    auto config = FromJson(Platform::PackagedAssets::ReadAllText(AssetPath));
    // Unloads every configuration found before the new one is loaded, so that lookups by type do
    // not meet an outdated one.
    for (const auto& loaded :
         Platform::ScriptableObject::FindObjectsOfTypeAll<ZibGameplayLocalConfiguration>()) {
        Platform::ScriptableObject::Unload(loaded);
    }
    Platform::ScriptableObject::Load(config);
    return config;
}

} // namespace ZiBPlatform::Gameplay
