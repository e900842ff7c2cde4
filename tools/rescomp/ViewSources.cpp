// View resources (PPob) and listener links (RidL) from their text sources: objects with typed
// record fields in record order, begs/ends blocks, aliases and comments. The compiler computes
// every objd length and writes the version word and the closing tags itself.

#include "tools/rescomp/ResourceCompiler.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace rescomp {

namespace {

constexpr int kMaxNesting = 32;

struct Token {
    std::string text;
    int line;
    char kind; // 'w' word or number, 'c' four-character code, 's' text, or the punctuation itself
};

bool Tokenize(const std::string& source, const std::string& fileName, std::vector<Token>& out,
              std::vector<std::string>& errors)
{
    int line = 1;
    for (size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            while (i < source.size() && source[i] != '\n')
                ++i;
        } else if (c == '{' || c == '}' || c == '(' || c == ')') {
            out.push_back({std::string(1, c), line, c});
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t end = source.find(c, i + 1);
            if (end == std::string::npos || source.find('\n', i + 1) < end) {
                errors.push_back(fileName + ":" + std::to_string(line) + ": no closing quote");
                return false;
            }
            out.push_back({source.substr(i + 1, end - i - 1), line, c == '\'' ? 'c' : 's'});
            i = end + 1;
        } else {
            size_t end = i;
            while (end < source.size() && !std::isspace(static_cast<unsigned char>(source[end])) &&
                   std::string("{}()#'\"").find(source[end]) == std::string::npos)
                ++end;
            out.push_back({source.substr(i, end - i), line, 'w'});
            i = end;
        }
    }
    return true;
}

class ViewCompiler {
public:
    ViewCompiler(std::vector<Token> tokens, const std::string& fileName,
                 std::vector<std::string>& errors)
        : mTokens(std::move(tokens)), mFile(fileName), mErrors(errors)
    {
    }

