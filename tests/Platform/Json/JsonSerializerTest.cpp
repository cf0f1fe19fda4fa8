/*
 * Pins down the serializer's contract for records declared with field macros: what reading
 * accepts, what it refuses and with which error, and the exact text that writing gives. Most tests
 * share one wide record whose members cover scalars, enumerations, optionals, nested and shared
 * records, and containers. Reading starts from the record's constructor values and replaces what
 * the JSON names, so many expectations rest on those defaults. Later tests add settings that
 * observe errors, filter members or take over a type's conversion.
 */
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

using namespace Platform;

namespace JsonSamples {

// The values have a gap, so number and position cannot be confused: 7 is Blue although Blue is
// third.
enum class Colour { Red = 1, Green = 2, Blue = 7 };
JSON_ENUM(Colour, Red, Green, Blue)

struct Inner {
    int value = 5;
    std::string label = "inner";
    JSON_FIELDS(Inner, value, label)
};

// Several defaults are deliberately distinguishable from zero or empty, so a test can tell a
// member that was left alone from one that was reset. Changing a default, or the order in the
// field list, changes the exact text expected in the writing test.
struct Sample {
    int Level = 3;
    std::string Name = "default";
    std::vector<int> Ids{1, 2, 3};
    Colour Tint = Colour::Green;
    float Ratio = 0.5f;
    double Precise = 0.25;
    bool Flag = false;
    long long Big = 0;
    std::optional<int> Maybe;
    Inner Nested;
    std::shared_ptr<Inner> Shared;
    std::map<Colour, int> ByColour;
    std::unordered_map<std::string, std::vector<std::string>> Tags;
    std::set<std::string> Unique;
    JSON_FIELDS(Sample, Level, Name, Ids, Tint, Ratio, Precise, Flag, Big, Maybe, Nested, Shared, ByColour,
                Tags, Unique)
};

struct Derived : Sample {
    int Extra = 9;
    JSON_FIELDS_DERIVED(Derived, Sample, Extra)
};

// A record that can point to its own type, which is what lets a test close a loop.
struct Node {
    std::string id;
    std::shared_ptr<Node> next;
    JSON_FIELDS(Node, id, next)
};

} // namespace JsonSamples

using namespace JsonSamples;

