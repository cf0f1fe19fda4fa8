#include "Platform/Storage/Prefs.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

namespace {

// How a row's value was set; a read of another kind gives the caller's default.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

constexpr int BusyTimeoutMilliseconds = 5000;
constexpr int MaxQuarantineNames = 100;

constexpr const char* SchemaSql = "CREATE TABLE IF NOT EXISTS prefs ("
                                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* SelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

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

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }

    bool IsOpen() const noexcept { return _db != nullptr; }
    const std::string& Folder() const noexcept { return _folder; }
    const std::string& Path() const noexcept { return _path; }

    // Opens (creating when missing) and checks the file; a damaged file is moved aside once and replaced.
    // Error lines to write once the lock is released go to `logs`.
    void Open(const std::string& folder, std::vector<std::string>& logs) {
        _folder = folder;
        _path = Files::Combine(folder, Prefs::FileName);
        if (auto failure = TryOpen(); failure) {
            Close();
            if (!IsDamaged(failure->code)) {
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
        for (auto* statement : {&_select, &_upsert, &_delete, &_deleteAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (_db) {
            sqlite3_close_v2(_db);
            _db = nullptr;
        }
    }

    // The row's kind and value, or nothing when the key is absent.
    template <class Read>
    auto Select(std::string_view key, Read read) -> std::optional<decltype(read(Kind{}, nullptr))> {
        Use use(_select);
        Check(BindText(_select, 1, key), "Reading");
        int rc = sqlite3_step(_select);
        if (rc == SQLITE_DONE) {
            return std::nullopt;
        }
        if (rc != SQLITE_ROW) {
            Fail("Reading", rc);
        }
        return read(static_cast<Kind>(sqlite3_column_int(_select, 0)), _select);
    }

    template <class Bind>
    void Upsert(std::string_view key, Kind kind, Bind bindValue) {
        Use use(_upsert);
        Check(BindText(_upsert, 1, key), "Writing");
        Check(sqlite3_bind_int(_upsert, 2, static_cast<int>(kind)), "Writing");
        Check(bindValue(_upsert, 3), "Writing");
        Run(_upsert, "Writing");
    }

    void Delete(std::string_view key) {
        Use use(_delete);
        Check(BindText(_delete, 1, key), "Deleting");
        Run(_delete, "Deleting");
    }

    void DeleteAll() {
        Use use(_deleteAll);
        Run(_deleteAll, "Deleting");
    }

    void Checkpoint() {
        int logFrames = 0;
        int copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
        // Not in WAL mode (a file system without shared memory): every commit already went to the file.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            Fail("Saving", rc);
        }
    }

    static int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
        // A null pointer would bind SQL NULL instead of the empty text.
        return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "",
                                   static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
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

    std::optional<SqliteError> Exec(const char* sql) const {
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
        // Each commit is synced before it returns; the log keeps a torn write from reaching the file.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            if (auto failure = Exec(pragma)) {
                return failure;
            }
        }
        if (auto failure = QuickCheck()) {
            return failure;
        }
        if (auto failure = Exec(SchemaSql)) {
            return failure;
        }
        for (auto [statement, sql] : {std::pair{&_select, SelectSql}, std::pair{&_upsert, UpsertSql},
                                      std::pair{&_delete, DeleteSql}, std::pair{&_deleteAll, DeleteAllSql}}) {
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
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::string _folder;
    std::string _path;
};

struct PrefsState {
    std::mutex lock;
    Database database;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Runs the work on the open database under the lock; error lines are written after the lock is released,
// so a console sink may itself use the store.
template <class Work>
auto WithDatabase(Work work) {
    auto& state = State();
    std::vector<std::string> logs;
    struct Flush {
        std::vector<std::string>& logs;
        ~Flush() {
            for (auto& line : logs) {
                Console::LogError(std::move(line));
            }
        }
    } flush{logs};
    // The folder is a setting: a change takes effect on the next call.
    std::string folder = Files::persistentDataPath();
    std::lock_guard guard(state.lock);
    if (state.database.IsOpen() && state.database.Folder() != folder) {
        state.database.Close();
    }
    if (!state.database.IsOpen()) {
        state.database.Open(folder, logs);
    }
    return work(state.database);
}

// Reads never throw: the failure is logged and the default comes back.
template <class T, class Work>
T Read(std::string_view key, const T& defaultValue, Work work) {
    std::string failure;
    try {
        return WithDatabase([&](Database& database) -> T {
            auto value = database.Select(key, work);
            return value && *value ? std::move(**value) : defaultValue;
        });
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Console::LogError(fmt::format("Reading the setting '{0}' failed: {1}", key, failure));
    return defaultValue;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int length = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(length)) : std::string();
}

} // namespace

void Prefs::SetInt(std::string_view key, int value) {
    WithDatabase([&](Database& database) {
        database.Upsert(key, Kind::Int, [&](sqlite3_stmt* statement, int index) {
            return sqlite3_bind_int64(statement, index, value);
        });
    });
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Read<int>(key, defaultValue, [](Kind kind, sqlite3_stmt* statement) -> std::optional<int> {
        if (kind != Kind::Int || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
            return std::nullopt;
        }
        auto value = sqlite3_column_int64(statement, 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    });
}

void Prefs::SetFloat(std::string_view key, float value) {
    WithDatabase([&](Database& database) {
        database.Upsert(key, Kind::Float, [&](sqlite3_stmt* statement, int index) {
            return sqlite3_bind_double(statement, index, static_cast<double>(value));
        });
    });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(key, defaultValue, [](Kind kind, sqlite3_stmt* statement) -> std::optional<float> {
        if (kind != Kind::Float) {
            return std::nullopt;
        }
        switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            return static_cast<float>(sqlite3_column_double(statement, 1));
        case SQLITE_NULL:
            // SQLite keeps a NaN as NULL.
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return std::nullopt;
        }
    });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    WithDatabase([&](Database& database) {
        database.Upsert(key, Kind::String, [&](sqlite3_stmt* statement, int index) {
            return Database::BindText(statement, index, value);
        });
    });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue),
                             [](Kind kind, sqlite3_stmt* statement) -> std::optional<std::string> {
                                 if (kind != Kind::String) {
                                     return std::nullopt;
                                 }
                                 return ColumnText(statement, 1);
                             });
}

bool Prefs::HasKey(std::string_view key) {
    return Read<bool>(key, false, [](Kind, sqlite3_stmt*) -> std::optional<bool> { return true; });
}

void Prefs::DeleteKey(std::string_view key) {
    WithDatabase([&](Database& database) { database.Delete(key); });
}

void Prefs::DeleteAll() {
    WithDatabase([](Database& database) { database.DeleteAll(); });
}

void Prefs::Save() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    // Nothing was written through a closed connection that is not already in the file.
    if (state.database.IsOpen()) {
        state.database.Checkpoint();
    }
}

std::string Prefs::DatabasePath() {
    return Files::Combine(Files::persistentDataPath(), FileName);
}

void Prefs::ResetForTests() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.database.Close();
}

} // namespace Platform
