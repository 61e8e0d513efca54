#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One stored setting. A value keeps the type it was set with; reading it as another type converts only where
// the meaning is plain (bool <-> 0/1, a whole float as an int) and otherwise gives the caller's default, so a
// stray value in the file can never turn into a surprising number.
class SettingsValue {
public:
    enum class Type { Int, Bool, Float };

    static SettingsValue ofInt(int value);
    static SettingsValue ofBool(bool value);
    static SettingsValue ofFloat(float value);

    Type type() const { return type_; }

    // int: itself; bool: 0/1; float: when it is a whole number within the int range.
    int asInt(int defaultValue) const;
    // bool: itself; int or float: 0 is false, 1 is true, anything else is no answer.
    bool asBool(bool defaultValue) const;
    // float: itself; int: converted; bool: 0/1.
    float asFloat(float defaultValue) const;

    // "42", "true", "0.75": what --print-store shows.
    std::string text() const;
    // "int:42", "bool:true", "float:0.75": the form kept on disk, so the type survives a reload.
    std::string typedText() const;

    // Reads a typed text ("int:42"), or an untyped one as a person may write it by hand ("42", "true", "0.5").
    // Anything else, including trailing junk or an int out of range, is no value.
    static std::optional<SettingsValue> parse(std::string_view text);

    // Same type and same bits (so a NaN equals itself and a rewrite of it can be skipped).
    bool operator==(const SettingsValue& other) const;

private:
    Type type_ = Type::Int;
    int int_ = 0;
    bool bool_ = false;
    float float_ = 0.0f;
};

} // namespace engine
