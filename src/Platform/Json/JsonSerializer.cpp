/*
 * Turns JSON values into scalars, enumerations, untyped values and records, and back, for the
 * templates that know the C++ types. A record is driven by its RecordTable: Index sorts the names
 * once, then ReadFields looks up each JSON member with Find and WriteFields walks the fields in
 * order, both calling the readers and writers stored in the table. A Context goes along with the
 * recursion and holds the path for error messages, the objects now open and the depth. Readers
 * refuse a value by throwing through Context::FailConvert, so they return only converted values.
 */
#include "Platform/Json/JsonSerializer.h"

#include <charconv>
#include <cstdlib>

#include <pthread.h>

namespace Platform::JsonDetail {

namespace {

// Text of a value for an error message. Containers are cut to a fixed word, so a large array or
// object does not fill the message.
std::string Shown(const JsonValue& json) {
    switch (json.Type()) {
    case JsonType::Null:
        return "{null}";
    case JsonType::String:
        return "\"" + json.AsString() + "\"";
    case JsonType::Array:
    case JsonType::Object:
        return json.Type() == JsonType::Array ? "[array]" : "{object}";
    default:
        return json.Dump();
    }
}

// The whole text must be the number: "12" gives 12, while "12a" stops at the a and fails. A
// leading space or plus sign fails too, as does a number beyond long long.
bool ParseInteger(std::string_view text, long long& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseDouble(const std::string& text, double& value) {
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text == "Infinity") {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-Infinity") {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text.empty()) {
        return false;
    }
    // from_chars ignores the locale, so the decimal point is a dot on every device. The pointer
    // test refuses trailing text, as in "1.5x".
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// What the recursion keeps free at the end of the stack: one more level's frames (a few KB, more in the
// instrumented builds), the unwinding of the error and whatever its handler calls.
constexpr std::uintptr_t StackReserve = 256 * 1024;

// The lowest usable address of this thread's stack, looked up once per thread.
std::uintptr_t StackLimit() {
    // thread_local because every thread has a stack of its own, at its own address and of its own
    // size.
    thread_local const std::uintptr_t limit = [] {
        std::uintptr_t low = 0;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void* address = nullptr;
            size_t size = 0;
            // On a stack no larger than the reserve the limit would lie at or above its top and
            // refuse every level. The limit then stays 0, which Descend takes as unknown and does
            // not compare.
            if (pthread_attr_getstack(&attributes, &address, &size) == 0 && size > StackReserve) {
                // The address is the low end of the stack, so the reserve is added to it: a stack
                // of 1 MB leaves 768 KB above the limit.
                low = reinterpret_cast<std::uintptr_t>(address) + StackReserve;
            }
            // pthread_getattr_np fills the attributes with resources of their own, so they are
            // released even when the stack query fails.
            pthread_attr_destroy(&attributes);
        }
        return low;
    }();
    return limit;
}

std::uintptr_t StackPosition() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

} // namespace

// Where two names share a value the first entry wins. A value without a name is written as its
// number, which EnumValue can read back.
std::string EnumName(const JsonEnumTable* table, long long value) {
    if (table) {
        for (const auto& entry : *table) {
            if (entry.value == value) {
                return entry.name;
            }
        }
    }
    return std::to_string(value);
}

// Exact names are tried over the whole table before letter case is ignored, so names differing
// only in case, such as "On" and "ON", each find their own entry. Text matching no name may still
// be a number, and the range is left to the caller to check.
bool EnumValue(const JsonEnumTable* table, std::string_view text, long long& value) {
    if (table) {
        for (const auto& entry : *table) {
            if (entry.name == text) {
                value = entry.value;
                return true;
            }
        }
        for (const auto& entry : *table) {
            if (EqualsIgnoreCase(entry.name, text)) {
                value = entry.value;
                return true;
            }
        }
    }
    return ParseInteger(text, value);
}

// The stack limit is that of the constructing thread, so Descend must be called on the same thread
// for its comparison to mean anything.
Context::Context(const JsonSerializerSettings& settings) : settings(settings), _stackLimit(StackLimit()) {}

// A step's index is stored one higher than the element's position, leaving 0 to mark a member
// name. The steps "items", 3, "name" give "items[2].name".
std::string Context::Path() const {
    std::string path;
    for (const auto& step : _path) {
        if (step.index == 0) {
            path += '.';
            path += step.name;
        } else {
            path += '[' + std::to_string(step.index - 1) + ']';
        }
    }
    // Each member name adds a dot before itself, so a path that starts with a name has one too
    // many. A path that starts with an element, such as "[0].id", has none.
    if (!path.empty() && path[0] == '.') {
        path.erase(0, 1);
    }
    return path;
}

void Context::Fail(const std::string& message) const {
    throw JsonSerializationException(message, Path());
}

void Context::FailConvert(const JsonValue& json, const std::type_info& type) const {
    FailConvert(json, TypeNames::FullName(type));
}

void Context::FailConvert(const JsonValue& json, const std::string& typeName) const {
    Fail("Error converting value " + Shown(json) + " to type '" + typeName + "'.");
}

void Context::Report(const std::exception& error) const {
    if (settings.error) {
        settings.error(JsonErrorContext{error.what(), Path()});
    }
}

// Returns false when the object is already being visited further up, which means a cycle; nothing
// is added then. Call Leave only after a true result: for an object that directly holds itself, an
// extra Leave would close the outer visit.
bool Context::Enter(const void* object) {
    if (std::find(_open.begin(), _open.end(), object) != _open.end()) {
        return false;
    }
    _open.push_back(object);
    return true;
}

// Objects close in the reverse order of opening; a call for anything but the latest one is
// ignored.
void Context::Leave(const void* object) {
    if (!_open.empty() && _open.back() == object) {
        _open.pop_back();
    }
}

// Two limits apply, since frames differ in size between record types and threads in stack size: a
// small stack can run out well before the level count does.
void Context::Descend() {
    // A stack that grows down, as on every platform the game runs on.
    if (_depth >= JsonValue::MaxDepth || (_stackLimit != 0 && StackPosition() < _stackLimit)) {
        // No path: at this depth it would be a thousand member names long, names taken from the data.
        throw JsonSerializationException("The value is nested deeper than the limit of " +
                                             std::to_string(JsonValue::MaxDepth) + " levels.",
                                         std::string());
    }
    // Counted only after both checks, so a refused level leaves the depth as it was.
    ++_depth;
}

// The first converter that accepts the type wins, so their order in the settings matters. The
// pointer is borrowed from the settings' list and must not be deleted or kept beyond it.
const JsonConverter* Context::ConverterFor(const std::type_info& type) const {
    for (const auto& converter : settings.converters) {
        if (converter && converter->CanConvert(type)) {
            return converter.get();
        }
    }
    return nullptr;
}

JsonValue WriteUntyped(const Value& value, Context& context) {
    if (!value.HasValue()) {
        return JsonValue();
    }
    if (auto* v = value.Peek<bool>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<int>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<long>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<long long>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<unsigned>()) {
        return JsonValue(*v);
    }
    // Kept apart from double, because widening changes the digits: 0.1f as a double is
    // 0.10000000149011612.
    if (auto* v = value.Peek<float>()) {
        return JsonValue::FromFloat(*v);
    }
    if (auto* v = value.Peek<double>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<std::string>()) {
        return JsonValue(*v);
    }
    if (auto* v = value.Peek<JsonValue>()) {
        return *v;
    }
    context.Fail("Values of type '" + value.TypeName() + "' have no untyped JSON form.");
}

void ReadUntyped(const JsonValue& json, Value& out) {
    switch (json.Type()) {
    case JsonType::Null:
        out = Value();
        return;
    case JsonType::Boolean:
        out = json.AsBool();
        return;
    case JsonType::Integer:
        // Integers are held in 64 bits whatever their size; a 5 does not become an int, so code
        // that takes the value out must expect the wide type.
        if (json.IsUnsigned()) {
            out = static_cast<unsigned long long>(json.AsUInt64());
        } else {
            out = static_cast<long long>(json.AsInt64());
        }
        return;
    case JsonType::Float:
        out = json.AsDouble();
        return;
    case JsonType::String:
        out = json.AsString();
        return;
    case JsonType::Array:
    case JsonType::Object:
        // Containers are not unpacked: they stay JSON values, which WriteUntyped returns as they
        // are.
        out = json;
        return;
    }
}

bool ReadBool(const JsonValue& json, const Context& context) {
    if (json.IsBoolean()) {
        return json.AsBool();
    }
    // Any integer but 0 is true, so 2 is as well. Text counts only as the two words in any letter
    // case; "1" as text is refused.
    if (json.IsInteger()) {
        return json.AsInt64() != 0;
    }
    if (json.IsString()) {
        if (EqualsIgnoreCase(json.AsString(), "true")) {
            return true;
        }
        if (EqualsIgnoreCase(json.AsString(), "false")) {
            return false;
        }
    }
    context.FailConvert(json, "bool");
}

// The bounds are those of the target type, so one function serves every signed width: with -128
// and 127, a 300 is refused. Nulls, booleans and containers leave ok false and fail at the same
// test.
long long ReadSigned(const JsonValue& json, long long min, long long max, const Context& context,
                     const std::type_info& type) {
    long long value = 0;
    bool ok = false;
    if (json.IsInteger()) {
        // Integers flagged as unsigned are refused here; ReadUnsigned takes those itself before it
        // calls this function.
        ok = !json.IsUnsigned();
        value = json.AsInt64();
    } else if (json.IsFloat()) {
        // Whole numbers written as floats read as integers; a fraction would be lost, so it is an error.
        double d = json.AsDouble();
        // The bounds are -2^63, which is included, and 2^63, which is not: the largest long long
        // has no exact double and would round up to 2^63. So 3.0 gives 3, while 3.5 and 1e19 fail.
        ok = std::isfinite(d) && std::trunc(d) == d && d >= -9.2233720368547758e18 &&
             d < 9.2233720368547758e18;
        // Converting a double outside long long's range is undefined, so the cast waits for the
        // checks.
        value = ok ? static_cast<long long>(d) : 0;
    } else if (json.IsString()) {
        ok = ParseInteger(json.AsString(), value);
    }
    if (!ok || value < min || value > max) {
        context.FailConvert(json, type);
    }
    return value;
}

unsigned long long ReadUnsigned(const JsonValue& json, unsigned long long max, const Context& context,
                                const std::type_info& type) {
    if (json.IsInteger() && json.IsUnsigned()) {
        if (json.AsUInt64() > max) {
            context.FailConvert(json, type);
        }
        return json.AsUInt64();
    }
    // The lower bound of 0 refuses negative numbers. The type's own maximum is compared
    // afterwards, as unsigned, because it may be larger than a long long can hold.
    long long value = ReadSigned(json, 0, std::numeric_limits<long long>::max(), context, type);
    if (static_cast<unsigned long long>(value) > max) {
        context.FailConvert(json, type);
    }
    return static_cast<unsigned long long>(value);
}

double ReadDouble(const JsonValue& json, const Context& context, const std::type_info& type) {
    if (json.IsNumber()) {
        return json.AsDouble();
    }
    double value = 0;
    // Text is accepted as well, which lets NaN and the infinities through: JSON numbers have no
    // form for them.
    if (json.IsString() && ParseDouble(json.AsString(), value)) {
        return value;
    }
    context.FailConvert(json, type);
}

float ReadFloat(const JsonValue& json, const Context& context) {
    const double value = ReadDouble(json, context, typeid(float));
    // A finite value beyond float's range has no float (the conversion would be undefined): refused, as an
    // integer out of its type's range is. Infinities and NaN stand for themselves.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.FailConvert(json, typeid(float));
    }
    return static_cast<float>(value);
}

