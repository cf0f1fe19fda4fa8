// The echo server's address from the server's settings, split into the address and port a ping connects
// to: any text gives a port from 1 to 65535, a port read from the text writes back to that text (so it had
// no leading zeros), and it follows a host.
#include "FuzzCheck.h"
#include "Platform/Net/Ping.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto endpoint = Platform::ParsePingEndpoint(text, 443);
    FuzzSupport::Check(endpoint.port >= 1 && endpoint.port <= 65535, "the port is a TCP port");
    const std::string port = ":" + std::to_string(endpoint.port);
    const bool fromText = text.ends_with(port) &&
                          (text == endpoint.address + port || text == "[" + endpoint.address + "]" + port);
    FuzzSupport::Check(fromText || endpoint.address == text || text == "[" + endpoint.address + "]",
                       "the address and port come from the text");
    FuzzSupport::Check(fromText || endpoint.port == 443, "a port not in the text is the default");
    FuzzSupport::Check(!fromText || !endpoint.address.empty(), "a port is read only after a host");
    return 0;
}
