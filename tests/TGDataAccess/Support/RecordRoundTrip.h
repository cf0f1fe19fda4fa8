#pragma once

#include "TGDataAccess/Support/RecordFiller.h"

#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TGDataAccessTests {

// One filled record of each family goes through its JSON and back with every member kept; members the record
// does not know are skipped.
template <class T>
class RecordRoundTripTest : public testing::Test {};
TYPED_TEST_SUITE_P(RecordRoundTripTest);

TYPED_TEST_P(RecordRoundTripTest, KeepsEveryMemberThroughItsJsonAndIgnoresUnknownMembers) {
    using Platform::JsonSerializer;
    using Platform::JsonValue;
    const auto filled = Filled<TypeParam>();
    const std::string written = JsonSerializer::Serialize(filled);

    auto read = JsonSerializer::Deserialize<std::vector<TypeParam>>("[" + written + "]");
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ(written, JsonSerializer::Serialize(read[0]));

    auto withUnknown = JsonValue::Parse(written);
    withUnknown.Append("NotAMember", JsonValue::Parse(R"({"Id":"other","Nested":[1,2]})"));
    withUnknown.Append("notamember2", JsonValue(7));
    JsonSerializer::FromJsonValue(withUnknown, read[0]);
    EXPECT_EQ(written, JsonSerializer::Serialize(read[0]));
}

REGISTER_TYPED_TEST_SUITE_P(RecordRoundTripTest, KeepsEveryMemberThroughItsJsonAndIgnoresUnknownMembers);

} // namespace TGDataAccessTests
