#pragma once

#include "Core/Managers/File/FileManager.h"
#include "Core/Managers/LocalSession/PersistentDataFiles.h"
#include "Core/Managers/LocalSession/PersistentRecordImage.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/Task.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace VIDazedize::Managers::LocalSession {

// Keeps one record in one file of the persistent-data folder, in the field-dictionary form: a JSON object
// whose members hold each field's own JSON text as a string, so a field that no longer reads costs only
// that field. A save writes a new file and swaps it in, keeping the previous version as the backup; a load
// falls back from an unreadable file to its backup, and takes a field that does not read from the backup.
// A load that the loop's shutdown cancels ends as cancelled: no file counts as unreadable for it.
//
// The record type has a field table (JSON_FIELDS) and a constructor without arguments. The service is
// owned by a shared pointer: its saves and loads keep it alive while they run.
template <class T>
class PersistentDataIOService : public std::enable_shared_from_this<PersistentDataIOService<T>> {
public:
    using Record = std::shared_ptr<T>;
    // Reads a file's text into a record, or no record.
    using DeserializeDelegate = std::function<Platform::Task<Record>(std::string)>;

    virtual ~PersistentDataIOService() = default;

    // Writes the record as it is now under the save name; true once it is on disk. The calling thread only
    // takes an image of the record (before the first suspension, so later changes to it do not reach this
    // save); the record is rebuilt from it, and its text made and written, on the pool. Saves are ordered by
    // when they start: a later one wins.
    virtual Platform::Task<bool> SaveData(Record data, std::string saveName) {
        auto self = this->shared_from_this();
        _isSaving = true;
        // UTC: the local time costs a look at the zone file on every call.
        _lastSaveAttempt = Platform::DateTime::UtcNow();
        SavingScope saving(_isSaving);
        auto job = PrepareSave(data.get(), saveName);
        if (!job) {
            co_return false;
        }
        PersistentRecordImage<T> image;
        try {
            image = PersistentRecordImage<T>::Of(*data, _imageSize);
            _imageSize = image.Size();
        } catch (const std::exception& e) {
            LogSaveFailure(saveName, e);
            co_return false;
        }
        const auto paths = job->paths;
        try {
            auto commit =
                Platform::RunOnThreadPool([job = std::move(*job), image = std::move(image)]() mutable {
                    job.fields = FieldTexts(image.Rebuild());
                    return PersistentDataFiles::Commit(job);
                });
            PersistentDataFiles::CommitResult result = co_await commit;
            (void)result;
            ForgetFailure(paths->current);
            co_return true;
        } catch (const Platform::OperationCanceledException&) {
            // The loop is shutting down; the write itself may still have reached the disk.
            throw;
        } catch (const std::exception& e) {
            LogSaveFailure(saveName, e);
        }
        co_return false;
    }

    // The same save, written before returning: for the moments (pause, quit) when no later frame may come.
    // It wins over any save still under way.
    bool SaveDataNow(const T* data, const std::string& saveName) {
        auto job = PrepareSave(data, saveName);
        if (!job) {
            return false;
        }
        try {
            job->fields = FieldTexts(*data);
            PersistentDataFiles::Commit(*job);
            ForgetFailure(job->paths->current);
            return true;
        } catch (const std::exception& e) {
            LogSaveFailure(saveName, e);
            return false;
        }
    }

    // The per-frame step of an owner that keeps a save-requested flag: when a save is asked for and none is
    // running, the flag is cleared and one save starts. A save that fails asks again a few seconds later,
    // so a full disk costs a retry now and then rather than the player's progress.
    void RunRequestedSave(bool& saveRequested, const Record& data, const std::string& saveName) {
        if (_retryPending && IsRetryDue()) {
            _retryPending = false;
            saveRequested = true;
        }
        if (!saveRequested || IsSaving()) {
            return;
        }
        Platform::Console::Log("Save Requested");
        saveRequested = false;
        auto save = SaveData(data, saveName);
        std::weak_ptr<PersistentDataIOService> weak = this->shared_from_this();
        std::weak_ptr<Platform::Detail::TaskState<bool>> state = save.State();
        save.OnCompleted([weak, state] {
            auto self = weak.lock();
            Platform::Task<bool> done(state.lock());
            const bool written = done.IsCompletedSuccessfully() && done.Result();
            if (self && !written && !done.IsCanceled()) {
                self->ScheduleRetry();
            }
        });
        save.Forget();
    }

    // Writes at once what is waiting: a requested save, a save still under way (whose worker may never get
    // to finish) or a retry. For pause, focus loss, restart and quit.
    void FlushRequestedSave(bool& saveRequested, const T* data, const std::string& saveName) {
        if (!saveRequested && !IsSaving() && !_retryPending) {
            return;
        }
        saveRequested = false;
        _retryPending = false;
        if (!SaveDataNow(data, saveName)) {
            ScheduleRetry();
        }
    }