long long ReadEnum(const JsonValue& json, const JsonEnumTable* table, long long min, long long max,
                   const Context& context, const std::type_info& type) {
    long long value = 0;
    if (json.IsString()) {
        if (!EnumValue(table, json.AsString(), value)) {
            context.FailConvert(json, type);
        }
    } else {
        // Read with the widest bounds, because the range test below covers both text and numbers.
        value = ReadSigned(json, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                           context, type);
    }
    // Only the range is tested, not whether the value has a name: a 7 within the bounds passes
    // even if no entry in the table has it.
    if (value < min || value > max) {
        context.FailConvert(json, type);
    }
    return value;
}

// Must run again after any change to the fields. The index keeps positions rather than pointers,
// so it stays valid when the table is copied or moved, as when MakeTable returns it.
void RecordTable::Index() {
    _sorted.clear();
    _sorted.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        _sorted.emplace_back(fields[i].name, i);
    }
    // Stable, so that of two fields with one name (a derived record's own beside its base's) the first wins.
    std::stable_sort(_sorted.begin(), _sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Equal names are neighbours once sorted, so comparing each with the next finds every
    // duplicate.
    _unique = std::adjacent_find(_sorted.begin(), _sorted.end(), [](const auto& a, const auto& b) {
                  return a.first == b.first;
              }) == _sorted.end();
}

