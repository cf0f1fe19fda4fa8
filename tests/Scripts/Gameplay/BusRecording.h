#pragma once

#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Scene/Component.h"
#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// What the gameplay tests read off the bus: each firing of a key as "label:arg,arg", the values written
// as the board engine sends them.
namespace GameplayTests {

using ZiBPlatform::Gameplay::EnvironmentalEffect;
using ZiBPlatform::Managers::PowerupType;

// Seconds without trailing zeros: "2.5", "30".
inline std::string SecondsText(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// A bus value as text; "?" for a kind the gameplay tests do not read.
inline std::string DescribeBusValue(const Platform::Value& value) {
    bool flag = false;
    int number = 0;
    float real = 0;
    std::string text;
    std::shared_ptr<Platform::Component> component;
    VIDazedize::Settings::Audio::AudioTypeId sound{};
    if (value.TryGet(sound)) {
        return "sfx" + std::to_string(static_cast<int>(sound));
    }
    PowerupType powerup{};
    if (value.TryGet(powerup)) {
        return "powerup" + std::to_string(static_cast<int>(powerup));
    }
    EnvironmentalEffect::EffectNames effect{};
    if (value.TryGet(effect)) {
        return EnvironmentalEffect::NameOf(effect);
    }
    std::map<PowerupType, int> counts;
    if (value.TryGet(counts)) {
        std::string out = "{";
        for (const auto& [type, count] : counts) {
            out += std::to_string(static_cast<int>(type)) + "x" + std::to_string(count) + ";";
        }
        return out + "}";
    }
    if (value.TryGet(flag)) {
        return flag ? "true" : "false";
    }
    if (value.TryGet(number)) {
        return std::to_string(number);
    }
    if (value.TryGet(real)) {
        return SecondsText(real);
    }
    if (value.TryGet(text)) {
        return text;
    }
    if (value.TryGet(component)) {
        return component ? component->name() : "none";
    }
    return "?";
}

// Writes each firing of the key into `into`, as "label" or "label:arg,arg".
inline void RecordFirings(VIDazedize::Managers::EventKey key, std::string label,
                          std::vector<std::string>& into) {
    VIDazedize::Managers::EventManager::Instance().AddEventListener(
        key, VIDazedize::Managers::EventListener([&into, label](const Platform::ArgsPtr& args) {
            std::string entry = label;
            for (std::size_t i = 0; i < args->Length(); ++i) {
                entry += i == 0 ? ":" : ",";
                entry += DescribeBusValue((*args)[i]);
            }
            into.push_back(entry);
        }));
}

} // namespace GameplayTests
