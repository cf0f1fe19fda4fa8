#include "Platform/Sdk/SdkEventSink.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/RotatedLineFile.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {

namespace {

// What the caller hands over; the writer thread redacts, formats and appends it.
struct Line {
    std::string folder;
    std::chrono::system_clock::time_point time;
    std::string sdk;
    std::string call;
    JsonValue data;
    // Makes `data` on the writer when set.
    std::function<JsonValue()> make;
};

// One writer thread for the process, started on the first line. It is left running at exit (detached,
// its state never freed), so a line written by a static destructor cannot meet a destroyed writer; what
// is still queued when the process exits is written first (at most ExitWait).
//
// Callers never wait for it and seldom wake it: a writer that has just written lingers for Linger, taking
// what arrived meanwhile in one go, and only one that has gone idle is woken by a new line.
class Writer {
public:
    static constexpr auto Linger = std::chrono::milliseconds(50);
    static constexpr auto ExitWait = std::chrono::seconds(2);

    static Writer& Instance() {
        static Writer* writer = new Writer();
        return *writer;
    }

    void Push(Line line) {
        bool wake = false;
        {
            std::lock_guard lock(_lock);
            if (!_started) {
                Start();
            }
            _queue.push_back(std::move(line));
            ++_pushed;
            wake = _state == State::Idle;
            if (wake) {
                _state = State::Writing;
            }
        }
        if (wake) {
            _wake.notify_one();
        }
    }

    void Flush() {
        std::unique_lock lock(_lock);
        const std::uint64_t target = _pushed;
        if (_written < target) {
            _flushWanted = true;
            _wake.notify_one();
        }
        _done.wait(lock, [&] { return _written >= target; });
    }

private:
    enum class State { Idle, Writing, Lingering };

    void Start() {
        _started = true;
        _pid = ::getpid();
        std::thread([this] { Run(); }).detach();
        std::atexit([] { Instance().FlushAtExit(); });
    }

    // The writer goes on while exit runs the static destructors, so it stops logging first; a forked
    // child has no writer to wait for.
    void FlushAtExit() {
        std::unique_lock lock(_lock);
        _exiting = true;
        if (::getpid() != _pid) {
            return;
        }
        const std::uint64_t target = _pushed;
        _flushWanted = true;
        _wake.notify_one();
        _done.wait_for(lock, ExitWait, [&] { return _written >= target; });
    }

    void Run() {
        std::vector<Line> batch;
        std::unique_lock lock(_lock);
        for (;;) {
            _state = State::Idle;
            _wake.wait(lock, [&] { return !_queue.empty(); });
            do {
                _state = State::Writing;
                _flushWanted = false;
                batch.swap(_queue);
                const bool quiet = _exiting;
                lock.unlock();
                for (Line& line : batch) {
                    Append(line, quiet);
                }
                const std::uint64_t count = batch.size();
                batch.clear();
                lock.lock();
                _written += count;
                _done.notify_all();
                _state = State::Lingering;
                _wake.wait_for(lock, Linger, [&] { return _flushWanted; });
            } while (!_queue.empty());
        }
    }

    static void Append(Line& line, bool quiet) {
        std::string failure;
        try {
            JsonValue object = JsonValue::MakeObject();
            object.Append("time", RotatedLineFile::UtcText(line.time));
            object.Append("sdk", std::move(line.sdk));
            object.Append("call", std::move(line.call));
            object.Append("data", SdkEventSink::Redacted(line.make ? line.make() : std::move(line.data)));
            if (!RotatedLineFile::Append(line.folder, SdkEventSink::FileName, SdkEventSink::OlderFileName,
                                         object.Dump() + "\n", SdkEventSink::RotateBytes)) {
                failure = std::string("SdkEventSink: could not append to ") + SdkEventSink::FileName;
            }
        } catch (const std::exception& e) {
            failure = std::string("SdkEventSink: ") + e.what();
        }
        if (!failure.empty() && !quiet) {
            Console::LogWarning(std::move(failure));
        }
    }

    std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::vector<Line> _queue;
    std::uint64_t _pushed = 0;
    std::uint64_t _written = 0;
    State _state = State::Idle;
    pid_t _pid = 0;
    bool _started = false;
    bool _flushWanted = false;
    bool _exiting = false;
};

} // namespace

bool SdkEventSink::IsSecretName(std::string_view name) {
    static constexpr std::string_view secretWords[] = {"token",   "ticket", "password",     "secret",
                                                       "receipt", "jwt",    "authorization"};
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    for (std::string_view word : secretWords) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

JsonValue SdkEventSink::Redacted(JsonValue data) {
    if (data.IsArray()) {
        for (size_t i = 0; i < data.Size(); ++i) {
            data[i] = Redacted(std::move(data[i]));
        }
    } else if (data.IsObject()) {
        JsonValue copy = JsonValue::MakeObject();
        for (const JsonMember& member : data.Members()) {
            copy.Append(member.name,
                        IsSecretName(member.name) ? JsonValue("<redacted>") : Redacted(member.value));
        }
        return copy;
    }
    return data;
}

void SdkEventSink::Write(std::string_view sdk, std::string_view call, JsonValue data) {
    // Only what must be taken now is taken here; redacting and formatting happen on the writer.
    Writer::Instance().Push(Line{Files::persistentDataPath(),
                                 std::chrono::system_clock::now(),
                                 std::string(sdk),
                                 std::string(call),
                                 std::move(data),
                                 {}});
}

void SdkEventSink::WriteDeferred(std::string_view sdk, std::string_view call,
                                 std::function<JsonValue()> make) {
    Writer::Instance().Push(Line{Files::persistentDataPath(), std::chrono::system_clock::now(),
                                 std::string(sdk), std::string(call), JsonValue(), std::move(make)});
}

void SdkEventSink::Flush() {
    Writer::Instance().Flush();
}

} // namespace Platform
