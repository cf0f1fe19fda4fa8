#include "Core/Managers/LocalSession/PersistentDataIOService.h"
#include "Crash/ChildProcess.h"
#include "Crash/SaveLoop.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Service = VIDazedize::Managers::LocalSession::PersistentDataIOService<CrashTests::SavedCounter>;

// A running save loop and the counters it has reported as saved.
class SaveLoopProcess {
public:
    explicit SaveLoopProcess(const std::string& folder) : _child({"--save-loop", folder}) {}

    void Read(int milliseconds) { _child.Read(milliseconds); }
    bool Kill() { return _child.Kill(); }
    std::int64_t LastSaved() const { return _child.Lines().empty() ? 0 : std::stoll(_child.Lines().back()); }
    int ExitCode() const { return _child.ExitCode(); }

private:
    CrashTests::ChildProcess _child;
};

class SaveCrashTest : public TestSupport::LoopFixture {
protected:
    std::shared_ptr<CrashTests::SavedCounter> LoadNow() {
        auto service = std::make_shared<Service>();
        auto load =
            service->LoadData(CrashTests::SaveName, service->Reader(&Service::DeserializeObjectLatest));
        EXPECT_TRUE(Pump([&] { return load.IsCompleted(); }));
        return load.Result();
    }

    TestSupport::TempDataFolder data;
};

} // namespace

TEST_F(SaveCrashTest, AProcessKilledWhileSavingLeavesTheLastOrThePreviousRecord) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 40);
    std::int64_t lastSaved = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::int64_t before = lastSaved;
        SaveLoopProcess child(data.Path());
        // Most kills land while saves run; every fifth may also land while the record loads (until the
        // first save is on disk there is nothing to lose).
        if (lastSaved == 0 || run % 5 != 0) {
            for (int i = 0; i < 1000 && child.LastSaved() == 0; ++i) {
                child.Read(20);
            }
        }
        child.Read(pause(random));
        ASSERT_TRUE(child.Kill()) << "the save loop ended by itself with code " << child.ExitCode();
        lastSaved = std::max(lastSaved, child.LastSaved());

        auto loaded = LoadNow();
        ASSERT_TRUE(loaded) << "the record was lost";
        EXPECT_TRUE(loaded->IsWhole()) << "counter " << loaded->Counter;
        // The save that was reported is on disk; one more may have landed after the last report.
        EXPECT_GE(loaded->Counter, lastSaved);
        EXPECT_LE(loaded->Counter, std::max(before, child.LastSaved()) + 1);
        lastSaved = loaded->Counter;
    }
    RecordProperty("saves", std::to_string(lastSaved));
}