    static constexpr double RetryDelaySeconds = 5.0;

    // True from the start of a save until it ends, whichever way it ends.
    bool IsSaving() const noexcept { return _isSaving; }
    // In local time; MinValue before the first save.
    Platform::DateTime LastSaveAttempt() const {
        return _lastSaveAttempt == Platform::DateTime::MinValue ? _lastSaveAttempt
                                                                : _lastSaveAttempt.ToLocalTime();
    }

    // The record in the file, else in its backup; none when neither reads.
    Platform::Task<Record> LoadData(std::string filePath, DeserializeDelegate deserializeDelegate) {
        auto self = this->shared_from_this();
        std::string found;
        if (!TryAndFindFile(filePath, found)) {
            co_return nullptr;
        }
        auto load = LoadDataFromPath(std::move(filePath), std::move(found), std::move(deserializeDelegate));
        Record record = co_await load;
        co_return record;
    }

    // Reads one file; when it cannot be read, is blank or does not parse, it is marked failed and the
    // search goes on from `originalFilePath` (so the backup is tried next). A current file that reads with
    // fields that do not is marked damaged, and those fields are taken from the backup where it has them.
    // A cancellation (the loop shutting down) ends the load as it is and marks nothing.
    Platform::Task<Record> LoadDataFromPath(std::string originalFilePath, std::string pudDataFilePath,
                                            DeserializeDelegate deserializeDelegate) {
        auto self = this->shared_from_this();
        auto read = FileManager::TryLoadFromFile(pudDataFilePath);
        std::optional<std::string> text = co_await read;
        bool failed = !text;
        if (text && IsBlank(*text)) {
            Utils::CustomLogger::LogError(this, "Save file " + pudDataFilePath + " is empty");
            failed = true;
        }
        if (!failed) {
            Record record;
            std::vector<std::string> unreadFields;
            try {
                _unreadFields = {};
                auto parse = deserializeDelegate(std::move(*text));
                record = co_await parse;
                unreadFields = TakeUnreadFields(record.get());
            } catch (const Platform::OperationCanceledException&) {
                throw;
            } catch (const std::exception& e) {
                Platform::Console::LogException(e);
                failed = true;
            }
            if (!failed) {
                if (record && !unreadFields.empty()) {
                    MarkDamaged(pudDataFilePath);
                    auto repair = ReadFieldsFromBackup(originalFilePath, pudDataFilePath, record,
                                                       std::move(unreadFields));
                    co_await repair;
                }
                co_return record;
            }
        }
        _failedSaveFiles.push_back(pudDataFilePath);
        auto next = LoadData(std::move(originalFilePath), std::move(deserializeDelegate));
        Record record = co_await next;
        co_return record;
    }

    // The file to read for a name: the current file, else its backup, skipping files that failed before.
    // The "New_" file is never read: it is whole only once it has been swapped in.
    bool TryAndFindFile(const std::string& fileName, std::string& pathName) const {
        const auto paths = PersistentDataPaths::For(fileName);
        for (const auto* candidate : {&paths.current, &paths.backup}) {
            pathName = *candidate;
            if (!HasFailed(pathName) && Platform::Files::Exists(pathName)) {
                return true;
            }
        }
        return false;
    }

    // The current format's reader.
    Platform::Task<Record> DeserializeObjectLatest(std::string localJson) {
        return DeserializeObjectAsyncV3(std::move(localJson));
    }

    // The field-dictionary reader: fields missing from the text keep their constructor values, and a
    // field whose text does not fit its type is logged and keeps its value too (a load then looks for it
    // in the backup). Text that is not an object of strings fails the read.
    Platform::Task<Record> DeserializeObjectAsyncV3(std::string localJson) {
        auto self = this->shared_from_this();
        if (!HoldsObject(localJson)) {
            throw Platform::InvalidOperationException("The save file does not hold a JSON object");
        }
        auto read = ReadFieldTexts(std::move(localJson));
        std::optional<FieldTextMap> fields = co_await read;
        if (!fields) {
            throw Platform::InvalidOperationException("The save file is not a JSON object of strings");
        }
        auto record = std::make_shared<T>();
        std::vector<std::string> unread;
        for (const auto& [key, value] : *fields) {
            switch (ReadField(*record, key, value)) {
            case FieldRead::Read:
                break;
            case FieldRead::Unknown:
                Utils::CustomLogger::LogError(this, "File " + key + " not found in save file");
                break;
            case FieldRead::Failed:
                unread.push_back(key);
                break;
            }
        }
        _unreadFields = {record.get(), std::move(unread)};
        co_return record;
    }

