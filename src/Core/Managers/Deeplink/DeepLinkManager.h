#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/Deeplink/DeepLinkActions.h"
#include "Core/Managers/Deeplink/DeepLinkDTO.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Sdk/DeepLinks.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VIDazedize::Managers::DeepLink {

// A link or target URL that is not taken; the message names no value of it.
class DeepLinkFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Receives the links that open the game (the launch link, links opened while it runs, a foreground push's
// launch URL, the social SDK's deferred target URL), parses them into an action and its parameters and runs
// the action's handler. The launch link waits for the player's start-up steps
// ("PlatformStartManager.Trigger_OnUserAppStartupCompleted"); a link that names no action stays pending
// until the next one arrives. This framework manager knows the attribution action ("af"); the game's
// subclass adds its own in InitializeActions.
//
// Links are outside data: one longer than MaxLinkLength characters, holding a control character, with more
// than MaxParameters parameters or naming a parameter twice is refused and dropped. Log lines name the
// action and parameter names, never a value (DeepLinks::WithoutValues).
//
// Bus: fires "DeepLink.DeepLinkManager.Trigger_OnAppsFlyer" with a std::map<std::string, std::string> (a
// parameter written without "=" maps to the empty string); "Request_GetDeepLinkDataForKey" answers a
// DeepLinkParameters. Main thread only; the subscription to opened links ends at Dispose.
class DeepLinkManager : public BaseManager {
public:
    static constexpr std::size_t MaxLinkLength = 2048;
    static constexpr std::size_t MaxParameters = 32;

    using DeepLinkAction = std::function<void(const Platform::ArgsPtr&)>;
    // Actions with their match texts, in the order a link is matched against them.
    using MatchTable = std::vector<std::pair<DeepLinkActions, std::string>>;

    struct ParseResult {
        enum class Outcome { NoAction, Parsed, Refused };
        Outcome outcome = Outcome::NoAction;
        // Always set; empty unless an action matched.
        std::shared_ptr<DeepLinkDTO> dto = std::make_shared<DeepLinkDTO>();
        // Why a link was refused, without its values.
        std::string refusal;
    };

    int ErrorCode() const override;
    bool Dispose() override;

    // The parse of one link against the table: the last occurrence, ignoring case, of "://" + match text +
    // "?" of the first action that has one; then the "&"-separated items after it, each a name, or a name,
    // "=" and a value (text after a second "=" dropped). Values are verbatim.
    static ParseResult ParseDeepLink(std::string_view link, const MatchTable& table);
    // The social SDK's target URL: the ","-separated items after its last "?" that are exactly a name, "="
    // and a value. Throws DeepLinkFormatException for a name given twice and for text the link limits
    // refuse.
    static std::map<std::string, std::string> ParseTargetURLParameters(std::string_view targetUrl);

protected:
    void Initialize() override;
    void RegisterEvents() override;
    // Fills the action table; a subclass calls the base first, then adds its own rows.
    virtual void InitializeActions();
    void AddDeepLinkAction(DeepLinkActions action, std::string matchText, DeepLinkAction handler);

    // Handles the pending link: runs its action and clears it; a link naming no action stays pending.
    void HandleDeepLink();

    std::string _deeplinkURL;
    std::map<DeepLinkActions, std::string> _deepLinkMatches;
    std::vector<std::pair<DeepLinkActions, DeepLinkAction>> _deepLinkActions;
    std::shared_ptr<DeepLinkDTO> _deepLinkDTO;

private:
    MatchTable OrderedMatches() const;
    ParseResult ParsePending();
    void OnDeepLinkActivated(const std::string& link);

    void OnAppsFlyerDeepLink(const Platform::ArgsPtr& args);
    void OnFBTargetURL(const Platform::ArgsPtr& args);
    void OnUserAppStartupCompleted(const Platform::ArgsPtr& args);
    void OnNotificationOpened(const Platform::ArgsPtr& args);
    Platform::Value RequestGetDeepLink(const Platform::ArgsPtr& args);
    Platform::Value RequestGetDeepLinkDataForKey(const Platform::ArgsPtr& args);

    Platform::DeepLinkSubscription _linkSubscription;
};

} // namespace VIDazedize::Managers::DeepLink
