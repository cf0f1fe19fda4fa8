/*
 * Checks how board data travels between JSON text and the in-memory models, in both directions.
 * Text goes in through FromJson or the JSON serializer, and the lists that come out are inspected
 * member by member. Output is compared with literal text, so member order and number format are
 * part of what is fixed here. Several tests loop over a table of cases, with a trace or streamed
 * value naming the entry that failed. The tests share no state and can run in any order.
 */
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using namespace ZiBPlatform::Gameplay;
using Effect = EnvironmentalEffect::EffectNames;

namespace {

TEST(LocalVectorTest, ConstructorRoundsToFourDecimalsHalfToEven) {
    struct Case {
        float in;
        float out;
    };
    // The two ties show the rule. 0.00005 times 10000 is 0.5, which goes to the even 0, while
    // 0.00015 gives 1.5, which goes to the even 2 and so 0.0002. Rounding half up would turn the
    // first into 0.0001. The entry 1e20 would overflow a 64-bit integer once scaled, and must come
    // back unchanged.
    const Case cases[] = {
        {0.123456f, 0.1235f}, {1.23456f, 1.2346f}, {3.0f, 3.0f},   {-2.71828f, -2.7183f},
        {0.00005f, 0.0f},     {0.00015f, 0.0002f}, {1e20f, 1e20f}, {-0.5f, -0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.out, LocalVector2(c.in, 0).X) << c.in;
        EXPECT_FLOAT_EQ(c.out, LocalVector3(0, 0, c.in).Z) << c.in;
    }
    // A tiny negative value rounds to a negative zero.
    LocalVector2 tiny(0.123456f, -0.00004f);
    EXPECT_FLOAT_EQ(0.1235f, tiny.X);
    EXPECT_EQ(0.0f, tiny.Y);
    // Negative zero compares equal to zero, so the check above passes for either sign; signbit is
    // what tells them apart.
    EXPECT_TRUE(std::signbit(tiny.Y));
    // Plain member writes are not rounded.
    tiny.X = 0.123456f;
    EXPECT_FLOAT_EQ(0.123456f, tiny.X);
}

TEST(GameboardDataTest, ReadingRules) {
    struct Case {
        const char* name;
        const char* json;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*check)(const GameboardData&);
    };
    const Case cases[] = {
        {"only holes: the other lists are empty, not missing",
         R"({"ScrewHoles":[{"Id":4,"Position":{"x":1.5,"y":-2},"IsLockedAtStart":true}]})",
         [](const GameboardData& d) {
             // A failed ASSERT returns from this lambda only: it prevents the indexing below on an
             // empty list, and the loop still goes on to the next case.
             ASSERT_EQ(1u, d.ScrewHoles.size());
             EXPECT_EQ(4, d.ScrewHoles[0].Id);
             EXPECT_EQ(LocalVector2(1.5f, -2), d.ScrewHoles[0].Position);
             EXPECT_TRUE(d.ScrewHoles[0].IsLockedAtStart);
             EXPECT_TRUE(d.PhysicsPieces.empty() && d.Screws.empty() && d.SnowBlockers.empty() &&
                         d.IceBlockers.empty() && d.EnvironmentalEffects.empty());
         }},
        {"names match without case; upper-case vector members read as lower",
         R"({"screws":[{"POSITION":{"X":0.25,"Y":3}}],"environmentaleffects":[1,2]})",
         [](const GameboardData& d) {
             ASSERT_EQ(1u, d.Screws.size());
             EXPECT_EQ(LocalVector2(0.25f, 3), d.Screws[0].Position);
             // The numbers 1 and 2 in the text stand for Wind and Earthquake.
             EXPECT_EQ((std::vector<Effect>{Effect::Wind, Effect::Earthquake}), d.EnvironmentalEffects);
         }},
        {"null colour keeps the layer colour; an object replaces it",
         R"({"PhysicsPieces":[{"AddressableID":"Pieces/Box","OverriddenColor":null},
                              {"OverriddenColor":{"r":10,"g":20,"b":30,"a":255},"FreeTorqueDirection":2,
                               "PhysicsPieceHoles":[{"Position":{"x":0.5,"y":0}}],"LayerIndex":3,
                               "Size":{"x":2,"y":0.6},"Rotation":{"x":0,"y":0,"z":45}}]})",
         [](const GameboardData& d) {
             ASSERT_EQ(2u, d.PhysicsPieces.size());
             EXPECT_EQ("Pieces/Box", d.PhysicsPieces[0].AddressableID);
             EXPECT_FALSE(d.PhysicsPieces[0].OverriddenColor.has_value());
             // The first piece names no direction, so this is the default a piece starts with.
             EXPECT_EQ(FreeTorqueDirection::Random, d.PhysicsPieces[0].FreeTorqueDirection);
             const auto& p = d.PhysicsPieces[1];
             EXPECT_EQ(LocalColor32(10, 20, 30, 255), p.OverriddenColor.value());
             // Direction 2 in the text is Clockwise.
             EXPECT_EQ(FreeTorqueDirection::Clockwise, p.FreeTorqueDirection);
             EXPECT_EQ(3, p.LayerIndex);
             EXPECT_FLOAT_EQ(45, p.Rotation.Z);
             ASSERT_EQ(1u, p.PhysicsPieceHoles.size());
             EXPECT_FLOAT_EQ(0.5f, p.PhysicsPieceHoles[0].Position.X);
         }},
        {"values are stored as read, without rounding; enumerations by name too; unknown members skipped",
         R"({"Screws":[{"Position":{"x":0.123456,"y":0}}],"EnvironmentalEffects":["Earthquake"],"Extra":{"a":1},
             "IceBlockers":[{"AddressableID":"Ice","GameboardHoleIds":[1,7],"BackgroundScale":{"x":2,"y":0.5}}],
             "SnowBlockers":[{"StartCounter":5,"LayerIndex":1,"InfoCardPosition":{"x":1,"y":1}}]})",
         [](const GameboardData& d) {
             // The vector constructor would have made this 0.1235, so the check fails if reading
             // ever starts to go through that rounding. The at calls here throw on an empty list,
             // which fails the test instead of reading out of bounds.
             EXPECT_FLOAT_EQ(0.123456f, d.Screws.at(0).Position.X);
             EXPECT_EQ((std::vector<Effect>{Effect::Earthquake}), d.EnvironmentalEffects);
             EXPECT_EQ((std::vector<int>{1, 7}), d.IceBlockers.at(0).GameboardHoleIds);
             EXPECT_FLOAT_EQ(0.5f, d.IceBlockers.at(0).BackgroundScale.Y);
             EXPECT_EQ(5, d.SnowBlockers.at(0).StartCounter);
             EXPECT_EQ(1, d.SnowBlockers.at(0).LayerIndex);
         }},
        {"a list given as null reads as empty",
         R"({"ScrewHoles":null,"PhysicsPieces":[{"PhysicsPieceHoles":null}]})",
         [](const GameboardData& d) {
             // The same rule is checked at both depths, for a list of the board and for a list
             // inside a piece.
             EXPECT_TRUE(d.ScrewHoles.empty());
             EXPECT_TRUE(d.PhysicsPieces.at(0).PhysicsPieceHoles.empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is a temporary that lives until the whole expression ends, so the reference
        // passed to check stays valid throughout the call.
        c.check(GameboardData::FromJson(c.json));
    }
}

TEST(GameboardDataTest, TextThatIsNotABoardThrows) {
    // The entries cover empty text, roots of the wrong kind, an object in place of a list, text in
    // place of a vector or a number, and text cut short. The bare null at the end marks a
    // difference: a null list reads as empty, but a null root is refused.
    for (const char* bad : {"", "[]", "42", "{\"ScrewHoles\":{}}", "{\"Screws\":[{\"Position\":\"here\"}]}",
                            "{\"ScrewHoles\":[{\"Id\":\"x\"}]}", "{\"PhysicsPieces\":[", "null"}) {
        EXPECT_THROW(GameboardData::FromJson(bad), Platform::JsonException) << bad;
    }
}

TEST(GameboardDataTest, ANonFiniteNumberMakesTheBoardUnreadableForEveryReader) {
    // Each place a number sits in board data, with each way outside data spells a non-finite one.
    const std::string places[] = {
        R"({"ScrewHoles":[{"Id":1,"Position":{"x":V,"y":0}}]})",
        R"({"PhysicsPieces":[{"Position":{"x":0,"y":V}}]})",
        R"({"PhysicsPieces":[{"Rotation":{"x":0,"y":0,"z":V}}]})",
        R"({"PhysicsPieces":[{"Size":{"x":V,"y":1}}]})",
        R"({"PhysicsPieces":[{"PhysicsPieceHoles":[{"Position":{"x":V,"y":0}}]}]})",
        R"({"Screws":[{"Position":{"x":0,"y":V}}]})",
        R"({"SnowBlockers":[{"BackgroundScale":{"x":V,"y":1}}]})",
        R"({"IceBlockers":[{"Position":{"x":V,"y":0}}]})",
    };
    // 1e39 fits a double but exceeds the single-precision maximum of about 3.4e38, so a check made
    // before narrowing would let it pass. 1e400 overflows a double as well. The quoted entries are
    // texts that name the value.
    for (const char* value : {"1e39", "-1e39", "1e400", "\"NaN\"", "\"Infinity\"", "\"-Infinity\""}) {
        // Taken by value, because the replacement below changes the text and the pattern is needed
        // again for the next spelling.
        for (auto text : places) {
            // Only the first capital V is replaced, so a member name containing one must not come
            // before the placeholder in a pattern.
            text.replace(text.find('V'), 1, value);
            SCOPED_TRACE(text);
            EXPECT_THROW(GameboardData::FromJson(text), Platform::JsonException);
            // The level and live-op caches read whole models.
            const std::string cached = R"({"LevelNumber":1,"Gameboards":[)" + text + "]}";
            // Here the board is one entry of a level's list, so the exception has to pass out
            // through the enclosing reader and not be swallowed as an empty or skipped entry.
            EXPECT_THROW(Platform::JsonSerializer::Deserialize<ZiBPlatform::Managers::LevelData>(cached),
                         Platform::JsonException);
        }
    }
    // The largest finite single-precision values still read.
    auto edge = GameboardData::FromJson(R"({"Screws":[{"Position":{"x":3.4e38,"y":-3.4e38}}]})");
    // 3.4e38 lies just under the limit, which shows that overflow is refused and not merely a
    // large value.
    EXPECT_FLOAT_EQ(3.4e38f, edge.Screws.at(0).Position.X);
}

TEST(GameboardModelTest, NullTextsStayNullThroughACacheRoundTrip) {
    // Written exactly as the serializer prints it, with its member order, no spaces and 0.0 for
    // zero, because the last check compares the whole text. A new or moved member of the model has
    // to be entered here too.
    const std::string record =
        R"({"Name":null,"EnvironmentalEffects":[],"PuzzleDifficulty":0.0,"Themed":false,"FormatVersion":0,)"
        R"("AllowedTime":120,"ScrewHoles":[],)"
        R"("PhysicsPieces":[{"AddressableID":null,"Position":{"x":0.0,"y":0.0},"Rotation":{"x":0.0,"y":0.0,"z":0.0},)"
        R"("LayerIndex":0,"OverriddenColor":null,"Size":{"x":0.0,"y":0.0},"FreeTorqueDirection":0,)"
        R"("PhysicsPieceHoles":[]}],"Screws":[],)"
        R"("SnowBlockers":[{"AddressableID":null,"Position":{"x":0.0,"y":0.0},)"
        R"("BackgroundRotation":{"x":0.0,"y":0.0,"z":0.0},"BackgroundScale":{"x":0.0,"y":0.0},)"
        R"("InfoCardPosition":{"x":0.0,"y":0.0},"StartCounter":0,"LayerIndex":0}],)"
        R"("IceBlockers":[{"AddressableID":"","Position":{"x":0.0,"y":0.0},)"
        R"("BackgroundRotation":{"x":0.0,"y":0.0,"z":0.0},"BackgroundScale":{"x":0.0,"y":0.0},)"
        R"("GameboardHoleIds":[]}]})";
    auto model = Platform::JsonSerializer::Deserialize<GameboardModel>(record);
    EXPECT_FALSE(model.Name.has_value());
    EXPECT_FALSE(model.PhysicsPieces.at(0).AddressableID.has_value());
    EXPECT_FALSE(model.SnowBlockers.at(0).AddressableID.has_value());
    // An empty text is a text, not a null.
    EXPECT_EQ(std::optional<std::string>(""), model.IceBlockers.at(0).AddressableID);
    // Null and empty identifiers must come out as different texts, so neither may be folded into
    // the other on the way through.
    EXPECT_EQ(record, Platform::JsonSerializer::Serialize(model));
}

TEST(GameboardDataTest, WritesMembersInOrderWithLowerCaseVectorNamesAndNullColour) {
    GameboardData data;
    data.ScrewHoles.push_back({3, LocalVector2(1, 2), false});
    PhysicsPieceModel piece;
    piece.AddressableID = "Pieces/Circle";
    piece.Size = LocalVector2(1, 1);
    piece.FreeTorqueDirection = FreeTorqueDirection::CounterClockwise;
    piece.PhysicsPieceHoles.push_back({LocalVector2(0, 0.5f)});
    data.PhysicsPieces.push_back(piece);
    data.EnvironmentalEffects.push_back(Effect::Wind);

    // Floats keep a decimal point even when whole, enumerations are written as numbers
    // (CounterClockwise as 3, Wind as 1), and untouched lists appear as [] instead of being left
    // out.
    EXPECT_EQ(
        R"({"ScrewHoles":[{"Id":3,"Position":{"x":1.0,"y":2.0},"IsLockedAtStart":false}],)"
        R"("PhysicsPieces":[{"AddressableID":"Pieces/Circle","Position":{"x":0.0,"y":0.0},)"
        R"("Rotation":{"x":0.0,"y":0.0,"z":0.0},"LayerIndex":0,"OverriddenColor":null,)"
        R"("Size":{"x":1.0,"y":1.0},"FreeTorqueDirection":3,"PhysicsPieceHoles":[{"Position":{"x":0.0,"y":0.5}}]}],)"
        R"("Screws":[],"SnowBlockers":[],"IceBlockers":[],"EnvironmentalEffects":[1]})",
        data.ToJson());
    // And it reads back to the same board.
    auto back = GameboardData::FromJson(data.ToJson());
    EXPECT_EQ(data.ScrewHoles[0].Position, back.ScrewHoles[0].Position);
    EXPECT_EQ(FreeTorqueDirection::CounterClockwise, back.PhysicsPieces.at(0).FreeTorqueDirection);
}

TEST(GameboardModelTest, SetupTakesTheListsAndKeepsTheRest) {
    GameboardModel model;
    EXPECT_EQ(120, model.AllowedTime);
    model.Name = "P1";
    // Zero differs from the default of 120, so a setup that reset the field would show at the end.
    model.AllowedTime = 0;
    // Each empty object still counts as a screw with default members, which gives two entries.
    auto data = GameboardData::FromJson(R"({"Screws":[{},{}],"EnvironmentalEffects":[2]})");
    // The board data is given up here and is not read again below.
    model.SetupGameboardModel(std::move(data));
    EXPECT_EQ(2u, model.Screws.size());
    EXPECT_EQ((std::vector<Effect>{Effect::Earthquake}), model.EnvironmentalEffects);
    EXPECT_EQ("P1", model.Name);
    EXPECT_EQ(0, model.AllowedTime);

    // The way back: board data built from a model carries the model's lists.
    GameboardData exported(model);
    EXPECT_EQ(2u, exported.Screws.size());
}

TEST(LevelDataTest, CacheFormRoundTrips) {
    ZiBPlatform::Managers::LevelData level;
    level.LevelNumber = 12;
    GameboardModel board;
    board.Name = "Board";
    board.PuzzleDifficulty = Platform::Decimal::Parse("1.25");
    board.Screws.push_back({LocalVector2(1, 1)});
    level.Gameboards.push_back(board);

    auto text = Platform::JsonSerializer::Serialize(level);
    // A find result of 0 means the text begins with this fragment. Only the leading members are
    // fixed here; the screw further on is checked by reading the text back.
    EXPECT_EQ(
        0u,
        text.find(R"({"Id":null,"LevelNumber":12,"Gameboards":[{"Name":"Board","EnvironmentalEffects":[],)"
                  R"("PuzzleDifficulty":1.25,"Themed":false,"FormatVersion":0,"AllowedTime":120,)"))
        << text;
    auto back = Platform::JsonSerializer::Deserialize<ZiBPlatform::Managers::LevelData>(text);
    EXPECT_FALSE(back.Id.has_value());
    ASSERT_EQ(1u, back.Gameboards.size());
    // Compared as decimals, so the difficulty must survive exactly and not merely to float
    // precision.
    EXPECT_EQ(Platform::Decimal::Parse("1.25"), back.Gameboards[0].PuzzleDifficulty);
    EXPECT_EQ(LocalVector2(1, 1), back.Gameboards[0].Screws.at(0).Position);
}

} // namespace
