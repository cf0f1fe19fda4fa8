/*
 * Picks a ball's bucket by giving each bucket's number and weight to a fresh chooser, then turning
 * the number drawn back into a copy of that bucket; a machine without buckets gives none.
 */
#include "TGDataAccess/Services/Pachinko/PachinkoService.h"

#include "TGDataAccess/Helper/WeightedRandom.h"

#include <utility>

namespace TGDataAccess::Services::Pachinko {

PachinkoService::PachinkoService() : _sourceFactory([] { return std::make_unique<::Platform::Random>(); }) {}

PachinkoService::PachinkoService(SourceFactory sourceFactory) : _sourceFactory(std::move(sourceFactory)) {}

std::optional<Models::PachinkoGameBucket>
PachinkoService::GetNextPachinkoGameBucket(const Models::PachinkoGameMode& mode,
                                           const std::string& /*ballID*/) {
    if (mode.PachinkoBuckets.empty()) {
        return std::nullopt;
    }
    // Indices into the machine's list: the chooser's empty answer stays apart from bucket 0.
    Helper::WeightedRandom<int> chooser(_sourceFactory());
    for (size_t i = 0; i < mode.PachinkoBuckets.size(); ++i) {
        // Numbers start at 1, so the third bucket goes in as 3 and is read back at index 2, while
        // 0 or less means no bucket was drawn.
        chooser.AddEntry(static_cast<int>(i) + 1, static_cast<double>(mode.PachinkoBuckets[i].Weight));
    }
    const int picked = chooser.GetRandom();
    if (picked <= 0) {
        return std::nullopt;
    }
    return mode.PachinkoBuckets[static_cast<size_t>(picked - 1)];
}

} // namespace TGDataAccess::Services::Pachinko
