#pragma once

// cpp-httplib as the system package builds it: its compiled part has OpenSSL, zlib and brotli support, and
// those switches change the library's class layouts, so every file that includes httplib.h must see the
// same ones. Include this header instead of <httplib.h>; only .cpp files (and tests) include it.

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif

#include <httplib.h>
