/*
 * Drives the settings pipeline from a stored JSON copy and a server answer to the built category
 * object, then checks both the object and the file on disk. SampleSettings turns one category into
 * typed values, while TestAppSettings builds it and can be told to fail. Run loads the stored copy
 * first and then hands the answer to Initialize. The file in the temporary folder carries state
 * from one Run to the next, so tests seed it with kFirst and continue with a fresh settings
 * object. A fixed clock makes the saved merge time predictable.
 */
#include "Core/Settings/AppSettingsBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Settings/ManagerSettingsBase.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace VIDazedize::Settings;

namespace {

// The member initialisers are the built-in values. They remain when the category is absent or a
// value cannot be read, so tests can tell where a value came from: Limit is 3 when built in and 7
// after kFirst.
class SampleSettings : public ManagerSettingsBase {
public:
    int Limit = 3;
    std::string Token = "built-in";
    std::vector<int> Weights{3, 2, 1};

    SampleSettings() = default;
    explicit SampleSettings(const ServerAppSettings& settings) {
        // During construction a virtual call resolves to this class's own override, so a class
        // derived from this one could not redirect the lookup by overriding _categoryName.
        const auto* map = settings.GetCategoryDictionary(_categoryName());
        if (CheckNullDictionary(map)) {
            return;
        }
        CheckValidSetting(map, "Limit", Limit);
        ReadText(map, "POSTZendeskToken", Token);
        ReadJsonStyle(map, "Weights", Weights);
    }
    std::string_view _categoryName() const override { return "SampleSettings"; }
};

class TestAppSettings : public AppSettingsBase {
public:
    std::shared_ptr<SampleSettings> Sample;
    int builds = 0;
    int defaults = 0;
    bool failBuild = false;

protected:
    void InitializeCustomSettingsObjects() override {
        ++builds;
        if (failBuild) {
            // Thrown before Sample is assigned, so a failed build leaves the previous pointer in
            // place, which is null on a new object.
            throw std::runtime_error("a category could not be built");
        }
        Sample = std::make_shared<SampleSettings>(_serverAppSettings);
    }
    void InitializeDefaultSettingsObjects() override {
        // Counting tells a fall back to defaults apart from a build that merely ended with the
        // same values.
        ++defaults;
        Sample = std::make_shared<SampleSettings>();
    }
};

class AppSettingsBaseTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        // The fixture keeps its own pointer to the clock it installs, so a test can move time
        // forward between two runs.
        clock = std::make_shared<FixedClockSource>(DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc));
        ClockSource::SetCurrent(clock);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, with the base fixture last.
        ClockSource::Reset();
        folder.reset();
        CoreTestFixture::TearDown();
    }

    // Loads the stored copy and runs one answer through the pipeline; true when onSuccess ran.
    bool Run(const std::shared_ptr<TestAppSettings>& settings, const std::string& answer) {
        auto load = settings->LoadStoredSettings("VIDazedizeSettings.json");
        // EXPECT is used because the ASSERT macros return without a value and would not compile in
        // a function returning bool.
        EXPECT_TRUE(Pump([&] { return load.IsCompleted(); }));
        // Zero means no callback has run yet, so the second Pump can wait for either result, and a
        // failure ends the wait as well as a success.
        int outcome = 0;
        settings->Initialize(
            answer, [&] { outcome = 1; }, [&] { outcome = -1; });
        EXPECT_TRUE(Pump([&] { return outcome != 0; }));
        return outcome == 1;
    }

    std::string FileText() const { return Files::ReadAllText(folder->File("VIDazedizeSettings.json")); }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    std::shared_ptr<FixedClockSource> clock;
};

// Limit is 7 to differ from the built-in 3. SampleSettings does not read A and B; they give the
// merge tests entries whose position and value can be followed.
const char* kFirst =
    R"([{"CategoryName":"SampleSettings","AppSettings":[{"Key":"A","Value":"1","LastUpdated":"s1"},)"
    R"({"Key":"B","Value":"2","LastUpdated":"s1"},{"Key":"Limit","Value":"7","LastUpdated":"s1"}]}])";

} // namespace

TEST_F(AppSettingsBaseTest, AFirstStartStoresExactlyTheServersCategories) {
    auto settings = std::make_shared<TestAppSettings>();
    ASSERT_TRUE(Run(settings, kFirst));
    EXPECT_EQ(7, settings->Sample->Limit);
    const auto stored = JsonSerializer::Deserialize<StoredSettings>(FileText());
    ASSERT_EQ(1u, stored.settingsList.size());
    EXPECT_EQ(3u, stored.settingsList[0].AppSettings.size());
    EXPECT_EQ(DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc), stored.lastUpdate);
    EXPECT_EQ(DateTimeKind::Utc, stored.lastUpdate.Kind());
}

