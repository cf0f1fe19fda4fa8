// The saved user record, read from a file's text in both of its forms: the field-dictionary form (a JSON
// object of field texts) and the older whole-object form. A text either gives a record or fails the read
// the documented way; a record read saves to a field-dictionary text that reads back to the same fields,
// so a read-then-save cycle never changes or loses what was read.
#include "Core/Managers/LocalSession/PersistentDataFiles.h"
#include "Core/Managers/LocalSession/PersistentUserIOService.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace {

using FuzzSupport::Check;
using Record = ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
using Service = VIDazedize::Managers::LocalSession::PersistentUserIOService<Record>;
using Base = VIDazedize::Managers::LocalSession::PersistentDataIOService<Record>;
using Reader = Platform::Task<std::shared_ptr<Record>> (Base::*)(std::string);
using VIDazedize::Managers::LocalSession::PersistentDataFiles;
using VIDazedize::Managers::LocalSession::PersistentFieldTexts;

// The record a reader gives for the text; none when the read failed as the reader may fail.
std::shared_ptr<Record> Read(const std::shared_ptr<Service>& service, Reader reader, std::string text,
                             const char* name) {
    Platform::Task<std::shared_ptr<Record>> read;
    try {
        read = ((*service).*reader)(std::move(text));
    } catch (const Platform::InvalidOperationException&) {
        return nullptr;
    } catch (...) {
        FuzzSupport::FailUnexpected(name);
    }
    FuzzSupport::Await(read);
    Check(!read.IsCanceled(), std::string(name) + " was cancelled without a shutdown");
    if (read.IsFaulted()) {
        try {
            std::rethrow_exception(read.Exception());
        } catch (const Platform::InvalidOperationException&) {
            return nullptr; // the field-dictionary reader's refusal of a text that is not its form
        } catch (...) {
            FuzzSupport::FailUnexpected(name);
        }
    }
    return read.Result();
}

PersistentFieldTexts Fields(const Record& record) {
    try {
        return Service::FieldTexts(record);
    } catch (...) {
        FuzzSupport::FailUnexpected("FieldTexts of a record read");
    }
}

// What a save of the record would write reads back to the same fields.
void SavesAsRead(const std::shared_ptr<Service>& service, const Record& record, const char* form) {
    const PersistentFieldTexts fields = Fields(record);
    auto again = Read(service, &Service::DeserializeObjectAsyncV3, PersistentDataFiles::ToText(fields),
                      "DeserializeObjectAsyncV3 of a saved text");
    Check(again != nullptr,
          std::string("the save of a record read from the ") + form + " form does not read");
    const PersistentFieldTexts reread = Fields(*again);
    Check(reread.size() == fields.size(), "a saved record reads back with other fields");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Check(reread[i] == fields[i],
              std::string("field ") + fields[i].first + " of a record read from the " + form +
                  " form changes across a save: " + fields[i].second + " -> " + reread[i].second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto service = std::make_shared<Service>();
    if (auto record = Read(service, &Service::DeserializeObjectAsyncV3, text, "DeserializeObjectAsyncV3")) {
        SavesAsRead(service, *record, "field-dictionary");
    }
    if (auto record = Read(service, &Service::DeserializeObjectAsyncV2, text, "DeserializeObjectAsyncV2")) {
        SavesAsRead(service, *record, "whole-object");
    }
    return 0;
}
