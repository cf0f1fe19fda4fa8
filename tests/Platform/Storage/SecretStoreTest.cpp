#include "Platform/Storage/SecretStore.h"

#include "Platform/Storage/Files.h"
#include "Support/LogCapture.h"
#include "Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class SecretStoreTest : public ::testing::Test {
protected:
    static fs::perms Mode(const std::string& path) { return fs::status(path).permissions() & fs::perms::all; }

    TestSupport::TempDataFolder data;
    TestSupport::LogCapture log;
};

} // namespace

TEST_F(SecretStoreTest, AValueIsKeptByNameInAFileOnlyTheUserCanRead) {
    EXPECT_EQ(std::nullopt, SecretStore::Get("custom-id"));
    SecretStore::Set("custom-id", "s3cr3t-value");
    SecretStore::Set("other", "x");
    EXPECT_EQ("s3cr3t-value", SecretStore::Get("custom-id"));
    EXPECT_EQ(data.File(SecretStore::FileName), SecretStore::Path());
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, Mode(SecretStore::Path()));
    EXPECT_FALSE(Files::Exists(SecretStore::Path() + ".tmp")) << "the temporary was renamed";

    SecretStore::Delete("custom-id");
    SecretStore::Delete("never-set");
    EXPECT_EQ(std::nullopt, SecretStore::Get("custom-id"));
    EXPECT_EQ("x", SecretStore::Get("other"));
    EXPECT_EQ(std::string::npos, log.Dump().find("s3cr3t-value"));
}

TEST_F(SecretStoreTest, TheFirstValueMakesAMissingDataFolder) {
    const std::string nested = data.File("not-yet/made");
    Files::SetPersistentDataPath(nested);
    SecretStore::Set("custom-id", "v");
    EXPECT_EQ("v", SecretStore::Get("custom-id"));
    EXPECT_TRUE(Files::Exists(Files::Combine(nested, SecretStore::FileName)));
    Files::SetPersistentDataPath(data.Path());
}

TEST_F(SecretStoreTest, AFileOthersMayReadIsMadePrivateWhenRead) {
    SecretStore::Set("custom-id", "v");
    fs::permissions(SecretStore::Path(), fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ("v", SecretStore::Get("custom-id"));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, Mode(SecretStore::Path()));
}

TEST_F(SecretStoreTest, AFileThatDoesNotReadGivesNoneWithoutLoggingItsText) {
    for (const char* text : {"{\"custom-id\":\"half-wr", "[1,2]", "{\"custom-id\":42}"}) {
        Files::WriteAllText(SecretStore::Path(), text);
        EXPECT_EQ(std::nullopt, SecretStore::Get("custom-id")) << text;
    }
    Files::WriteAllText(SecretStore::Path(), "{\"custom-id\":\"half-wr");
    SecretStore::Set("custom-id", "new");
    EXPECT_EQ("new", SecretStore::Get("custom-id")) << "a store that did not read is replaced whole";
    EXPECT_EQ(std::string::npos, log.Dump().find("half-wr"));
}

TEST_F(SecretStoreTest, AFileThatCannotBeWrittenThrowsAndKeepsTheStoredValue) {
    SecretStore::Set("custom-id", "kept");
    // A folder where the temporary file goes: no one, root included, can create the file there.
    fs::create_directory(SecretStore::Path() + ".tmp");
    EXPECT_THROW(SecretStore::Set("custom-id", "lost"), IOException);
    EXPECT_THROW(SecretStore::Delete("custom-id"), IOException);
    EXPECT_EQ("kept", SecretStore::Get("custom-id"));
}
