#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One value of an XML property list. <data> is kept as its (trimmed) base64 text; <date> as its text.
class PlistValue {
public:
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;
    enum class Type { None, String, Integer, Real, Boolean, Data, Array, Dict };

    PlistValue() = default;
    static PlistValue makeString(std::string text);
    static PlistValue makeData(std::string base64Text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBoolean(bool value);
    static PlistValue makeArray(Array items);
    static PlistValue makeDict(Dict entries);

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Conversions with a fallback. Numbers convert between integer, real and boolean; a string converts to a
    // number only when the whole string is one. A real converted to an integer is truncated (and saturated).
    std::string asString(const std::string& fallback = {}) const;
    int64_t asInt(int64_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;

    // Empty containers for any other type, so that chained reads never need a check.
    const Array& asArray() const;
    const Dict& asDict() const;

    // Dictionary look-ups: nullptr (or the fallback) when this is not a dictionary or the key is absent.
    const PlistValue* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    int64_t getInt(const std::string& key, int64_t fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0.0) const;
    bool getBool(const std::string& key, bool fallback = false) const;

private:
    Type type_ = Type::None;
    std::variant<std::monostate, std::string, int64_t, double, bool, Array, Dict> value_;
};

// Parses the text of an XML plist (its root value, usually a dictionary). On failure returns nullopt,
// writes the reason into *error (if given) and logs it.
std::optional<PlistValue> parsePlist(const std::string& xmlText, std::string* error);
std::optional<PlistValue> loadPlistFile(const std::string& path, std::string* error);

} // namespace engine
