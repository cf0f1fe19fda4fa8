#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

// `levels` containers inside each other with a number in the middle, each level an array or an object
// under the key.
std::string Nested(size_t levels, bool objects, const std::string& key = "k") {
    std::string text;
    for (size_t i = 0; i < levels; ++i) {
        text += objects ? "{\"" + key + "\":" : "[";
    }
    text += "1";
    for (size_t i = 0; i < levels; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

// Built in place, level by level, arrays and objects in turn: the shape no text can give once the reader
// refuses deep documents.
JsonValue BuiltDeep(size_t levels) {
    JsonValue root = JsonValue::MakeArray();
    JsonValue* at = &root;
    for (size_t i = 1; i < levels; ++i) {
        if (at->IsArray()) {
            at->Add(JsonValue::MakeObject());
            at = &(*at)[0];
        } else {
            at->Append("child", JsonValue::MakeArray());
            at = const_cast<JsonValue*>(at->FindExact("child"));
        }
    }
    if (at->IsArray()) {
        at->Add(7);
    } else {
        at->Append("v", 7);
    }
    return root;
}

// The number at the bottom of BuiltDeep's tree.
JsonValue& Innermost(JsonValue& root) {
    JsonValue* at = &root;
    while (at->IsArray() || at->IsObject()) {
        if (at->IsArray()) {
            at = &(*at)[0];
        } else {
            const JsonValue* next = at->FindExact("child");
            at = const_cast<JsonValue*>(next ? next : at->FindExact("v"));
        }
    }
    return *at;
}

struct Link {
    std::string id;
    std::shared_ptr<Link> next;
    JSON_FIELDS(Link, id, next)
};

// A long chain of links released front to back, so the test's own type does not recurse on the way out.
void Release(std::shared_ptr<Link> head) {
    while (head) {
        head = std::exchange(head->next, nullptr);
    }
}

} // namespace

TEST(JsonDepthTest, TextNestedToTheLimitReadsAndOneLevelMoreIsRefusedNamingTheLimitOnly) {
    const size_t limit = JsonValue::MaxDepth;
    for (bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        const std::string atLimit = Nested(limit, objects);
        EXPECT_EQ(atLimit, JsonValue::Parse(atLimit).Dump());

        const std::string beyond = Nested(limit + 1, objects, "s3cret");
        try {
            JsonValue::Parse(beyond);
            FAIL() << "read a text nested " << limit + 1 << " deep";
        } catch (const JsonReaderException& e) {
            const std::string message = e.what();
            EXPECT_NE(std::string::npos, message.find("deeper than the limit of " + std::to_string(limit)))
                << message;
            EXPECT_EQ(std::string::npos, message.find("s3cret")) << "the text is never quoted";
            EXPECT_EQ(objects ? limit * 10 : limit, e.Position())
                << "the bracket that goes one level too far";
        }
    }
    // Depth counts open containers, not how many were seen: siblings at the limit are fine.
    const std::string wide = "[" + Nested(limit - 1, false) + "," + Nested(limit - 1, true) + "]";
    EXPECT_EQ(wide, JsonValue::Parse(wide).Dump());
    // Brackets inside strings and comments open nothing.
    const std::string quoted = "[\"" + std::string(2 * limit, '[') + "\" /* [[[ */, 1]";
    EXPECT_EQ(2u, JsonValue::Parse(quoted).Size());
}

TEST(JsonDepthTest, AHundredThousandLevelsAreRefusedByEveryReader) {
    for (bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        const std::string deep = Nested(100000, objects);
        EXPECT_THROW(JsonValue::Parse(deep), JsonReaderException);
        EXPECT_THROW(JsonSerializer::Deserialize<JsonValue>(deep), JsonReaderException);
        EXPECT_THROW((JsonSerializer::Deserialize<std::map<std::string, std::string>>(deep)), JsonException);
        EXPECT_THROW(JsonSerializer::DeserializeValue<int>(deep), JsonException);
        std::vector<std::string> reported;
        JsonSerializerSettings settings;
        settings.error = [&](const JsonErrorContext& error) { reported.push_back(error.message); };
        EXPECT_THROW(JsonSerializer::Deserialize<JsonValue>(deep, settings), JsonReaderException);
        ASSERT_EQ(1u, reported.size());
        EXPECT_LT(reported[0].size(), 200u) << "the error is short: " << reported[0];
    }
}

TEST(JsonDepthTest, AMillionLevelsBuiltInPlaceCopyCompareWriteAndDestroy) {
    const size_t levels = 1000000;
    JsonValue tree = BuiltDeep(levels);
    JsonValue copy = tree;
    EXPECT_TRUE(copy == tree);
    Innermost(copy) = JsonValue(8);
    EXPECT_FALSE(copy == tree) << "the innermost values differ";
    Innermost(copy) = JsonValue(7);
    EXPECT_TRUE(copy == tree);

    std::string expected;
    for (size_t i = 0; i + 1 < levels; ++i) {
        expected += i % 2 == 0 ? "[" : R"({"child":)";
    }
    expected += R"({"v":7})";
    for (size_t i = levels - 1; i-- > 0;) {
        expected += i % 2 == 0 ? "]" : "}";
    }
    const std::string text = tree.Dump();
    EXPECT_TRUE(text == expected) << "written as built";
    EXPECT_THROW(JsonValue::Parse(text), JsonReaderException) << "written, but never read back";

    JsonValue moved = std::move(copy);
    copy = moved;        // a copy assigned over a moved-from value
    moved = JsonValue(); // a deep tree replaced
    EXPECT_TRUE(copy == tree);
    std::vector<JsonValue> held;
    held.push_back(std::move(copy)); // destroyed inside a container
}

TEST(JsonDepthTest, TypedReadingAndWritingStopAtTheLimitWithAClearError) {
    const size_t limit = JsonValue::MaxDepth;
    // A chain of links is one object per link.
    std::string text;
    for (size_t i = 0; i < limit; ++i) {
        text += R"({"id":"l","next":)";
    }
    text += "null" + std::string(limit, '}');
    auto chain = JsonSerializer::Deserialize<std::shared_ptr<Link>>(text);
    ASSERT_TRUE(chain);
    EXPECT_EQ(text, JsonSerializer::Serialize(chain));
    Release(std::move(chain));

    // Beyond the limit only in memory: a tree or a chain of records built by the program.
    std::vector<std::string> reported;
    JsonSerializerSettings settings;
    settings.error = [&](const JsonErrorContext& error) { reported.push_back(error.message); };
    JsonValue tree = JsonValue::MakeObject();
    JsonValue* at = &tree;
    for (size_t i = 0; i < 100000; ++i) {
        at->Append("next", JsonValue::MakeObject());
        at = const_cast<JsonValue*>(at->FindExact("next"));
    }
    std::shared_ptr<Link> read;
    try {
        JsonSerializer::FromJsonValue(tree, read, settings);
        FAIL() << "read a record chain deeper than the limit";
    } catch (const JsonSerializationException& e) {
        EXPECT_NE(std::string::npos,
                  std::string(e.what()).find("deeper than the limit of " + std::to_string(limit)))
            << e.what();
        EXPECT_LT(std::string(e.what()).size(), 200u) << "no path of a thousand members";
    }
    EXPECT_FALSE(read) << "the target is left as it was";
    EXPECT_FALSE(reported.empty());

    auto head = std::make_shared<Link>();
    auto* last = head.get();
    for (size_t i = 0; i < 1000000; ++i) {
        last->next = std::make_shared<Link>();
        last = last->next.get();
    }
    EXPECT_THROW(JsonSerializer::Serialize(head), JsonSerializationException);
    Release(std::move(head));
}