    // The legacy reader: the record as one plain JSON object. Text that does not read fails the read, as
    // in the current format, so a load goes on to the legacy file's backup.
    Platform::Task<Record> DeserializeObjectAsyncV2(std::string localJson) {
        auto read = Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<T>(std::move(localJson));
        auto result = co_await read;
        if (!result.first) {
            throw Platform::InvalidOperationException("The legacy save file does not hold the record");
        }
        co_return std::make_shared<T>(std::move(result.second));
    }

    // A delegate that runs one of the readers above on this service.
    DeserializeDelegate Reader(Platform::Task<Record> (PersistentDataIOService::*reader)(std::string)) {
        std::weak_ptr<PersistentDataIOService> weak = this->shared_from_this();
        return [weak, reader](std::string text) -> Platform::Task<Record> {
            auto self = weak.lock();
            if (!self) {
                return Platform::Task<Record>::FromResult(nullptr);
            }
            return ((*self).*reader)(std::move(text));
        };
    }

    // The field texts of a record, as a save stores them.
    static PersistentFieldTexts FieldTexts(const T& data) {
        PersistentFieldTexts fields;
        Platform::ForEachJsonField(data, [&fields](std::string_view name, const auto& member) {
            fields.emplace_back(std::string(name), Platform::JsonSerializer::Serialize(member));
        });
        return fields;
    }

    const std::vector<std::string>& FailedSaveFiles() const noexcept { return _failedSaveFiles; }

protected:
    // The save's files and its place in the order, without the fields; logs and gives nothing when the
    // save cannot start.
    std::optional<PersistentSaveJob> PrepareSave(const T* data, const std::string& saveName) {
        if (saveName.empty()) {
            Utils::CustomLogger::LogError(this, "Failed to save session data. Data path is null");
            return std::nullopt;
        }
        if (!data) {
            Utils::CustomLogger::LogError(this, "Failed to save game record data. Record data is null");
            return std::nullopt;
        }
        PersistentSaveJob job;
        job.paths = PathsFor(saveName);
        // A current file that did not read, or read only in part, is not the player's data: it must not
        // push out the backup.
        job.keepBackup = !HasFailed(job.paths->current) && !IsDamaged(job.paths->current);
        job.sequence = PersistentDataFiles::NextSequence();
        return job;
    }

private:
    // Made again only when the name or the folder changes.
    std::shared_ptr<const PersistentDataPaths> PathsFor(const std::string& saveName) {
        std::string folder = Platform::Files::persistentDataPath();
        if (!_paths || _pathsName != saveName || _pathsFolder != folder) {
            _paths = std::make_shared<const PersistentDataPaths>(PersistentDataPaths::In(folder, saveName));
            _pathsName = saveName;
            _pathsFolder = std::move(folder);
        }
        return _paths;
    }

    class SavingScope {
    public:
        explicit SavingScope(bool& flag) : _flag(flag) {}
        ~SavingScope() { _flag = false; }
        SavingScope(const SavingScope&) = delete;
        SavingScope& operator=(const SavingScope&) = delete;

    private:
        bool& _flag;
    };

    using FieldTextMap = std::map<std::string, std::string>;

    enum class FieldRead { Read, Unknown, Failed };

    // The fields the last field-dictionary read could not read, for the record it made.
    struct UnreadFields {
        const T* record = nullptr;
        std::vector<std::string> keys;
    };

    // A value that does not fit is logged and leaves the field as it was.
    // A damaged field can hold any amount of text: the line shows its start and its length only.
    static std::string LoggedValue(const std::string& value) {
        constexpr std::size_t shown = 64;
        if (value.size() <= shown) {
            return value;
        }
        return value.substr(0, shown) + "... (" + std::to_string(value.size()) + " characters)";
    }

    FieldRead ReadField(T& record, const std::string& key, const std::string& value) {
        bool read = false;
        try {
            const bool known = Platform::VisitJsonField(record, key, [&](auto& member) {
                using M = std::remove_reference_t<decltype(member)>;
                try {
                    member = Platform::JsonSerializer::DeserializeValue<M>(value);
                    read = true;
                } catch (const std::exception& e) {
                    Utils::CustomLogger::LogError(
                        this,
                        fmt::format(
                            "Error Loading save: Couldn't read value for {0} value: {1}. exception: {2}", key,
                            LoggedValue(value), Platform::DescribeException(e)));
                }
            });
            if (!known) {
                return FieldRead::Unknown;
            }
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(this, Platform::DescribeException(e));
        }
        return read ? FieldRead::Read : FieldRead::Failed;
    }

