#pragma once

#include "Platform/Runtime/RandomSource.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace TGDataAccess::Services::Pachinko {

class IPachinkoService {
public:
    virtual ~IPachinkoService() = default;
    // The bucket the next ball lands in, drawn by weight; none when the machine has no buckets.
    virtual std::optional<Models::PachinkoGameBucket>
    GetNextPachinkoGameBucket(const Models::PachinkoGameMode& mode, const std::string& ballID) = 0;
};

// Draws each ball's bucket with a weighted chooser of its own, made and seeded afresh for every draw (so
// the draw keeps no state): u uniform in [0, 1) times the total weight picks the first bucket whose running
// total reaches it. A weight-0 bucket is picked only at the head of the list with u exactly 0, or when every
// weight is 0. The ball id does not change the result. One thread at a time.
class PachinkoService final : public IPachinkoService {
public:
    // Makes the generator of one draw.
    using SourceFactory = std::function<std::unique_ptr<::Platform::RandomSource>()>;

    // Each draw's generator is seeded from the platform's shared random source.
    PachinkoService();
    explicit PachinkoService(SourceFactory sourceFactory);

    std::optional<Models::PachinkoGameBucket> GetNextPachinkoGameBucket(const Models::PachinkoGameMode& mode,
                                                                        const std::string& ballID) override;

private:
    SourceFactory _sourceFactory;
};

} // namespace TGDataAccess::Services::Pachinko
