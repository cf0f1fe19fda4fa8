#pragma once

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A name lookup or socket operation failed; carries the resolver's or the OS's error number.
class SocketException : public SystemException {
public:
    explicit SocketException(const std::string& message, int errorCode = 0)
        : SystemException(message), _errorCode(errorCode) {}
    int ErrorCode() const noexcept { return _errorCode; }

private:
    int _errorCode;
};

// Host name resolution through the system resolver.
class Dns {
public:
    // The host's addresses as text ("93.184.216.34", "2606:2800:220:1::"), in the resolver's order, each
    // once; an address given as the host comes back as it is. SocketException when the name does not
    // resolve, ArgumentException for an empty host. Blocks: call it off the main thread.
    static std::vector<std::string> GetHostAddresses(std::string_view host);
    // The same on the thread pool; completes on the main thread.
    static Task<std::vector<std::string>> GetHostAddressesAsync(std::string host);
};

} // namespace Platform