    // A JSON null or anything but an object would read as an empty dictionary: a record of defaults that
    // must not pass for the player's data.
    static bool HoldsObject(const std::string& text) {
        const auto first = text.find_first_not_of(" \t\r\n");
        return first != std::string::npos && text[first] == '{';
    }

    // The field texts of a field-dictionary file; none when the text is not an object of strings.
    static Platform::Task<std::optional<FieldTextMap>> ReadFieldTexts(std::string text) {
        if (!HoldsObject(text)) {
            co_return std::nullopt;
        }
        auto read =
            Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<FieldTextMap>(std::move(text));
        auto result = co_await read;
        if (!result.first) {
            co_return std::nullopt;
        }
        co_return std::optional<FieldTextMap>(std::move(result.second));
    }

    std::vector<std::string> TakeUnreadFields(const T* record) {
        auto unread = std::exchange(_unreadFields, {});
        if (!record || unread.record != record) {
            return {};
        }
        return std::move(unread.keys);
    }

    // Gives the fields of `record` that did not read in the current file the backup's values, where the
    // backup reads them; the others keep their defaults.
    Platform::Task<> ReadFieldsFromBackup(std::string originalFilePath, std::string damagedFilePath,
                                          Record record, std::vector<std::string> keys) {
        auto self = this->shared_from_this();
        const auto paths = PersistentDataPaths::For(originalFilePath);
        if (damagedFilePath != paths.current || HasFailed(paths.backup) ||
            !Platform::Files::Exists(paths.backup)) {
            co_return;
        }
        auto read = FileManager::TryLoadFromFile(paths.backup);
        std::optional<std::string> text = co_await read;
        if (!text) {
            co_return;
        }
        auto parse = ReadFieldTexts(std::move(*text));
        std::optional<FieldTextMap> backup = co_await parse;
        if (!backup) {
            Utils::CustomLogger::LogError(this, "Save file " + paths.backup +
                                                    " does not read: the fields of " + paths.current +
                                                    " that do not read keep their defaults");
            co_return;
        }
        for (const auto& key : keys) {
            const auto found = backup->find(key);
            if (found != backup->end() && ReadField(*record, key, found->second) == FieldRead::Read) {
                Utils::CustomLogger::LogWarning(this, "Loading save: " + key + " taken from " + paths.backup);
            }
        }
    }

    void LogSaveFailure(const std::string& saveName, const std::exception& error) const {
        Utils::CustomLogger::LogError(
            this, fmt::format("Failed to save {0}: {1}", saveName, Platform::DescribeException(error)));
    }

    bool HasFailed(const std::string& path) const {
        return std::find(_failedSaveFiles.begin(), _failedSaveFiles.end(), path) != _failedSaveFiles.end();
    }

    bool IsDamaged(const std::string& path) const {
        return std::find(_damagedSaveFiles.begin(), _damagedSaveFiles.end(), path) != _damagedSaveFiles.end();
    }

    void MarkDamaged(const std::string& path) {
        if (!IsDamaged(path)) {
            _damagedSaveFiles.push_back(path);
        }
    }

    // The current file was rewritten whole: it reads again.
    void ForgetFailure(const std::string& path) {
        std::erase(_failedSaveFiles, path);
        std::erase(_damagedSaveFiles, path);
    }

    static bool IsBlank(const std::string& text) {
        return text.find_first_not_of(" \t\r\n") == std::string::npos;
    }

    // Without a running loop (a flush after it ended) the retry waits for the next flush.
    void ScheduleRetry() noexcept {
        _retryPending = true;
        const auto* app = Platform::Application::TryCurrent();
        _retryAfter = app ? app->RealtimeSinceStartup() + RetryDelaySeconds : 0;
    }

    bool IsRetryDue() const {
        const auto* app = Platform::Application::TryCurrent();
        return app && app->RealtimeSinceStartup() >= _retryAfter;
    }

    bool _isSaving = false;
    bool _retryPending = false;
    double _retryAfter = 0;
    // In UTC.
    Platform::DateTime _lastSaveAttempt = Platform::DateTime::MinValue;
    std::vector<std::string> _failedSaveFiles;
    // Files that read with fields that did not; still read, but never kept as a backup.
    std::vector<std::string> _damagedSaveFiles;
    UnreadFields _unreadFields;
    // Of the last save's image, so the next one allocates its block once.
    std::size_t _imageSize = 0;
    // Of the last save name, in the folder they were made for.
    std::shared_ptr<const PersistentDataPaths> _paths;
    std::string _pathsName;
    std::string _pathsFolder;
};

} // namespace VIDazedize::Managers::LocalSession
