#pragma once

#include "TGDataAccess/Bingo/SubtractiveRandom.h"

namespace TGDataAccess::Bingo {

// One seeded generator per thread, made on its first use there from the time since system start and the
// thread's number.
class ThreadSafeRandom {
public:
    static SubtractiveRandom& ThisThreadsRandom();
};

} // namespace TGDataAccess::Bingo
