/*
 * Checks that NullableString keeps null apart from empty text, in comparisons as well as in JSON.
 * Named gives one member without a default, one with a default and a list, so the same null input
 * can be seen to act differently in each place.
 */
#include "Platform/Runtime/NullableString.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;

namespace {

struct Named {
    NullableString Id;
    NullableString Kind = "Crown";
    std::vector<NullableString> Tags;

    JSON_FIELDS(Named, Id, Kind, Tags)
};

TEST(NullableStringTest, NullAndEmptyTextAreDifferentValues) {
    const NullableString null;
    const NullableString empty("");
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_NE(null, empty);
    EXPECT_FALSE(null == "");
    EXPECT_TRUE(empty == "");
    EXPECT_TRUE(null == nullptr);
    // Reading a null gives empty text rather than failing, so only IsNull or a comparison with
    // nullptr tells the two apart.
    EXPECT_EQ("", null.Value());
    EXPECT_TRUE(null.empty());
    EXPECT_TRUE(NullableString(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_EQ(std::string("ab"), NullableString("a") + "b");
}

TEST(NullableStringTest, TravelsAsNullOrAsText) {
    EXPECT_EQ(R"({"Id":null,"Kind":"Crown","Tags":[]})", JsonSerializer::Serialize(Named()));
    // In the list a null element stays null, since there is no default to keep, and the number 3
    // is read as the text "3".
    const struct {
        const char* json;
        const char* written;
    } cases[] = {
        // A null member keeps the constructor's value; an empty text stays empty.
        {R"({"Id":null,"Kind":null,"Tags":[null,"",3]})",
         R"({"Id":null,"Kind":"Crown","Tags":[null,"","3"]})"},
        {R"({"Id":"","Kind":""})", R"({"Id":"","Kind":"","Tags":[]})"},
        {R"({"id":"u1","KIND":"Star"})", R"({"Id":"u1","Kind":"Star","Tags":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = JsonSerializer::Deserialize<Named>(c.json);
        EXPECT_EQ(c.written, JsonSerializer::Serialize(read));
    }
    JsonSerializerSettings ignoreNulls;
    ignoreNulls.nullValueHandling = NullValueHandling::Ignore;
    // Only the null Id is dropped; the empty Tags list is a value and is still written.
    EXPECT_EQ(R"({"Kind":"Crown","Tags":[]})", JsonSerializer::Serialize(Named(), ignoreNulls));
}

} // namespace
