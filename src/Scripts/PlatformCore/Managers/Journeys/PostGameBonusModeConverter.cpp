/*
 * Turns one JSON element into either of two game mode classes and back, choosing by the members
 * present because the data carries no type tag. On reading, the member names are scanned first and
 * the whole element is then read into a new object of the chosen class; on writing, the object's
 * runtime class decides. Both directions hand the fields to a serialiser run with separate inner
 * settings.
 */
#include "Scripts/PlatformCore/Managers/Journeys/PostGameBonusModeConverter.h"

#include "TGDataAccess/Models/PachinkoGameMode.h"

namespace ZiBPlatform {

using TGDataAccess::Models::PachinkoGameMode;
using TGDataAccess::Models::PostGameBonusMode;

namespace {
constexpr const char* PachinkoBucketsMember = "PachinkoBuckets";
} // namespace

// Only these two settings are taken over, never the converter list. With this converter in the
// inner settings, a nested mode would come straight back here instead of being read field by
// field.
PostGameBonusModeConverter::PostGameBonusModeConverter(const Platform::JsonSerializerSettings& caller) {
    _inner.contractResolver = caller.contractResolver;
    _inner.nullValueHandling = caller.nullValueHandling;
}

bool PostGameBonusModeConverter::CanConvert(const std::type_info& type) const {
    // The match is exact, so a shared pointer to PachinkoGameMode is not claimed. ReadJson and
    // WriteJson rely on this when they cast the untyped pointer.
    return type == typeid(std::shared_ptr<PostGameBonusMode>);
}

void PostGameBonusModeConverter::ReadJson(const Platform::JsonValue& json, void* target,
                                          const std::type_info& /*type*/) const {
    auto& out = *static_cast<std::shared_ptr<PostGameBonusMode>*>(target);
    if (json.IsNull()) {
        out = nullptr;
        return;
    }
    bool pachinko = false;
    if (json.IsObject()) {
        // The exact name only: the reader's usual case-blind match would take "pachinkoBuckets" too.
        for (const auto& member : json.Members()) {
            if (member.name == PachinkoBucketsMember) {
                pachinko = true;
                break;
            }
        }
    }
    if (pachinko) {
        // The output is assigned after the read, so a read that throws leaves the target as it
        // was.
        auto mode = std::make_shared<PachinkoGameMode>();
        Platform::JsonSerializer::FromJsonValue(json, *mode, _inner);
        out = std::move(mode);
    } else {
        auto mode = std::make_shared<PostGameBonusMode>();
        Platform::JsonSerializer::FromJsonValue(json, *mode, _inner);
        out = std::move(mode);
    }
}

Platform::JsonValue PostGameBonusModeConverter::WriteJson(const void* value,
                                                          const std::type_info& /*type*/) const {
    const auto& mode = *static_cast<const std::shared_ptr<PostGameBonusMode>*>(value);
    if (!mode) {
        return Platform::JsonValue();
    }
    if (const auto* pachinko = dynamic_cast<const PachinkoGameMode*>(mode.get())) {
        return Platform::JsonSerializer::ToJsonValue(*pachinko, _inner);
    }
    return Platform::JsonSerializer::ToJsonValue(*mode, _inner);
}

Platform::JsonSerializerSettings PostGameBonusModeConverter::JourneySerializerSettings() {
    Platform::JsonSerializerSettings settings;
    // The converter is built from the settings while their converter list is still empty, and only
    // then added to it.
    settings.converters.push_back(std::make_shared<PostGameBonusModeConverter>(settings));
    return settings;
}

} // namespace ZiBPlatform
