#pragma once

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"

#include <optional>
#include <utility>
#include <vector>

namespace TGDataAccess::Bingo {

// Reads a pair from {"m_Item1": ..., "m_Item2": ...} (both members required); null reads as none. Writes
// the serialiser's default form of a pair, {"Item1": ..., "Item2": ...}.
template <class T1, class T2>
struct TupleConverter {
    static std::optional<std::pair<T1, T2>> Read(const Platform::JsonValue& json) {
        if (json.IsNull()) {
            return std::nullopt;
        }
        if (!json.IsObject()) {
            throw Platform::JsonException("A pair is read from an object.");
        }
        const auto* first = json.FindExact("m_Item1");
        const auto* second = json.FindExact("m_Item2");
        if (!first || !second) {
            throw Platform::JsonException("A pair needs both m_Item1 and m_Item2.");
        }
        std::pair<T1, T2> pair{};
        Platform::JsonSerializer::FromJsonValue(*first, pair.first);
        Platform::JsonSerializer::FromJsonValue(*second, pair.second);
        return pair;
    }

    static Platform::JsonValue Write(const std::pair<T1, T2>& pair) {
        auto json = Platform::JsonValue::MakeObject();
        json.Set("Item1", Platform::JsonSerializer::ToJsonValue(pair.first));
        json.Set("Item2", Platform::JsonSerializer::ToJsonValue(pair.second));
        return json;
    }
};

// Reads a list of pairs from an array of two-element arrays [first, second]; null reads as none. Writes
// the default form, an array of {"Item1", "Item2"} objects.
template <class T1, class T2>
struct TupleListConverter {
    static std::optional<std::vector<std::pair<T1, T2>>> Read(const Platform::JsonValue& json) {
        if (json.IsNull()) {
            return std::nullopt;
        }
        if (!json.IsArray()) {
            throw Platform::JsonException("A list of pairs is read from an array.");
        }
        std::vector<std::pair<T1, T2>> pairs;
        for (const auto& element : json.Elements()) {
            if (!element.IsArray() || element.Size() != 2) {
                throw Platform::JsonException("A pair of a list is an array of two values.");
            }
            std::pair<T1, T2> pair{};
            Platform::JsonSerializer::FromJsonValue(element[0], pair.first);
            Platform::JsonSerializer::FromJsonValue(element[1], pair.second);
            pairs.push_back(std::move(pair));
        }
        return pairs;
    }

    static Platform::JsonValue Write(const std::vector<std::pair<T1, T2>>& pairs) {
        auto json = Platform::JsonValue::MakeArray();
        for (const auto& pair : pairs) {
            json.Add(TupleConverter<T1, T2>::Write(pair));
        }
        return json;
    }
};

} // namespace TGDataAccess::Bingo
