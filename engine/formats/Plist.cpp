/*
 * Reads XML property lists into a tree of PlistValue objects and converts those values on request.
 * Text passes from loadPlistFile or parsePlist to parseQuiet, which finds the single root value
 * and lets convert build the tree recursively. The inner functions just fill in a message and
 * return failure; the two public entry points report it, so an error is logged once. In a
 * PlistValue, type_ says which variant alternative is held, and the accessors switch on it before
 * calling std::get, so the two must be set together, as the make functions do.
 */
#include "engine/formats/Plist.h"

#include "engine/formats/TextFileUtils.h"
#include "engine/formats/XmlDocument.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// 32 MiB, applied both when reading a file and when parsing text, so parsePlist is bounded as
// well.
constexpr size_t kMaxFileBytes = 32u * 1024u * 1024u;
// Real plists nest a handful of levels; the cap keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

// The text must be null-terminated. The first loop stops at the terminator, so an all-blank text
// leaves begin equal to end and gives an empty string.
std::string trim(const char* text)
{
    const char* begin = text;
    while (*begin == ' ' || *begin == '\t' || *begin == '\r' || *begin == '\n')
        ++begin;
    const char* end = begin + std::char_traits<char>::length(begin);
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    return std::string(begin, end);
}

// Accepts the text only if strtod consumes all of it: "1.5x" stops at the x and is refused. The
// finite check refuses "inf", "nan" and overflow such as "1e999". On failure, out is left
// untouched.
bool parseWholeReal(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Text and comments do not count. The check matters for scalars because child_value() returns just
// the first piece of text, so an element in the middle would silently cut the value short.
bool hasElementChildren(const pugi::xml_node& node)
{
    for (const pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

// Builds the value for one element, calling itself for the entries of a dict or array. The first
// error anywhere ends the whole conversion, and out is assigned only on success. The root has
// depth 0, so depth 64 is still accepted and 65 is refused, scalars included.
bool convert(const pugi::xml_node& node, int depth, PlistValue& out, std::string& error)
{
    if (depth > kMaxDepth) {
        error = "plist nested too deeply";
        return false;
    }
    const std::string kind = node.name();
    if (kind == "dict") {
        PlistValue::Dict entries;
        // The key waiting for its value. Being optional, it tells "no key pending" from a key
        // whose text is empty.
        std::optional<std::string> key;
        for (const pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string(child.name()) == "key") {
                // Two keys in a row: the earlier one never got a value.
                if (key) {
                    error = "<key>" + *key + "</key> has no value";
                    return false;
                }
                key = child.child_value();
                continue;
            }
            if (!key) {
                error = std::string("<") + child.name() + "> in a <dict> without a <key>";
                return false;
            }
            PlistValue value;
            if (!convert(child, depth + 1, value, error))
                return false;
            entries[*key] = std::move(value); // a repeated key: the last one wins
            // Without the reset, the next <key> would be refused as following a key with no value.
            key.reset();
        }
        // Catches a key at the very end of the dict, which the loop cannot notice.
        if (key) {
            error = "<key>" + *key + "</key> has no value";
            return false;
        }
        out = PlistValue::makeDict(std::move(entries));
        return true;
    }
    if (kind == "array") {
        PlistValue::Array items;
        for (const pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            PlistValue value;
            if (!convert(child, depth + 1, value, error))
                return false;
            items.push_back(std::move(value));
        }
        out = PlistValue::makeArray(std::move(items));
        return true;
    }
    if (kind == "true" || kind == "false") {
        out = PlistValue::makeBoolean(kind == "true");
        return true;
    }
    if (hasElementChildren(node)) {
        error = "<" + kind + "> may not contain elements";
        return false;
    }
    // The text is not trimmed here, unlike the other scalars, since blanks may belong to the
    // string.
    if (kind == "string") {
        out = PlistValue::makeString(node.child_value());
        return true;
    }
    // A date becomes a plain String, so type() cannot tell it from a <string> afterwards.
    if (kind == "data" || kind == "date") {
        out = kind == "data" ? PlistValue::makeData(trim(node.child_value()))
                             : PlistValue::makeString(trim(node.child_value()));
        return true;
    }
    if (kind == "integer") {
        long long value = 0;
        const std::string text = trim(node.child_value());
        if (!parseWholeInt(text.c_str(), value)) {
            // Quotes at most 40 characters, which keeps the message short for a long bad value.
            error = "bad <integer> \"" + text.substr(0, 40) + "\"";
            return false;
        }
        out = PlistValue::makeInteger(value);
        return true;
    }
    if (kind == "real") {
        double value = 0;
        const std::string text = trim(node.child_value());
        if (!parseWholeReal(text, value)) {
            error = "bad <real> \"" + text.substr(0, 40) + "\"";
            return false;
        }
        out = PlistValue::makeReal(value);
        return true;
    }
    error = "unknown plist element <" + kind + ">";
    return false;
}

std::optional<PlistValue> parseQuiet(const std::string& xmlText, std::string& error)
{
    pugi::xml_document doc;
    const pugi::xml_node root = loadXmlRoot(doc, xmlText, kMaxFileBytes, "plist", error);
    if (!root)
        return std::nullopt;
    // Looks for exactly one element under the root, skipping text and comments. A default xml_node
    // tests false, so top also records whether one was found.
    pugi::xml_node top;
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (top) {
            error = "<plist> holds more than one value";
            return std::nullopt;
        }
        top = child;
    }
    if (!top) {
        error = "<plist> is empty";
        return std::nullopt;
    }
    // The strings are copied out of the XML tree, so the result outlives doc.
    PlistValue value;
    if (!convert(top, 0, value, error))
        return std::nullopt;
    return value;
}

} // namespace

