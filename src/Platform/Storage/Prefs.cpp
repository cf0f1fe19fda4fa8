#include "Platform/Storage/Prefs.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PrefsDatabase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

namespace {

using namespace PrefsDetail;

// Error lines gathered under the store's locks, written once the locks are released (declare it before
// the lock guards), so a console sink may itself use the store.
struct LogLater {
    std::vector<std::string> lines;
    LogLater() = default;
    LogLater(const LogLater&) = delete;
    LogLater& operator=(const LogLater&) = delete;
    ~LogLater() {
        for (auto& line : lines) {
            Console::LogError(std::move(line));
        }
    }
};

struct PrefsState;
void CloseStore(PrefsState& state, bool mayQuarantine);

// Two locks: `lock` guards the values in memory and the pending changes and is only held briefly, so a
// Set never waits for the disk; `dbLock` guards the connection and is held for a whole open, load or
// write. When both are held, `dbLock` is taken first. `folder` changes under both.
struct PrefsState {
    PrefsState() {
        // The console is made first, so it outlives this state and takes the error lines of its last flush.
        (void)Console::Filter();
    }
    PrefsState(const PrefsState&) = delete;
    PrefsState& operator=(const PrefsState&) = delete;
    // At exit nothing may be moved aside any more: the file functions may already be gone.
    ~PrefsState() { CloseStore(*this, false); }

    std::mutex lock;
    std::condition_variable wake;     // the writer: work, or stop
    std::condition_variable progress; // a batch was written, or an attempt failed
    std::string folder;               // the folder the values in memory belong to
    bool loaded = false;              // the file's rows are in `values`; else only what was set since
    KeyMap<Value> values;
    Batch pending;
    bool rewriteAll = false;
    bool lastWriteFailed = false;
    bool readOnlyReported = false;    // the store of `folder` was found read-only and that was logged
    std::uint64_t changes = 0;        // every change made
    std::uint64_t written = 0;        // the changes that have reached the file
    std::uint64_t failedAttempts = 0; // the writer's attempts that failed
    std::unique_ptr<std::thread> writer;
    bool stopping = false;

    std::mutex dbLock;
    Database database;

