/*
 * Holds one setting as an int, bool or float, converts it when read as another type, and turns it
 * into text and back. The type tag set by the factory functions says which of the three value
 * fields counts, so the readers, text forms and comparison all switch on it first. typedText puts
 * the type in front of the value; parse reads that form back and works out the type itself when no
 * prefix is there.
 */
#include "engine/settings/SettingsValue.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Succeeds only when from_chars consumes the whole text: 42abc stops at the a and gives no value.
// A leading plus sign or space is refused too, as is a number outside the int range.
std::optional<int> parseInt(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text)
{
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}
} // namespace

SettingsValue SettingsValue::ofInt(int value)
{
    SettingsValue v;
    v.type_ = Type::Int;
    v.int_ = value;
    return v;
}

SettingsValue SettingsValue::ofBool(bool value)
{
    SettingsValue v;
    v.type_ = Type::Bool;
    v.bool_ = value;
    return v;
}

SettingsValue SettingsValue::ofFloat(float value)
{
    SettingsValue v;
    v.type_ = Type::Float;
    v.float_ = value;
    return v;
}

int SettingsValue::asInt(int defaultValue) const
{
    switch (type_) {
    case Type::Int:
        return int_;
    case Type::Bool:
        return bool_ ? 1 : 0;
    case Type::Float:
        // The bounds are exact in float: -2^31 is representable, 2^31 is the first value past the top.
        if (std::isfinite(float_) && float_ == std::trunc(float_) && float_ >= -2147483648.0f && float_ < 2147483648.0f)
            return int(float_);
        // 2.5f, NaN and 3e9f all end here; casting a float beyond the int range would be undefined
        // behaviour.
        return defaultValue;
    }
    return defaultValue;
}

bool SettingsValue::asBool(bool defaultValue) const
{
    switch (type_) {
    case Type::Bool:
        return bool_;
    case Type::Int:
        return int_ == 0 ? false : int_ == 1 ? true : defaultValue;
    case Type::Float:
        // Negative zero compares equal to 0.0f and reads as false; 0.5f and NaN match neither and
        // give the default.
        return float_ == 0.0f ? false : float_ == 1.0f ? true : defaultValue;
    }
    return defaultValue;
}

float SettingsValue::asFloat(float defaultValue) const
{
    switch (type_) {
    case Type::Float:
        return float_;
    case Type::Int:
        // Rounds once an int needs more than 24 significant bits: 16777217 becomes 16777216.0f.
        return float(int_);
    case Type::Bool:
        return bool_ ? 1.0f : 0.0f;
    }
    return defaultValue;
}

std::string SettingsValue::text() const
{
    switch (type_) {
    case Type::Int:
        return std::to_string(int_);
    case Type::Bool:
        return bool_ ? "true" : "false";
    case Type::Float: {
        // Shortest text that reads back to the same float.
        char buffer[64];
        auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, float_);
        return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
    }
    }
    return {};
}

std::string SettingsValue::typedText() const
{
    switch (type_) {
    case Type::Int:
        return "int:" + text();
    case Type::Bool:
        return "bool:" + text();
    case Type::Float:
        // The prefix matters most here: 1.0f prints as plain 1, which parse would otherwise take
        // for an int.
        return "float:" + text();
    }
    return {};
}

std::optional<SettingsValue> SettingsValue::parse(std::string_view text)
{
    auto typed = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (text.substr(0, prefix.size()) == prefix)
            return text.substr(prefix.size());
        return std::nullopt;
    };
    if (auto rest = typed("int:")) {
        if (auto v = parseInt(*rest))
            return ofInt(*v);
        return std::nullopt;
    }
    if (auto rest = typed("bool:")) {
        if (auto v = parseBool(*rest))
            return ofBool(*v);
        return std::nullopt;
    }
    if (auto rest = typed("float:")) {
        if (auto v = parseFloat(*rest))
            return ofFloat(*v);
        return std::nullopt;
    }
    if (auto v = parseBool(text))
        return ofBool(*v);
    // Int has to be tried before float, because 42 reads as either. With 0.5, parseInt stops at
    // the dot and fails, so the float attempt below gets it.
    if (auto v = parseInt(text))
        return ofInt(*v);
    if (auto v = parseFloat(text))
        return ofFloat(*v);
    return std::nullopt;
}

bool SettingsValue::operator==(const SettingsValue& other) const
{
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Int:
        return int_ == other.int_;
    case Type::Bool:
        return bool_ == other.bool_;
    case Type::Float:
        // Comparing bits also keeps 0.0f and -0.0f apart, which the == operator would call equal.
        return std::memcmp(&float_, &other.float_, sizeof float_) == 0;
    }
    return false;
}

} // namespace engine
