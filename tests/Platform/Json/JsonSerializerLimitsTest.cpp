// Values the record reader cannot hold are refused at their conversion, and nesting is bounded by the stack
// the reading runs on, not only by the level count.
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <pthread.h>

using namespace Platform;

namespace {

enum class Narrow : std::uint8_t { Zero = 0, Max = 255 };
JSON_ENUM(Narrow, Zero, Max)

enum class Wide : int { Android = 1, Ios = 2 };
JSON_ENUM(Wide, Android, Ios)

struct Conversions {
    Wide Platform = Wide::Ios;
    Narrow Small = Narrow::Zero;
    float Ratio = 0;
    double Precise = 0;
    std::map<Wide, int> ByPlatform;

    JSON_FIELDS(Conversions, Platform, Small, Ratio, Precise, ByPlatform)
};

TEST(JsonSerializerLimitsTest, EnumerationsOutsideTheirUnderlyingTypeAreRefused) {
    const struct {
        const char* json;
        bool refused;
    } cases[] = {
        {R"({"Platform":4294967297})", true},   // 2^32 + 1: not Android
        {R"({"Platform":"4294967297"})", true}, // the same as text
        {R"({"Platform":-2147483649})", true},
        {R"({"Platform":9223372036854775808})", true}, // beyond 64 bits signed
        {R"({"Platform":2147483647})", false},         // no name, but an int
        {R"({"Small":256})", true},
        {R"({"Small":-1})", true},
        {R"({"Small":255})", false},
        {R"({"ByPlatform":{"4294967297":1}})", true},
        {R"({"ByPlatform":{"Android":1,"2":3}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        if (c.refused) {
            EXPECT_THROW(JsonSerializer::Deserialize<Conversions>(c.json), JsonSerializationException);
        } else {
            EXPECT_NO_THROW(JsonSerializer::Deserialize<Conversions>(c.json));
        }
    }
    EXPECT_EQ(Wide::Ios, JsonSerializer::Deserialize<Conversions>(R"({"Platform":2})").Platform);
}

TEST(JsonSerializerLimitsTest, AFloatBeyondItsRangeIsRefusedAndADoubleKeepsIt) {
    for (const char* json :
         {R"({"Ratio":1e300})", R"({"Ratio":-1e300})", R"({"Ratio":"1e300"})", R"({"Ratio":3.5e38})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(JsonSerializer::Deserialize<Conversions>(json), JsonSerializationException);
    }
    EXPECT_FLOAT_EQ(3.4e38f, JsonSerializer::Deserialize<Conversions>(R"({"Ratio":3.4e38})").Ratio);
    EXPECT_EQ(std::numeric_limits<float>::infinity(),
              JsonSerializer::Deserialize<Conversions>(R"({"Ratio":"Infinity"})").Ratio);
    EXPECT_EQ(1e300, JsonSerializer::Deserialize<Conversions>(R"({"Precise":1e300})").Precise);
}

struct Node {
    int Value = 0;
    std::shared_ptr<Node> Child;

    JSON_FIELDS(Node, Value, Child)
};

std::string Chain(size_t levels) {
    std::string text;
    for (size_t i = 0; i < levels; ++i) {
        text += R"({"Value":1,"Child":)";
    }
    text += "null";
    for (size_t i = 0; i < levels; ++i) {
        text += "}";
    }
    return text;
}

void Release(std::shared_ptr<Node> head) {
    while (head) {
        head = std::exchange(head->Child, nullptr);
    }
}

// Runs work on a thread with a stack of `bytes`, as a platform whose secondary threads get small stacks
// would.
void OnSmallStack(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(0, pthread_attr_init(&attributes));
    ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, bytes));
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(0, pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Within the level limit, but deeper than a small stack holds: refused with the depth error, not a crash.
TEST(JsonSerializerLimitsTest, ADeepRecordOnASmallStackIsRefusedBeforeTheStackEnds) {
    const size_t levels = JsonValue::MaxDepth - 1;
    const JsonValue deep = JsonValue::Parse(Chain(levels));
    std::shared_ptr<Node> built = std::make_shared<Node>();
    for (size_t i = 1; i < levels; ++i) {
        built = std::make_shared<Node>(Node{1, built});
    }
    std::string readError;
    std::string writeError;
    // Just above the reader's 256 KiB reserve: what is left cannot hold the levels in any build, however
    // small its frames (a plain build's fit in 512 KiB).
    OnSmallStack(320 * 1024, [&] {
        try {
            Node node;
            JsonSerializer::FromJsonValue(deep, node);
            Release(std::move(node.Child));
        } catch (const JsonSerializationException& e) {
            readError = e.what();
        }
        try {
            JsonSerializer::Serialize(built);
        } catch (const JsonSerializationException& e) {
            writeError = e.what();
        }
    });
    EXPECT_NE(std::string::npos, readError.find("nested deeper than the limit")) << readError;
    EXPECT_NE(std::string::npos, writeError.find("nested deeper than the limit")) << writeError;
    Release(std::move(built));

    // The same depth reads on the ordinary stack.
    Node node;
    JsonSerializer::FromJsonValue(deep, node);
    EXPECT_NE(nullptr, node.Child);
    Release(std::move(node.Child));
}

} // namespace
