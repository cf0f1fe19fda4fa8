#pragma once

#include "Platform/Loop/Application.h"
#include "Platform/Tasks/Task.h"

#include <string>

namespace FuzzSupport {

// The process-wide loop the targets run their readers' tasks on: a manual-clock application, the console
// silenced (a reader's failure lines would drown the fuzzer's own output) and a private persistent-data
// folder, removed at exit.
Platform::Application& Loop();
// The loop's private folder (also the persistent-data folder).
const std::string& Folder();

// Runs frames until the task has finished. A reader that never finishes hangs here, which the fuzzer
// reports as a time-out.
template <class T>
void Await(const Platform::Task<T>& task) {
    auto& app = Loop();
    while (!task.IsCompleted()) {
        app.WaitForMainThreadWork(0.01);
        app.RunFrames(1);
    }
}

} // namespace FuzzSupport
