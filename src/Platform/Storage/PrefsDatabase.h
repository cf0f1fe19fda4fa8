#pragma once

// The SQLite side of the stored settings: the file's rows, the batches the writer commits and the
// connection that opens, loads, writes and quarantines the database file. Included by Prefs.cpp only;
// every call runs under the store's connection lock.

#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::PrefsDetail {

// A write to a store that can only be read (its folder or file is read-only); the values still read.
class PrefsReadOnlyException : public PrefsException {
public:
    using PrefsException::PrefsException;
};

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
inline bool IsDamaged(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// After these the connection is closed, so the next call opens (and checks) the file afresh.
inline bool NeedsReopen(int code) {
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

inline std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int length = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(length)) : std::string();
}

inline Value DecodeRow(sqlite3_stmt* statement) {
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
    // Opened for reading only: the folder or the file cannot be written (a read-only data folder).
    bool IsReadOnly() const noexcept { return _readOnly; }
    const std::string& Path() const noexcept { return _path; }

    // Opens (creating when missing) and checks the file; a damaged file is moved aside once and replaced,
    // unless `mayQuarantine` is false. Where the file cannot be written it is opened for reading only (a
    // missing one then reads as empty), so the stored values still read. Error lines to write once the
    // locks are released go to `logs`.
    void Open(const std::string& folder, std::vector<std::string>& logs, bool mayQuarantine) {
        _path = Files::Combine(folder, Prefs::FileName);
        _readOnly = false;
        if (!Writable(folder)) {
            OpenReadOnly();
            return;
        }
        if (auto failure = TryOpen(); failure) {
            Close();
            if ((failure->code & 0xff) == SQLITE_READONLY) {
                OpenReadOnly();
                return;
            }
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

public:
    // Whether the store's folder and file (when there) take writes: the write log needs files beside it.
    bool Writable(const std::string& folder) const {
        // Only a refusal to write counts: a folder that is not there fails the ordinary way, with its cause.
        const auto refused = [](const std::string& path) {
            return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
        };
        if (refused(folder)) {
            return false;
        }
        return ::access(_path.c_str(), F_OK) != 0 || !refused(_path);
    }

private:
    // For reading only: the file as it is (its write log when readable too, else the file alone); a file
    // that is not there reads as an empty store. Throws when the file cannot be read at all.
    void OpenReadOnly() {
        _readOnly = true;
        if (::access(_path.c_str(), F_OK) != 0) {
            Check(sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
                  "Opening");
            Exec(SchemaSql, "Opening");
            return;
        }
        std::optional<SqliteError> failure;
        for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
            Close();
            const std::string uri = "file:" + UriPath(_path) + query;
            const int rc = sqlite3_open_v2(
                uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
            failure = rc == SQLITE_OK ? std::nullopt : ErrorOf(rc);
            if (!failure) {
                sqlite3_extended_result_codes(_db, 1);
                sqlite3_busy_timeout(_db, BusyTimeoutMilliseconds);
                failure = QuickCheck();
            }
            if (!failure) {
                return;
            }
        }
        Close();
        _readOnly = true;
        ThrowFailure("Opening", *failure);
    }

    // The path as a URI's path: the characters a URI gives meaning to are escaped.
    static std::string UriPath(const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                out += fmt::format("%{0:02X}", static_cast<unsigned char>(c));
            } else {
                out += c;
            }
        }
        return out;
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

    bool _readOnly = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::string _path;
};

} // namespace Platform::PrefsDetail
