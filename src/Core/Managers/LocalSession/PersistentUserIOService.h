#pragma once

#include "Core/Managers/LocalSession/PersistentDataIOService.h"

#include <string>

namespace VIDazedize::Managers::LocalSession {

// The user record's files: the current field-dictionary file, and the older whole-object file, which is
// only ever read (the next save after reading it creates the current file).
template <class T>
class PersistentUserIOService : public PersistentDataIOService<T> {
public:
    using Record = typename PersistentDataIOService<T>::Record;

    static constexpr const char* LatestSaveName = "SessionDataV3.json";
    static constexpr const char* LegacySaveName = "SessionDatav2.json";

    // The current file, its backup, the legacy file, its backup: the first that reads.
    Platform::Task<Record> LoadData() {
        auto self = this->shared_from_this();
        auto latest = PersistentDataIOService<T>::LoadData(
            LatestSaveName, this->Reader(&PersistentDataIOService<T>::DeserializeObjectAsyncV3));
        Record record = co_await latest;
        if (record) {
            co_return record;
        }
        auto legacy = PersistentDataIOService<T>::LoadData(
            LegacySaveName, this->Reader(&PersistentDataIOService<T>::DeserializeObjectAsyncV2));
        record = co_await legacy;
        co_return record;
    }
};

} // namespace VIDazedize::Managers::LocalSession
