/*
 * Starts the game on a small memory file system that has become read-only or full, and checks that
 * it still boots, reads the earlier progress and leaves the stored data intact. SetUp mounts the
 * file system and writes a record and a preference while that still works; the test body then
 * brings on the fault, boots, shuts down, lifts the fault and reads the files again. When mounting
 * is not possible the test is skipped.
 */
#include "App/RunnerGame.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Core/Support/LocalBackend.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"
#include "RunnerStart.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"
#include "Support/TempDataFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/mount.h>

using VIDazedize::Events::CoreEvents;
using ZiBRunner::RunnerGame;

namespace {

// The level is stored as text: the test expects the number 7 in the loaded record and the string
// "7" in the file at the end.
constexpr const char* kSavedRecord = R"({"CurrentLevel":"7","SessionCount":"12"})";
constexpr const char* kKeptKey = "zib.test.kept";

enum class Fault { ReadOnly, Full };

// The game started on a persistent-data folder that cannot be written: a small memory file system of its
// own, holding an earlier player's record and settings, then remounted read-only or filled up.
class RunnerStorageFaultTest : public CoreTests::CoreTestFixture,
                               public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
        // The login service stands in for a remote one: its files stay outside the faulty folder.
        CoreTests::StartLocalBackend(server);
        mountPoint = folder->File("data");
        Platform::Files::CreateDirectory(mountPoint);
        // The small size lets FillUp finish quickly. A failed mount is only noted here, with no
        // game made, and the test body turns the reason into a skip.
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0) {
            skipReason = std::string("no memory file system can be mounted here: ") + std::strerror(errno);
            return;
        }
        mounted = true;
        Platform::Files::SetPersistentDataPath(mountPoint);
        Platform::Files::WriteAllText(Platform::Files::Combine(mountPoint, "SessionDataV3.json"),
                                      kSavedRecord);
        Platform::Prefs::SetString(kKeptKey, "yes");
        Platform::Prefs::Save();
        // Drops the values held in memory, so that the start has to read the preference file.
        Platform::Prefs::ResetForTests();

        RunnerTests::PrepareForAStart();
        game = std::make_unique<RunnerGame>(false);
    }

    void TearDown() override {
        App().Shutdown();
        game.reset();
        Platform::Scene::ClearBuilders();
        CoreTests::StopLocalBackend(server);
        Platform::Prefs::ResetForTests();
        // Unmounting comes before the folder is removed, because a directory with something
        // mounted on it cannot be deleted. MNT_DETACH lets it succeed even if a file there is
        // still open.
        if (mounted) {
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        }
        folder.reset();
        CoreTestFixture::TearDown();
    }

    std::string DataFile(const char* name) const { return Platform::Files::Combine(mountPoint, name); }

    // Fills the file system to its last byte.
    void FillUp() {
        std::ofstream filler(DataFile("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        // Flushing after each block brings the lack of space to light at once instead of leaving
        // it in the stream's buffer. 512k holds at most 128 blocks of 4096 bytes, less what the
        // saved files take.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        // The failed write leaves the stream in an error state that would block further output.
        // Once cleared, single bytes fill whatever is smaller than a block.
        filler.clear();
        for (int i = 0; i < 4096 && filler.put('x') && filler.flush(); ++i) {
        }
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
    Platform::Backend::BackendServer server;
    std::unique_ptr<RunnerGame> game;
    std::string mountPoint;
    bool mounted = false;
    std::string skipReason;
};

} // namespace

TEST_P(RunnerStorageFaultTest, TheGameStartsAndKeepsWhatIsOnDisk) {
    if (!mounted) {
        GTEST_SKIP() << skipReason;
    }
    // The fault is brought on only now, as SetUp needed a writable folder.
    if (GetParam() == Fault::ReadOnly) {
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=512k") != 0) {
            GTEST_SKIP() << "the memory file system cannot be made read-only: " << std::strerror(errno);
        }
    } else {
        FillUp();
    }

    game->LoadMainScene(App());
    ASSERT_TRUE(game->RunUntilBooted(App(), RunnerTests::kBootDeadlineSeconds)) << Log().Dump();
    EXPECT_TRUE(game->Report().loadingCompleted);
    EXPECT_TRUE(game->Report().failedCodes.empty()) << Log().Dump();
    EXPECT_FALSE(game->Report().statesEntered.empty());
    // This error shows that a write really failed, so the boot did not succeed merely because the
    // fault was absent.
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error,
                               "The remembered id (RememberMeIdPlayerPrefsKey) could not be written"))
        << Log().Dump();
    auto record = Bus().Request<std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>>(
        CoreEvents::PersistentUserData::Request_GetPUDObject);
    ASSERT_TRUE(record);
    EXPECT_EQ(7, record->CurrentLevel) << "the earlier player's progress was read";
    App().RunFrames(30); // the saves the start asked for are tried

    // The shutdown happens while the fault still holds, so its own saves meet it too. Only then is
    // the folder made writable again.
    App().Shutdown();
    if (GetParam() == Fault::ReadOnly) {
        ASSERT_EQ(0, ::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_REMOUNT, "size=512k"));
    } else {
        Platform::Files::Delete(DataFile("filler"));
    }
    Platform::Prefs::ResetForTests(); // what waited in memory is written now; the next read is from the file
    EXPECT_EQ("yes", Platform::Prefs::GetString(kKeptKey));
    // Parsing the whole file also catches a record cut short by a failed save.
    auto saved = Platform::JsonValue::Parse(Platform::Files::ReadAllText(DataFile("SessionDataV3.json")));
    const auto* level = saved.FindExact("CurrentLevel");
    ASSERT_TRUE(level);
    EXPECT_EQ("7", level->AsString());
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyOrFull, RunnerStorageFaultTest,
                         ::testing::Values(Fault::ReadOnly, Fault::Full), [](const auto& info) {
                             // Gives the cases readable names, so the test ends in "/ReadOnly" or
                             // "/Full" instead of an index.
                             return info.param == Fault::ReadOnly ? "ReadOnly" : "Full";
                         });