    std::mutex attachLock;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// --- memory (under `lock`)

bool HasWork(const PrefsState& state) {
    return !state.pending.Empty() || state.rewriteAll;
}

Batch TakeBatch(PrefsState& state) {
    Batch batch = std::exchange(state.pending, Batch{});
    if (state.rewriteAll) {
        state.rewriteAll = false;
        batch.clear = true;
        batch.rewrite = true;
        batch.changes.clear();
        for (const auto& [key, value] : state.values) {
            batch.changes.emplace(key, value);
        }
    }
    return batch;
}

// A batch that did not reach the file goes back under the changes made since, which are newer.
void MergeBack(PrefsState& state, Batch batch) {
    if (batch.rewrite) {
        state.rewriteAll = true;
        return;
    }
    if (state.pending.clear) {
        return;
    }
    state.pending.clear = batch.clear;
    for (auto& [key, value] : batch.changes) {
        state.pending.changes.try_emplace(key, std::move(value));
    }
}

// Forgets the values: the next use reads the file.
void ForgetValues(PrefsState& state) {
    state.loaded = false;
    state.readOnlyReported = false;
    state.values.clear();
    state.pending = Batch{};
    state.rewriteAll = false;
    state.lastWriteFailed = false;
    state.written = state.changes;
}

// --- the file (under `dbLock`)

// Opens the file when closed and reads it when not read yet. A file reopened under values already read
// gets all of them at the next write: it may not hold them.
void OpenLocked(PrefsState& state, std::vector<std::string>& logs, bool mayQuarantine) {
    if (!state.database.IsOpen()) {
        state.database.Open(state.folder, logs, mayQuarantine);
        std::lock_guard guard(state.lock);
        if (state.loaded) {
            state.rewriteAll = true;
        }
    }
    {
        std::lock_guard guard(state.lock);
        if (state.loaded) {
            return;
        }
    }
    KeyMap<Value> rows = state.database.LoadAll();
    std::lock_guard guard(state.lock);
    // What was changed before the file was read stays changed.
    if (state.pending.clear) {
        rows.clear();
    }
    for (const auto& [key, change] : state.pending.changes) {
        if (change) {
            rows.insert_or_assign(key, *change);
        } else {
            rows.erase(key);
        }
    }
    state.values = std::move(rows);
    state.loaded = true;
}

std::atomic<int> g_writeFault{0};

// Writes the pending changes in one transaction, and syncs when durable. Throws when that fails, with the
// changes kept for the next attempt.
void WriteLocked(PrefsState& state, bool durable, std::vector<std::string>& logs, bool mayQuarantine) {
    try {
        OpenLocked(state, logs, mayQuarantine);
        if (state.database.IsReadOnly()) {
            bool work = false;
            {
                std::lock_guard guard(state.lock);
                work = HasWork(state);
            }
            if (!work) {
                return;
            }
            // The folder may take writes again (a medium remounted): then the file is opened for them.
            if (state.database.Writable(state.folder)) {
                state.database.Close();
                OpenLocked(state, logs, mayQuarantine);
            }
        }
        if (state.database.IsReadOnly()) {
            // Nothing can reach the file: the changes stay in memory (and go to the file once it can take
            // them), and one line says so rather than one at every attempt.
            std::lock_guard guard(state.lock);
            const std::string line = fmt::format("The settings store '{0}' cannot be written: its folder or "
                                                 "file is read-only. Setting changes are kept in memory.",
                                                 state.database.Path());
            if (!state.readOnlyReported) {
                state.readOnlyReported = true;
                logs.push_back(line);
            }
            throw PrefsReadOnlyException(line, state.database.Path());
        }
        Batch batch;
        std::uint64_t upTo = 0;
        {
            std::lock_guard guard(state.lock);
            batch = TakeBatch(state);
            upTo = state.changes;
        }
        if (!batch.Empty()) {
            try {
                if (const int fault = g_writeFault.load(); fault != 0) {
                    const auto path = Files::Combine(state.folder, Prefs::FileName);
                    throw PrefsException(fmt::format("Writing the settings store '{0}' failed: {1}", path,
                                                     std::generic_category().message(fault)),
                                         path, fault);
                }
                state.database.Apply(batch);
            } catch (...) {
                std::lock_guard guard(state.lock);
                MergeBack(state, std::move(batch));
                throw;
            }
        }
        {
            std::lock_guard guard(state.lock);
            state.written = std::max(state.written, upTo);
        }
        if (durable) {
            state.database.Checkpoint();
        }
        std::lock_guard guard(state.lock);
        state.lastWriteFailed = false;
    } catch (...) {
        std::lock_guard guard(state.lock);
        state.lastWriteFailed = true;
        throw;
    }
    state.progress.notify_all();
}

// Makes `folder` the store's folder, writing what is pending to the old one first.
void SwitchFolderLocked(PrefsState& state, const std::string& folder, std::vector<std::string>& logs) {
    bool work = false;
    {
        std::lock_guard guard(state.lock);
        if (state.folder == folder) {
            return;
        }
        work = HasWork(state);
    }
    if (work) {
        try {
            WriteLocked(state, false, logs, true);
        } catch (const std::exception& e) {
            logs.push_back(fmt::format("{0} The unsaved setting changes there are lost.", e.what()));
        }
    }
    state.database.Close();
    {
        std::lock_guard guard(state.lock);
        state.folder = folder;
        ForgetValues(state);
    }
    state.progress.notify_all();
}

// Reads the file of `folder` into memory; throws when it cannot be read.
void Load(PrefsState& state, const std::string& folder) {
    LogLater logs;
    std::lock_guard db(state.dbLock);
    SwitchFolderLocked(state, folder, logs.lines);
    OpenLocked(state, logs.lines, true);
}

// --- the writer thread

void WriterLoop(PrefsState& state) {
    using Clock = std::chrono::steady_clock;
    auto delay = FirstRetryDelay;
    Clock::time_point retryAt;
    std::unique_lock guard(state.lock);
    for (;;) {
        if (state.stopping) {
            return;
        }
        if (!HasWork(state)) {
            delay = FirstRetryDelay;
            state.wake.wait(guard);
            continue;
        }
        if (state.lastWriteFailed && Clock::now() < retryAt) {
            state.wake.wait_until(guard, retryAt);
            continue;
        }
        guard.unlock();
        bool failed = false;
        {
            LogLater logs;
            try {
                std::lock_guard db(state.dbLock);
                WriteLocked(state, false, logs.lines, true);
            } catch (const PrefsReadOnlyException&) {
                failed = true; // said once already; tried again later, quietly
            } catch (const std::exception& e) {
                failed = true;
                logs.lines.push_back(
                    fmt::format("{0} The changes are kept and written at the next attempt.", e.what()));
            }
        }
        guard.lock();
        if (failed) {
            // Counted once the error line is out, for those who wait on the writer.
            ++state.failedAttempts;
            state.progress.notify_all();
            retryAt = Clock::now() + delay;
            delay = std::min(delay * 2, MaxRetryDelay);
        } else {
            delay = FirstRetryDelay;
        }
    }
}

// Under `lock`.
void StartWriter(PrefsState& state, std::vector<std::string>& logs) {
    if (state.writer || state.stopping) {
        return;
    }
    try {
        state.writer = std::make_unique<std::thread>([&state] { WriterLoop(state); });
    } catch (const std::system_error& e) {
        logs.push_back(fmt::format("The settings writer could not start ({0}); changes are written at the "
                                   "next save.",
                                   e.what()));
    }
}

// Stops the writer after its current batch; the changes it has not taken stay pending.
void StopWriter(PrefsState& state) {
    std::unique_ptr<std::thread> writer;
    {
        std::lock_guard guard(state.lock);
        state.stopping = true;
        writer = std::move(state.writer);
    }
    state.wake.notify_all();
    if (writer && writer->joinable()) {
        if (writer->get_id() == std::this_thread::get_id()) {
            writer->detach();
        } else {
            writer->join();
        }
    }
}

// Writes and syncs what is pending, closes the file and forgets the values.
void CloseStore(PrefsState& state, bool mayQuarantine) {
    StopWriter(state);
    {
        LogLater logs;
        std::lock_guard db(state.dbLock);
        bool work = false;
        {
            std::lock_guard guard(state.lock);
            work = HasWork(state);
        }
        if (work || state.database.IsOpen()) {
            try {
                WriteLocked(state, true, logs.lines, mayQuarantine);
            } catch (const std::exception& e) {
                if (work) {
                    logs.lines.push_back(fmt::format("{0} The unsaved setting changes are lost.", e.what()));
                } else {
                    logs.lines.push_back(e.what());
                }
            }
        }
        state.database.Close();
        std::lock_guard guard(state.lock);
        state.folder.clear();
        ForgetValues(state);
    }
    state.progress.notify_all();
    std::lock_guard guard(state.lock);
    state.stopping = false;
}

// --- the application's life cycle

// The application whose pause, focus loss and quit save the store. Its subscriptions share one token; when
// the application's events are gone, so is the token, and the next application gets attached even at the
// same address.
std::atomic<Application*> g_attached{nullptr};

struct Attachment {
    explicit Attachment(Application* attached) : app(attached) {}
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment() {
        Application* expected = app;
        g_attached.compare_exchange_strong(expected, nullptr);
    }

