#pragma once
// A small JSON reader for the converters' public sources (the constellation, deep-sky and element
// converters): the whole text into a tree of values.
// Strings are kept as UTF-8; numbers as doubles.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace constbuild {

struct JsonValue
{
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object
    };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    // The member of an object, or null when there is none (or this is no object).
    const JsonValue* Find(const std::string& key) const;
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
};

// False with the byte offset in outError for a text that is not one whole JSON value.
bool ParseJson(const std::string& text, JsonValue& out, std::string& outError);

} // namespace constbuild
