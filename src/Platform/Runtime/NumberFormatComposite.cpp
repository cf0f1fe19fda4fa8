#include "Platform/Runtime/NumberFormat.h"

#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Version.h"

// Composite texts, "{index[,alignment][:format]}", and the text of each kind of value they take.
namespace Platform {

std::string FormatArg::Format(std::string_view format) const {
    switch (_kind) {
    case Kind::Signed:
        return NumberFormat::FormatSigned(_signed, format, _bytes);
    case Kind::Unsigned:
        return NumberFormat::FormatUnsigned(_unsigned, format, _bytes);
    case Kind::Bool:
        return _unsigned != 0 ? "True" : "False";
    case Kind::Char:
        return std::string(1, static_cast<char>(_unsigned));
    case Kind::Double:
        return NumberFormat::Format(_double, format);
    case Kind::Float:
        return NumberFormat::Format(_float, format);
    case Kind::Decimal:
        return NumberFormat::Format(*static_cast<const Decimal*>(_pointer), format);
    case Kind::TimeSpan: {
        const auto& value = *static_cast<const TimeSpan*>(_pointer);
        return format.empty() ? value.ToString() : value.ToString(format);
    }
    case Kind::DateTime: {
        const auto& value = *static_cast<const DateTime*>(_pointer);
        return format.empty() ? value.ToString() : value.ToString(format);
    }
    case Kind::Guid: {
        const auto& value = *static_cast<const Guid*>(_pointer);
        return format.empty() ? value.ToString() : value.ToString(format);
    }
    case Kind::Version:
        return static_cast<const Version*>(_pointer)->ToString();
    case Kind::String:
        break;
    }
    return std::string(_text);
}

std::string NumberFormat::CompositeArgs(std::string_view format, const FormatArg* args, std::size_t count) {
    const char* const kBadComposite = "Input string was not in a correct format.";
    constexpr long kLimit = 1000000;
    std::string out;
    std::size_t i = 0;
    const std::size_t n = format.size();
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') {
            ++i;
        }
    };
    while (i < n) {
        char ch = format[i++];
        if (ch == '}') {
            if (i < n && format[i] == '}') {
                ++i;
                out.push_back('}');
                continue;
            }
            throw FormatException(kBadComposite);
        }
        if (ch != '{') {
            out.push_back(ch);
            continue;
        }
        if (i < n && format[i] == '{') {
            ++i;
            out.push_back('{');
            continue;
        }
        if (i >= n || format[i] < '0' || format[i] > '9') {
            throw FormatException(kBadComposite);
        }
        long index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + (format[i++] - '0');
            if (index >= kLimit) {
                throw FormatException(kBadComposite);
            }
        }
        skipSpaces();
        long width = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') {
                throw FormatException(kBadComposite);
            }
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i++] - '0');
                if (width >= kLimit) {
                    throw FormatException(kBadComposite);
                }
            }
            skipSpaces();
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            std::size_t start = ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') {
                    throw FormatException(kBadComposite);
                }
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') {
            throw FormatException(kBadComposite);
        }
        ++i;
        if (static_cast<std::size_t>(index) >= count) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        }
        std::string text = args[index].Format(itemFormat);
        auto pad =
            static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
        if (!leftAlign) {
            out.append(pad, ' ');
        }
        out += text;
        if (leftAlign) {
            out.append(pad, ' ');
        }
    }
    return out;
}

} // namespace Platform