    Application* app;
};

void SaveAt(const char* moment) {
    try {
        Prefs::Save();
    } catch (const PrefsReadOnlyException&) {
        // Said once when it was found.
    } catch (const std::exception& e) {
        Console::LogError(fmt::format("Saving the settings at {0} failed: {1}", moment, e.what()));
    }
}

// On the running application's own thread only: that is where it lives and dies.
void AttachToRunningApplication() {
    auto* app = Application::TryCurrent();
    if (!app || g_attached.load(std::memory_order_acquire) == app || !app->IsMainThread()) {
        return;
    }
    Prefs::AttachTo(*app);
}

// --- the operations

// Applies an edit to memory, marks it pending and wakes the writer.
template <class Edit>
void Change(Edit edit) {
    std::string folder = Files::persistentDataPath();
    auto& state = State();
    AttachToRunningApplication();
    LogLater logs;
    for (;;) {
        {
            std::unique_lock guard(state.lock);
            if (state.folder == folder) {
                bool wasIdle = !HasWork(state);
                edit(state);
                ++state.changes;
                StartWriter(state, logs.lines);
                guard.unlock();
                if (wasIdle) {
                    state.wake.notify_one();
                }
                return;
            }
        }
        std::lock_guard db(state.dbLock);
        SwitchFolderLocked(state, folder, logs.lines);
    }
}

void SetValue(std::string_view key, Value value) {
    Change([&](PrefsState& state) {
        if (auto it = state.values.find(key); it != state.values.end()) {
            it->second = value;
        } else {
            state.values.emplace(std::string(key), value);
        }
        if (auto it = state.pending.changes.find(key); it != state.pending.changes.end()) {
            it->second = std::move(value);
        } else {
            state.pending.changes.emplace(std::string(key), std::move(value));
        }
    });
}

// Reads never throw: a failure is logged and what was set since, or the default, comes back.
template <class T, class Pick>
T Read(std::string_view key, T defaultValue, Pick pick) {
    std::string folder = Files::persistentDataPath();
    auto& state = State();
    AttachToRunningApplication();
    // Under `lock`.
    auto lookUp = [&]() -> T {
        auto it = state.values.find(key);
        if (it == state.values.end()) {
            return defaultValue;
        }
        auto value = pick(it->second);
        return value ? std::move(*value) : std::move(defaultValue);
    };
    {
        std::lock_guard guard(state.lock);
        if (state.folder == folder && state.loaded) {
            return lookUp();
        }
    }
    try {
        Load(state, folder);
    } catch (const std::exception& e) {
        Console::LogError(fmt::format("Reading the setting '{0}' failed: {1}", key, e.what()));
    }
    std::lock_guard guard(state.lock);
    return state.folder == folder ? lookUp() : defaultValue;
}

} // namespace

void Prefs::SetInt(std::string_view key, int value) {
    SetValue(key, Value{static_cast<int>(Kind::Int), std::int64_t{value}});
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue, [](const Value& value) -> std::optional<int> {
        const auto* number = std::get_if<std::int64_t>(&value.data);
        if (value.kind != static_cast<int>(Kind::Int) || !number ||
            *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(*number);
    });
}

void Prefs::SetFloat(std::string_view key, float value) {
    SetValue(key, Value{static_cast<int>(Kind::Float), static_cast<double>(value)});
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(key, defaultValue, [](const Value& value) -> std::optional<float> {
        const auto* number = std::get_if<double>(&value.data);
        if (value.kind != static_cast<int>(Kind::Float) || !number) {
            return std::nullopt;
        }
        return static_cast<float>(*number);
    });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    SetValue(key, Value{static_cast<int>(Kind::String), std::string(value)});
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue),
                             [](const Value& value) -> std::optional<std::string> {
                                 const auto* text = std::get_if<std::string>(&value.data);
                                 if (value.kind != static_cast<int>(Kind::String) || !text) {
                                     return std::nullopt;
                                 }
                                 return *text;
                             });
}

