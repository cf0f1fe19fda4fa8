#pragma once

#include "Platform/Console/Console.h"

#include <string>

namespace Platform {

// The line the console's stderr writer writes for a record: "[type] message", the stack trace below it,
// the message without its rich-text tags (the record itself keeps them: listeners and log captures see the
// text as written). With terminalColours (stderr is a terminal), coloured stretches take the terminal's
// colour; a file or a pipe gets plain text. Any thread.
std::string FormatConsoleLine(const LogRecord& record, bool terminalColours);

} // namespace Platform
