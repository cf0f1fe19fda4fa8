#include "Platform/Runtime/NumberFormatInternal.h"

#include <vector>

// Custom numeric formats: '0', '#', '.', ',', '%', per mille, "E0"/"E+0", ';' sections, quoted text and
// backslash escapes, as the managed runtime lays them out.
namespace Platform::Detail {

namespace {

bool IsPerMille(std::string_view f, std::size_t i) {
    return f.substr(i, 3) == "\xE2\x80\xB0";
}

// Steps over the rest of a quoted literal or an escaped character, ch being its opening character just
// read. Splitting into sections and measuring a section must agree on what is literal text.
void SkipLiteral(std::string_view format, std::size_t& src, char ch) {
    if (ch == '\\') {
        if (src < format.size()) {
            ++src;
        }
        return;
    }
    while (src < format.size() && format[src++] != ch) {
    }
}

// Where section 0 (positive), 1 (negative) or 2 (zero) of a ';'-separated custom format starts; 0 when
// the format has no such section.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        switch (ch) {
        case '\'':
        case '"':
        case '\\':
            SkipLiteral(format, src, ch);
            break;
        case ';':
            if (--section != 0) {
                break;
            }
            if (src < format.size() && format[src] != ';') {
                return src;
            }
            return 0;
        default:
            break;
        }
    }
    return 0;
}

} // namespace

// The managed runtime's custom numeric format, step for step.
std::string NumberToStringFormat(NumberBuffer& n, std::string_view format) {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;
    std::size_t section = FindSection(format, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            if (IsPerMille(format, src)) {
                scaleAdjust += 3;
                src += 3;
                continue;
            }
            char ch = format[src++];
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) {
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
            case '\\':
                SkipLiteral(format, src, ch);
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0')) {
                    while (++src < format.size() && format[src] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.digits.empty()) {
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (n.kind != NumberKind::FloatingPoint) {
                n.negative = false;
            }
            n.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }
    std::size_t src = section;

    // Where group separators go, counted in digits left of the point.
    std::vector<int> thousandsSepPos;
    if (thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int groupTotal = 3; numDigits > groupTotal; groupTotal += 3) {
            thousandsSepPos.push_back(groupTotal);
        }
    }
    int thousandsSepCtr = static_cast<int>(thousandsSepPos.size()) - 1;
    auto maybeSeparator = [&](std::string& out) {
        if (thousandSeps && digPos > 1 && thousandsSepCtr >= 0 &&
            digPos == thousandsSepPos[static_cast<std::size_t>(thousandsSepCtr)] + 1) {
            out.push_back(',');
            --thousandsSepCtr;
        }
    };

    std::string out;
    if (n.negative && section == 0 && n.scale != 0) {
        out.push_back('-');
    }
    bool decimalWritten = false;
    std::size_t cur = 0;
    auto curDigit = [&]() -> char { return cur < n.digits.size() ? n.digits[cur] : '\0'; };
    while (src < format.size() && format[src] != ';') {
        if (IsPerMille(format, src)) {
            out += "\xE2\x80\xB0";
            src += 3;
            continue;
        }
        char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                char d = curDigit();
                out.push_back(d != '\0' ? d : '0');
                if (d != '\0') {
                    ++cur;
                }
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char d;
            if (adjust < 0) {
                ++adjust;
                d = digPos <= firstDigit ? '0' : '\0';
            } else {
                d = curDigit();
                if (d != '\0') {
                    ++cur;
                } else {
                    d = digPos > lastDigit ? '0' : '\0';
                }
            }
            if (d != '\0') {
                out.push_back(d);
                maybeSeparator(out);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) {
                break;
            }
            if (lastDigit < 0 || (decimalPos < digitCount && curDigit() != '\0')) {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case '%':
            out.push_back('%');
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < format.size() && format[src] != ch) {
                out.push_back(format[src++]);
            }
            if (src < format.size()) {
                ++src;
            }
            break;
        case '\\':
            if (src < format.size()) {
                out.push_back(format[src++]);
            }
            break;
        case 'E':
        case 'e': {
            bool positiveSign = false;
            int i = 0;
            if (scientific) {
                if (src < format.size() && format[src] == '0') {
                    ++i;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    out.push_back(ch);
                    break;
                }
                while (++src < format.size() && format[src] == '0') {
                    ++i;
                }
                if (i > 10) {
                    i = 10;
                }
                int exp = n.digits.empty() ? 0 : n.scale - decimalPos;
                FormatExponent(out, exp, ch, i, positiveSign);
                scientific = false;
            } else {
                out.push_back(ch);
                if (src < format.size()) {
                    if (format[src] == '+' || format[src] == '-') {
                        out.push_back(format[src++]);
                    }
                    while (src < format.size() && format[src] == '0') {
                        out.push_back(format[src++]);
                    }
                }
            }
            break;
        }
        default:
            out.push_back(ch);
            break;
        }
    }
    if (n.negative && section == 0 && n.scale == 0 && !out.empty()) {
        out.insert(out.begin(), '-');
    }
    return out;
}

} // namespace Platform::Detail
