#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/LocalSession/PersistentUserDataManager.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Storage/Files.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using Manager = VIDazedize::Managers::LocalSession::PersistentUserDataManager<PersistentUserDataDTO>;

namespace {

constexpr const char* kCurrent = "SessionDataV3.json";
constexpr const char* kBackup = "Backup_SessionDataV3.json";
constexpr const char* kLegacy = "SessionDatav2.json";

// Depths a corrupted or hostile file may have: 100,000 levels (about 200 KB), and ten times that, beyond
// what any thread's stack takes by recursion.
constexpr size_t kDepths[] = {100000, 1000000};

std::string Brackets(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

class DeepJsonRecordTest : public CoreTests::CoreTestFixture {
protected:
    void TearDown() override {
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    // A new start of the game: the record it starts with.
    std::shared_ptr<PersistentUserDataDTO> Start() {
        if (manager) {
            manager->Dispose();
        }
        manager = std::make_shared<Manager>();
        manager->StartInitializing();
        EXPECT_TRUE(Pump([&] { return manager->IsInitialized(); })) << Log().Dump().substr(0, 2000);
        return Bus().Request<std::shared_ptr<PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    }

    // Frames until no save is asked for or running any more.
    void Settle() {
        EXPECT_TRUE(Pump([&] {
            RunFrames(1);
            manager->DoUpdate();
            return !manager->SaveRequested() && !manager->IsSaving();
        }));
    }

    std::string Stored(const char* name, const char* member) {
        const auto file = JsonValue::Parse(Files::ReadAllText(data.File(name)));
        const auto* value = file.FindExact(member);
        return value ? value->AsString() : std::string();
    }

    TestSupport::TempDataFolder data;
    std::shared_ptr<Manager> manager;
};

} // namespace

TEST_F(DeepJsonRecordTest, ARecordFileNestedAHundredThousandDeepStartsFromTheBackupOrANewRecord) {
    struct Case {
        const char* name;
        std::vector<const char*> deepFiles;
        // With the current file and the backup as two starts left them (sessions 2 and 1).
        bool keepSaves;
        int sessionCount;
    };
    const std::vector<Case> cases = {
        {"current file", {kCurrent}, true, 2},
        {"current file and backup", {kCurrent, kBackup}, true, 1},
        {"legacy file alone", {kLegacy}, false, 1},
    };
    for (size_t levels : kDepths) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(levels) + " levels");
            for (const char* name : {kCurrent, kBackup, kLegacy}) {
                Files::Delete(data.File(name));
            }
            if (c.keepSaves) {
                Start();
                Settle();
                Start();
                Settle();
                manager->Dispose();
                manager.reset();
            }
            for (const char* name : c.deepFiles) {
                // One member of the record opens the nesting.
                Files::WriteAllText(data.File(name), R"({"SessionCount":)" + Brackets(levels) + "}");
            }
            Log().Clear();
            auto record = Start();
            ASSERT_TRUE(record);
            EXPECT_EQ(c.sessionCount, record->SessionCount);
            EXPECT_TRUE(Log().Contains(LogType::Error, "deeper than the limit of 512 levels"));
            EXPECT_EQ(std::string::npos, Log().Dump().find("[[[[")) << "the file's text is never logged";
            Settle();
            EXPECT_EQ(std::to_string(c.sessionCount), Stored(kCurrent, "SessionCount"))
                << "saved sound again";
            if (c.sessionCount == 2) {
                EXPECT_EQ("1", Stored(kBackup, "SessionCount")) << "the good backup is kept";
            }
        }
    }
}

TEST_F(DeepJsonRecordTest, AFieldWhoseTextIsNestedAHundredThousandDeepDoesNotStopTheStart) {
    for (size_t levels : kDepths) {
        SCOPED_TRACE(std::to_string(levels) + " levels");
        Start();
        Settle();
        // The field-dictionary form keeps each field's JSON as a string, read on its own.
        Files::WriteAllText(data.File(kCurrent),
                            R"({"DLCD":"4","SessionCount":")" + Brackets(levels) + "\"}");
        Log().Clear();
        auto record = Start();
        ASSERT_TRUE(record);
        EXPECT_GE(record->SessionCount, 1);
        EXPECT_EQ(4, record->DLCD) << "the other fields read";
        EXPECT_TRUE(Log().Contains(LogType::Error, "deeper than the limit of 512 levels"));
        // The failure line shows the start of the damaged text and its length, not the text.
        EXPECT_TRUE(Log().Contains(LogType::Error, "(" + std::to_string(2 * levels) + " characters)"));
        EXPECT_LT(Log().Dump().size(), 4096u);
        Settle();
    }
}
