/*
 * Checks the JSON form of the passport record: a list of stamps under the key PPST, each with an
 * id and three float values. An empty record, a full round trip and hand-written numbers are
 * covered in turn.
 */
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentPassportDTO.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>

using Platform::JsonSerializer;
using ZiBPlatform::PassportPositionalData;
using ZiBPlatform::ZiBPersistentPassportDTO;

namespace {

TEST(ZiBPersistentPassportDTOTest, AFreshRecordHasAnEmptyStampList) {
    EXPECT_EQ(R"({"PPST":[]})", JsonSerializer::Serialize(ZiBPersistentPassportDTO()));
    // An empty text, a missing key and an explicit null must each leave an empty list.
    for (const std::string stored : {"", "{}", R"({"PPST":null})"}) {
        SCOPED_TRACE(stored);
        EXPECT_TRUE(JsonSerializer::Deserialize<ZiBPersistentPassportDTO>(stored).PPST.empty());
    }
}

TEST(ZiBPersistentPassportDTOTest, StampPositionsReadBackUnchanged) {
    ZiBPersistentPassportDTO record;
    // Halves and quarters are exact in binary floating point, so the comparisons below can ask for
    // equality without a tolerance. Whole values are expected with a point, as in -20.0.
    record.PPST = {{"2_5", -20, 19, -70}, {"0_0", 3, -7, 34}, {"11_2", 0.5f, -0.25f, 12}};
    const std::string text = JsonSerializer::Serialize(record);
    EXPECT_EQ(R"({"PPST":[{"id":"2_5","X":-20.0,"Y":19.0,"R":-70.0},{"id":"0_0","X":3.0,"Y":-7.0,"R":34.0},)"
              R"({"id":"11_2","X":0.5,"Y":-0.25,"R":12.0}]})",
              text);

    const auto back = JsonSerializer::Deserialize<ZiBPersistentPassportDTO>(text);
    // Stops here on a wrong count, before the loop indexes both lists.
    ASSERT_EQ(3u, back.PPST.size());
    for (size_t i = 0; i < back.PPST.size(); ++i) {
        SCOPED_TRACE(record.PPST[i].id);
        EXPECT_EQ(record.PPST[i].id, back.PPST[i].id);
        EXPECT_EQ(record.PPST[i].X, back.PPST[i].X);
        EXPECT_EQ(record.PPST[i].Y, back.PPST[i].Y);
        EXPECT_EQ(record.PPST[i].R, back.PPST[i].R);
    }
    // Whole numbers written without a point read as well.
    const auto plain =
        JsonSerializer::Deserialize<PassportPositionalData>(R"({"id":"1_1","X":-3,"Y":4,"R":-70})");
    EXPECT_EQ(-3.0f, plain.X);
    EXPECT_EQ(-70.0f, plain.R);
}

} // namespace
