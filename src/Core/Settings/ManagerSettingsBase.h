#pragma once

#include "Core/Settings/ServerAppSettings.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace VIDazedize::Settings {

// Base of every settings category: a class whose public fields are the values. Its constructors first set
// the built-in defaults; the one taking the merged settings then overrides each key the server sent, with
// one of the read styles below, and a bad value is logged and leaves the field at its default.
//
// Values can be credentials (help-desk tokens, analytics keys), so failure lines name the key and the
// value's length, never the value.
class ManagerSettingsBase : public Platform::Object {
public:
    using Dictionary = ServerAppSettings::CategoryDictionary;

    // The category name the class reads ("LevelDataSettings").
    virtual std::string_view _categoryName() const = 0;

protected:
    static bool CheckNullDictionary(const Dictionary* dictionary) { return dictionary == nullptr; }

    // Plain read: true and the key's text when the key is present; false and the empty text otherwise. The
    // text comes back through a pointer, so a text field passed by reference always takes the typed read.
    static bool CheckValidSetting(const Dictionary* dictionary, std::string_view key, std::string* text);

    // Typed read: absent keeps the field; empty text gives the type's empty value; enumerations from a
    // decimal number that must be a defined value; booleans, numbers and decimals by their invariant parse;
    // text unchanged; anything else as JSON. A failure is logged and keeps the field.
    template <class T>
    void CheckValidSetting(const Dictionary* dictionary, std::string_view key, T& field) const {
        std::string text;
        if (!CheckValidSetting(dictionary, key, &text)) {
            return;
        }
        if (text.empty()) {
            field = T{};
            return;
        }
        if constexpr (std::is_enum_v<T>) {
            ReadEnum(key, text, field);
        } else if constexpr (IsPlain<T>) {
            if (!ParsePlain(text, field)) {
                LogReadError(key, text,
                             "the text is not a valid " + Platform::TypeNames::FullNameOf<T>() + ".");
            }
        } else {
            ReadJson(key, text, field);
        }
    }

    // Model read: as typed, the text always read as JSON (lists of records).
    template <class T>
    void CheckValidSettingSerializedModel(const Dictionary* dictionary, std::string_view key,
                                          T& field) const {
        std::string text;
        if (!CheckValidSetting(dictionary, key, &text)) {
            return;
        }
        if (text.empty()) {
            field = T{};
            return;
        }
        ReadJson(key, text, field);
    }

    // Text read: the key's text unchanged when the key is present.
    static void ReadText(const Dictionary* dictionary, std::string_view key, std::string& field);

    // Parse read: the type's non-throwing parse when the key is present; text that does not parse gives
    // false or 0, silently.
    template <class T>
    static void ReadParse(const Dictionary* dictionary, std::string_view key, T& field) {
        static_assert(std::is_arithmetic_v<T>, "the parse style reads booleans and numbers");
        std::string text;
        if (!CheckValidSetting(dictionary, key, &text)) {
            return;
        }
        if (!ParsePlain(text, field)) {
            field = T{};
        }
    }

    // Json read: replaced by the JSON reading of the text when the key holds more than white space. Text
    // that is not JSON is logged and keeps the field: one bad value must not stop every category.
    template <class T>
    void ReadJsonStyle(const Dictionary* dictionary, std::string_view key, T& field) const {
        std::string text;
        if (!CheckValidSetting(dictionary, key, &text) ||
            text.find_first_not_of(" \t\r\n") == std::string::npos) {
            return;
        }
        ReadJson(key, text, field);
    }

    void LogReadError(std::string_view key, const std::string& text, const std::string& error) const;
    void LogEnumWarning(std::string_view key, const std::string& text, bool parsed) const;

private:
    template <class T>
    static constexpr bool IsPlain =
        std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Platform::Decimal>;

    static bool ParsePlain(const std::string& text, bool& out);
    static bool ParsePlain(const std::string& text, std::string& out);
    static bool ParsePlain(const std::string& text, Platform::Decimal& out);
    static bool ParseInteger(const std::string& text, long long min, long long max, long long& out);
    static bool ParseFloating(const std::string& text, double& out);
    template <class T>
    static bool ParsePlain(const std::string& text, T& out) {
        if constexpr (std::is_floating_point_v<T>) {
            double value = 0;
            if (!ParseFloating(text, value)) {
                return false;
            }
            out = static_cast<T>(value);
            return true;
        } else {
            long long value = 0;
            if (!ParseInteger(text, static_cast<long long>(std::numeric_limits<T>::min()),
                              static_cast<long long>(std::numeric_limits<T>::max()), value)) {
                return false;
            }
            out = static_cast<T>(value);
            return true;
        }
    }

    template <class E>
    void ReadEnum(std::string_view key, const std::string& text, E& field) const {
        static_assert(Platform::JsonDetail::HasEnumNames<E>::value,
                      "a settings enumeration needs its JSON_ENUM names to tell defined values");
        long long value = 0;
        if (!ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value)) {
            LogEnumWarning(key, text, false);
            field = E{};
            return;
        }
        for (const auto& entry : *Platform::JsonDetail::EnumTable<E>()) {
            if (entry.value == value) {
                field = static_cast<E>(value);
                return;
            }
        }
        LogEnumWarning(key, text, true);
        field = E{};
    }

    template <class T>
    void ReadJson(std::string_view key, const std::string& text, T& field) const {
        try {
            field = Utils::JsonConvertCustom::DeserializeObject<T>(text);
        } catch (const std::exception& e) {
            LogReadError(key, text, Platform::DescribeException(e));
        }
    }
};

} // namespace VIDazedize::Settings
