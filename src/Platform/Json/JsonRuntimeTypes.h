#pragma once

// The JSON forms of the runtime's value types: decimals as numbers with their own digits, dates as ISO 8601
// text with their kind, spans in the "c" form, GUIDs and versions as text.
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Version.h"

namespace Platform {

template <class T>
struct JsonAdapter;

template <>
struct JsonAdapter<Decimal> {
    static JsonValue Write(const Decimal& value);
    static void Read(const JsonValue& json, Decimal& out);
};

template <>
struct JsonAdapter<DateTime> {
    // "yyyy-MM-ddTHH:mm:ss" with the fraction only as far as needed, then "Z", the offset, or nothing.
    static JsonValue Write(const DateTime& value);
    static void Read(const JsonValue& json, DateTime& out);
};

template <>
struct JsonAdapter<TimeSpan> {
    static JsonValue Write(const TimeSpan& value);
    static void Read(const JsonValue& json, TimeSpan& out);
};

template <>
struct JsonAdapter<Guid> {
    static JsonValue Write(const Guid& value);
    static void Read(const JsonValue& json, Guid& out);
};

template <>
struct JsonAdapter<Version> {
    static JsonValue Write(const Version& value);
    static void Read(const JsonValue& json, Version& out);
};

} // namespace Platform
