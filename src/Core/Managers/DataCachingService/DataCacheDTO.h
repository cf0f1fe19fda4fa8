#pragma once

#include <functional>
#include <string>

namespace VIDazedize::Managers::DataCache {

// A keyed read of a server-data cache with its callbacks.
template <class TKey, class TData>
class DataCacheDTO {
public:
    TKey KeyObject{};
    std::function<void(TData)> OnSuccess;
    std::function<void(std::string)> OnError;
};

// A read of a single-key cache.
template <class TData>
class DataCacheDTO<void, TData> {
public:
    std::function<void(TData)> OnSuccess;
    std::function<void(std::string)> OnError;
};

template <class TData>
using SingleDataCacheDTO = DataCacheDTO<void, TData>;

} // namespace VIDazedize::Managers::DataCache