bool Prefs::HasKey(std::string_view key) {
    return Read<bool>(key, false, [](const Value&) -> std::optional<bool> { return true; });
}

void Prefs::DeleteKey(std::string_view key) {
    Change([&](PrefsState& state) {
        if (auto it = state.values.find(key); it != state.values.end()) {
            state.values.erase(it);
        }
        if (auto it = state.pending.changes.find(key); it != state.pending.changes.end()) {
            it->second.reset();
        } else {
            state.pending.changes.emplace(std::string(key), std::nullopt);
        }
    });
}

void Prefs::DeleteAll() {
    Change([](PrefsState& state) {
        state.values.clear();
        state.pending.changes.clear();
        state.pending.clear = true;
    });
}

void Prefs::Save() {
    auto& state = State();
    AttachToRunningApplication();
    LogLater logs;
    std::lock_guard db(state.dbLock);
    {
        std::lock_guard guard(state.lock);
        // Never used (or reset): nothing to write.
        if (!state.database.IsOpen() && !state.loaded && !HasWork(state)) {
            return;
        }
    }
    WriteLocked(state, true, logs.lines, true);
}

bool Prefs::TrySave(std::string_view what) noexcept {
    try {
        Save();
        return true;
    } catch (const std::exception& e) {
        Console::LogError(fmt::format("{0} could not be written to the settings store; it is kept in memory "
                                      "and written at the next attempt. {1}",
                                      what, e.what()));
    } catch (...) {
        Console::LogError(fmt::format("{0} could not be written to the settings store; it is kept in memory "
                                      "and written at the next attempt.",
                                      what));
    }
    return false;
}

void Prefs::AttachTo(Application& app) {
    auto& state = State();
    std::lock_guard guard(state.attachLock);
    if (g_attached.load() == &app) {
        return;
    }
    auto token = std::make_shared<Attachment>(&app);
    app.focusChanged.Subscribe([token](bool hasFocus) {
        if (!hasFocus) {
            SaveAt("focus loss");
        }
    });
    app.pauseChanged.Subscribe([token](bool paused) {
        if (paused) {
            SaveAt("pause");
        }
    });
    app.quitting.Subscribe([token] { SaveAt("quit"); });
    g_attached.store(&app, std::memory_order_release);
}

std::string Prefs::DatabasePath() {
    return Files::Combine(Files::persistentDataPath(), FileName);
}

void Prefs::ResetForTests() {
    CloseStore(State(), true);
}

void Prefs::SetWriteFaultForTests(int errorNumber) {
    g_writeFault.store(errorNumber);
}

bool Prefs::WaitForWriterForTests(double timeoutSeconds) {
    auto& state = State();
    std::unique_lock guard(state.lock);
    const auto target = state.changes;
    const auto failures = state.failedAttempts;
    state.progress.wait_for(guard, std::chrono::duration<double>(timeoutSeconds),
                            [&] { return state.written >= target || state.failedAttempts != failures; });
    return state.written >= target;
}

} // namespace Platform
