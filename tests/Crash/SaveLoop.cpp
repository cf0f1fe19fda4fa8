/*
 * Saves a self-checking record over and over, each with the next counter, and reports a counter
 * only once its save has succeeded. On start it loads what an earlier, killed run left and
 * continues from there.
 */
#include "Crash/SaveLoop.h"

#include "Core/Managers/LocalSession/PersistentDataIOService.h"
#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"

#include <memory>
#include <string>
#include <unistd.h>

namespace CrashTests {

using Service = VIDazedize::Managers::LocalSession::PersistentDataIOService<SavedCounter>;

// Every field follows from the counter, so a mix of two saves shows up: counter 2 gives Check 17,
// Text "save 2" and 3000 payload entries of 2.
SavedCounter SavedCounter::For(std::int64_t counter) {
    SavedCounter record;
    record.Counter = counter;
    record.Check = counter * 7 + 3;
    record.Payload.assign(3000, counter);
    record.Text = "save " + std::to_string(counter);
    return record;
}

bool SavedCounter::IsWhole() const {
    if (Check != Counter * 7 + 3 || Text != "save " + std::to_string(Counter) || Payload.size() != 3000) {
        return false;
    }
    for (auto value : Payload) {
        if (value != Counter) {
            return false;
        }
    }
    return true;
}

namespace {

template <class T>
T Await(Platform::Application& app, const Platform::Task<T>& task) {
    // The task is completed by work run in frames, so blocking without them could wait forever.
    while (!task.IsCompleted()) {
        app.WaitForMainThreadWork(1.0);
        app.RunFrames(1);
    }
    return task.Result();
}

void Report(std::int64_t counter) {
    const std::string line = std::to_string(counter) + "\n";
    // One write per line: a kill never leaves half a number behind in the pipe.
    (void)::write(STDOUT_FILENO, line.data(), line.size());
}

} // namespace

int RunSaveLoop(const std::string& folder) {
    Platform::Files::SetPersistentDataPath(folder);
    Platform::Application app;
    auto service = std::make_shared<Service>();
    // Looked up before loading, so that a first start without files is not taken for a lost
    // record.
    const bool hadFile =
        Platform::Files::Exists(Platform::Files::Combine(folder, SaveName)) ||
        Platform::Files::Exists(Platform::Files::Combine(folder, std::string("Backup_") + SaveName));
    auto loaded = Await(app, service->LoadData(SaveName, service->Reader(&Service::DeserializeObjectLatest)));
    if (hadFile && (!loaded || !loaded->IsWhole())) {
        return 3;
    }
    std::int64_t counter = loaded ? loaded->Counter : 0;
    for (;;) {
        auto record = std::make_shared<SavedCounter>(SavedCounter::For(++counter));
        // A failed save is not reported and its number is skipped: after 5 fails, 6 is tried next.
        if (Await(app, service->SaveData(record, SaveName))) {
            Report(counter);
        }
    }
}

} // namespace CrashTests
