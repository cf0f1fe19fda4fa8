/*
 * Puts the non-template half of a stateless helper class behind its header: error logging for safe
 * dispatch, colour parsing, sorting layer lookups, text trimming, template loading and weighted
 * choice. The header's dispatch templates call the subscribers and hand caught errors to the log
 * functions here, which turn a compiler-supplied location into readable text. Template loading
 * runs as a coroutine that waits for the load, then checks cancellation and the parent before it
 * instantiates. The weighted choice is a chain in which a random draw becomes a share, and the
 * share is compared with running totals.
 */
#include "Core/TalvirUtils/GeneralUtils.h"

#include "Platform/Console/Console.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/TemplateLoader.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"

#include <random>
#include <stdexcept>

namespace VIDazedize::Utils {

namespace Detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    return Platform::Text::EqualsIgnoreCase(a, b);
}

std::string_view TrimWhitespace(std::string_view text) noexcept {
    return Platform::Text::Trim(text);
}

} // namespace Detail

namespace {

constexpr const char* UnknownLocation = "[Unknown location]";

std::string OrUnknown(std::string location) {
    return location.empty() ? std::string(UnknownLocation) : location;
}

// The error a wrapper carries, or the error itself.
std::exception_ptr Unwrap(const std::exception_ptr& error) {
    // An exception_ptr cannot be inspected directly, so it is rethrown and caught by type. It must
    // not be null.
    try {
        std::rethrow_exception(error);
    } catch (const std::nested_exception& wrapper) {
        // A wrapper created while no exception was being handled holds a null pointer; the wrapper
        // itself is then returned below. Only one level is unwrapped, so a wrapper inside a
        // wrapper stays as it is.
        if (auto inner = wrapper.nested_ptr()) {
            return inner;
        }
    } catch (...) {
    }
    return error;
}

// Where a dispatched callback raised its error. C++ errors carry no stack, so this is never known.
std::string RaiseLocation(const std::exception_ptr&) {
    return {};
}

// Turns "Ns::Outer::Inner" into "Ns.Outer.Inner"; a single colon is copied unchanged.
std::string Dotted(std::string_view qualified) {
    std::string dotted;
    dotted.reserve(qualified.size());
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(qualified[i]);
        }
    }
    return dotted;
}

// hadParent is passed separately because an empty weak pointer cannot tell "a root was asked for"
// from "the parent has gone". Without it, an instance whose parent died would appear at the root.
std::shared_ptr<Platform::SceneObject> Instantiate(const std::string& address, bool hadParent,
                                                   const std::weak_ptr<Platform::SceneObject>& parentObject) {
    Platform::Transform* parent = nullptr;
    // Declared outside the branch so that this strong reference outlives the raw parent pointer
    // used by the instantiation below.
    std::shared_ptr<Platform::SceneObject> parentAlive;
    if (hadParent) {
        parentAlive = parentObject.lock();
        if (!parentAlive || parentAlive->IsDestroyed()) {
            // Its owner went (a quit, a scene change): the load was cancelled, nothing failed.
            Platform::Console::LogWarning("Cancelled the template at \"" + address +
                                          "\": its parent was destroyed while it loaded.");
            return nullptr;
        }
        parent = &parentAlive->transform();
    }
    auto instance = Platform::Templates::Instantiate(address, parent);
    if (!instance) {
        Platform::Console::LogError("Failed to instantiate the template at \"" + address + "\".");
    }
    // Templates name the instance after the template itself; there is no copy suffix to strip.
    return instance;
}

// Address, weak pointer and token are taken by value so that they live in the coroutine frame
// across the suspension; references could dangle once the caller returns.
Platform::Task<std::shared_ptr<Platform::SceneObject>>
LoadAndInstantiate(std::string address, bool hadParent, std::weak_ptr<Platform::SceneObject> parentObject,
                   Platform::CancellationToken token) {
    try {
        bool loaded = false;
        try {
            auto load = Platform::TemplateLoader::LoadAsync(address, token);
            loaded = co_await load;
        } catch (const Platform::OperationCanceledException&) {
            // Only a cancellation requested through this token is silent. Any other one is
            // rethrown to the outer handler, which logs it and completes with null.
            if (token.IsCancellationRequested()) {
                co_return nullptr;
            }
            throw;
        }
        // The load may finish normally although cancellation was requested meanwhile; this check
        // keeps an unwanted instance from being created.
        if (token.IsCancellationRequested()) {
            co_return nullptr;
        }
        if (!loaded) {
            Platform::Console::LogError("Failed to load the template at \"" + address + "\".");
            co_return nullptr;
        }
        co_return Instantiate(address, hadParent, parentObject);
    } catch (...) {
        Platform::Console::LogError("Failed to load and instantiate the template at \"" + address +
                                    "\": " + Platform::DescribeException(std::current_exception()));
    }
    co_return nullptr;
}

} // namespace

