#pragma once

#include "Core/Managers/EventManager/EventManager.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace CoreTests {

// A catalogue constant and the exact text it must keep.
struct ExactKey {
    const char* constant;
    std::string_view value;
    std::string_view expected;
};

template <size_t N>
void ExpectExactKeys(const ExactKey (&rows)[N]) {
    for (const auto& row : rows) {
        EXPECT_EQ(row.expected, row.value) << row.constant;
    }
}

// Every spelling of the key that differs from it only in the case of one letter, plus all-lower and
// all-upper.
inline std::vector<std::string> CaseVariants(std::string_view key) {
    std::vector<std::string> variants;
    for (size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (std::isalpha(c)) {
            std::string variant(key);
            variant[i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
            variants.push_back(std::move(variant));
        }
    }
    std::string lower(key), upper(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    variants.push_back(lower);
    variants.push_back(upper);
    return variants;
}

// Keys match exactly: a listener and a handler of each key hear nothing of its case variants.
template <size_t N>
void ExpectOnlyTheExactKeyIsHeard(VIDazedize::Managers::EventManager& bus,
                                  const VIDazedize::Managers::EventKey (&keys)[N]) {
    using namespace VIDazedize::Managers;
    // Lives past the loop: the listeners stay registered until the bus is emptied.
    int heard = 0;
    for (const EventKey& key : keys) {
        SCOPED_TRACE(std::string(key.Text()));
        heard = 0;
        bus.AddEventListener(key, EventListener([&](const Platform::ArgsPtr&) { ++heard; }));
        bus.SetRequestListener(key,
                               RequestHandler([](const Platform::ArgsPtr&) { return Platform::Value(7); }));

        for (const std::string& variant : CaseVariants(key.Text())) {
            bus.Trigger(variant);
            EXPECT_EQ(0, bus.Request<int>(variant)) << variant;
            EXPECT_FALSE(bus.HasHandlerList(variant)) << variant;
        }
        EXPECT_EQ(0, heard);

        bus.Trigger(key);
        EXPECT_EQ(1, heard);
        EXPECT_EQ(7, bus.Request<int>(key));
    }
}

} // namespace CoreTests
