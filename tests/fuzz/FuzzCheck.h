#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace FuzzSupport {

// A broken promise of the reader under test: named on stderr, then the process dies so the fuzzer keeps
// the input (and the replay test fails).
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

// An error the reader does not promise to raise: the same failure, with the error's text.
[[noreturn]] inline void FailUnexpected(const char* where) {
    std::string text = "a non-standard exception";
    try {
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    Fail(std::string(where) + " raised an error it does not promise: " + text);
}

} // namespace FuzzSupport
