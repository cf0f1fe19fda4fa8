/*
 * Routes haptics calls to one shared library object and provides a local one that only keeps a
 * record. Current, SetCurrent and ResetForTests all use the same SdkSlot. The local object answers
 * capability queries from flags that tests set, and stores each play before writing it to the
 * event sink.
 */
#include "Platform/Sdk/Haptics.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <utility>

namespace Platform {

std::shared_ptr<Haptics> Haptics::Current() {
    return SdkSlot<Haptics, LocalHaptics>::Get();
}

void Haptics::SetCurrent(std::shared_ptr<Haptics> haptics) {
    SdkSlot<Haptics, LocalHaptics>::Set(std::move(haptics));
}

void Haptics::ResetForTests() {
    SetCurrent(nullptr);
}

bool LocalHaptics::IsSupported() const {
    // The counter is mutable, so this const query can count itself; both capability methods add to
    // the same total.
    ++_queries;
    return _supported;
}

bool LocalHaptics::MeetsAdvancedRequirements() const {
    ++_queries;
    return _advanced;
}

void LocalHaptics::PlayEmphasis(float amplitude, float frequency) {
    // An emphasis has no length, so its duration is stored as 0.
    _plays.push_back({false, amplitude, frequency, 0});
    JsonValue data = JsonValue::MakeObject();
    data.Append("amplitude", static_cast<double>(amplitude));
    data.Append("frequency", static_cast<double>(frequency));
    SdkEventSink::Write("Haptics", "PlayEmphasis", std::move(data));
}

void LocalHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    _plays.push_back({true, amplitude, frequency, duration});
    JsonValue data = JsonValue::MakeObject();
    data.Append("amplitude", static_cast<double>(amplitude));
    data.Append("frequency", static_cast<double>(frequency));
    data.Append("duration", static_cast<double>(duration));
    SdkEventSink::Write("Haptics", "PlayConstant", std::move(data));
}

} // namespace Platform
