/*
 * Implements the lookups, parsers and log lines behind the read styles of the settings categories.
 * A read first fetches the key's text, which tells a missing key from an empty value, and then
 * parses it. The boolean, integer and floating parsers report failure by returning false and leave
 * their output alone, so the calling read style decides whether the field keeps its default or
 * becomes zero.
 */
#include "Core/Settings/ManagerSettingsBase.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Console/Console.h"
#include "Platform/Runtime/NumberParse.h"
#include "Platform/Runtime/Text.h"

#include <charconv>
#include <fmt/format.h>

namespace VIDazedize::Settings {

namespace {

std::string_view Trimmed(std::string_view text) {
    return Platform::Text::Trim(text, Platform::Text::LineWhiteSpace);
}

// Stands in for a value in log lines: a token of 12 bytes is shown as "(12 characters)".
std::string Shown(const std::string& text) {
    return "(" + std::to_string(text.size()) + " characters)";
}

} // namespace

bool ManagerSettingsBase::CheckValidSetting(const Dictionary* dictionary, std::string_view key,
                                            std::string* text) {
    // Cleared first, so a false return cannot leave text from an earlier read in the caller's
    // string.
    text->clear();
    if (!dictionary) {
        return false;
    }
    auto it = dictionary->find(std::string(key));
    if (it == dictionary->end()) {
        return false;
    }
    *text = it->second;
    return true;
}

void ManagerSettingsBase::ReadText(const Dictionary* dictionary, std::string_view key, std::string& field) {
    std::string text;
    // Goes through a local string, because the lookup clears its output and would wipe the default
    // of a missing key.
    if (CheckValidSetting(dictionary, key, &text)) {
        field = std::move(text);
    }
}

// Accepts just the two words, in any letter case and with white space around them; "1" or "yes"
// fails.
bool ManagerSettingsBase::ParsePlain(const std::string& text, bool& out) {
    auto value = Trimmed(text);
    if (Platform::Text::EqualsIgnoreCase(value, "true")) {
        out = true;
        return true;
    }
    if (Platform::Text::EqualsIgnoreCase(value, "false")) {
        out = false;
        return true;
    }
    return false;
}

bool ManagerSettingsBase::ParsePlain(const std::string& text, std::string& out) {
    out = text;
    return true;
}

bool ManagerSettingsBase::ParsePlain(const std::string& text, Platform::Decimal& out) {
    return Platform::Decimal::TryParse(text, out);
}

// The range is checked before the caller narrows the result, so a large value is refused and
// cannot wrap: for an int field, 3000000000 returns false.
bool ManagerSettingsBase::ParseInteger(const std::string& text, long long min, long long max,
                                       long long& out) {
    long long parsed = 0;
    if (Platform::Text::ParseNumber(text, parsed) != Platform::Text::NumberParse::Ok || parsed < min ||
        parsed > max) {
        return false;
    }
    out = parsed;
    return true;
}

bool ManagerSettingsBase::ParseFloating(const std::string& text, double& out) {
    double parsed = 0;
    if (Platform::Text::ParseNumber(text, parsed) != Platform::Text::NumberParse::Ok) {
        return false;
    }
    out = parsed;
    return true;
}

void ManagerSettingsBase::LogReadError(std::string_view key, const std::string& text,
                                       const std::string& error) const {
    // The reads run inside a category's constructor, where typeid gives the class under
    // construction, so the line names that category and not this base.
    Utils::CustomLogger::LogError(
        typeid(*this),
        fmt::format("An exception occurred on key {0} while deserializing value {1}. Exception: {2}", key,
                    Shown(text), error));
}

void ManagerSettingsBase::LogEnumWarning(std::string_view key, const std::string& text, bool parsed) const {
    Platform::Console::LogWarning(std::string("[ManagerSettingsBase] Parsing of enum on key ") +
                                  std::string(key) + " failed. " +
                                  (parsed ? "Enum no longer defined. " : "") + "Value " + text + ".");
}

} // namespace VIDazedize::Settings