TEST_F(AppSettingsBaseTest, ALaterAnswerIsMergedKeyByKeyKeepingPositions) {
    ASSERT_TRUE(Run(std::make_shared<TestAppSettings>(), kFirst));
    // Moving the clock makes the last check meaningful: the stored time must go from 2 to 3
    // January, which only the second merge can cause.
    clock->Advance(TimeSpan::FromDays(1));
    auto later = std::make_shared<TestAppSettings>();
    ASSERT_TRUE(Run(later, R"([{"CategoryName":"SampleSettings","AppSettings":[{"Key":"B","Value":"3"},)"
                           R"({"Key":"C","Value":"4"}]},{"CategoryName":"SampleSettings","AppSettings":)"
                           R"([{"Key":"C","Value":"5"}]},{"CategoryName":"Other","AppSettings":null}])"));
    const auto stored = JsonSerializer::Deserialize<StoredSettings>(FileText());
    // Three entries in the answer become two categories, because both SampleSettings entries join
    // the one already stored.
    ASSERT_EQ(2u, stored.settingsList.size());
    const auto& sample = stored.settingsList[0].AppSettings;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (const auto& setting : sample) {
        keys.push_back(setting.Key);
        values.push_back(setting.Value);
    }
    // B changes from 2 to 3 in its old place, A and Limit are not in the answer and stay, and C is
    // appended as 4, then overwritten with 5 by the repeated category.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "Limit", "C"}), keys);
    EXPECT_EQ((std::vector<std::string>{"1", "3", "7", "5"}), values)
        << "a category sent twice folds into one";
    EXPECT_TRUE(stored.settingsList[1].AppSettings.empty()) << "a category without settings is kept empty";
    EXPECT_EQ(DateTime(2026, 1, 3, 3, 4, 5, DateTimeKind::Utc), stored.lastUpdate);
}

TEST_F(AppSettingsBaseTest, AnEmptyAnswerChangesOnlyTheMergeTime) {
    ASSERT_TRUE(Run(std::make_shared<TestAppSettings>(), kFirst));
    const auto before = JsonSerializer::Deserialize<StoredSettings>(FileText());
    clock->Advance(TimeSpan::FromHours(5));
    auto later = std::make_shared<TestAppSettings>();
    // An empty array is a valid answer, unlike the malformed ones tested below, so the merge still
    // runs and the time moves from 03:04:05 to 08:04:05.
    ASSERT_TRUE(Run(later, "[]"));
    const auto after = JsonSerializer::Deserialize<StoredSettings>(FileText());
    // Comparing serialized text covers order, keys, values and each LastUpdated in one check.
    EXPECT_EQ(JsonSerializer::Serialize(before.settingsList), JsonSerializer::Serialize(after.settingsList));
    EXPECT_EQ(before.lastUpdate + TimeSpan::FromHours(5), after.lastUpdate);
    // The answer names no Limit, so 7 can only have come from the stored copy.
    EXPECT_EQ(7, later->Sample->Limit);
}

// A quit while the stored copy's text is made: the save ends as cancelled, the file keeps what it had and
// nothing is logged as an error.
TEST_F(AppSettingsBaseTest, AQuitDuringASaveIsACancellationAndLeavesTheFileAlone) {
    ASSERT_TRUE(Run(std::make_shared<TestAppSettings>(), kFirst));
    const std::string before = FileText();
    auto settings = std::make_shared<TestAppSettings>();
    auto load = settings->LoadStoredSettings("VIDazedizeSettings.json");
    ASSERT_TRUE(Pump([&] { return load.IsCompleted(); }));
    // The save is started but not pumped, so that Shutdown meets it unfinished. Pumping here could
    // let it complete and write B as 9.
    auto save =
        settings->MergeAndSaveStoredSettings(JsonSerializer::Deserialize<std::vector<AppSettingsObject>>(
            R"([{"CategoryName":"SampleSettings","AppSettings":[{"Key":"B","Value":"9"}]}])"));
    App().Shutdown();
    ASSERT_TRUE(save.IsCompleted());
    EXPECT_TRUE(save.IsCanceled());
    EXPECT_EQ(before, FileText());
    EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
    EXPECT_EQ(0u, Log().Count(LogType::Exception)) << Log().Dump();
}

