/*
 * Checks the JSON wrapper in both directions, in its direct form and in the task form that uses
 * worker threads. Failures are turned into log lines, empty results or false flags, except that
 * the synchronous read also rethrows to its caller. The log is checked as closely as the results,
 * because it may describe the payload by kind and length but must not quote it. Task results
 * arrive only when the main loop is stepped, so those tests pump frames before reading them. The
 * last test goes to the serialiser itself with a custom contract resolver.
 */
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/LocalDefaultContractResolver.h"

#include <gtest/gtest.h>

using namespace Platform;
using VIDazedize::Utils::JsonConvertCustom;
using VIDazedize::Utils::LocalDefaultContractResolver;

namespace ConvertSamples {

// The defaults are not empty, so a test can tell a member that was left alone from one that was
// cleared, and a replaced list from one that was appended to. The written text lists the members
// in the order given to JSON_FIELDS.
struct Record {
    std::string Name = "default";
    std::shared_ptr<Record> Child;
    std::vector<int> Items{1, 2};
    bool Enabled = false;
    int Count = 0;
    JSON_FIELDS(Record, Name, Child, Items, Enabled, Count)
};

// Carries a value whose type is known only at run time. A Record pointer inside it cannot be
// written, which gives a second kind of failure next to the loop.
struct Holder {
    Value Any;
    JSON_FIELDS(Holder, Any)
};

} // namespace ConvertSamples

using namespace ConvertSamples;

namespace {
class JsonConvertCustomTest : public CoreTests::CoreTestFixture {
protected:
    // The two records own each other through shared pointers, so they are not freed until someone
    // breaks the ring. The caller has to reset one link when it is done.
    static std::shared_ptr<Record> Loop() {
        auto record = std::make_shared<Record>();
        record->Child = std::make_shared<Record>();
        record->Child->Child = record;
        return record;
    }
};
} // namespace

TEST_F(JsonConvertCustomTest, NullsAreWrittenWithoutACallbackAndLeftOutWithOne) {
    EXPECT_EQ("null", JsonConvertCustom::SerializeObject(std::shared_ptr<Record>()).value());
    Record record;
    EXPECT_EQ(R"({"Name":"default","Child":null,"Items":[1,2],"Enabled":false,"Count":0})",
              JsonConvertCustom::SerializeObject(record).value());
    // Passing a callback, even one that does nothing, also switches how nulls are written: Child
    // disappears from the text.
    EXPECT_EQ(R"({"Name":"default","Items":[1,2],"Enabled":false,"Count":0})",
              JsonConvertCustom::SerializeObject(record, Formatting::None, [] {}).value());
}

TEST_F(JsonConvertCustomTest, ASerialisationFailureLogsItsOwnTypeAndGivesNoText) {
    auto loop = Loop();
    EXPECT_FALSE(JsonConvertCustom::SerializeObject(loop).has_value());
    Holder holder;
    holder.Any = std::make_shared<Record>();
    EXPECT_FALSE(JsonConvertCustom::SerializeObject(holder).has_value());
    // The loop is passed as a shared pointer, but the log names the record type it points to.
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "Error serializing the object: Type: ConvertSamples.Record. Error: "
                               "Self referencing loop detected"));
    EXPECT_TRUE(
        Log().Contains(LogType::Error, "Error serializing the object: Type: ConvertSamples.Holder. Error: "));
    EXPECT_TRUE(Log().Contains(LogType::Error, "<color=cyan>JsonConvertCustom: </color>"));
    int errors = 0;
    EXPECT_FALSE(JsonConvertCustom::SerializeObject(loop, Formatting::None, [&] { ++errors; }).has_value());
    // Only a lower bound is checked, so the callback may run more than once for a single failed
    // call.
    EXPECT_GE(errors, 1);
    // Breaks the ring so that both records can be freed.
    loop->Child->Child.reset();
}

