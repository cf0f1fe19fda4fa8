#include "Platform/Storage/Prefs.h"

#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"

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

// How a row's value was set; a read of another kind gives the caller's default.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

constexpr int BusyTimeoutMilliseconds = 5000;
constexpr int MaxQuarantineNames = 100;
// After a failed write the writer waits this long before the next attempt, doubling up to the limit.
constexpr std::chrono::milliseconds FirstRetryDelay{1000};
constexpr std::chrono::milliseconds MaxRetryDelay{60000};

constexpr const char* SchemaSql = "CREATE TABLE IF NOT EXISTS prefs ("
                                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* SelectAllSql = "SELECT key, kind, value FROM prefs";
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

// A stored value as the file has it. A row whose value does not fit its kind (written by something else)
// holds nothing: it still counts for HasKey, and every getter gives its default.
struct Value {
    int kind = static_cast<int>(Kind::Int);
    std::variant<std::monostate, std::int64_t, double, std::string> data;
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
template <class T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

// Changes not yet in the file: first the removal of every row when `clear`, then each key's last value
// (nothing for a deleted key).
struct Batch {
    bool clear = false;
    // Every value in memory, for a file that may not hold them (reopened after a failure, or replaced).
    bool rewrite = false;
    KeyMap<std::optional<Value>> changes;

    bool Empty() const noexcept { return !clear && changes.empty(); }
};

// A failure whose cause is the file itself rather than the moment: the file is set aside.
bool IsDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// After these the connection is closed, so the next call opens (and checks) the file afresh.
bool NeedsReopen(int code) {
    int primary = code & 0xff;
    return IsDamaged(code) || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_READONLY;
}

// An SQLite failure on the open connection; `code` is the extended result code.
struct SqliteError {
    int code;
    std::string message;
    int systemErrno;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int length = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(length)) : std::string();
}

Value DecodeRow(sqlite3_stmt* statement) {
    Value value;
    value.kind = sqlite3_column_int(statement, 1);
    int type = sqlite3_column_type(statement, 2);
    switch (static_cast<Kind>(value.kind)) {
    case Kind::Int:
        if (type == SQLITE_INTEGER) {
            value.data = static_cast<std::int64_t>(sqlite3_column_int64(statement, 2));
        }
        break;
    case Kind::Float:
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
            value.data = sqlite3_column_double(statement, 2);
        } else if (type == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            value.data = std::numeric_limits<double>::quiet_NaN();
        }
        break;
    case Kind::String:
        value.data = ColumnText(statement, 2);
        break;
    }
    return value;
}

