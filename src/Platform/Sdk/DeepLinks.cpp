/*
 * Holds the process-wide deep-link object and a local version whose links are opened by calling
 * OpenLink. An opened link is posted to the main thread and handed to the listeners there, in the
 * order they subscribed. Subscriptions and posted deliveries hold the shared state weakly, so both
 * do nothing once the LocalDeepLinks is gone. Links written to the event sink go through
 * WithoutValues first.
 */
#include "Platform/Sdk/DeepLinks.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Sdk/SdkEventSink.h"

#include <mutex>
#include <utility>

namespace Platform {

namespace {

constexpr std::size_t kDescribedLength = 256;

// Guards the shared pointer alone, not the DeepLinks object it points to.
std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<DeepLinks>& CurrentLinks() {
    static std::shared_ptr<DeepLinks> links;
    return links;
}

void WriteLink(std::string_view call, std::string_view link) {
    JsonValue data = JsonValue::MakeObject();
    data.Append("link", DeepLinks::WithoutValues(link));
    SdkEventSink::Write("DeepLinks", call, std::move(data));
}

} // namespace

DeepLinkSubscription& DeepLinkSubscription::operator=(DeepLinkSubscription&& other) noexcept {
    if (this != &other) {
        Remove();
        _remove = std::move(other._remove);
        // A moved-from std::function may still hold a target, and the source would then remove the
        // same listener again.
        other._remove = nullptr;
    }
    return *this;
}

void DeepLinkSubscription::Remove() {
    // Emptied before the call, so a second or nested Remove finds nothing to run.
    if (auto remove = std::exchange(_remove, nullptr)) {
        remove();
    }
}

std::string DeepLinks::WithoutValues(std::string_view link, std::string_view separators) {
    std::string described;
    bool inValue = false;
    for (char c : link) {
        if (inValue) {
            if (separators.find(c) == std::string_view::npos) {
                continue;
            }
            inValue = false;
        }
        // Checked before a character is added, so the result is at most 256 characters plus the
        // three dots; dropped values do not count.
        if (described.size() == kDescribedLength) {
            described += "...";
            break;
        }
        if (c == '=') {
            inValue = true;
            continue;
        }
        // A plain char may be signed, and the bytes of non-ASCII text would then be negative and
        // pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        described += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return described;
}

std::shared_ptr<DeepLinks> DeepLinks::Current() {
    std::lock_guard lock(CurrentLock());
    if (!CurrentLinks()) {
        CurrentLinks() = std::make_shared<LocalDeepLinks>();
    }
    return CurrentLinks();
}

void DeepLinks::SetCurrent(std::shared_ptr<DeepLinks> links) {
    std::lock_guard lock(CurrentLock());
    CurrentLinks() = std::move(links);
}

void DeepLinks::ResetForTests() {
    SetCurrent(nullptr);
}

LocalDeepLinks::LocalDeepLinks(std::string launchLink) : _launchLink(std::move(launchLink)) {}

std::string LocalDeepLinks::LaunchLink() {
    _state->calls.emplace_back("LaunchLink");
    if (!_launchLink.empty()) {
        WriteLink("LaunchLink", _launchLink);
    }
    return _launchLink;
}

DeepLinkSubscription LocalDeepLinks::Subscribe(LinkListener listener) {
    _state->calls.emplace_back("Subscribe");
    const std::uint64_t id = _state->nextId++;
    _state->listeners.emplace(id, std::move(listener));
    return DeepLinkSubscription([weak = std::weak_ptr<State>(_state), id] {
        if (auto state = weak.lock()) {
            // Only a real removal is recorded as a call.
            if (state->listeners.erase(id) > 0) {
                state->calls.emplace_back("Unsubscribe");
            }
        }
    });
}

void LocalDeepLinks::OpenLink(std::string link) {
    _state->calls.emplace_back("OpenLink");
    Application::Current().PostToMainThread([weak = std::weak_ptr<State>(_state), link = std::move(link)] {
        // The strong pointer keeps the state alive through the whole loop, even if a listener
        // releases the LocalDeepLinks.
        auto state = weak.lock();
        if (!state) {
            return;
        }
        WriteLink("LinkOpened", link);
        // A listener may subscribe or unsubscribe others while it runs: each one still subscribed when its
        // turn comes hears the link once.
        std::vector<std::uint64_t> ids;
        ids.reserve(state->listeners.size());
        for (const auto& entry : state->listeners) {
            ids.push_back(entry.first);
        }
        for (std::uint64_t id : ids) {
            auto it = state->listeners.find(id);
            if (it == state->listeners.end()) {
                continue;
            }
            // Run from a copy: a listener that unsubscribes itself erases the map's entry while it
            // is still running.
            LinkListener listener = it->second;
            listener(link);
        }
    });
}

} // namespace Platform