TEST_F(JsonConvertCustomTest, ReadingKeepsConstructorValuesForNullsAndReplacesLists) {
    // A null leaves Name at its default, [5] replaces the list instead of giving 1, 2, 5, and
    // "count" finds Count although the case differs.
    auto record = JsonConvertCustom::DeserializeObject<Record>(R"({"Name":null,"Items":[5],"count":3})");
    EXPECT_EQ("default", record.Name);
    EXPECT_EQ((std::vector<int>{5}), record.Items);
    EXPECT_EQ(3, record.Count);
}

// An answer that is a bare number or string where a record is expected: the serialiser's message quotes it,
// the log carries its kind and length only.
TEST_F(JsonConvertCustomTest, ABareValueAnswerIsLoggedByItsKindAndLengthOnly) {
    // Pairs the input with the text that must stay out of the log and the description that must
    // stand in its place.
    struct Case {
        std::string json;
        std::string secret;
        std::string shown;
    };
    // The length covers the raw JSON, so the second text has 22 characters plus two quotes, 24 in
    // all. It also contains the words that follow the value in the message. The third looks for
    // "true to" because that is how the value would appear if it were quoted in place.
    for (const Case& c : {Case{"6666000011112222", "6666000011112222", "(a number of 16 characters)"},
                          Case{R"("SECRETVALUE to type 'x")", "SECRETVALUE", "(a string of 24 characters)"},
                          Case{"true", "true to", "(a boolean of 4 characters)"}}) {
        SCOPED_TRACE(c.json);
        // Each case must be judged by its own lines and not by those of the case before.
        Log().Clear();
        auto read = JsonConvertCustom::DeserializeObjectWithSuccessAsync<Record>(c.json);
        ASSERT_TRUE(Pump([&] { return read.IsCompleted(); }));
        EXPECT_FALSE(read.Result().first);
        EXPECT_TRUE(Log().Contains(LogType::Error, "Error converting value " + c.shown + " to type '"))
            << Log().Dump();
        EXPECT_FALSE(Log().Contains(LogType::Error, c.secret)) << Log().Dump();
    }
    // A message that quotes no value passes through unchanged, with only the payload length added.
    EXPECT_EQ("Error deserializing the object: plain failure \n <color=#FFFF00>Json: (3 characters)</color>",
              JsonConvertCustom::DeserializeLine("plain failure", 3));
}

TEST_F(JsonConvertCustomTest, MalformedTextLogsWithoutThePayloadAndReachesTheSynchronousCaller) {
    int errors = 0;
    const std::string secret = R"({"token":"s3cr3t", broken)";
    // The failure shows in three places: the callback runs once, one error is logged, and the
    // exception still reaches the caller.
    EXPECT_THROW(JsonConvertCustom::DeserializeObject<Record>(secret, [&] { ++errors; }),
                 JsonReaderException);
    EXPECT_EQ(1, errors);
    auto lines = Log().Records(LogType::Error);
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].message.find("Error deserializing the object: "));
    // The length is taken from the text itself, so editing the sample does not break the check.
    EXPECT_NE(std::string::npos, lines[0].message.find(" \n <color=#FFFF00>Json: (" +
                                                       std::to_string(secret.size()) + " characters)"));
    EXPECT_EQ(std::string::npos, lines[0].message.find("s3cr3t"));
}

