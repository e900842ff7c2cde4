// The converter's JSON reader: recursive descent with a depth limit.

#include "tools/constbuild/JsonValue.h"

#include <charconv>
#include <cstdlib>

namespace constbuild {

const JsonValue* JsonValue::Find(const std::string& key) const
{
    if (kind != Kind::Object)
        return nullptr;
    const auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
}

namespace {

class Reader
{
public:
    explicit Reader(const std::string& text) : mText(text) {}

    bool Value(JsonValue& out, int depth)
    {
        if (depth > 64)
            return false;
        Blank();
        if (mAt >= mText.size())
            return false;
        const char c = mText[mAt];
        if (c == '{')
            return Object(out, depth);
        if (c == '[')
            return Array(out, depth);
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return String(out.text);
        }
        if (Word("true")) {
            out.kind = JsonValue::Kind::Bool;
            out.boolean = true;
            return true;
        }
        if (Word("false")) {
            out.kind = JsonValue::Kind::Bool;
            return true;
        }
        if (Word("null"))
            return true;
        out.kind = JsonValue::Kind::Number;
        return Number(out.number);
    }

    bool AtEnd()
    {
        Blank();
        return mAt == mText.size();
    }
    size_t Position() const { return mAt; }

private:
    void Blank()
    {
        while (mAt < mText.size() && (mText[mAt] == ' ' || mText[mAt] == '\n' ||
                                      mText[mAt] == '\r' || mText[mAt] == '\t'))
            ++mAt;
    }
    bool Take(char c)
    {
        Blank();
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }
    bool Word(const char* word)
    {
        const std::string w(word);
        if (mText.compare(mAt, w.size(), w) != 0)
            return false;
        mAt += w.size();
        return true;
    }
    bool Number(double& out)
    {
        const char* begin = mText.data() + mAt;
        const char* end = mText.data() + mText.size();
        const auto result = std::from_chars(begin, end, out);
        if (result.ec != std::errc() || result.ptr == begin)
            return false;
        mAt += size_t(result.ptr - begin);
        return true;
    }
    static void PutUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    bool Hex4(uint32_t& out)
    {
        if (mAt + 4 > mText.size())
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = mText[mAt++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= uint32_t(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    bool String(std::string& out)
    {
        if (!Take('"'))
            return false;
        out.clear();
        while (mAt < mText.size()) {
            const char c = mText[mAt++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false; // a control character stands in a string only escaped
            if (c != '\\') {
                out += c;
                continue;
            }
            if (mAt >= mText.size())
                return false;
            const char e = mText[mAt++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t code = 0;
                if (!Hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    uint32_t low = 0;
                    if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low >= 0xE000)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                PutUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
    bool Array(JsonValue& out, int depth)
    {
        out.kind = JsonValue::Kind::Array;
        Take('[');
        if (Take(']'))
            return true;
        do {
            out.items.emplace_back();
            if (!Value(out.items.back(), depth + 1))
                return false;
        } while (Take(','));
        return Take(']');
    }
    bool Object(JsonValue& out, int depth)
    {
        out.kind = JsonValue::Kind::Object;
        Take('{');
        if (Take('}'))
            return true;
        do {
            Blank();
            std::string key;
            if (!String(key) || !Take(':'))
                return false;
            JsonValue value;
            if (!Value(value, depth + 1))
                return false;
            out.members[key] = std::move(value);
        } while (Take(','));
        return Take('}');
    }

    const std::string& mText;
    size_t mAt = 0;
};

} // namespace

bool ParseJson(const std::string& text, JsonValue& out, std::string& outError)
{
    Reader reader(text);
    out = JsonValue();
    if (!reader.Value(out, 0) || !reader.AtEnd()) {
        outError = "not a JSON value (near byte " + std::to_string(reader.Position()) + ")";
        return false;
    }
    return true;
}

} // namespace constbuild