// ---- safe dispatch

std::string GeneralUtils::LocationText(const CallerLocation& location) {
    // A null name would be undefined behaviour for string_view, so it is replaced by an empty one,
    // which yields an empty result.
    std::string_view function = location.function_name() ? location.function_name() : "";
    if (function.empty()) {
        return {};
    }
    // g++ writes "[return type ]Scope::Type::Method(parameters)[ const][ [with ...]]".
    if (auto with = function.find(" [with "); with != std::string_view::npos) {
        function = function.substr(0, with);
    }
    // Finds the parenthesis that opens the parameter list. Counting angle brackets skips those
    // inside template arguments, as in "std::function<void(int)> Ns::Foo::Bar(int)".
    int depth = 0;
    std::size_t parameters = std::string_view::npos;
    for (std::size_t i = 0; i < function.size(); ++i) {
        char c = function[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == '(' && depth == 0) {
            parameters = i;
            break;
        }
    }
    auto qualified = function.substr(0, parameters);
    depth = 0;
    std::size_t nameStart = 0;
    std::size_t scopeEnd = std::string_view::npos;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ' ') {
            // A space outside angle brackets ends a return type or specifier, so the name restarts
            // after it and any "::" seen so far is forgotten. In "std::string Ns::Foo::Bar" the
            // "::" of std::string therefore does not count.
            nameStart = i + 1;
            scopeEnd = std::string_view::npos;
        } else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            scopeEnd = i;
            ++i;
        }
    }
    std::string type = "N/A";
    std::string_view method = qualified.substr(nameStart);
    if (scopeEnd != std::string_view::npos && scopeEnd >= nameStart) {
        type = Dotted(qualified.substr(nameStart, scopeEnd - nameStart));
        method = qualified.substr(scopeEnd + 2);
    }
    return type + ":" + std::string(method) + ":" + std::to_string(location.line());
}

void GeneralUtils::LogNullAction() {
    Platform::Console::LogError("Error trying to dispatch a null action.");
}

// Called from the handler around a single subscriber, so the remaining ones still run. The first
// location in the message is always the placeholder, since RaiseLocation returns an empty text;
// the second is the dispatching code.
void GeneralUtils::LogCallbackFailure(const std::exception_ptr& error, const CallerLocation& caller) {
    auto shown = Unwrap(error);
    Platform::Console::LogError("An exception occured in " + OrUnknown(RaiseLocation(shown)) +
                                " while dispatching event raised in " + OrUnknown(LocationText(caller)) +
                                ". Exception: " + Platform::DescribeException(shown));
}

// Receives what escapes outside the subscribers' own handler, such as an error while the
// invocation list is fetched. No caller is named and the error is not unwrapped.
void GeneralUtils::LogDispatchFailure(const std::exception_ptr& error) {
    Platform::Console::LogError("An exception occured while dispatching an event. Exception: " +
                                Platform::DescribeException(error));
}

// ---- colours

Platform::Color GeneralUtils::ToColor(std::string_view hex) {
    std::string tried = hex.starts_with('#') ? std::string(hex) : "#" + std::string(hex);
    auto fail = [&tried]() -> Platform::Color {
        throw Platform::ArgumentException("Invalid hex color code: " + tried);
    };
    // The "#" is guaranteed by now, so substr(1) is valid even for an empty input, which then
    // fails the length check.
    std::string_view digits = std::string_view(tried).substr(1);
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return fail();
    }
    bool shortForm = digits.size() <= 4;
    std::size_t channels = shortForm ? digits.size() : digits.size() / 2;
    // Starting at 1 makes the colour opaque when the text has no alpha digits.
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        int high = Platform::Text::HexDigitValue(digits[shortForm ? channel : channel * 2]);
        // A short digit stands for itself doubled: "8" gives 8 * 16 + 8 = 136, the same as "88".
        // So "#F80" becomes 1.0, 136 / 255, 0.0 with alpha 1.0.
        int low = shortForm ? high : Platform::Text::HexDigitValue(digits[channel * 2 + 1]);
        if (high < 0 || low < 0) {
            return fail();
        }
        values[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Platform::Color(values[0], values[1], values[2], values[3]);
}