PlistValue PlistValue::makeString(std::string text)
{
    PlistValue v;
    v.type_ = Type::String;
    v.value_ = std::move(text);
    return v;
}

// Shares the std::string alternative with String; type_ alone tells them apart.
PlistValue PlistValue::makeData(std::string base64Text)
{
    PlistValue v;
    v.type_ = Type::Data;
    v.value_ = std::move(base64Text);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t value)
{
    PlistValue v;
    v.type_ = Type::Integer;
    v.value_ = value;
    return v;
}

PlistValue PlistValue::makeReal(double value)
{
    PlistValue v;
    v.type_ = Type::Real;
    v.value_ = value;
    return v;
}

PlistValue PlistValue::makeBoolean(bool value)
{
    PlistValue v;
    v.type_ = Type::Boolean;
    v.value_ = value;
    return v;
}

PlistValue PlistValue::makeArray(Array items)
{
    PlistValue v;
    v.type_ = Type::Array;
    v.value_ = std::move(items);
    return v;
}

PlistValue PlistValue::makeDict(Dict entries)
{
    PlistValue v;
    v.type_ = Type::Dict;
    v.value_ = std::move(entries);
    return v;
}

// Scalars all have a text form; None, Array and Dict give the fallback.
std::string PlistValue::asString(const std::string& fallback) const
{
    switch (type_) {
    case Type::String:
    case Type::Data:
        return std::get<std::string>(value_);
    case Type::Integer:
        return std::to_string(std::get<int64_t>(value_));
    case Type::Real: {
        char buffer[64];
        // 17 significant digits are enough to read the same double back, at the price of output
        // like 0.10000000000000001 for 0.1.
        std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(value_));
        return buffer;
    }
    case Type::Boolean:
        return std::get<bool>(value_) ? "true" : "false";
    default:
        return fallback;
    }
}

