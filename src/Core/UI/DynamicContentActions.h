#pragma once

#include "Platform/Runtime/Args.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::UI {

// What the one text argument of a server content action must be.
enum class DynamicContentArgument {
    None,           // nothing: the text must be empty
    JsonObject,     // the text of a JSON object, passed on as text
    CurrencyType,   // a currency by name (any letter case) or number, passed on as the currency type
    SafeId,         // a content or entity id: 1 to 128 letters, digits, '-', '_' or '.', passed on as text
    MissionSetType, // a daily-mission set type by name (any letter case) or number, passed on as the type
};

// One player-facing action that server content may ask for: the name the content uses, the bus key the
// client fires for it, and the rule its argument is checked against.
struct DynamicContentAction {
    std::string Name;
    std::string Key;
    DynamicContentArgument Argument = DynamicContentArgument::None;
};

// The allow-list of server content buttons: server content names an action, never a bus key; a name that
// is not listed, or an argument that fails its check, does nothing. Immutable once made, so one list may
// be shared by every view; any thread may read it.
class DynamicContentActions {
public:
    // Longest argument text accepted; server content has no business with more.
    static constexpr size_t MaxArgumentLength = 4096;

    explicit DynamicContentActions(std::vector<DynamicContentAction> actions);

    // The framework's player-facing actions: open the shop (a currency to show), open the shop's exchange,
    // the league and live-op league medallions (the live-op one with its medallion's JSON text), show a CRM
    // content by its content id or a live-op's by its entity id, refetch the CRM content, and open the popup
    // of a daily-mission set type.
    static std::shared_ptr<const DynamicContentActions> Default();

    const DynamicContentAction* Find(std::string_view name) const;
    // The argument array the action's key is sent with (exactly one element), or none when the text fails
    // the action's rule.
    static std::optional<Platform::ArgsPtr> CheckArguments(const DynamicContentAction& action,
                                                           const std::string& eventArgs);

    const std::vector<DynamicContentAction>& Actions() const noexcept { return _actions; }

private:
    std::vector<DynamicContentAction> _actions;
};

} // namespace VIDazedize::UI
