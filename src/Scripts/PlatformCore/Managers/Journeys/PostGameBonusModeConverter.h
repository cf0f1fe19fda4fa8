#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <memory>
#include <typeinfo>

namespace ZiBPlatform {

// Reads the elements of a journey's AdditionalGameModes: an object with a member named exactly
// "PachinkoBuckets" (whatever its value) is a TGDataAccess::Models::PachinkoGameMode, any other object the
// plain PostGameBonusMode. The object itself is read by a serialiser without this converter, with the
// contract resolver and null handling it was made with. Claims std::shared_ptr<PostGameBonusMode>; a JSON
// null is no mode. Writing gives the value's own fields (the system never writes configurations).
class PostGameBonusModeConverter final : public Platform::JsonConverter {
public:
    PostGameBonusModeConverter() = default;
    explicit PostGameBonusModeConverter(const Platform::JsonSerializerSettings& caller);

    bool CanConvert(const std::type_info& type) const override;
    void ReadJson(const Platform::JsonValue& json, void* target, const std::type_info& type) const override;
    Platform::JsonValue WriteJson(const void* value, const std::type_info& type) const override;

    // Settings whose converter list holds one PostGameBonusModeConverter.
    static Platform::JsonSerializerSettings JourneySerializerSettings();

private:
    Platform::JsonSerializerSettings _inner;
};

} // namespace ZiBPlatform
