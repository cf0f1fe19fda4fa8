#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The one writer of JSON string literals: every place that writes JSON text (the value tree's dump, the
// analytics stacks, the log and SDK lines) goes through it, so they agree on the form and on what reaches
// the backend. Writes the text quoted and escaped ('"', '\', the control characters, U+2028 and U+2029),
// with every malformed UTF-8 byte replaced by U+FFFD: the output is always well-formed UTF-8, whatever the
// text was (a peer that checks it would refuse the whole body). Any thread.
void AppendJsonString(std::string& out, std::string_view text);

// The text as a JSON string literal.
std::string JsonStringLiteral(std::string_view text);

} // namespace Platform