// Each case reads its JSON into a fresh record and hands that to its own check, so cases cannot
// affect one another.
TEST(JsonSerializerTest, ReadingRules) {
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const Sample&)> check;
    };
    const std::vector<Case> cases = {
        {"exact member names", R"({"Level":7,"Name":"n"})",
         [](const Sample& s) {
             EXPECT_EQ(7, s.Level);
             EXPECT_EQ("n", s.Name);
         }},
        {"names differing in case", R"({"level":8,"NAME":"x"})",
         [](const Sample& s) {
             EXPECT_EQ(8, s.Level);
             EXPECT_EQ("x", s.Name);
         }},
        {"exact match wins over case", R"({"level":1,"Level":2})",
         [](const Sample& s) { EXPECT_EQ(2, s.Level); }},
        {"unknown members skipped", R"({"Nope":1,"Level":4,"deep":{"x":[1]}})",
         [](const Sample& s) { EXPECT_EQ(4, s.Level); }},
        {"nulls keep constructor values", R"({"Name":null,"Ids":null,"Level":null,"Nested":null})",
         [](const Sample& s) {
             // A null for a member is skipped even where the type could not hold one, such as an
             // int. Inside a list the rule differs: a null text element becomes empty, and a null
             // int element is an error.
             EXPECT_EQ("default", s.Name);
             EXPECT_EQ((std::vector<int>{1, 2, 3}), s.Ids);
             EXPECT_EQ(3, s.Level);
             EXPECT_EQ(5, s.Nested.value);
         }},
        {"lists replaced, not extended", R"({"Ids":[9]})",
         [](const Sample& s) { EXPECT_EQ((std::vector<int>{9}), s.Ids); }},
        {"nested record made new", R"({"Nested":{"value":1}})",
         [](const Sample& s) {
             EXPECT_EQ(1, s.Nested.value);
             EXPECT_EQ("inner", s.Nested.label) << "a new record: its own defaults";
         }},
        {"enum by number", R"({"Tint":7})", [](const Sample& s) { EXPECT_EQ(Colour::Blue, s.Tint); }},
        {"enum by name, any case", R"({"Tint":"blue"})",
         [](const Sample& s) { EXPECT_EQ(Colour::Blue, s.Tint); }},
        {"enum by undefined number", R"({"Tint":42})", [](const Sample& s) { EXPECT_EQ(42, int(s.Tint)); }},
        {"numbers from text and whole floats", R"({"Level":"12","Big":3.0,"Ratio":"0.75"})",
         [](const Sample& s) {
             // Text holding a number is accepted for an int, and 3.0 for an integer because
             // nothing is lost; 1.5 is refused in the next test.
             EXPECT_EQ(12, s.Level);
             EXPECT_EQ(3, s.Big);
             EXPECT_EQ(0.75f, s.Ratio);
         }},
        {"bools from text and numbers", R"({"Flag":"True"})", [](const Sample& s) { EXPECT_TRUE(s.Flag); }},
        {"64-bit integers", R"({"Big":9007199254740993})",
         [](const Sample& s) { EXPECT_EQ(9007199254740993LL, s.Big); }},
        {"optional and shared", R"({"Maybe":4,"Shared":{"label":"s"}})",
         [](const Sample& s) {
             EXPECT_EQ(4, s.Maybe.value_or(0));
             // Ends this check before the dereference below if the pointer is null; the remaining
             // cases still run.
             ASSERT_TRUE(s.Shared);
             EXPECT_EQ("s", s.Shared->label);
         }},
        {"dictionaries with enum keys by name or number and sets",
         R"({"ByColour":{"Red":1,"7":2},"Unique":["a","a","b"],"Tags":{"k":["x",null]}})",
         [](const Sample& s) {
             // The key "7" is matched by its number and becomes Blue, and the repeated "a"
             // collapses because the target is a set.
             EXPECT_EQ((std::map<Colour, int>{{Colour::Red, 1}, {Colour::Blue, 2}}), s.ByColour);
             EXPECT_EQ((std::set<std::string>{"a", "b"}), s.Unique);
             EXPECT_EQ((std::vector<std::string>{"x", ""}), s.Tags.at("k")) << "a null text element is empty";
         }},
        {"numbers read as text", R"({"Name":12.50})", [](const Sample& s) { EXPECT_EQ("12.50", s.Name); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(JsonSerializer::Deserialize<Sample>(c.json));
    }
}

// The path in the message uses dots for members and zero-based brackets for elements, so the null
// in [1,null] is reported at Ids[1].
TEST(JsonSerializerTest, ValuesThatDoNotFitAreErrorsWithTheirPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    const std::vector<Case> cases = {
        {R"({"Level":"abc"})", "Path 'Level'"},       {R"({"Level":1.5})", "Path 'Level'"},
        {R"({"Level":99999999999})", "Path 'Level'"}, {R"({"Ids":[1,null]})", "Path 'Ids[1]'"},
        {R"({"Ids":{"a":1}})", "Path 'Ids'"},         {R"({"Nested":{"value":"x"}})", "Path 'Nested.value'"},
        {R"({"Tint":"Purple"})", "Path 'Tint'"},      {R"({"Flag":"yes"})", "Path 'Flag'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            JsonSerializer::Deserialize<Sample>(c.json);
            // Records the failure without leaving the test, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const JsonSerializationException& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.path)) << e.what();
        }
    }
    // Well-formed JSON of the wrong shape is a serialization error, while text that breaks off is
    // a reader error. Callers that catch only one of these types will miss the other.
    EXPECT_THROW(JsonSerializer::Deserialize<Sample>("[1]"), JsonSerializationException);
    EXPECT_THROW(JsonSerializer::Deserialize<Sample>("{\"Level\":"), JsonReaderException);
}

TEST(JsonSerializerTest, WritingFollowsTheDeclaredNamesAndFloatRules) {
    Sample sample;
    sample.ByColour = {{Colour::Blue, 1}};
    const std::string json = JsonSerializer::Serialize(sample);
    // The whole text is compared, so member order counts. An enumeration is written as its number
    // when it is a value (Tint is 2) but by name when it is a dictionary key (Blue). By default an
    // empty optional and a null pointer are written as null.
    EXPECT_EQ(
        R"({"Level":3,"Name":"default","Ids":[1,2,3],"Tint":2,"Ratio":0.5,"Precise":0.25,"Flag":false,"Big":0,)"
        R"("Maybe":null,"Nested":{"value":5,"label":"inner"},"Shared":null,"ByColour":{"Blue":1},"Tags":{},)"
        R"("Unique":[]})",
        json);

    JsonSerializerSettings ignoreNulls;
    ignoreNulls.nullValueHandling = NullValueHandling::Ignore;
    // With Ignore the member's name disappears as well, not just its value.
    const std::string compact = JsonSerializer::Serialize(sample, ignoreNulls);
    EXPECT_EQ(std::string::npos, compact.find("Maybe"));
    EXPECT_EQ(std::string::npos, compact.find("Shared"));

    Derived derived;
    // The closing brace in the searched text proves that Extra comes last, directly after the base
    // record's final member.
    EXPECT_NE(std::string::npos, JsonSerializer::Serialize(derived).find(R"("Unique":[],"Extra":9})"))
        << "inherited members first";
}

TEST(JsonSerializerTest, AWrittenRecordReadsBackTheSame) {
    Sample sample;
    sample.Level = -4;
    // Neither 0.1f nor 1.0 / 3 is exact in binary, so the exact comparisons below hold only if
    // enough digits are written to recover the same value.
    sample.Ratio = 0.1f;
    sample.Precise = 1.0 / 3;
    sample.Big = -9007199254740993LL;
    // An optional holding zero must come back as zero and not as empty.
    sample.Maybe = 0;
    sample.Shared = std::make_shared<Inner>();
    sample.Tags["a b"] = {"\"quoted\""};
    auto back = JsonSerializer::Deserialize<Sample>(JsonSerializer::Serialize(sample));
    // Comparing texts covers the members together, but a loss made by writing itself would look
    // the same on both sides. The floating-point members are therefore also compared with their
    // original values.
    EXPECT_EQ(JsonSerializer::Serialize(sample), JsonSerializer::Serialize(back));
    EXPECT_EQ(0.1f, back.Ratio);
    EXPECT_EQ(1.0 / 3, back.Precise);
}

TEST(JsonSerializerTest, AReferenceLoopIsAnErrorNotARecursion) {
    auto a = std::make_shared<Node>();
    a->id = "a";
    a->next = std::make_shared<Node>();
    a->next->next = a;
    // The loop is two nodes long and is entered through a plain reference, so it must be caught
    // even though the first node was not reached through a shared pointer.
    EXPECT_THROW(JsonSerializer::Serialize(*a), JsonSerializationException);
    a->next->next.reset(); // the loop would keep both alive

    auto shared = std::make_shared<Node>();
    // Here the same node appears side by side, not inside itself, so remembering every object ever
    // written would wrongly refuse it.
    std::vector<std::shared_ptr<Node>> twice{shared, shared};
    EXPECT_NO_THROW(JsonSerializer::Serialize(twice)) << "the same object twice is no loop";
}

TEST(JsonSerializerTest, TheErrorCallbackRunsAtEveryLevelTheErrorPasses) {
    std::vector<std::string> paths;
    JsonSerializerSettings settings;
    settings.error = [&](const JsonErrorContext& error) { paths.push_back(error.path); };
    // The callback only observes: the exception still reaches the caller. The first path is that
    // of the record being read, Nested, not of the failing member inside it.
    EXPECT_THROW(JsonSerializer::Deserialize<Sample>(R"({"Nested":{"value":"x"}})", settings),
                 JsonSerializationException);
    EXPECT_EQ((std::vector<std::string>{"Nested", "", ""}), paths) << "inner record, outer record, the top";
}

TEST(JsonSerializerTest, ResolversAndConvertersTakePart) {
    class SkipFalseAndEmpty : public JsonContractResolver {
    public:
        // The decision is made on the converted JSON value. A Boolean member is written only when
        // true. An Enumerable one is dropped only when it is an empty array or object, so a null
        // there would still be written.
        bool ShouldWrite(JsonMemberKind kind, std::string_view, const JsonValue& value) const override {
            if (kind == JsonMemberKind::Boolean) {
                return value.IsBoolean() && value.AsBool();
            }
            return !(kind == JsonMemberKind::Enumerable && (value.IsArray() || value.IsObject()) &&
                     value.Size() == 0);
        }
    };
    class UpperInner : public JsonConverter {
    public:
        // The match is on the exact type, and the casts from void pointers below depend on it:
        // accepting another type here would make them invalid.
        bool CanConvert(const std::type_info& type) const override { return type == typeid(Inner); }
        void ReadJson(const JsonValue& json, void* target, const std::type_info&) const override {
            static_cast<Inner*>(target)->label = "converted:" + json.AsString();
        }
        JsonValue WriteJson(const void* value, const std::type_info&) const override {
            return JsonValue(static_cast<const Inner*>(value)->label + "!");
        }
    };
    JsonSerializerSettings settings;
    settings.contractResolver = std::make_shared<SkipFalseAndEmpty>();
    settings.converters.push_back(std::make_shared<UpperInner>());
    Sample sample;
    sample.Ids.clear();
    // Resolver and converter act in the same pass: one removes Flag and Ids, the other turns the
    // nested record into plain text.
    const auto json = JsonSerializer::Serialize(sample, settings);
    EXPECT_EQ(std::string::npos, json.find("Flag"));
    EXPECT_EQ(std::string::npos, json.find("Ids"));
    EXPECT_NE(std::string::npos, json.find(R"("Name":"default")")) << "text is not a counted collection";
    EXPECT_NE(std::string::npos, json.find(R"("Nested":"inner!")"));
    // The converter receives the raw JSON value, which is why a string can stand where a record is
    // normally required.
    EXPECT_EQ("converted:z", JsonSerializer::Deserialize<Sample>(R"({"Nested":"z"})", settings).Nested.label);
}

TEST(JsonSerializerTest, EmptyTextAndUntypedValues) {
    // Blank text is not an error: a record comes back with its defaults, and a shared pointer
    // comes back null.
    EXPECT_EQ(3, JsonSerializer::Deserialize<Sample>("  ").Level);
    EXPECT_EQ(nullptr, JsonSerializer::Deserialize<std::shared_ptr<Inner>>(""));
    EXPECT_EQ(nullptr, JsonSerializer::Deserialize<std::shared_ptr<Inner>>("null"));
    EXPECT_EQ("null", JsonSerializer::Serialize(std::shared_ptr<Inner>()));

    auto untyped = JsonSerializer::Deserialize<std::vector<Value>>(R"([1,2.5,"s",true,null,{"a":1}])");
    // Stops the test if the count is wrong, since the lines below index up to 5.
    ASSERT_EQ(6u, untyped.size());
    // An untyped whole number is held as long long and one with a fraction as double, so peeking
    // for another numeric type such as int should not be relied on. Null becomes a value holding
    // nothing, and an object stays a JSON tree.
    EXPECT_EQ(1LL, *untyped[0].Peek<long long>());
    EXPECT_EQ(2.5, *untyped[1].Peek<double>());
    EXPECT_EQ("s", *untyped[2].Peek<std::string>());
    EXPECT_FALSE(untyped[4].HasValue());
    EXPECT_TRUE(untyped[5].Peek<JsonValue>()->IsObject());
    EXPECT_EQ(R"([1,2.5,"s",true,null,{"a":1}])", JsonSerializer::Serialize(untyped));
}
