/*
 * Defines the HTTP methods a call can use and declares their text form.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace VIDazedize::Network {

// Explicit numbers keep each value fixed if the names are reordered.
enum class WebRequestType : int { GET = 0, POST = 1, PUT = 2, PATCH = 3 };
JSON_ENUM(WebRequestType, GET, POST, PUT, PATCH)

// "GET", "POST", "PUT", "PATCH".
const char* WebRequestTypeName(WebRequestType type) noexcept;

} // namespace VIDazedize::Network