    bool Compile(std::vector<uint8_t>& out)
    {
        Put16(out, 1); // the format version
        if (!Sequence(out, 0))
            return false;
        Put32(out, Code("end."));
        return true;
    }

private:
    bool Fail(const Token& at, const std::string& message)
    {
        mErrors.push_back(mFile + ":" + std::to_string(at.line) + ": " + message);
        return false;
    }
    bool AtEnd() const { return mPos >= mTokens.size(); }
    const Token& Peek() const { return mTokens[std::min(mPos, mTokens.size() - 1)]; }
    bool Next(Token& out)
    {
        if (AtEnd()) {
            mErrors.push_back(mFile + ": the source ends too early");
            return false;
        }
        out = mTokens[mPos++];
        return true;
    }
    static uint32_t Code(const std::string& text)
    {
        uint32_t code = 0;
        for (size_t i = 0; i < 4; ++i)
            code = code << 8 | uint8_t(i < text.size() ? text[i] : ' ');
        return code;
    }
    static void Put8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v)); }
    static void Put16(std::vector<uint8_t>& out, uint32_t v)
    {
        Put8(out, v >> 8);
        Put8(out, v);
    }
    static void Put32(std::vector<uint8_t>& out, uint32_t v)
    {
        Put16(out, v >> 16);
        Put16(out, v);
    }
    bool Number(int64_t low, int64_t high, int64_t& outValue)
    {
        Token t;
        if (!Next(t))
            return false;
        if (t.kind == 'c' && t.text.size() == 4 && low <= INT32_MIN) {
            outValue = int32_t(Code(t.text));
            return true;
        }
        char* end = nullptr;
        const long long v = std::strtoll(t.text.c_str(), &end, 0);
        if (t.kind != 'w' || end == t.text.c_str() || *end != '\0')
            return Fail(t, "a number was expected, not \"" + t.text + "\"");
        if (v < low || v > high)
            return Fail(t, "the number " + t.text + " is out of range");
        outValue = v;
        return true;
    }
    bool Int(std::vector<uint8_t>& out, int bytes)
    {
        const int64_t low = bytes == 1 ? -128 : bytes == 2 ? -32768 : INT32_MIN;
        const int64_t high = bytes == 1 ? 255 : bytes == 2 ? 65535 : UINT32_MAX;
        int64_t v = 0;
        if (!Number(low, high, v))
            return false;
        if (bytes == 1)
            Put8(out, uint32_t(v));
        else if (bytes == 2)
            Put16(out, uint32_t(v));
        else
            Put32(out, uint32_t(v));
        return true;
    }
    bool FourCC(std::vector<uint8_t>& out)
    {
        Token t;
        if (!Next(t))
            return false;
        if (t.kind != 'c' || t.text.size() != 4)
            return Fail(t, "a four-character code in single quotes was expected");
        Put32(out, Code(t.text));
        return true;
    }
    bool Flag(const char* word, std::vector<uint8_t>& out)
    {
        const bool set = !AtEnd() && Peek().kind == 'w' && Peek().text == word;
        if (set)
            ++mPos;
        Put8(out, set ? 1 : 0);
        return true;
    }
    bool Keyword(const char* word)
    {
        Token t;
        if (!Next(t))
            return false;
        if (t.text != word)
            return Fail(t, std::string("\"") + word + "\" was expected, not \"" + t.text + "\"");
        return true;
    }

    // pane ID W H [visible] [enabled] [bind(sides)] LEFT TOP user N super S
    bool Pane(std::vector<uint8_t>& out, bool isRoot)
    {
        if (!Int(out, 4) || !Int(out, 2) || !Int(out, 2) || !Flag("visible", out) ||
            !Flag("enabled", out))
            return false;
        bool sides[4] = {};
        if (!AtEnd() && Peek().text == "bind") {
            ++mPos;
            Token t;
            if (!Next(t) || t.kind != '(')
                return Fail(t, "bind( was expected");
            while (Next(t) && t.kind != ')') {
                const char* names[4] = {"left", "top", "right", "bottom"};
                bool known = false;
                for (int i = 0; i < 4; ++i)
                    if (t.text == names[i])
                        sides[i] = known = true;
                if (!known)
                    return Fail(t, "unknown side \"" + t.text + "\"");
            }
        }
        for (bool side : sides)
            Put8(out, side ? 1 : 0);
        if (!Int(out, 4) || !Int(out, 4) || !Keyword("user") || !Int(out, 4) ||
            !Keyword("super"))
            return false;
        const Token& at = Peek();
        int64_t super = 0;
        if (!Number(INT32_MIN, INT32_MAX, super))
            return false;
        if (super != -1 && !(super == 0 && isRoot))
            return Fail(at, "the superview must be -1 (or 0 for the root object)");
        Put32(out, uint32_t(super));
        return true;
    }

    bool Field(const Token& word, std::vector<uint8_t>& out, bool isRoot)
    {
        const std::string& w = word.text;
        if (w == "pane")
            return Pane(out, isRoot);
        if (w == "view") // image w h, scroll h v, unit h v, reconcile
            return Int(out, 4) && Int(out, 4) && Int(out, 4) && Int(out, 4) && Int(out, 4) &&
                   Int(out, 4) && Int(out, 2);
        if (w == "control") // message, value, minimum, maximum
            return Int(out, 4) && Int(out, 4) && Int(out, 4) && Int(out, 4);
        if (w == "int8")
            return Int(out, 1);
        if (w == "int16")
            return Int(out, 2);
        if (w == "int32")
            return Int(out, 4);
        if (w == "fourcc")
            return FourCC(out);
        if (w == "bool") {
            Token t;
            if (!Next(t))
                return false;
            if (t.text != "true" && t.text != "false" && t.text != "1" && t.text != "0")
                return Fail(t, "true or false was expected");
            Put8(out, t.text == "true" || t.text == "1" ? 1 : 0);
            return true;
        }
        if (w == "text") {
            Token t;
            if (!Next(t))
                return false;
            std::string bytes;
            std::string error;
            if (t.kind != 's' || !Utf8ToWindows1252(t.text, bytes, error) || bytes.size() > 255)
                return Fail(t, "a text in double quotes of at most 255 bytes was expected");
            Put8(out, uint32_t(bytes.size()));
            out.insert(out.end(), bytes.begin(), bytes.end());
            return true;
        }
        if (w == "rgb")
            return Int(out, 2) && Int(out, 2) && Int(out, 2);
        if (w == "hex") {
            Token t;
            if (!Next(t))
                return false;
            if (t.text.size() % 2 != 0)
                return Fail(t, "hex bytes come in pairs of digits");
            for (size_t i = 0; i < t.text.size(); i += 2) {
                char* end = nullptr;
                const std::string pair = t.text.substr(i, 2);
                const long v = std::strtol(pair.c_str(), &end, 16);
                if (*end != '\0')
                    return Fail(t, "\"" + pair + "\" is not a hex byte");
                Put8(out, uint32_t(v));
            }
            return true;
        }
        return Fail(word, "unknown field \"" + w + "\"");
    }

    bool Object(std::vector<uint8_t>& out, bool isRoot)
    {
        Token cls;
        if (!Next(cls))
            return false;
        if (cls.kind != 'w' || cls.text.size() != 4)
            return Fail(cls, "a class id of four characters was expected");
        Token open;
        if (!Next(open) || open.kind != '{')
            return Fail(open, "{ was expected after the class id");
        std::vector<uint8_t> record;
        Put32(record, Code(cls.text));
        for (;;) {
            Token word;
            if (!Next(word))
                return false;
            if (word.kind == '}')
                break;
            if (!Field(word, record, isRoot))
                return false;
        }
        Put32(out, Code("objd"));
        Put32(out, uint32_t(record.size()));
        out.insert(out.end(), record.begin(), record.end());
        return true;
    }

    bool Sequence(std::vector<uint8_t>& out, int depth)
    {
        bool first = true;
        while (!AtEnd()) {
            Token t;
            Next(t);
            if (t.text == "objd") {
                if (!Object(out, depth == 0 && first))
                    return false;
                first = false;
            } else if (t.text == "begs") {
                if (depth + 1 >= kMaxNesting)
                    return Fail(t, "objects nest deeper than 32 levels");
                Put32(out, Code("begs"));
                if (!Sequence(out, depth + 1))
                    return false;
            } else if (t.text == "ends") {
                if (depth == 0)
                    return Fail(t, "ends without begs");
                Put32(out, Code("ends"));
                return true;
            } else if (t.text == "end") {
                if (depth != 0)
                    return Fail(t, "end inside a begs block");
                return true;
            } else if (t.text == "dopl") {
                Put32(out, Code("dopl"));
                if (!FourCC(out))
                    return false;
            } else if (t.text == "comm") {
                Token text;
                if (!Next(text) || text.kind != 's')
                    return Fail(text, "comm takes a text in double quotes");
                Put32(out, Code("comm"));
                Put32(out, uint32_t(text.text.size()));
                out.insert(out.end(), text.text.begin(), text.text.end());
            } else {
                return Fail(t, "unknown tag \"" + t.text + "\"");
            }
        }
        if (depth != 0) {
            mErrors.push_back(mFile + ": a begs block is not closed");
            return false;
        }
        return true;
    }

    std::vector<Token> mTokens;
    size_t mPos = 0;
    std::string mFile;
    std::vector<std::string>& mErrors;
};

} // namespace

