#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The operating system's deep-link delivery: the link that launched the application and the links opened
// while it runs.
//
// Threads: main thread only; an opened link reaches the subscribers on the main thread, through the
// main-thread queue, at the earliest on the next frame, and is dropped when the loop shuts down first.
//
// A link's values may carry a grant or other secret: what is logged or written of a link is
// WithoutValues(link).

// One listener of opened links. It stops hearing when removed or destroyed, and when the DeepLinks it
// came from is gone. Move-only.
class DeepLinkSubscription {
public:
    DeepLinkSubscription() = default;
    explicit DeepLinkSubscription(std::function<void()> remove) : _remove(std::move(remove)) {}
    DeepLinkSubscription(DeepLinkSubscription&& other) noexcept : _remove(std::move(other._remove)) {
        other._remove = nullptr;
    }
    DeepLinkSubscription& operator=(DeepLinkSubscription&& other) noexcept;
    DeepLinkSubscription(const DeepLinkSubscription&) = delete;
    DeepLinkSubscription& operator=(const DeepLinkSubscription&) = delete;
    ~DeepLinkSubscription() { Remove(); }

    void Remove();
    bool IsActive() const noexcept { return static_cast<bool>(_remove); }

private:
    std::function<void()> _remove;
};

class DeepLinks {
public:
    using LinkListener = std::function<void(const std::string& link)>;

    virtual ~DeepLinks() = default;

    // The link that launched the application; the empty string when none did.
    virtual std::string LaunchLink() = 0;
    // The listener hears every link opened from now on, until the subscription is removed.
    virtual DeepLinkSubscription Subscribe(LinkListener listener) = 0;

    // The link with every value dropped: each run of text after a "=" up to the next separator of its form
    // goes (by default "&" or ","; a form with one separator names it, so a value holding the other
    // character is still dropped whole), control characters read as "?", and the whole is cut at 256
    // characters. What logs and files may hold.
    static std::string WithoutValues(std::string_view link, std::string_view separators = "&,");

    // The delivery the game uses: the one set, else (made on first use) a LocalDeepLinks without a link.
    static std::shared_ptr<DeepLinks> Current();
    static void SetCurrent(std::shared_ptr<DeepLinks> links);
    static void ResetForTests();
};

// The stand-in: a launch link given when made (the runner's --deep-link), and links opened through
// OpenLink. It records its calls and writes each link it hands on to the SDK event file, values dropped.
class LocalDeepLinks : public DeepLinks {
public:
    explicit LocalDeepLinks(std::string launchLink = {});

    std::string LaunchLink() override;
    DeepLinkSubscription Subscribe(LinkListener listener) override;

    // A link opened while the application runs: delivered to the subscribers of the moment of delivery.
    void OpenLink(std::string link);

    // --- test hooks
    // Calls by name, in order ("LaunchLink", "Subscribe", "Unsubscribe", "OpenLink").
    const std::vector<std::string>& Calls() const noexcept { return _state->calls; }
    size_t SubscriberCount() const noexcept { return _state->listeners.size(); }

private:
    struct State {
        std::map<std::uint64_t, LinkListener> listeners;
        std::uint64_t nextId = 1;
        std::vector<std::string> calls;
    };

    std::string _launchLink;
    // Shared with the subscriptions and the posted deliveries, which outlive nothing: they check it first.
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Platform