const RecordField* RecordTable::Find(std::string_view name, size_t& next) const {
    // With JSON in the record's order, each member is found by one comparison. Duplicate names
    // turn this off, since the position could be at the second of them while the search below
    // gives the first.
    if (_unique && next < fields.size() && fields[next].name == name) {
        return &fields[next++];
    }
    auto it = std::lower_bound(_sorted.begin(), _sorted.end(), name,
                               [](const auto& entry, std::string_view key) { return entry.first < key; });
    if (it != _sorted.end() && it->first == name) {
        next = it->second + 1;
        return &fields[it->second];
    }
    // Comes after the exact search, so a field spelled exactly so is still filled. With a field
    // "level" and a computed "Level", the JSON name "level" fills the field, while "LEVEL" matches
    // nothing.
    for (const auto& field : computed) {
        if (EqualsIgnoreCase(field.name, name)) {
            return nullptr;
        }
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (EqualsIgnoreCase(fields[i].name, name)) {
            next = i + 1;
            return &fields[i];
        }
    }
    // The expected position is left alone, so an unknown member in the middle does not lose the
    // place for the one after it.
    return nullptr;
}

void ReadFields(const JsonValue& json, void* record, const RecordTable& table, Context& context,
                const std::type_info& type) {
    // Thrown outside the try below, so this call does not report it; an enclosing record's
    // ReadFields does.
    if (!json.IsObject()) {
        context.FailConvert(json, type);
    }
    try {
        // Members matching nothing and JSON nulls are skipped, so the constructor's values stay.
        size_t next = 0;
        for (const auto& member : json.Members()) {
            const RecordField* field = table.Find(member.name, next);
            // Tested after the lookup, so a null member still moves the expected position on.
            if (!field || member.value.IsNull()) {
                continue;
            }
            PathScope scope(context, field->name);
            field->read(member.value, record, context);
        }
    } catch (const std::exception& e) {
        // The failing member's PathScope is already destroyed here. An error from a nested record
        // passes through this handler once per enclosing record, innermost first, and is reported
        // each time.
        context.Report(e);
        // A bare throw passes on the same exception object, keeping its real type and its path.
        throw;
    }
}

