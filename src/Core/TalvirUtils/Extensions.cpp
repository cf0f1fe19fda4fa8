/*
 * Holds the non-template helpers: argument reading, text parsing, the e-mail check and the
 * mappings between currency, resource and prize types. The e-mail check is layered: ValidateEmail
 * makes quick tests, then IsBareAddress splits the text and hands each half to the small grammar
 * checks. Chunks validates its size at once and leaves the cutting to a lazy coroutine. Apart from
 * the cursor inside the caller's argument array, no state outlives a call.
 */
#include "Core/TalvirUtils/Extensions.h"

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Text.h"
#include "TGDataAccess/Models/FeaturePrizeType.h"
#include "TGDataAccess/Models/UserResourceType.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace VIDazedize::Utils {

namespace {

using Managers::Currencies::CurrencyType;
using TGDataAccess::Models::FeaturePrizeType;
using TGDataAccess::Models::UserResourceType;

bool IsAsciiDigit(char c) noexcept {
    // Compared directly because std::isdigit is undefined for negative char values other than EOF.
    return c >= '0' && c <= '9';
}

// RFC 5322 atext: letters, digits and !#$%&'*+-/=?^_`{|}~, and any byte of a UTF-8 sequence (addresses
// may carry international characters).
bool IsAtomText(char c) noexcept {
    // Where char is signed, bytes from 0x80 up are negative and the comparison below would never
    // hold without this conversion.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
        return true;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsAsciiDigit(c)) {
        return true;
    }
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Atoms joined by single dots: no dot first, last or twice in a row.
bool IsDotAtom(std::string_view text) noexcept {
    if (text.empty() || text.front() == '.' || text.back() == '.') {
        return false;
    }
    char previous = '\0';
    for (char c : text) {
        // A dot fails only after another dot, any other character only when it is not atom text:
        // a.b passes, a..b fails at its second dot.
        if (c == '.' ? previous == '.' : !IsAtomText(c)) {
            return false;
        }
        previous = c;
    }
    return true;
}

// "..." with printable characters other than " and \, or \-escaped pairs.
bool IsQuotedString(std::string_view text) noexcept {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return false;
    }
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] == '\\') {
            // Steps onto the escaped character, which must not be the closing quote. In a
            // four-character text with the backslash at index 2, i becomes 3 and 3 + 1 >= 4
            // refuses it.
            if (++i + 1 >= text.size()) {
                return false;
            }
            continue;
        }
        if (text[i] == '"' || (byte < 0x20 && text[i] != '\t') || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

// "[...]" holding no brackets, back slashes or control characters.
bool IsDomainLiteral(std::string_view text) noexcept {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    for (char c : text.substr(1, text.size() - 2)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '[' || c == ']' || c == '\\' || byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

// A bare address: a local part, "@", a domain, with nothing around it.
bool IsBareAddress(std::string_view text) noexcept {
    const auto at = text.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    const auto local = text.substr(0, at);
    const auto domain = text.substr(at + 1);
    return (IsDotAtom(local) || IsQuotedString(local)) && (IsDotAtom(domain) || IsDomainLiteral(domain));
}

// The length of the UTF-8 sequence a byte starts (1 for a stray continuation byte, so it is passed over).
std::size_t Utf8SequenceLength(unsigned char lead) noexcept {
    if (lead >= 0xf0 && lead < 0xf8) {
        return 4;
    }
    // Bytes from 0xf8 up also arrive here and count as 1, as they start no valid sequence.
    if (lead >= 0xe0) {
        return lead < 0xf0 ? 3 : 1;
    }
    if (lead >= 0xc0) {
        return 2;
    }
    return 1;
}

// Pieces of at most `size` characters, stepping by whole UTF-8 sequences.
Sequence<std::string> ChunksOf(std::string text, std::size_t size) {
    // The text is a by-value parameter, so the coroutine keeps its own copy between pieces. With
    // size 2, a text of a one-byte, a two-byte and a one-byte character is cut at byte 3, then at
    // byte 4.
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = position;
        for (std::size_t characters = 0; characters < size && end < text.size(); ++characters) {
            // The cap keeps a sequence cut short at the end of the text from moving end past it.
            end = std::min(text.size(), end + Utf8SequenceLength(static_cast<unsigned char>(text[end])));
        }
        std::string piece = text.substr(position, end - position);
        co_yield piece;
        position = end;
    }
}

} // namespace

Platform::ArgsPtr Extensions::GetRemainingArgsAndDispose(const Platform::ArgsPtr& args) {
    std::vector<Platform::Value> rest;
    for (;;) {
        // Value counts as a reference type, so running past the end gives an empty element instead
        // of raising, and that same read releases the cursor.
        auto element = GetNextArgOrDispose<Platform::Value>(args);
        if (!element.HasValue()) {
            break;
        }
        rest.push_back(std::move(element));
    }
    return std::make_shared<Platform::Args>(std::move(rest));
}

void Extensions::Dispose(const Platform::ArgsPtr& args) {
    if (!args) {
        throw Platform::ArgumentNullException("args");
    }
    args->ReleaseCursor();
}

std::string Extensions::RemoveExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        return std::string(path);
    }
    const auto separator = path.rfind('/');
    // A dot before the last slash belongs to a directory: a.b/c stays whole, while a/b.txt becomes
    // a/b.
    if (separator != std::string_view::npos && separator > dot) {
        return std::string(path);
    }
    return std::string(path.substr(0, dot));
}

