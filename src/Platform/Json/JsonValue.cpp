/*
 * Holds JSON values as a tree and converts it from and to text. Parse hands the text to nlohmann's
 * SAX reader, whose events drive a TreeBuilder that fills the root through a stack of open
 * containers; Dump walks the finished tree with a stack of its own. Arrays own a list of elements
 * and objects a list of members, and several methods go by which list is present, not by the kind.
 * Floats carry their text beside a double: writing uses the text, comparing the double. Copying,
 * comparing and destroying keep their pending work in vectors.
 */
#include "Platform/Json/JsonValue.h"

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Elements() returns a reference even for a value without a list, so the empty list needs static
// lifetime.
const std::vector<JsonValue>& NoElements() {
    static const std::vector<JsonValue> none;
    return none;
}

const std::vector<JsonMember>& NoMembers() {
    static const std::vector<JsonMember> none;
    return none;
}

// The shortest text that reads back to the value, with a decimal point so readers keep it a float.
template <class F>
std::string ShortestText(F value) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room and its error code is not looked at.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    // Three shapes need work: "5" becomes "5.0", "1e+21" becomes "1.0E+21" and "1.5e+300" becomes
    // "1.5E+300". Text such as "0.1" passes through unchanged.
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    } else if (auto e = text.find_first_of("eE");
               e != std::string::npos && text.find('.') == std::string::npos) {
        // "1e+21" -> "1.0E+21", the form the managed runtime writes.
        text = text.substr(0, e) + ".0E" + text.substr(e + 1);
    } else if (e != std::string::npos) {
        text[e] = 'E';
    }
    return text;
}

void WriteEscaped(std::string& out, const std::string& text) {
    AppendJsonString(out, text);
}

void Indent(std::string& out, size_t depth) {
    out.push_back('\n');
    out.append(depth * 2, ' ');
}

// Where the bracket opening nesting level `level` stands (the outermost is level 1), for text that reads as
// JSON up to it: strings and comments open nothing.
size_t OpeningOffset(std::string_view text, size_t level) {
    // Counts open brackets and returns the offset where the count first reaches `level`. In
    // [{"a":[ the third level opens at offset 6. Text that never gets that deep yields its own
    // length.
    size_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // The character after a backslash is stepped over, so an escaped quote does not
                // end the string. The loop leaves `i` on the closing quote.
                if (text[i] == '\\') {
                    ++i;
                }
            }
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            const size_t end = text.find(line ? "\n" : "*/", i + 2);
            if (end == std::string_view::npos) {
                break;
            }
            // Leaves `i` on the last character of the comment (the newline, or the slash of the
            // closing pair), and the outer loop's increment then moves past it.
            i = line ? end : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth == level) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

// Builds the tree from the reader's events; numbers keep their text.
class TreeBuilder {
public:
    using json = nlohmann::json;

    // Keeps a reference to the root and a view of the text, so both must outlive the builder.
    TreeBuilder(JsonValue& root, std::string_view text) : _root(root), _text(text) {}

    bool null() {
        Put(JsonValue());
        return true;
    }
    bool boolean(bool value) {
        Put(JsonValue(value));
        return true;
    }
    bool number_integer(json::number_integer_t value) {
        Put(JsonValue(static_cast<long long>(value)));
        return true;
    }
    // The reader reports integers without a minus sign here and negative ones through
    // number_integer. The constructor marks a value unsigned only above the signed maximum, so a
    // parsed 5 equals JsonValue(5).
    bool number_unsigned(json::number_unsigned_t value) {
        Put(JsonValue(static_cast<unsigned long long>(value)));
        return true;
    }
    // The reader's double is ignored and the text kept, so 1.50 is written back as 1.50. Integers
    // too large for 64 bits also arrive here and keep all their digits.
    bool number_float(json::number_float_t, const json::string_t& text) {
        Put(JsonValue::FromNumberText(text));
        return true;
    }
    bool string(json::string_t& value) {
        Put(JsonValue(std::move(value)));
        return true;
    }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) {
        CheckDepth();
        // The pointer on the stack leads into the parent's list, which may reallocate when a
        // sibling is added. That is harmless because the reader closes this container, popping the
        // pointer, before it reports the sibling.
        _stack.push_back(Put(JsonValue::MakeObject()));
        return true;
    }
    bool key(json::string_t& name) {
        // Held until the member's value arrives. Put moves it into the parent even when the value
        // is a container, before a nested key can overwrite it.
        _key = std::move(name);
        return true;
    }
    bool end_object() {
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        CheckDepth();
        _stack.push_back(Put(JsonValue::MakeArray()));
        return true;
    }
    bool end_array() {
        _stack.pop_back();
        return true;
    }
    // Throws instead of returning false, so Parse cannot go on to return a half-built tree.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& error) {
        // The reader's message quotes the text it choked on; errors get logged, and JSON carries tokens and
        // keys, so that quote is cut out and only the place stays.
        std::string message = error.what();
        // Has to match the reader's wording exactly, since the quote is found by plain search.
        const std::string quote = "; last read: '" + lastToken + "'";
        if (auto at = message.find(quote); at != std::string::npos) {
            message.erase(at, quote.size());
        }
        // Drops the library's leading tag, such as "[json.exception.parse_error.101] ". This has
        // to come before the overflow test below, which looks only at the start of the message.
        if (message.rfind("[json.exception.", 0) == 0) {
            if (auto end = message.find("] "); end != std::string::npos) {
                message.erase(0, end + 2);
            }
        }
        // A number too large for a double is quoted whole ("number overflow parsing '1e999'"): its length
        // only.
        const std::string overflow = "number overflow parsing '";
        if (message.rfind(overflow, 0) == 0) {
            message =
                "number overflow parsing a number of " + std::to_string(lastToken.size()) + " characters";
        }
        throw JsonReaderException(message, position);
    }