// ---- sorting layers

int GeneralUtils::GetSortingLayerIndexById(int layerId) {
    auto layers = Platform::SortingLayer::layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].id() == layerId) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int GeneralUtils::GetSortingLayerIdByIndex(int index) {
    auto layers = Platform::SortingLayer::layers();
    // The sign is tested before the cast, because a negative int would turn into a huge unsigned
    // value.
    if (index < 0 || static_cast<std::size_t>(index) >= layers.size()) {
        throw std::out_of_range("Index was outside the bounds of the array.");
    }
    return layers[static_cast<std::size_t>(index)].id();
}

std::string GeneralUtils::GetSortingLayerNameById(int layerId) {
    auto layers = Platform::SortingLayer::layers();
    for (const auto& layer : layers) {
        if (layer.id() == layerId) {
            return layer.name();
        }
    }
    // front() on an empty list is undefined, hence the separate empty result.
    return layers.empty() ? std::string() : layers.front().name();
}

// ---- text

std::string GeneralUtils::RemoveFromEnd(std::string_view text, std::string_view suffix) {
    // Removes one occurrence at most: "xAA" without "A" gives "xA". An empty suffix matches and
    // removes nothing.
    if (text.ends_with(suffix)) {
        text.remove_suffix(suffix.size());
    }
    return std::string(text);
}

std::string GeneralUtils::RemoveFromStart(std::string_view text, std::string_view prefix) {
    if (text.empty() || prefix.empty()) {
        Platform::Console::LogError("missing or null string in RemoveFromStart");
        return {};
    }
    if (text.starts_with(prefix)) {
        text.remove_prefix(prefix.size());
    }
    return std::string(text);
}

// ---- templates

Platform::Task<std::shared_ptr<Platform::SceneObject>>
GeneralUtils::LoadAndInstantiateTemplateAsync(std::string address, Platform::Transform* parent,
                                              Platform::CancellationToken cancellationToken) {
    // The coroutine keeps the parent's object by weak pointer: it may be destroyed during the load.
    std::weak_ptr<Platform::SceneObject> parentObject;
    // This function is not a coroutine, so the raw parent pointer is read before the task is
    // returned and is not used after that.
    if (parent) {
        parentObject = parent->gameObjectPtr();
    }
    return LoadAndInstantiate(std::move(address), parent != nullptr, std::move(parentObject),
                              std::move(cancellationToken));
}

Platform::Task<std::shared_ptr<Platform::SceneObject>>
GeneralUtils::LoadAndInstantiateTemplateAsyncGlobal(std::string address, Platform::Transform* parent) {
    // Even without a token, a parent destroyed during the load still leads to a null result.
    return LoadAndInstantiateTemplateAsync(std::move(address), parent, Platform::CancellationToken::None());
}

// ---- choice

int GeneralUtils::GetWeightedRandomIndex(const std::vector<int>& weights) {
    std::mt19937 generator(std::random_device{}());
    // Both bounds are inclusive, so the share passed on runs from 0.00 to 0.99 and stays below 1.
    std::uniform_int_distribution<int> draw(0, 99);
    return GetWeightedRandomIndex(weights, draw(generator));
}

int GeneralUtils::GetWeightedRandomIndex(const std::vector<int>& weights, int draw) {
    return GetWeightedIndexAtShare(weights, static_cast<float>(draw) / 100.0f);
}

int GeneralUtils::GetWeightedIndexAtShare(const std::vector<int>& weights, float r) {
    long long sum = 0;
    for (int weight : weights) {
        sum += weight;
    }
    // A zero sum leaves every share undefined (0/0): nothing qualifies.
    if (sum == 0) {
        return -1;
    }
    float total = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += static_cast<float>(weights[i]) / static_cast<float>(sum);
        // The strict comparison puts a boundary value in the next slot. With weights {1, 3} the
        // running shares are 0.25 and 1.0: draws 0 to 24 give index 0, and draws 25 to 99 give
        // index 1. An entry of weight 0 does not raise the total, so it is never picked.
        if (r < total) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace VIDazedize::Utils