// The connection to one store file. Used under the store's database lock only.
class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }

    bool IsOpen() const noexcept { return _db != nullptr; }

    // Opens (creating when missing) and checks the file; a damaged file is moved aside once and replaced,
    // unless `mayQuarantine` is false. Error lines to write once the locks are released go to `logs`.
    void Open(const std::string& folder, std::vector<std::string>& logs, bool mayQuarantine) {
        _path = Files::Combine(folder, Prefs::FileName);
        if (auto failure = TryOpen(); failure) {
            Close();
            if (!IsDamaged(failure->code) || !mayQuarantine) {
                ThrowFailure("Opening", *failure);
            }
            logs.push_back(Quarantine(failure->message));
            if (auto again = TryOpen(); again) {
                Close();
                ThrowFailure("Opening", *again);
            }
        }
    }

    void Close() noexcept {
        for (auto* statement : {&_upsert, &_delete, &_deleteAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (_db) {
            sqlite3_close_v2(_db);
            _db = nullptr;
        }
    }

    KeyMap<Value> LoadAll() {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(_db, SelectAllSql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            Fail("Reading", rc);
        }
        struct Finalize {
            sqlite3_stmt* statement;
            ~Finalize() { sqlite3_finalize(statement); }
        } finalize{statement};
        KeyMap<Value> rows;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            rows.insert_or_assign(ColumnText(statement, 0), DecodeRow(statement));
        }
        if (rc != SQLITE_DONE) {
            Fail("Reading", rc);
        }
        return rows;
    }

    // The whole batch in one transaction: all of it reaches the file, or none of it.
    void Apply(const Batch& batch) {
        Exec("BEGIN IMMEDIATE", "Writing");
        try {
            if (batch.clear) {
                Use use(_deleteAll);
                Run(_deleteAll, "Deleting");
            }
            for (const auto& [key, value] : batch.changes) {
                if (value) {
                    Upsert(key, *value);
                } else {
                    Delete(key);
                }
            }
            Exec("COMMIT", "Writing");
        } catch (...) {
            // A failure that closed the connection has rolled the transaction back already.
            if (_db && !sqlite3_get_autocommit(_db)) {
                sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            throw;
        }
    }

    // Folds the log into the database file. The log is synced before it is copied and the file after, so
    // every committed batch is on disk when this returns.
    void Checkpoint() {
        int logFrames = 0;
        int copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        // Not in WAL mode (a file system without shared memory): every commit already went to the file.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            Fail("Saving", rc);
        }
    }

private:
    // Statements are left reset and unbound whichever way their use ends. Held by reference: a failure
    // may have closed the connection (and finalised the statement) on the way out.
    class Use {
    public:
        explicit Use(sqlite3_stmt*& statement) : _statement(statement) {}
        ~Use() {
            if (_statement) {
                sqlite3_reset(_statement);
                sqlite3_clear_bindings(_statement);
            }
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        sqlite3_stmt*& _statement;
    };

    static int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
        // A null pointer would bind SQL NULL instead of the empty text.
        return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "",
                                   static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    void Upsert(std::string_view key, const Value& value) {
        Use use(_upsert);
        Check(BindText(_upsert, 1, key), "Writing");
        Check(sqlite3_bind_int(_upsert, 2, value.kind), "Writing");
        int rc = std::visit(
            [this](const auto& data) {
                using T = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<T, std::int64_t>) {
                    return sqlite3_bind_int64(_upsert, 3, data);
                } else if constexpr (std::is_same_v<T, double>) {
                    return sqlite3_bind_double(_upsert, 3, data);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    return BindText(_upsert, 3, data);
                } else {
                    return sqlite3_bind_null(_upsert, 3);
                }
            },
            value.data);
        Check(rc, "Writing");
        Run(_upsert, "Writing");
    }

    void Delete(std::string_view key) {
        Use use(_delete);
        Check(BindText(_delete, 1, key), "Deleting");
        Run(_delete, "Deleting");
    }

    // Throws for a failed call on the connection, closing it first when the file needs a fresh look.
    [[noreturn]] void Fail(std::string_view action, int rc) {
        SqliteError error{sqlite3_extended_errcode(_db), sqlite3_errmsg(_db), sqlite3_system_errno(_db)};
        if (error.code == SQLITE_OK) {
            error.code = rc;
        }
        if (NeedsReopen(error.code)) {
            Close();
        }
        ThrowFailure(action, error);
    }

    void Check(int rc, std::string_view action) {
        if (rc != SQLITE_OK) {
            Fail(action, rc);
        }
    }

    void Run(sqlite3_stmt* statement, std::string_view action) {
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            Fail(action, rc);
        }
    }

    void Exec(const char* sql, std::string_view action) {
        int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Fail(action, rc);
        }
    }

    [[noreturn]] void ThrowFailure(std::string_view action, const SqliteError& error) const {
        throw PrefsException(
            fmt::format("{0} the settings store '{1}' failed: {2}", action, _path, error.message), _path,
            error.systemErrno);
    }

    std::optional<SqliteError> ErrorOf(int rc) const {
        if (rc == SQLITE_OK) {
            return std::nullopt;
        }
        if (!_db) {
            return SqliteError{rc, sqlite3_errstr(rc), 0};
        }
        return SqliteError{sqlite3_extended_errcode(_db), sqlite3_errmsg(_db), sqlite3_system_errno(_db)};
    }

    std::optional<SqliteError> TryExec(const char* sql) const {
        return ErrorOf(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr));
    }

    // Nothing when the file is open, sound and ready; else the failure (the connection may be half open).
    std::optional<SqliteError> TryOpen() {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            return _db ? ErrorOf(rc) : SqliteError{rc, sqlite3_errstr(rc), 0};
        }
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, BusyTimeoutMilliseconds);
        // The writer's commits go to the log unsynced (a crash of the process keeps them, they are in the
        // OS's hands); a checkpoint syncs the log and the file. The log keeps a torn write from the file.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
            if (auto failure = TryExec(pragma)) {
                return failure;
            }
        }
        if (auto failure = QuickCheck()) {
            return failure;
        }
        if (auto failure = TryExec(SchemaSql)) {
            return failure;
        }
        for (auto [statement, sql] : {std::pair{&_upsert, UpsertSql}, std::pair{&_delete, DeleteSql},
                                      std::pair{&_deleteAll, DeleteAllSql}}) {
            if (auto failure = ErrorOf(
                    sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr))) {
                return failure;
            }
        }
        return std::nullopt;
    }

    // A readable header with damaged pages passes the steps above; the store is small, so look at it all.
    std::optional<SqliteError> QuickCheck() const {
        sqlite3_stmt* statement = nullptr;
        if (auto failure = ErrorOf(sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &statement, nullptr))) {
            return failure;
        }
        std::optional<SqliteError> result;
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            std::string verdict = text ? text : "";
            if (verdict != "ok") {
                result = SqliteError{SQLITE_CORRUPT, verdict, 0};
            }
        } else if (rc != SQLITE_DONE) {
            result = ErrorOf(rc);
        }
        sqlite3_finalize(statement);
        return result;
    }

    // Moves the damaged file (and its log) to a free ".corrupt" name, so nothing in it is lost.
    std::string Quarantine(const std::string& reason) const {
        std::string target;
        for (int attempt = 1; attempt <= MaxQuarantineNames; ++attempt) {
            std::string candidate = _path + ".corrupt" + (attempt == 1 ? "" : std::to_string(attempt));
            if (!Files::Exists(candidate)) {
                target = std::move(candidate);
                break;
            }
        }
        if (target.empty()) {
            throw PrefsException(
                fmt::format("The settings store '{0}' is damaged ({1}) and no free name is left to keep it.",
                            _path, reason),
                _path);
        }
        try {
            Files::Move(_path, target);
            if (Files::Exists(_path + "-wal")) {
                Files::Move(_path + "-wal", target + "-wal");
            }
            if (Files::Exists(_path + "-shm")) {
                Files::Delete(_path + "-shm");
            }
        } catch (const IOException& e) {
            throw PrefsException(fmt::format("The settings store '{0}' is damaged ({1}) and could not be "
                                             "moved aside: {2}",
                                             _path, reason, e.what()),
                                 _path, e.ErrorCode());
        }
        return fmt::format("The settings store '{0}' is damaged ({1}); it was moved to '{2}' and a new one "
                           "was started.",
                           _path, reason, target);
    }

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::string _path;
};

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

// Writes the pending changes in one transaction, and syncs when durable. Throws when that fails, with the
// changes kept for the next attempt.
void WriteLocked(PrefsState& state, bool durable, std::vector<std::string>& logs, bool mayQuarantine) {
    try {
        OpenLocked(state, logs, mayQuarantine);
        Batch batch;
        std::uint64_t upTo = 0;
        {
            std::lock_guard guard(state.lock);
            batch = TakeBatch(state);
            upTo = state.changes;
        }
        if (!batch.Empty()) {
            try {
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