private:
    // Runs before the new container is pushed, so the stack size is the number of levels already
    // open: the 512th bracket passes and the 513th throws.
    void CheckDepth() const {
        if (_stack.size() < JsonValue::MaxDepth) {
            return;
        }
        // The reader's events carry no position, so the text is scanned again, at a cost paid only
        // on failure. The reader has already accepted everything before this bracket, which is
        // what OpeningOffset relies on.
        const size_t at = OpeningOffset(_text, JsonValue::MaxDepth + 1);
        throw JsonReaderException("The JSON is nested deeper than the limit of " +
                                      std::to_string(JsonValue::MaxDepth) + " levels (at byte " +
                                      std::to_string(at) + ").",
                                  at);
    }

    // Places a value in the open container (or as the root) and returns where it now lives.
    JsonValue* Put(JsonValue value) {
        if (_stack.empty()) {
            _root = std::move(value);
            return &_root;
        }
        JsonValue* parent = _stack.back();
        if (parent->IsArray()) {
            parent->Add(std::move(value));
            return &(*parent)[parent->Size() - 1];
        }
        // Append does not look for an earlier member of the same name, so duplicates in the text
        // stay in the tree.
        parent->Append(std::move(_key), std::move(value));
        // Members() gives only const access, but the list itself is not const, so casting that
        // away is valid.
        return &const_cast<JsonValue&>(parent->Members().back().value);
    }

    JsonValue& _root;
    std::string_view _text;
    std::vector<JsonValue*> _stack;
    std::string _key;
};

} // namespace

JsonValue::JsonValue(unsigned long value) : JsonValue(static_cast<unsigned long long>(value)) {}

// Stores the 64 bits unchanged and flags values the signed type cannot hold. 18446744073709551615
// is kept as -1 with the flag set, and AsUInt64 turns it back.
JsonValue::JsonValue(unsigned long long value) : _type(JsonType::Integer) {
    _int = static_cast<std::int64_t>(value);
    _unsigned = value > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
}