int64_t PlistValue::asInt(int64_t fallback) const
{
    switch (type_) {
    case Type::Integer:
        return std::get<int64_t>(value_);
    case Type::Real: {
        const double d = std::get<double>(value_);
        // Saturate instead of the undefined conversion of an out-of-range double.
        if (d >= 9.2233720368547758e18)
            return INT64_MAX;
        if (d <= -9.2233720368547758e18)
            return INT64_MIN;
        // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int64_t>(d);
    }
    case Type::Boolean:
        return std::get<bool>(value_) ? 1 : 0;
    case Type::String: {
        const std::string text = trim(std::get<std::string>(value_).c_str());
        // Integer parsing goes first because a double cannot hold every integer above 2^53. Text
        // such as "2.9" then goes through a temporary Real, which reuses the saturation and
        // truncation above and gives 2.
        long long i = 0;
        if (parseWholeInt(text.c_str(), i))
            return i;
        double d = 0;
        if (parseWholeReal(text, d))
            return makeReal(d).asInt(fallback);
        return fallback;
    }
    default:
        return fallback;
    }
}

// Data gives the fallback even if its base64 text looks like a number. Integers beyond 2^53 may be
// rounded.
double PlistValue::asDouble(double fallback) const
{
    switch (type_) {
    case Type::Integer:
        return static_cast<double>(std::get<int64_t>(value_));
    case Type::Real:
        return std::get<double>(value_);
    case Type::Boolean:
        return std::get<bool>(value_) ? 1.0 : 0.0;
    case Type::String: {
        double d = 0;
        return parseWholeReal(trim(std::get<std::string>(value_).c_str()), d) ? d : fallback;
    }
    default:
        return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const
{
    switch (type_) {
    case Type::Boolean:
        return std::get<bool>(value_);
    case Type::Integer:
        return std::get<int64_t>(value_) != 0;
    case Type::Real:
        return std::get<double>(value_) != 0.0;
    case Type::String: {
        const std::string text = trim(std::get<std::string>(value_).c_str());
        // These words match by exact case, so "True" is not recognised and, being no number
        // either, gives the fallback. Numeric text follows the zero rule: "0.0" is false, "2" is
        // true.
        if (text == "true" || text == "YES" || text == "yes")
            return true;
        if (text == "false" || text == "NO" || text == "no")
            return false;
        double d = 0;
        return parseWholeReal(text, d) ? d != 0.0 : fallback;
    }
    default:
        return fallback;
    }
}

// Returns a reference, so the fallback has to be a static object that outlives the call. A
// reference to the real array is valid only while this value lives and keeps its content.
const PlistValue::Array& PlistValue::asArray() const
{
    static const Array empty;
    return type_ == Type::Array ? std::get<Array>(value_) : empty;
}

const PlistValue::Dict& PlistValue::asDict() const
{
    static const Dict empty;
    return type_ == Type::Dict ? std::get<Dict>(value_) : empty;
}

// The pointer leads into this value's own map and must not be kept after the value is destroyed or
// reassigned.
const PlistValue* PlistValue::find(const std::string& key) const
{
    if (type_ != Type::Dict)
        return nullptr;
    const Dict& dict = std::get<Dict>(value_);
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// The fallback covers two cases, as in the getters below: the key is absent, or its value has no
// such conversion, for example an array.
std::string PlistValue::getString(const std::string& key, const std::string& fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : fallback;
}

int64_t PlistValue::getInt(const std::string& key, int64_t fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asInt(fallback) : fallback;
}

double PlistValue::getDouble(const std::string& key, double fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asDouble(fallback) : fallback;
}

bool PlistValue::getBool(const std::string& key, bool fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

// The root may be of any plist type, so callers that need a dictionary must check isDict().
std::optional<PlistValue> parsePlist(const std::string& xmlText, std::string* error)
{
    std::string message;
    auto value = parseQuiet(xmlText, message);
    if (!value)
        reportReadFailure("plist", message, error);
    return value;
}

std::optional<PlistValue> loadPlistFile(const std::string& path, std::string* error)
{
    std::string message;
    std::optional<PlistValue> value;
    std::string text;
    // Reading and parsing share one message, and whichever fails fills it. Calling parseQuiet
    // rather than parsePlist lets the single report below name the path.
    if (readTextFile(path, kMaxFileBytes, text, message))
        value = parseQuiet(text, message);
    if (!value)
        reportReadFailure("plist " + path, message, error);
    return value;
}

} // namespace engine
