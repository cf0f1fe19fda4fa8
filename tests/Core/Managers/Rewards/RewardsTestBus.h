/*
 * Plays the currency side of the event bus for tests and keeps a record of what was triggered. One
 * class registers on the shared EventManager, answers balance requests from a map, and lets the
 * set and increment triggers change that same map. The other appends what it hears on the listened
 * keys, with the arguments, to one ordered list that its query methods read. Both hand the bus
 * lambdas that capture this, so an object must stay alive and in place for as long as the bus may
 * call it.
 */
#pragma once

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Decimal.h"

#include <map>
#include <string>
#include <vector>

namespace CoreTests {

// Answers the currency bus keys with balances of its own, as the currencies manager would.
class CurrencyBalances {
public:
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;

    void Attach() {
        using VIDazedize::Events::CoreEvents;
        using VIDazedize::Managers::EventListener;
        using VIDazedize::Managers::RequestHandler;
        auto& bus = VIDazedize::Managers::EventManager::Instance();
        bus.SetRequestListener(
            CoreEvents::Currencies::Request_CurrencyBalance,
            RequestHandler(this, "balance", [this](const Platform::ArgsPtr& args) {
                const auto type = VIDazedize::Utils::Extensions::GetNextArgAndDispose<CurrencyType>(args);
                // A currency that has no entry yet gets a default Decimal inserted, so merely
                // asking for a balance adds it to the map.
                return Platform::Value(balances[type]);
            }));
        bus.AddEventListener(CoreEvents::Currencies::Trigger_SetBalance,
                             EventListener(this, "set", [this](const Platform::ArgsPtr& args) {
                                 balances[Type(args)] = Amount(args);
                                 ++changes;
                             }));
        bus.AddEventListener(CoreEvents::Currencies::Trigger_IncrementBalance,
                             EventListener(this, "increment", [this](const Platform::ArgsPtr& args) {
                                 // Adds to the stored balance: a set to 100 followed by an
                                 // increment of 20 leaves 120, with changes at 2.
                                 balances[Type(args)] += Amount(args);
                                 ++changes;
                             }));
        bus.AddEventListener(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate,
                             EventListener(this, "disable", [this](const Platform::ArgsPtr& args) {
                                 // Keeps repeats, so a currency disabled twice is listed twice.
                                 disabled.push_back(Type(args));
                             }));
    }

    Platform::Decimal Of(CurrencyType type) { return balances[type]; }

    std::map<CurrencyType, Platform::Decimal> balances;
    std::vector<CurrencyType> disabled;
    int changes = 0;

private:
    static CurrencyType Type(const Platform::ArgsPtr& args) {
        // Starts from the enum's zero value, so the result is defined even if TryGet writes
        // nothing.
        CurrencyType type{};
        (*args)[0].TryGet(type);
        return type;
    }
    // Any number, as the currencies manager takes it.
    static Platform::Decimal Amount(const Platform::ArgsPtr& args) {
        Platform::Decimal amount;
        // Tries a Decimal first and falls back to an int, so a trigger sent with a plain 5 still
        // yields Decimal(5).
        if ((*args)[1].TryGet(amount)) {
            return amount;
        }
        int whole = 0;
        (*args)[1].TryGet(whole);
        return Platform::Decimal(whole);
    }
};

// Records the triggers of the listed keys, in order.
class TriggerLog {
public:
    void Listen(VIDazedize::Managers::EventKey key) {
        // The text is copied into a string that the lambda holds by value, so recording does not
        // depend on the key object passed in.
        const std::string name(key.Text());
        VIDazedize::Managers::EventManager::Instance().AddEventListener(
            key, VIDazedize::Managers::EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                seen.emplace_back(name, args);
            }));
    }
    int Count(VIDazedize::Managers::EventKey key) const {
        int count = 0;
        for (const auto& entry : seen) {
            count += entry.first == key.Text() ? 1 : 0;
        }
        return count;
    }
    Platform::ArgsPtr Last(VIDazedize::Managers::EventKey key) const {
        // Walks back from the newest entry and gives null when the key was never heard, so test
        // the result before using it.
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->first == key.Text()) {
                return it->second;
            }
        }
        return nullptr;
    }

    std::vector<std::pair<std::string, Platform::ArgsPtr>> seen;
};

} // namespace CoreTests
