/*
 * Feeds text values through the read helpers of ManagerSettingsBase and checks both the value a
 * field ends up with and what was logged on the way. For a table row, the test puts the key into a
 * category named "Probe", the ProbeSettings constructor reads it over the field's default, and
 * Show turns the field back into text to compare with the row's expected string. The tests after
 * the table pin the wording of the log messages and the behaviour when the category or its keys
 * are missing.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Settings/ManagerSettingsBase.h"
#include "Core/Settings/SettingsTestData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Settings;
using SettingsTests::Server;

namespace {

// One is the field's default, so a fall-back to the zero value shows up: the text "Two" ends as 0,
// while a key that is not sent leaves 1.
enum class ProbeKind { Zero = 0, One = 1, Two = 2 };
JSON_ENUM(ProbeKind, Zero, One, Two)

// A category with one field per read style, each away from its type's empty value.
class ProbeSettings : public ManagerSettingsBase {
public:
    // Starting at 5 separates two outcomes that a default of 0 would merge: "" is read as 0, while
    // "abc" is refused and keeps 5.
    int TypedInt = 5;
    bool TypedBool = false;
    // Covers what a field starting at false cannot show: "" must turn it to false, and the refused
    // text "1" must leave it true.
    bool TypedBoolOn = true;
    ProbeKind TypedEnum = ProbeKind::One;
    float TypedFloat = 9.5f;
    std::string TypedText = "default";
    std::vector<int> TypedList = {1};
    std::string Text = "default";
    bool ParsedBool = true;
    int ParsedInt = 7;
    float ParsedFloat = 9.5f;
    std::vector<int> JsonList = {1};
    std::vector<int> ModelList = {1};

    // The member initializers have already run when this body starts, so a read that is skipped or
    // refused leaves the default standing.
    explicit ProbeSettings(const ServerAppSettings& server) {
        // During construction the virtual call resolves to this class's own override, so the name
        // looked up is "Probe", the one the tests send.
        const auto* settings = server.GetCategoryDictionary(_categoryName());
        if (CheckNullDictionary(settings)) {
            return;
        }
        CheckValidSetting(settings, "TypedInt", TypedInt);
        CheckValidSetting(settings, "TypedBool", TypedBool);
        CheckValidSetting(settings, "TypedBoolOn", TypedBoolOn);
        CheckValidSetting(settings, "TypedEnum", TypedEnum);
        CheckValidSetting(settings, "TypedFloat", TypedFloat);
        CheckValidSetting<std::string>(settings, "TypedText", TypedText);
        CheckValidSetting(settings, "TypedList", TypedList);
        ReadText(settings, "Text", Text);
        // Unlike the typed reads, these overwrite the default even when the text does not parse:
        // "60.5" turns ParsedInt from 7 to 0 with no log line, where "abc" leaves TypedInt at 5
        // and logs an error.
        ReadParse(settings, "ParsedBool", ParsedBool);
        ReadParse(settings, "ParsedInt", ParsedInt);
        ReadParse(settings, "ParsedFloat", ParsedFloat);
        ReadJsonStyle(settings, "JsonList", JsonList);
        // Differs from the JSON style on blank text: "" empties this list, while "  " leaves
        // JsonList at [1].
        CheckValidSettingSerializedModel(settings, "ModelList", ModelList);
    }

    std::string_view _categoryName() const override { return "Probe"; }

    // Maps a key to its field as text. The names must match those read in the constructor, and a
    // new probe field needs a branch here as well as a read there.
    std::string Show(const std::string& key) const {
        if (key == "TypedInt")
            return std::to_string(TypedInt);
        if (key == "TypedBool")
            return TypedBool ? "true" : "false";
        if (key == "TypedBoolOn")
            return TypedBoolOn ? "true" : "false";
        // Printed as the number, so the expected column holds "0", "1" or "2" and not the member's
        // name.
        if (key == "TypedEnum")
            return std::to_string(static_cast<int>(TypedEnum));
        // fmt writes the shortest text that gives the same float back, so 1.2f appears as "1.2";
        // std::to_string would give "1.200000".
        if (key == "TypedFloat")
            return fmt::format("{}", TypedFloat);
        if (key == "TypedText")
            return TypedText;
        // The range formatter puts a space after the comma, which is why the input "[2,3]" is
        // expected back as "[2, 3]" for the JSON list.
        if (key == "TypedList")
            return fmt::format("{}", TypedList);
        if (key == "Text")
            return Text;
        if (key == "ParsedBool")
            return ParsedBool ? "true" : "false";
        if (key == "ParsedInt")
            return std::to_string(ParsedInt);
        if (key == "ParsedFloat")
            return fmt::format("{}", ParsedFloat);
        if (key == "JsonList")
            return fmt::format("{}", JsonList);
        if (key == "ModelList")
            return fmt::format("{}", ModelList);
        // No row expects this text, so a mistyped key in the table fails the comparison instead of
        // passing unnoticed.
        return "?";
    }
};

// The log outcome a row demands. Nothing means no warning and no error at all; Error means exactly
// one error line naming the key, with other error lines allowed beside it.
enum class Logged { Nothing, Warning, Error };

struct Row {
    const char* key;
    // An empty string is not the same as none: TypedInt sent as "" becomes 0, but not sent it
    // stays 5.
    std::optional<std::string> text; // none: the key is not sent
    std::string expected;
    Logged logged;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Row; without it a failing row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.key << " = " << (row.text ? "\"" + *row.text + "\"" : std::string("(absent)"));
}

class ReadStylesTest : public CoreTests::CoreTestFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(ReadStylesTest, ReadsTheKeyByItsStyle) {
    const Row& row = GetParam();
    // Keeps the category filled even when the row sends nothing, so the absent rows test a missing
    // key and not an empty category.
    SettingsTests::Keys keys = {{"Unrelated", "x"}};
    if (row.text) {
        keys.emplace_back(row.key, *row.text);
    }
    ProbeSettings settings(Server("Probe", keys));

    EXPECT_EQ(row.expected, settings.Show(row.key)) << Log().Dump();
    // Checked for every row, so a row that expects an error must also produce no warning.
    EXPECT_EQ(row.logged == Logged::Warning ? 1u : 0u, Log().Count(LogType::Warning)) << Log().Dump();
    // A JSON failure also leaves the JSON layer's own line; the category's line names the key.
    EXPECT_EQ(row.logged == Logged::Error ? 1u : 0u,
              Log().Count(LogType::Error, std::string("An exception occurred on key ") + row.key + " "))
        << Log().Dump();
    // Rows that expect an error are left out because a JSON failure logs more than one error line.
    if (row.logged != Logged::Error) {
        EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    }
}

// The rows work as contrasts. " -12 " shows that outer spaces are accepted, while 2147483648, one
// more than the largest 32-bit int, is refused and keeps 5. "+-12" guards against a parser that
// drops a leading plus and then accepts the rest. "Two" is a real member name, yet it still ends
// as 0 with a warning, since only numbers count.
INSTANTIATE_TEST_SUITE_P(
    Styles, ReadStylesTest,
    ::testing::Values(
        // typed numbers, booleans and text
        Row{"TypedInt", "12", "12", Logged::Nothing}, Row{"TypedInt", " -12 ", "-12", Logged::Nothing},
        Row{"TypedInt", "", "0", Logged::Nothing}, Row{"TypedInt", "abc", "5", Logged::Error},
        Row{"TypedInt", "2147483648", "5", Logged::Error}, Row{"TypedInt", "+-12", "5", Logged::Error},
        Row{"TypedFloat", "+-1.5", "9.5", Logged::Error}, Row{"TypedInt", std::nullopt, "5", Logged::Nothing},
        Row{"TypedBool", " TRUE ", "true", Logged::Nothing},
        Row{"TypedBool", "true", "true", Logged::Nothing}, Row{"TypedBoolOn", "1", "true", Logged::Error},
        Row{"TypedBoolOn", "", "false", Logged::Nothing},
        Row{"TypedBoolOn", " False", "false", Logged::Nothing},
        Row{"TypedFloat", "1.2", "1.2", Logged::Nothing}, Row{"TypedFloat", "1,2", "9.5", Logged::Error},
        Row{"TypedText", "", "", Logged::Nothing}, Row{"TypedText", "value", "value", Logged::Nothing},
        Row{"TypedText", std::nullopt, "default", Logged::Nothing},
        Row{"TypedList", "[4, 5]", "[4, 5]", Logged::Nothing}, Row{"TypedList", "[4,", "[1]", Logged::Error},
        // typed enumerations: a defined number only, else a warning and the zero value
        Row{"TypedEnum", "2", "2", Logged::Nothing}, Row{"TypedEnum", " 0 ", "0", Logged::Nothing},
        Row{"TypedEnum", "Two", "0", Logged::Warning}, Row{"TypedEnum", "7", "0", Logged::Warning},
        Row{"TypedEnum", "", "0", Logged::Nothing}, Row{"TypedEnum", std::nullopt, "1", Logged::Nothing},
        // text: unchanged, the empty text included
        Row{"Text", "", "", Logged::Nothing}, Row{"Text", " as is ", " as is ", Logged::Nothing},
        Row{"Text", std::nullopt, "default", Logged::Nothing},
        // parse: silent false or 0 for what does not parse
        Row{"ParsedBool", "yes", "false", Logged::Nothing},
        Row{"ParsedBool", "False", "false", Logged::Nothing},
        Row{"ParsedBool", std::nullopt, "true", Logged::Nothing},
        Row{"ParsedInt", "60.5", "0", Logged::Nothing}, Row{"ParsedInt", "", "0", Logged::Nothing},
        Row{"ParsedInt", "+-42", "0", Logged::Nothing}, Row{"ParsedInt", "42", "42", Logged::Nothing},
        Row{"ParsedFloat", "0.25", "0.25", Logged::Nothing},
        // json: blank keeps the field; bad JSON is logged and keeps it instead of stopping the settings
        Row{"JsonList", "[2,3]", "[2, 3]", Logged::Nothing}, Row{"JsonList", "  ", "[1]", Logged::Nothing},
        Row{"JsonList", "not json", "[1]", Logged::Error},
        // model: always JSON
        Row{"ModelList", "[3]", "[3]", Logged::Nothing}, Row{"ModelList", "", "[]", Logged::Nothing},
        Row{"ModelList", "{\"a\":1}", "[1]", Logged::Error}));

class ReadFailureLogTest : public CoreTests::CoreTestFixture {};

TEST_F(ReadFailureLogTest, ErrorsNameTheKeyAndTheValuesLengthOnly) {
    // The text is 12 characters long and is not a number, so the typed read fails and must report
    // the length alone. A settings value may be confidential, so its text must stay out of the
    // log.
    ProbeSettings settings(Server("Probe", {{"TypedInt", "secret-token"}}));

    auto errors = Log().Records(LogType::Error);
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos,
              errors[0].message.find("An exception occurred on key TypedInt while deserializing"));
    EXPECT_NE(std::string::npos, errors[0].message.find("(12 characters)"));
    EXPECT_EQ(std::string::npos, errors[0].message.find("secret"));
    // The record names the derived class whose constructor was reading, not the base class that
    // holds the read helpers.
    EXPECT_EQ("ProbeSettings", errors[0].callerType);
}

TEST_F(ReadFailureLogTest, EnumWarningsFollowTheirTwoForms) {
    // Construction order fixes the order of the warnings checked below: the text that is no number
    // first, the undefined number second. Unlike the errors, these messages quote the value.
    ProbeSettings notANumber(Server("Probe", {{"TypedEnum", "Two"}}));
    ProbeSettings undefined(Server("Probe", {{"TypedEnum", "7"}}));

    auto warnings = Log().Records(LogType::Warning);
    ASSERT_EQ(2u, warnings.size());
    EXPECT_EQ("[ManagerSettingsBase] Parsing of enum on key TypedEnum failed. Value Two.",
              warnings[0].message);
    EXPECT_EQ(
        "[ManagerSettingsBase] Parsing of enum on key TypedEnum failed. Enum no longer defined. Value 7.",
        warnings[1].message);
}

TEST_F(ReadFailureLogTest, AnAbsentCategoryKeepsEveryDefault) {
    // Two different ways to have nothing to read: here the category itself is missing, below it
    // exists but holds no keys. Both must keep the defaults and log nothing.
    ProbeSettings absent(SettingsTests::ServerWithoutCategory());
    ProbeSettings empty(Server("Probe", {}));

    for (const auto* settings : {&absent, &empty}) {
        EXPECT_EQ(5, settings->TypedInt);
        EXPECT_EQ(ProbeKind::One, settings->TypedEnum);
        EXPECT_EQ("default", settings->TypedText);
        EXPECT_EQ("default", settings->Text);
        EXPECT_TRUE(settings->ParsedBool);
        EXPECT_EQ(std::vector<int>{1}, settings->JsonList);
    }
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

} // namespace
