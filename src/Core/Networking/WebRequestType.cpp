/*
 * Maps a request type to the text of its HTTP method.
 */
#include "Core/Networking/WebRequestType.h"

namespace VIDazedize::Network {

const char* WebRequestTypeName(WebRequestType type) noexcept {
    switch (type) {
    case WebRequestType::GET:
        return "GET";
    case WebRequestType::POST:
        return "POST";
    case WebRequestType::PUT:
        return "PUT";
    case WebRequestType::PATCH:
        return "PATCH";
    }
    // Reached only by a value outside the four enumerators, which is then named GET.
    return "GET";
}

} // namespace VIDazedize::Network
