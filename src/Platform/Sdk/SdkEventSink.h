#pragma once

#include "Platform/Json/JsonValue.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// Where the outside-service stand-ins write what they receive, so a run can be read afterwards: one JSON
// object a line ({"time", "sdk", "call", "data"}) in "sdk-events.jsonl" of the persistent-data folder.
// Lines are redacted, formatted and written in order on a writer thread of their own: the caller only
// hands the values over (with the time of the call). A file that would grow past RotateBytes becomes
// "sdk-events.1.jsonl" (the one older file kept) and a new one starts.
//
// Callers never pass a secret; as a guard, every member whose name reads as one (token, ticket, password,
// secret, receipt, jwt, authorization, in any case, anywhere in the name) is written as "<redacted>".
class SdkEventSink {
public:
    static constexpr const char* FileName = "sdk-events.jsonl";
    static constexpr const char* OlderFileName = "sdk-events.1.jsonl";
    static constexpr std::size_t RotateBytes = 1024 * 1024;

    // `sdk` names the service ("AnalyticsSdk"), `call` what it received ("LogEvent"), `data` what came with
    // it. The line goes to the persistent-data folder of the moment of the call. Thread-safe.
    static void Write(std::string_view sdk, std::string_view call, JsonValue data = JsonValue::MakeObject());
    // The same with the data made on the writer thread, so the caller's thread does none of the JSON work:
    // `make` must own everything it reads (capture by value). A `make` that throws costs its line only
    // (logged).
    static void WriteDeferred(std::string_view sdk, std::string_view call, std::function<JsonValue()> make);
    // Waits until every line written before the call is in its file (tests, quit).
    static void Flush();
    // The value with every secret-named member redacted, at any depth.
    static JsonValue Redacted(JsonValue data);
    static bool IsSecretName(std::string_view name);
};

} // namespace Platform
