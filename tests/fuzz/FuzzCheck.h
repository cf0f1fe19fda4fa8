#pragma once

#include "Platform/Runtime/Utf8Checks.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// The log's own texts: the JSON front's and the logger's line formats with their colour tags, the JSON
// reader's and the record serialiser's messages. An input may spell any of them by chance (the fuzzer learns
// them from the very comparisons the log checks make), so a log that holds such an input shows nothing of it.
inline const std::vector<std::string_view>& LogFixedTexts() {
    static const std::vector<std::string_view> texts = {
        // The JSON front and the logger.
        "Error deserializing the object: ",
        " \n <color=#FFFF00>Json: (",
        " characters)</color>",
        "Error serializing the object: ",
        "Type: ",
        ". Error: ",
        ". Exception: ",
        "Caught Error ",
        "</color>",
        "DeserializeObjectAsync",
        "Json serialize error from type ",
        // The record serialiser.
        "Error converting value ",
        " to type '",
        "'.",
        " Path '",
        "{null}",
        "[array]",
        "{object}",
        "The value is nested deeper than the limit of ",
        " levels.",
        "Self referencing loop detected",
        // The JSON reader.
        "The JSON is nested deeper than the limit of ",
        " levels (at byte ",
        ").",
        "syntax error while parsing value - unexpected NUL byte at byte ",
        "; expected end of input",
        "parse error",
        " at line ",
        ", column ",
        ": ",
        "syntax error while parsing ",
        "object key",
        "object separator",
        "object",
        "array",
        "value",
        " - ",
        "unexpected ",
        "; expected ",
        "invalid literal",
        "<uninitialized>",
        "true literal",
        "false literal",
        "null literal",
        "string literal",
        "number literal",
        "<parse error>",
        "end of input",
        "'[', '{', or a literal",
        "unknown token",
        "'['",
        "'{'",
        "']'",
        "'}'",
        "':'",
        "','",
        "invalid string: missing closing quote",
        "invalid string: forbidden character after backslash",
        "invalid string: '\\u' must be followed by 4 hex digits",
        "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF",
        "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF",
        "invalid string: control character ",
        " must be escaped to ",
        "invalid string: ill-formed UTF-8 byte",
        "invalid number; expected digit after '-'",
        "invalid number; expected digit after '.'",
        "invalid number; expected '+', '-', or digit after exponent",
        "invalid number; expected digit after exponent sign",
        "invalid comment; expecting '/' or '*' after '/'",
        "invalid comment; missing closing '*/'",
        "invalid BOM; must be 0xEF 0xBB 0xBF if given",
    };
    return texts;
}

// Which bytes of the log its own texts explain: the fixed texts above and the caller's `extra` ones
// wherever they occur, colour tags of any colour, line breaks, the logger's caller names, exception and
// record type names, and the counts and places those texts carry (a length, a line, a column, a byte, a
// control character's code).
inline std::vector<bool> ExplainedBytes(const std::string& logged,
                                        const std::vector<std::string_view>& extra) {
    std::vector<bool> explained(logged.size(), false);
    const auto mark = [&](size_t from, size_t to) {
        std::fill(explained.begin() + static_cast<std::ptrdiff_t>(from),
                  explained.begin() + static_cast<std::ptrdiff_t>(std::min(to, logged.size())), true);
    };
    const auto markEvery = [&](std::string_view text) {
        for (size_t at = text.empty() ? std::string::npos : logged.find(text); at != std::string::npos;
             at = logged.find(text, at + 1)) {
            mark(at, at + text.size());
        }
    };
    for (const auto text : LogFixedTexts()) {
        markEvery(text);
    }
    for (const auto text : extra) {
        markEvery(text);
    }
    const auto startsAt = [&](size_t at, std::string_view text) {
        return logged.compare(at, text.size(), text) == 0;
    };
    const auto endsAt = [&](size_t at, std::string_view text) {
        return at >= text.size() && logged.compare(at - text.size(), text.size(), text) == 0;
    };
    const auto isName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':' || c == '<' ||
               c == '>' || c == ',';
    };
    for (size_t i = 0; i < logged.size(); ++i) {
        // Colour tags of any colour, named or hexadecimal; line breaks (the lines are joined by them).
        if (startsAt(i, "<color=")) {
            const size_t close = logged.find('>', i);
            if (close != std::string::npos && close - i <= 24) {
                mark(i, close + 1);
            }
        }
        if (logged[i] == '\n') {
            mark(i, i + 1);
        }
        // The logger's caller name ahead of its ": </color>".
        if (startsAt(i, ": </color>")) {
            size_t from = i;
            while (from > 0 && isName(logged[from - 1])) {
                --from;
            }
            mark(from, i);
        }
        if (startsAt(i, "U+") || startsAt(i, "\\u")) {
            mark(i, i + 6);
        }
        // The type named in "to type '...'" is the record's own.
        if (endsAt(i, " to type '")) {
            const size_t close = logged.find('\'', i);
            if (close != std::string::npos) {
                mark(i, close);
            }
        }
        if (std::isdigit(static_cast<unsigned char>(logged[i])) &&
            (i == 0 || !std::isdigit(static_cast<unsigned char>(logged[i - 1])))) {
            size_t end = i;
            while (end < logged.size() && std::isdigit(static_cast<unsigned char>(logged[end]))) {
                ++end;
            }
            if (startsAt(end, " characters)") || endsAt(i, " at line ") || endsAt(i, ", column ") ||
                endsAt(i, " at byte ") || endsAt(i, "limit of ")) {
                mark(i, end);
            }
        }
    }
    // Type names ("Platform.JsonReaderException: ") are the program's.
    for (size_t at = logged.find("Exception"); at != std::string::npos;
         at = logged.find("Exception", at + 1)) {
        size_t from = at;
        while (from > 0 && isName(logged[from - 1])) {
            --from;
        }
        size_t to = at;
        while (to < logged.size() && isName(logged[to])) {
            ++to;
        }
        mark(from, to);
    }
    return explained;
}

// Whether `found` occurs in the log at a place its own texts do not explain in every byte.
inline bool ShownUnexplained(const std::string& logged, std::string_view found,
                             const std::vector<bool>& explained) {
    for (size_t at = logged.find(found); at != std::string::npos; at = logged.find(found, at + 1)) {
        if (!std::all_of(explained.begin() + static_cast<std::ptrdiff_t>(at),
                         explained.begin() + static_cast<std::ptrdiff_t>(at + found.size()),
                         [](bool b) { return b; })) {
            return true;
        }
    }
    return false;
}

// True when the log shows the input (at least `minimum` bytes of it, whole) at a place where the log's own
// texts do not explain every byte: the input reached the log. An input that only spells the log's texts is
// not taken for a leak, so a finding is always one. The console cleans what it is given (control characters
// and malformed UTF-8, Text::ForLog), so the input is also looked for as the console would have written it.
inline bool LogShowsInput(const std::string& logged, std::string_view input,
                          std::initializer_list<std::string_view> extra = {}, size_t minimum = 16) {
    if (input.size() < minimum) {
        return false;
    }
    const std::string cleaned = Platform::Text::ForLog(std::string(input));
    const bool raw = logged.find(input) != std::string::npos;
    const bool clean = cleaned != input && logged.find(cleaned) != std::string::npos;
    if (!raw && !clean) {
        return false;
    }
    const auto explained = ExplainedBytes(logged, std::vector<std::string_view>(extra));
    return (raw && ShownUnexplained(logged, input, explained)) ||
           (clean && ShownUnexplained(logged, cleaned, explained));
}

} // namespace FuzzSupport