TEST_F(JsonConvertCustomTest, TheWorkerFormsResumeOnTheMainThreadWithTheirOutcome) {
    auto good = JsonConvertCustom::DeserializeObjectWithSuccessAsync<Record>(R"({"Name":"w"})");
    auto bad = JsonConvertCustom::DeserializeObjectWithSuccessAsync<Record>("{oops");
    auto empty = JsonConvertCustom::DeserializeObjectWithSuccessAsync<std::shared_ptr<Record>>("");
    auto plain = JsonConvertCustom::DeserializeObjectAsync<Record>("[1]");
    auto text = JsonConvertCustom::SerializeObjectAsync(Record{});
    // Even work that a worker has already finished is not visible until the main loop runs.
    EXPECT_FALSE(good.IsCompleted());
    // The limit is large because workers finish in their own time and not after a fixed number of
    // frames.
    ASSERT_TRUE(RunUntil(
        [&] {
            return good.IsCompleted() && bad.IsCompleted() && empty.IsCompleted() && plain.IsCompleted() &&
                   text.IsCompleted();
        },
        100000))
        << "waits for the workers";

    EXPECT_TRUE(good.Result().first);
    EXPECT_EQ("w", good.Result().second.Name);
    EXPECT_FALSE(bad.Result().first);
    EXPECT_EQ("default", bad.Result().second.Name);
    // Success and a null object can occur together, so callers need to look at both halves of the
    // pair.
    EXPECT_TRUE(empty.Result().first);
    EXPECT_EQ(nullptr, empty.Result().second);
    EXPECT_EQ("default", plain.Result().Name) << "the empty value after a failure";
    EXPECT_EQ(R"({"Name":"default","Child":null,"Items":[1,2],"Enabled":false,"Count":0})",
              text.Result().value());
    // Three reads with a success flag and one plain read make four; the write is not counted.
    EXPECT_EQ(4u, Log().Count(LogType::Info, "DeserializeObjectAsync"));
    // Two of the reads fail, "{oops" and "[1]", and each leaves two lines.
    EXPECT_EQ(4u, Log().Count(LogType::Error, "Error deserializing the object: "))
        << "each failure: once from the reader's report, once more with the full text on the main thread";
}

// A quit before a worker's result reaches the main thread: both worker forms end as cancelled, as their
// callers expect of a quit, and log no failure.
TEST_F(JsonConvertCustomTest, AQuitDuringAWorkerFormEndsItAsCancelledWithoutAnError) {
    auto text = JsonConvertCustom::SerializeObjectAsync(Record{});
    auto read = JsonConvertCustom::DeserializeObjectWithSuccessAsync<Record>(R"({"Name":"w"})");
    // No frame is run after this call, so the shutdown itself has to bring both tasks to their
    // end.
    App().Shutdown();
    ASSERT_TRUE(text.IsCompleted());
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_TRUE(text.IsCanceled());
    EXPECT_TRUE(read.IsCanceled());
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    EXPECT_EQ(0u, Log().Count(LogType::Exception)) << Log().Dump();
}

TEST_F(JsonConvertCustomTest, OnlyTheConvertersOfGivenSettingsAreUsed) {
    // Reads an int as the length of a string, a result that ordinary number reading could not
    // give, so it shows whether this converter was used.
    class CountAsText : public JsonConverter {
    public:
        bool CanConvert(const std::type_info& type) const override { return type == typeid(int); }
        void ReadJson(const JsonValue& json, void* target, const std::type_info&) const override {
            *static_cast<int*>(target) = static_cast<int>(json.AsString().size());
        }
        JsonValue WriteJson(const void*, const std::type_info&) const override { return JsonValue(); }
    };
    JsonSerializerSettings given;
    given.converters.push_back(std::make_shared<CountAsText>());
    given.nullValueHandling = NullValueHandling::Ignore;
    given.error = [](const JsonErrorContext&) { ADD_FAILURE() << "the caller's callback is not used"; };
    // The empty argument is the error callback; the settings come after it.
    auto read = JsonConvertCustom::DeserializeObjectWithSuccessAsync<Record>(R"({"Count":"four","Name":"x"})",
                                                                             {}, given);
    ASSERT_TRUE(Pump([&] { return read.IsCompleted(); }));
    // "four" has four characters.
    EXPECT_EQ(4, read.Result().second.Count);
}

TEST_F(JsonConvertCustomTest, TheDefaultsResolverLeavesOutFalseAndEmpty) {
    JsonSerializerSettings settings;
    settings.contractResolver = std::make_shared<LocalDefaultContractResolver>();
    Record record;
    record.Name = "";
    record.Items.clear();
    // Only the false flag and the empty list are left out. The empty name, the null child and the
    // zero count are still written.
    EXPECT_EQ(R"({"Name":"","Child":null,"Count":0})", JsonSerializer::Serialize(record, settings));
    // The same settings are used again after the values change, so leaving out a member is decided
    // from its value at each write and not once for the type.
    record.Enabled = true;
    record.Items = {1};
    EXPECT_EQ(R"({"Name":"","Child":null,"Items":[1],"Enabled":true,"Count":0})",
              JsonSerializer::Serialize(record, settings));
}