bool CompileViewResource(const std::string& text, const std::string& fileName,
                         std::vector<uint8_t>& outData, std::vector<std::string>& outErrors)
{
    std::vector<Token> tokens;
    if (!Tokenize(text, fileName, tokens, outErrors))
        return false;
    std::vector<uint8_t> data;
    ViewCompiler compiler(std::move(tokens), fileName, outErrors);
    if (!compiler.Compile(data))
        return false;
    outData = std::move(data);
    return true;
}

bool CompileListenerLinks(const std::string& text, const std::string& fileName,
                          std::vector<uint8_t>& outData, std::vector<std::string>& outErrors)
{
    std::vector<Token> tokens;
    if (!Tokenize(text, fileName, tokens, outErrors))
        return false;
    std::vector<uint8_t> data(2, 0);
    for (const Token& t : tokens) {
        uint32_t id = 0;
        if (t.kind == 'c' && t.text.size() == 4) {
            for (char c : t.text)
                id = id << 8 | uint8_t(c);
        } else {
            char* end = nullptr;
            const long long v = std::strtoll(t.text.c_str(), &end, 0);
            if (t.kind != 'w' || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
                outErrors.push_back(fileName + ":" + std::to_string(t.line) +
                                    ": a pane id was expected, not \"" + t.text + "\"");
                return false;
            }
            id = uint32_t(v);
        }
        for (int shift = 24; shift >= 0; shift -= 8)
            data.push_back(uint8_t(id >> shift));
    }
    const size_t count = (data.size() - 2) / 4;
    if (count > 32767) {
        outErrors.push_back(fileName + ": more than 32767 pane ids");
        return false;
    }
    data[0] = uint8_t(count >> 8);
    data[1] = uint8_t(count);
    outData = std::move(data);
    return true;
}

} // namespace rescomp
