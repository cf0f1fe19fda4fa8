#pragma once

#include <string>
#include <string_view>

namespace TestSupport {

// A fresh folder under the system temp dir, set as the persistent-data folder for the life of the
// object; afterwards the default folder is back and the folder is removed with its contents.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const noexcept { return _path; }
    // The folder joined with a name.
    std::string File(std::string_view name) const;

private:
    std::string _path;
};

} // namespace TestSupport