TEST_F(AppSettingsBaseTest, ABadAnswerStartsFromTheStoredCopyAndLeavesTheFileAlone) {
    ASSERT_TRUE(Run(std::make_shared<TestAppSettings>(), kFirst));
    const std::string before = FileText();
    // One text that is not JSON, then three that parse but do not have the expected shape: an
    // object, null and an array of numbers. Run still reports success for each, since the stored
    // copy takes over.
    for (const char* bad : {"not json", R"({"CategoryName":"x"})", "null", R"([1,2])"}) {
        SCOPED_TRACE(bad);
        auto settings = std::make_shared<TestAppSettings>();
        EXPECT_TRUE(Run(settings, bad));
        EXPECT_EQ(7, settings->Sample->Limit) << "the stored value";
        EXPECT_EQ(before, FileText());
    }
    EXPECT_TRUE(Log().Contains(LogType::Error, "ServerAppSettings could not be deserialized correctly!"));
    EXPECT_FALSE(Log().Contains(LogType::Error, "not json")) << "the answer is never logged";
}

TEST_F(AppSettingsBaseTest, WithNoStoredCopyABadAnswerGivesTheBuiltInDefaults) {
    auto settings = std::make_shared<TestAppSettings>();
    EXPECT_TRUE(Run(settings, "<html>"));
    EXPECT_EQ(3, settings->Sample->Limit);
    // Falling back to defaults must not create a file, or the next start would find a stored copy
    // no server ever sent.
    EXPECT_FALSE(Files::Exists(folder->File("VIDazedizeSettings.json")));
}

TEST_F(AppSettingsBaseTest, AFailedBuildIsNotSavedSoTheNextStartIsNotPoisoned) {
    ASSERT_TRUE(Run(std::make_shared<TestAppSettings>(), kFirst));
    const std::string before = FileText();
    auto failing = std::make_shared<TestAppSettings>();
    // The flag stays set, so building from the merged answer fails and so does the retry from the
    // stored copy. Only then are the defaults used, and the file keeps Limit 7 rather than 9.
    failing->failBuild = true;
    EXPECT_TRUE(
        Run(failing, R"([{"CategoryName":"SampleSettings","AppSettings":[{"Key":"Limit","Value":"9"}]}])"));
    EXPECT_EQ(before, FileText());
    EXPECT_EQ(1, failing->defaults) << "both builds failed: the defaults";
}

TEST_F(AppSettingsBaseTest, CredentialsAreUsedButNeverStored) {
    auto settings = std::make_shared<TestAppSettings>();
    ASSERT_TRUE(Run(settings, R"([{"CategoryName":"SampleSettings","AppSettings":[{"Key":"POSTZendeskToken",)"
                              R"("Value":"s3cr3t-token"},{"Key":"Limit","Value":"5"}]}])"));
    // The token must reach the built object, which shows that it is dropped on the way to the file
    // and not on arrival. The key is left out too, not just its value.
    EXPECT_EQ("s3cr3t-token", settings->Sample->Token);
    EXPECT_EQ(std::string::npos, FileText().find("s3cr3t-token"));
    EXPECT_EQ(std::string::npos, FileText().find("POSTZendeskToken"));
    EXPECT_EQ(std::string::npos, Log().Dump().find("s3cr3t-token"));
}

TEST_F(AppSettingsBaseTest, AMalformedJsonValueIsLoggedAndKeepsItsDefault) {
    auto settings = std::make_shared<TestAppSettings>();
    ASSERT_TRUE(Run(settings,
                    R"([{"CategoryName":"SampleSettings","AppSettings":[{"Key":"Weights","Value":"[1,"},)"
                    R"({"Key":"Limit","Value":"abc"}]}])"));
    // The text "[1," breaks off after one element, yet the list keeps all three defaults instead
    // of a partial result.
    EXPECT_EQ((std::vector<int>{3, 2, 1}), settings->Sample->Weights);
    EXPECT_EQ(3, settings->Sample->Limit);
    // The message gives the length of the value, 3 for "[1,", in place of its text.
    EXPECT_TRUE(Log().Contains(LogType::Error,
                               "An exception occurred on key Weights while deserializing value (3 "
                               "characters)."));
    EXPECT_TRUE(Log().Contains(LogType::Error, "An exception occurred on key Limit"));
}

TEST_F(AppSettingsBaseTest, AnUnreadableStoredFileIsAnEmptyCopy) {
    Files::WriteAllText(folder->File("VIDazedizeSettings.json"), "{broken");
    auto settings = std::make_shared<TestAppSettings>();
    auto load = settings->LoadStoredSettings("VIDazedizeSettings.json");
    ASSERT_TRUE(Pump([&] { return load.IsCompleted(); }));
    // The load completes normally instead of surfacing the parse error, and the minimum date
    // stands for no earlier merge.
    EXPECT_EQ(DateTime::MinValue, load.Result());
    EXPECT_TRUE(settings->GetStoredSettings().settingsList.empty());
}