JsonValue::JsonValue(double value) : _type(JsonType::Float), _double(value) {
    if (std::isfinite(value)) {
        _text = ShortestText(value);
    } else {
        // Not representable as a JSON number: written as text, as the managed serialiser does by default.
        _type = JsonType::String;
        _text = std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
}

JsonValue JsonValue::FromFloat(float value) {
    if (!std::isfinite(value)) {
        // The double constructor turns NaN and the infinities into strings, so the result here is
        // not a Float.
        return JsonValue(static_cast<double>(value));
    }
    JsonValue json;
    json._type = JsonType::Float;
    json._text = ShortestText(value);
    // Read back from the text rather than widened from the float: 0.1f gives the double 0.1, not
    // 0.10000000149, and so equals JsonValue(0.1).
    json._double = std::strtod(json._text.c_str(), nullptr);
    return json;
}

JsonValue JsonValue::FromNumberText(std::string text) {
    JsonValue json;
    json._type = JsonType::Float;
    // Must come before the move on the next line, which empties `text`.
    json._double = std::strtod(text.c_str(), nullptr);
    json._text = std::move(text);
    return json;
}

// The list is allocated even while empty. Add tests for the list, not the kind, and would
// otherwise start a new array.
JsonValue JsonValue::MakeArray() {
    JsonValue json;
    json._type = JsonType::Array;
    json._elements = std::make_unique<std::vector<JsonValue>>();
    return json;
}

JsonValue JsonValue::MakeObject() {
    JsonValue json;
    json._type = JsonType::Object;
    json._members = std::make_unique<std::vector<JsonMember>>();
    return json;
}

// After this call a copied array or object has its kind but no list yet; the copy constructor's
// loop supplies it.
void JsonValue::CopyScalars(const JsonValue& other) {
    _type = other._type;
    _bool = other._bool;
    _unsigned = other._unsigned;
    _int = other._int;
    _double = other._double;
    _text = other._text;
}

bool JsonValue::HasChildren() const noexcept {
    return (_elements && !_elements->empty()) || (_members && !_members->empty());
}

JsonValue::JsonValue(const JsonValue& other)
    : _type(other._type), _bool(other._bool), _unsigned(other._unsigned), _int(other._int),
      _double(other._double), _text(other._text) {
    if (!other._elements && !other._members) {
        return;
    }
    // Level by level: each list is copied whole (so the addresses of its values hold). A value without
    // lists is copied at once (its copy stops at the scalar); one with lists is copied as a scalar and
    // waits in `pending` to be filled.
    std::vector<std::pair<const JsonValue*, JsonValue*>> pending{{&other, this}};
    while (!pending.empty()) {
        // Taken by value, because the entry is popped at once and later additions may move the
        // vector's storage.
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from->_elements) {
            const auto& source = *from->_elements;
            to->_elements = std::make_unique<std::vector<JsonValue>>();
            auto& target = *to->_elements;
            // Reserving the full size is essential: `pending` holds pointers into this list, and a
            // reallocation while it is being filled would leave them dangling.
            target.reserve(source.size());
            for (const auto& element : source) {
                if (element._elements || element._members) {
                    target.emplace_back().CopyScalars(element);
                    pending.emplace_back(&element, &target.back());
                } else {
                    // This calls the copy constructor again, but for a value without lists it
                    // returns before the loop, so the nesting stops there.
                    target.push_back(element);
                }
            }
        }
        if (from->_members) {
            const auto& source = *from->_members;
            to->_members = std::make_unique<std::vector<JsonMember>>();
            auto& target = *to->_members;
            target.reserve(source.size());
            for (const auto& member : source) {
                if (member.value._elements || member.value._members) {
                    auto& copy = target.emplace_back();
                    // CopyScalars covers only the value, so the name is copied separately.
                    copy.name = member.name;
                    copy.value.CopyScalars(member.value);
                    pending.emplace_back(&member.value, &copy.value);
                } else {
                    target.push_back(member);
                }
            }
        }
    }
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    // The copy is complete before the old tree is released, so assigning a value from inside its
    // own tree, as in a = a[0], works.
    if (this != &other) {
        JsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Moving a list's owner leaves the list's values where they are, so a loop over their siblings can
// continue while lists are taken. Empty lists stay behind, as freeing them leads to no further
// values.
struct JsonValue::Detached {
    std::vector<std::unique_ptr<std::vector<JsonValue>>> elements;
    std::vector<std::unique_ptr<std::vector<JsonMember>>> members;

    void Take(JsonValue& value) {
        if (value._elements && !value._elements->empty()) {
            elements.push_back(std::move(value._elements));
        }
        if (value._members && !value._members->empty()) {
            members.push_back(std::move(value._members));
        }
    }
};

JsonValue::~JsonValue() {
    // The lists below this value's own are taken out and freed one by one, each after its values gave
    // up their own lists in turn: freeing a list then destroys values without lists, so the destruction
    // of a tree of any depth nests two levels at most. Only the lists move, never the values.
    if (!HasChildren()) {
        return;
    }
    Detached detached;
    if (_elements) {
        for (auto& element : *_elements) {
            detached.Take(element);
        }
    }
    if (_members) {
        for (auto& member : *_members) {
            detached.Take(member.value);
        }
    }
    // For [[[1]]] the loop above has taken the middle list. Here that list gives up the innermost
    // one and is freed, then the innermost is freed, and the value's own list goes last, with the
    // members.
    while (!detached.elements.empty() || !detached.members.empty()) {
        if (!detached.elements.empty()) {
            auto list = std::move(detached.elements.back());
            // Popped before the loop below, because Take pushes onto this same vector. `list`
            // frees the values at the end of the block.
            detached.elements.pop_back();
            for (auto& element : *list) {
                detached.Take(element);
            }
        } else {
            auto list = std::move(detached.members.back());
            detached.members.pop_back();
            for (auto& member : *list) {
                detached.Take(member.value);
            }
        }
    }
}

double JsonValue::AsDouble() const noexcept {
    if (_type == JsonType::Integer) {
        // A flagged value has to go through AsUInt64; read as signed, 18446744073709551615 would
        // come out as -1.
        return _unsigned ? static_cast<double>(AsUInt64()) : static_cast<double>(_int);
    }
    return _double;
}

std::string JsonValue::NumberText() const {
    if (_type == JsonType::Integer) {
        return _unsigned ? std::to_string(AsUInt64()) : std::to_string(_int);
    }
    // Values that are not numbers give an empty text.
    return _type == JsonType::Float ? _text : std::string();
}

size_t JsonValue::Size() const noexcept {
    if (_elements) {
        return _elements->size();
    }
    return _members ? _members->size() : 0;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    // The value must be an array: at() checks the index and throws std::out_of_range, but the list
    // pointer is not tested.
    return _elements->at(index);
}

JsonValue& JsonValue::operator[](size_t index) {
    return _elements->at(index);
}

void JsonValue::Add(JsonValue value) {
    // A value without an element list, be it null, a scalar or an object, is replaced by a new
    // array and its old content is lost. Since the argument is taken by value, a.Add(a[0]) is
    // unaffected by the list growing.
    if (!_elements) {
        *this = MakeArray();
    }
    _elements->push_back(std::move(value));
}

const std::vector<JsonValue>& JsonValue::Elements() const {
    return _elements ? *_elements : NoElements();
}

const std::vector<JsonMember>& JsonValue::Members() const {
    return _members ? *_members : NoMembers();
}

const JsonValue* JsonValue::FindExact(std::string_view name) const {
    if (!_members) {
        return nullptr;
    }
    // Searching from the back makes the last duplicate win: {"a":1,"a":2} gives 2.
    for (auto it = _members->rbegin(); it != _members->rend(); ++it) {
        if (it->name == name) {
            return &it->value;
        }
    }
    return nullptr;
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    // An exact match anywhere beats a later one that differs in case. In {"id":1,"ID":2}, "id"
    // finds 1, while "Id" matches neither exactly and finds 2, the last.
    if (const auto* exact = FindExact(name)) {
        return exact;
    }
    if (!_members) {
        return nullptr;
    }
    for (auto it = _members->rbegin(); it != _members->rend(); ++it) {
        if (EqualsIgnoreCase(it->name, name)) {
            return &it->value;
        }
    }
    return nullptr;
}

void JsonValue::Set(std::string name, JsonValue value) {
    // As with Add, a value that is not an object is replaced by a new one.
    if (!_members) {
        *this = MakeObject();
    }
    for (auto& member : *_members) {
        if (member.name == name) {
            member.value = std::move(value);
            return;
        }
    }
    _members->push_back(JsonMember{std::move(name), std::move(value)});
}

void JsonValue::Append(std::string name, JsonValue value) {
    if (!_members) {
        *this = MakeObject();
    }
    _members->push_back(JsonMember{std::move(name), std::move(value)});
}

bool JsonValue::Remove(std::string_view name) {
    if (!_members) {
        return false;
    }
    auto before = _members->size();
    // Removes every member of exactly this name, duplicates included; letter case counts here,
    // unlike in Find.
    std::erase_if(*_members, [name](const JsonMember& member) { return member.name == name; });
    return _members->size() != before;
}

bool JsonValue::ShallowEquals(const JsonValue& other) const {
    if (IsNumber() && other.IsNumber()) {
        if (IsInteger() && other.IsInteger()) {
            // Integers are compared by their bits, since 9007199254740992 and 9007199254740993
            // would be equal as doubles. The flag separates -1 from 18446744073709551615, which
            // share the same bits.
            return _int == other._int && _unsigned == other._unsigned;
        }
        // With a float on either side the values decide, not the texts: 1.50 equals 1.5, and the
        // integer 1 equals 1.0.
        return AsDouble() == other.AsDouble();
    }
    if (_type != other._type) {
        return false;
    }
    switch (_type) {
    case JsonType::Null:
        return true;
    case JsonType::Boolean:
        return _bool == other._bool;
    case JsonType::String:
        return _text == other._text;
    case JsonType::Array:
        // Only the sizes are compared; the elements are left to operator==.
        return Elements().size() == other.Elements().size();
    case JsonType::Object: {
        const auto& a = Members();
        const auto& b = other.Members();
        if (a.size() != b.size()) {
            return false;
        }
        // Names are compared position by position, so {"a":1,"b":2} and {"b":2,"a":1} are not
        // equal.
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].name != b[i].name) {
                return false;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (!ShallowEquals(other)) {
        return false;
    }
    // Shallow equality has already established that the other value has no children either, so
    // nothing is left to compare.
    if (!HasChildren()) {
        return true;
    }
    std::vector<std::pair<const JsonValue*, const JsonValue*>> pending{{this, &other}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (!a->ShallowEquals(*b)) {
            return false;
        }
        if (a->IsArray()) {
            const auto& left = a->Elements();
            const auto& right = b->Elements();
            // Pushed from last to first so that the first pair is popped first. ShallowEquals has
            // confirmed equal sizes, which keeps right[i] in range, and an empty list skips the
            // loop.
            for (size_t i = left.size(); i-- > 0;) {
                pending.emplace_back(&left[i], &right[i]);
            }
        } else if (a->IsObject()) {
            const auto& left = a->Members();
            const auto& right = b->Members();
            for (size_t i = left.size(); i-- > 0;) {
                pending.emplace_back(&left[i].value, &right[i].value);
            }
        }
    }
    return true;
}

JsonValue JsonValue::Parse(std::string_view text) {
    // The reader takes a NUL byte for the end of the input and would accept what follows it unread; no
    // JSON text holds a raw NUL (inside strings it must be escaped), so it is refused wherever it stands.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw JsonReaderException("syntax error while parsing value - unexpected NUL byte at byte " +
                                      std::to_string(nul) + "; expected end of input",
                                  nul);
    }
    JsonValue root;
    TreeBuilder builder(root, text);
    // The last two arguments make the reader demand that the whole input is one value, so "1 2" is
    // an error, and skip comments. The result is not needed, because a syntax error leaves through
    // the exception thrown in parse_error.
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                              true);
    return root;
}

