#include "Platform/Sdk/SdkEventSink.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/RotatedLineFile.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace Platform {

namespace {

struct Line {
    std::string folder;
    std::string text;
};

// One writer thread for the process, started on the first line. It is left running at exit (detached,
// its state never freed), so a line written by a static destructor cannot meet a destroyed writer.
class Writer {
public:
    static Writer& Instance() {
        static Writer* writer = new Writer();
        return *writer;
    }

    void Push(Line line) {
        std::lock_guard lock(_lock);
        if (!_started) {
            std::thread([this] { Run(); }).detach();
            _started = true;
        }
        _queue.push_back(std::move(line));
        ++_pushed;
        _wake.notify_one();
    }

    void Flush() {
        std::unique_lock lock(_lock);
        const std::uint64_t target = _pushed;
        _done.wait(lock, [&] { return _written >= target; });
    }

private:
    void Run() {
        std::unique_lock lock(_lock);
        for (;;) {
            _wake.wait(lock, [&] { return !_queue.empty(); });
            Line line = std::move(_queue.front());
            _queue.pop_front();
            lock.unlock();
            Append(line);
            lock.lock();
            ++_written;
            _done.notify_all();
        }
    }

    static void Append(const Line& line) {
        try {
            if (!RotatedLineFile::Append(line.folder, SdkEventSink::FileName, SdkEventSink::OlderFileName,
                                         line.text, SdkEventSink::RotateBytes)) {
                Console::LogWarning(std::string("SdkEventSink: could not append to ") +
                                    SdkEventSink::FileName);
            }
        } catch (const std::exception& e) {
            Console::LogWarning(std::string("SdkEventSink: ") + e.what());
        }
    }

    std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::deque<Line> _queue;
    std::uint64_t _pushed = 0;
    std::uint64_t _written = 0;
    bool _started = false;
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
    JsonValue line = JsonValue::MakeObject();
    line.Append("time", RotatedLineFile::UtcNowText());
    line.Append("sdk", std::string(sdk));
    line.Append("call", std::string(call));
    line.Append("data", Redacted(std::move(data)));
    Writer::Instance().Push(Line{Files::persistentDataPath(), line.Dump() + "\n"});
}

void SdkEventSink::Flush() {
    Writer::Instance().Flush();
}

} // namespace Platform
