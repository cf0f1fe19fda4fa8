/*
 * Checks NullableRecord as a member that is null or holds one record: first in plain copies, moves
 * and null assignments, then on its way through JsonSerializer. LeafRecord and Chain supply the
 * nested shapes, and their constructor defaults show up wherever the JSON leaves a member out or
 * gives null.
 */
#include "Platform/Json/NullableRecord.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

struct LeafRecord {
    int Value = 1;
    std::vector<int> Items;

    JSON_FIELDS(LeafRecord, Value, Items)
};

// A record that holds a chain of itself, as a power-up holds its follow-on power-up.
struct Chain {
    int Step = 0;
    // Chain is still incomplete at this point, so Next can't store a Chain inside itself and has
    // to hold it indirectly.
    NullableRecord<Chain> Next;
    NullableRecord<LeafRecord> Leaf;
    std::pair<int, std::string> Pair;

    JSON_FIELDS(Chain, Step, Next, Leaf, Pair)
};

TEST(NullableRecordTest, ACopyHoldsRecordsOfItsOwn) {
    Chain original;
    original.Leaf = LeafRecord{5, {1, 2}};
    original.Next.emplace().Step = 2;
    original.Next->Next = Chain();

    // The edits below touch the copy at two depths and inside a vector; a pointer shared at either
    // depth would show up in the original.
    Chain copy = original;
    copy.Leaf->Value = 6;
    copy.Leaf->Items.push_back(3);
    copy.Next->Step = 3;
    copy.Next->Next = nullptr;

    EXPECT_EQ(5, original.Leaf->Value);
    EXPECT_EQ(2u, original.Leaf->Items.size());
    EXPECT_EQ(2, original.Next->Step);
    EXPECT_NE(nullptr, original.Next->Next);
    EXPECT_NE(original.Leaf.get(), copy.Leaf.get());

    Chain assigned;
    assigned = original;
    assigned.Leaf->Value = 7;
    EXPECT_EQ(5, original.Leaf->Value);
    // The move must replace the 7 set just above with the 6 that copy carried.
    assigned = std::move(copy);
    EXPECT_EQ(6, assigned.Leaf->Value);

    original.Leaf = nullptr;
    EXPECT_FALSE(original.Leaf);
    EXPECT_TRUE(original.Leaf == nullptr);
}

TEST(NullableRecordTest, TravelsAsNullOrAsTheRecordAndAPairAsItsTwoItems) {
    EXPECT_EQ(R"({"Step":0,"Next":null,"Leaf":null,"Pair":{"Item1":0,"Item2":""}})",
              JsonSerializer::Serialize(Chain()));
    // The first input omits members at both levels, which come back as null, [] or an empty pair.
    // The lower-case item2 in the second shows that pair items are matched without regard to case.
    const struct {
        const char* json;
        const char* written;
    } cases[] = {
        {R"({"Step":1,"Next":{"Step":2,"Leaf":{"Value":3}},"Pair":{"Item1":4,"Item2":"four"}})",
         R"({"Step":1,"Next":{"Step":2,"Next":null,"Leaf":{"Value":3,"Items":[]},"Pair":{"Item1":0,"Item2":""}},)"
         R"("Leaf":null,"Pair":{"Item1":4,"Item2":"four"}})"},
        // A null member keeps the constructor's value; a missing item of a pair keeps its empty value.
        {R"({"Next":null,"Leaf":null,"Pair":{"item2":"b"}})",
         R"({"Step":0,"Next":null,"Leaf":null,"Pair":{"Item1":0,"Item2":"b"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(c.written, JsonSerializer::Serialize(JsonSerializer::Deserialize<Chain>(c.json)));
    }
    // An object replaces what was there: the record read in is a new one, not merged into the old.
    Chain target;
    target.Leaf = LeafRecord{9, {9}};
    // Value goes from 9 to 1, the default of a fresh LeafRecord, because the input names only
    // Items.
    JsonSerializer::FromJsonValue(JsonValue::Parse(R"({"Leaf":{"Items":[1]}})"), target);
    ASSERT_TRUE(target.Leaf);
    EXPECT_EQ(1, target.Leaf->Value);
    EXPECT_EQ(std::vector<int>{1}, target.Leaf->Items);

    // A pair is accepted only in its object form, so a two-element array is refused, just as a
    // bare number is for a record.
    EXPECT_THROW(JsonSerializer::Deserialize<Chain>(R"({"Pair":[1,"a"]})"), JsonSerializationException);
    EXPECT_THROW(JsonSerializer::Deserialize<Chain>(R"({"Leaf":7})"), JsonSerializationException);
}

} // namespace