std::string JsonValue::Dump(Formatting formatting) const {
    const bool indented = formatting == Formatting::Indented;
    std::string out;
    // The containers being written, each with the index of its next value; the list's length is the depth.
    struct Open {
        const JsonValue* container;
        size_t next;
    };
    std::vector<Open> open;
    // Writes a scalar whole, or a container's opening bracket (the container is then open).
    auto begin = [&](const JsonValue& value) {
        switch (value._type) {
        case JsonType::Null:
            out += "null";
            return;
        case JsonType::Boolean:
            out += value._bool ? "true" : "false";
            return;
        case JsonType::Integer:
            out += value.NumberText();
            return;
        case JsonType::Float:
            out += value._text;
            return;
        case JsonType::String:
            WriteEscaped(out, value._text);
            return;
        case JsonType::Array:
        case JsonType::Object:
            out.push_back(value.IsArray() ? '[' : '{');
            open.push_back(Open{&value, 0});
            return;
        }
    };
    // A scalar root is written completely here and leaves `open` empty, so the loop does not run.
    begin(*this);
    while (!open.empty()) {
        auto& top = open.back();
        const JsonValue& container = *top.container;
        const size_t count = container.IsArray() ? container.Elements().size() : container.Members().size();
        if (top.next == count) {
            // Popped before indenting, so the closing bracket lines up with the line that opened
            // it. An empty container gets no line break and is written as [] or {}.
            open.pop_back();
            if (indented && count > 0) {
                Indent(out, open.size());
            }
            out.push_back(container.IsArray() ? ']' : '}');
            continue;
        }
        // The index is advanced and copied now because begin() may push onto `open` and invalidate
        // `top`. `container` stays valid, as it refers to the tree and not to the stack.
        const size_t index = top.next++;
        if (index > 0) {
            out.push_back(',');
        }
        if (indented) {
            // The stack size is the depth of the values inside this container: in [1] the 1 is
            // indented by two spaces and the closing bracket by none.
            Indent(out, open.size());
        }
        if (container.IsArray()) {
            begin(container.Elements()[index]);
        } else {
            const auto& member = container.Members()[index];
            WriteEscaped(out, member.name);
            out += indented ? ": " : ":";
            begin(member.value);
        }
    }
    return out;
}

} // namespace Platform
