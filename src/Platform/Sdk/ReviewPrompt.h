#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// What a review-flow request answers, to launch the flow with.
struct ReviewInfo {
    std::string Token;
};

// The store's in-app review prompt: request a flow, then launch it. Both answer on the main thread, in a
// later frame, with an error code or none.
class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;

    virtual void RequestReviewFlow(std::function<void(std::optional<int> error, ReviewInfo info)> answer) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info,
                                  std::function<void(std::optional<int> error)> answer) = 0;

    // The service the game uses: the one set, else (made on first use) a LocalReviewPrompt.
    static std::shared_ptr<ReviewPrompt> Current();
    static void SetCurrent(std::shared_ptr<ReviewPrompt> prompt);
    static void ResetForTests();
};

// The stand-in: records its calls, writes each to the SDK event sink ("ReviewPrompt") and answers through
// the main-thread queue; a test scripts either step's error code.
class LocalReviewPrompt : public ReviewPrompt {
public:
    static constexpr const char* SinkName = "ReviewPrompt";

    void RequestReviewFlow(std::function<void(std::optional<int> error, ReviewInfo info)> answer) override;
    void LaunchReviewFlow(const ReviewInfo& info,
                          std::function<void(std::optional<int> error)> answer) override;

    // --- test hooks
    void ScriptRequestError(std::optional<int> code) { _requestError = code; }
    void ScriptLaunchError(std::optional<int> code) { _launchError = code; }
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    int Launched() const noexcept { return _launched; }

private:
    std::vector<std::string> _calls;
    std::optional<int> _requestError;
    std::optional<int> _launchError;
    int _launched = 0;
};

} // namespace Platform
