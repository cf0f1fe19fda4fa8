/*
 * Makes a unique temporary folder, points the persistent-data path at it, and undoes both on
 * destruction.
 */
#include "Support/TempDataFolder.h"

#include "Platform/Storage/Files.h"
#include "Platform/Storage/Prefs.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace TestSupport {

TempDataFolder::TempDataFolder() {
    auto pattern = (std::filesystem::temp_directory_path() / "zib-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable copy with its own terminating
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    _path = buffer.data();
    Platform::Files::SetPersistentDataPath(_path);
}

TempDataFolder::~TempDataFolder() {
    // The settings store keeps its file open: close it before the folder goes.
    Platform::Prefs::ResetForTests();
    Platform::Files::ResetForTests();
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TempDataFolder::File(std::string_view name) const {
    return Platform::Files::Combine(_path, name);
}

} // namespace TestSupport
