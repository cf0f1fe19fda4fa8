#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Writes text to a file of the user's alone: a new temporary file created 0600 (never readable by others,
// not even for a moment), written whole, synced, renamed over the old one, and the folder synced. A crash
// leaves the old file or the new one. Throws IOException naming the step that failed ("<owner> could not
// create <path>: <reason>"); the file on disk is then untouched.
void WritePrivateFileAtomically(const std::string& path, std::string_view text, std::string_view owner);

} // namespace Platform