std::string Extensions::GetBetween(std::string_view source, std::string_view start, std::string_view end) {
    if (source.find(start) == std::string_view::npos || source.find(end) == std::string_view::npos) {
        return {};
    }
    const auto from = source.find(start) + start.size();
    // Searching from behind the start marker lets both markers be the same text. For x[ab]y with
    // square brackets as markers, from is 2 and to is 4, which gives ab.
    const auto to = source.find(end, from);
    if (to == std::string_view::npos) {
        throw Platform::ArgumentOutOfRangeException("length",
                                                    "The end marker occurs only before the start marker.");
    }
    return std::string(source.substr(from, to - from));
}

std::optional<int> Extensions::GetLastNumber(std::string_view text) {
    // Works backwards: last ends up just behind the final digit, first on the start of its run.
    // Level 12 of 30! gives last 14, first 12 and the number 30. A minus sign is not part of the
    // run.
    auto last = text.size();
    while (last > 0 && !IsAsciiDigit(text[last - 1])) {
        --last;
    }
    if (last == 0) {
        return std::nullopt;
    }
    auto first = last;
    while (first > 0 && IsAsciiDigit(text[first - 1])) {
        --first;
    }
    long long value = 0;
    for (auto i = first; i < last; ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value never grows far beyond the int range and a run of any
        // length cannot overflow long long.
        if (value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<int>(value);
}

Sequence<std::string> Extensions::Chunks(std::string text, int maxChunkSize) {
    // A size of 0 would leave ChunksOf yielding empty pieces without ever advancing.
    if (maxChunkSize < 1) {
        throw Platform::ArgumentOutOfRangeException("maxChunkSize");
    }
    // Checked here: the producer's body runs only when the first piece is read.
    return ChunksOf(std::move(text), static_cast<std::size_t>(maxChunkSize));
}

Extensions::EmailValidationErrorType Extensions::ValidateEmail(std::string_view email) {
    if (email.empty()) {
        return EmailValidationErrorType::Empty;
    }
    const auto trimmed = Platform::Text::Trim(email);
    // The dot may stand on either side of the @: a.b@c can be valid, a@b is refused here.
    if ((!trimmed.empty() && trimmed.back() == '.') || email.find('@') == std::string_view::npos ||
        email.find('.') == std::string_view::npos) {
        return EmailValidationErrorType::Invalid;
    }
    // A display name, angle brackets, a comment or surrounding blanks would parse, but the parsed bare
    // address would then differ from the text: only the text that is itself a bare address is valid.
    return IsBareAddress(email) ? EmailValidationErrorType::Valid : EmailValidationErrorType::Invalid;
}

CurrencyType Extensions::GetCurrencyType(UserResourceType type) {
    // Mapped by name, so the numeric values of the two enumerations need not agree.
    switch (type) {
    case UserResourceType::PlayMoneyDiamonds:
        return CurrencyType::PlayMoneyDiamonds;
    case UserResourceType::PlayMoneyCoins:
        return CurrencyType::PlayMoneyCoins;
    case UserResourceType::RealMoney:
        return CurrencyType::RealMoney;
    case UserResourceType::TicketsMajor:
        return CurrencyType::TicketsMajor;
    case UserResourceType::TicketsMinor:
        return CurrencyType::TicketsMinor;
    case UserResourceType::PachinkoBallsSilver:
        return CurrencyType::PachinkoBallsSilver;
    case UserResourceType::PachinkoBallsGold:
        return CurrencyType::PachinkoBallsGold;
    default:
        return CurrencyType::None;
    }
}

CurrencyType Extensions::GetCurrencyType(FeaturePrizeType type) {
    switch (type) {
    // Both kinds of cash become RealMoney, so the prize type cannot be recovered from the
    // currency.
    case FeaturePrizeType::Cash:
    case FeaturePrizeType::BonusCash:
        return CurrencyType::RealMoney;
    case FeaturePrizeType::Diamonds:
        return CurrencyType::PlayMoneyDiamonds;
    case FeaturePrizeType::Coins:
        return CurrencyType::PlayMoneyCoins;
    case FeaturePrizeType::TicketsMajor:
        return CurrencyType::TicketsMajor;
    case FeaturePrizeType::TicketsMinor:
        return CurrencyType::TicketsMinor;
    case FeaturePrizeType::PachinkoBallsSilver:
        return CurrencyType::PachinkoBallsSilver;
    case FeaturePrizeType::PachinkoBallsGold:
        return CurrencyType::PachinkoBallsGold;
    default:
        return CurrencyType::None;
    }
}

UserResourceType Extensions::GetResourceType(CurrencyType type) {
    // The inverse of the UserResourceType mapping for the seven named currencies. A resource that
    // became None there comes back as Invalid, not as itself.
    switch (type) {
    case CurrencyType::PlayMoneyDiamonds:
        return UserResourceType::PlayMoneyDiamonds;
    case CurrencyType::PlayMoneyCoins:
        return UserResourceType::PlayMoneyCoins;
    case CurrencyType::RealMoney:
        return UserResourceType::RealMoney;
    case CurrencyType::TicketsMajor:
        return UserResourceType::TicketsMajor;
    case CurrencyType::TicketsMinor:
        return UserResourceType::TicketsMinor;
    case CurrencyType::PachinkoBallsSilver:
        return UserResourceType::PachinkoBallsSilver;
    case CurrencyType::PachinkoBallsGold:
        return UserResourceType::PachinkoBallsGold;
    default:
        return UserResourceType::Invalid;
    }
}

UserResourceType Extensions::GetResourceType(FeaturePrizeType type) {
    // Gives the same result as going through GetCurrencyType and then GetResourceType, so a new
    // prize type has to be added to both prize switches to keep them in step.
    switch (type) {
    case FeaturePrizeType::Cash:
    case FeaturePrizeType::BonusCash:
        return UserResourceType::RealMoney;
    case FeaturePrizeType::Diamonds:
        return UserResourceType::PlayMoneyDiamonds;
    case FeaturePrizeType::Coins:
        return UserResourceType::PlayMoneyCoins;
    case FeaturePrizeType::TicketsMajor:
        return UserResourceType::TicketsMajor;
    case FeaturePrizeType::TicketsMinor:
        return UserResourceType::TicketsMinor;
    case FeaturePrizeType::PachinkoBallsSilver:
        return UserResourceType::PachinkoBallsSilver;
    case FeaturePrizeType::PachinkoBallsGold:
        return UserResourceType::PachinkoBallsGold;
    default:
        return UserResourceType::Invalid;
    }
}

} // namespace VIDazedize::Utils
