#pragma once

#include "Platform/Runtime/RandomSource.h"

#include <memory>
#include <utility>
#include <vector>

namespace TGDataAccess::Helper {

// Picks items with a chance proportional to their weights. One thread at a time: the generator is its own.
template <class T>
class WeightedRandom {
public:
    struct Entry {
        double accumulatedWeight; // the running total, this entry's weight included
        T item;
    };

    // Seeded by the platform, not reproducible.
    WeightedRandom() : rand(std::make_unique<::Platform::Random>()) {}
    explicit WeightedRandom(std::unique_ptr<::Platform::RandomSource> source) : rand(std::move(source)) {}

    // Weights are not checked.
    void AddEntry(T item, double weight) {
        accumulatedWeight += weight;
        entries.push_back(Entry{accumulatedWeight, std::move(item)});
    }

    // The first entry whose running total reaches u * total for u in [0, 1): a total met exactly picks that
    // entry, so a weight 0 after another entry is never picked. T's default value when there are no entries.
    T GetRandom() {
        const double r = rand->NextDouble() * accumulatedWeight;
        for (const auto& entry : entries) {
            if (entry.accumulatedWeight >= r) {
                return entry.item;
            }
        }
        return T{};
    }

private:
    std::vector<Entry> entries;
    double accumulatedWeight = 0;
    std::unique_ptr<::Platform::RandomSource> rand;
};

} // namespace TGDataAccess::Helper
