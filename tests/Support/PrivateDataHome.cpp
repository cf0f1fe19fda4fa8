// Linked into every test binary: before any test runs, $XDG_DATA_HOME points at a fresh folder of this
// process, so a test that writes to the default data folder (the SDK sink, a fixture that resets the folder)
// never reads or leaves anything in the user's own one.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace {

class PrivateDataHome {
public:
    PrivateDataHome() {
        std::error_code error;
        auto pattern = (std::filesystem::temp_directory_path(error) / "zib-test-home-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (error || !::mkdtemp(buffer.data())) {
            return;
        }
        _path = buffer.data();
        ::setenv("XDG_DATA_HOME", _path.c_str(), 1);
    }
    ~PrivateDataHome() {
        if (!_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }
    PrivateDataHome(const PrivateDataHome&) = delete;
    PrivateDataHome& operator=(const PrivateDataHome&) = delete;

private:
    std::string _path;
};

const PrivateDataHome privateDataHome;

} // namespace