void WriteFields(const void* record, const RecordTable& table, JsonValue& out, Context& context) {
    const bool ignoreNulls = context.settings.nullValueHandling == NullValueHandling::Ignore;
    const auto* resolver = context.settings.contractResolver.get();
    for (const auto& field : table.fields) {
        // Opened before the writer runs, so an error inside it carries this field's name in its
        // path.
        PathScope scope(context, field.name);
        JsonValue value = field.write(record, context);
        if (value.IsNull() && ignoreNulls) {
            continue;
        }
        // The resolver judges the JSON already produced, so a field it leaves out has still been
        // written once. Ignored nulls never reach it.
        if (resolver && !resolver->ShouldWrite(field.kind, field.name, value)) {
            continue;
        }
        out.Append(std::string(field.name), std::move(value));
    }
    // Computed members follow all fields and are not put to the resolver; only the null setting
    // can leave them out.
    for (const auto& field : table.computed) {
        PathScope scope(context, field.name);
        JsonValue value = field.write(record, context);
        if (value.IsNull() && ignoreNulls) {
            continue;
        }
        out.Append(std::string(field.name), std::move(value));
    }
}

std::string ReadString(const JsonValue& json, const Context& context) {
    switch (json.Type()) {
    case JsonType::String:
        return json.AsString();
    case JsonType::Integer:
    case JsonType::Float:
        return json.NumberText();
    case JsonType::Boolean:
        // Capitalised like the text KeyText gives a bool key, not like JSON's own true and false.
        return json.AsBool() ? "True" : "False";
    // ReadFields skips null members before any reader runs, so this case serves values read by
    // another way.
    case JsonType::Null:
        return std::string();
    default:
        context.FailConvert(json, "std.string");
    }
}

} // namespace Platform::JsonDetail
