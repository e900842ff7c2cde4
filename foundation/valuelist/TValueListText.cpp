// The value list's text form: the writer, the reader over the element parser, the file
// operations and the inbound character translation.

#include "foundation/valuelist/TValueList.h"

#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/CharTranslation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/PStrings.h"
#include "foundation/valuelist/TValuePair.h"
#include "foundation/valuelist/ValueListKeys.h"
#include "foundation/valuelist/ValueListParser.h"
#include "foundation/valuelist/ValueListProduct.h"
#include "foundation/valuelist/ValuePairComparators.h"
#include "platform/quicktime/MacMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kCRLF = "\r\n";
constexpr std::string_view kEscapedQuote = "\\$22";
constexpr int32_t kLongestReadableLine = 254;

std::string Word(int16_t index)
{
    return LStr255(kValueListWords, index).ToStdString();
}

std::string Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '"')
            out += kEscapedQuote;
        else
            out += c;
    }
    return out;
}

bool HoldsLineBreakOrNul(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string_view KeyText(const TValuePair& pair)
{
    return {reinterpret_cast<const char*>(pair.GetKey() + 1), pair.GetKey()[0]};
}

std::string_view GroupOf(std::string_view key, uint8_t mode)
{
    const size_t underscore = key.find('_');
    if (underscore == std::string_view::npos)
        return {};
    if (mode == 1)
        return key.substr(0, underscore + 1);
    if (mode == 2)
        return key.substr(underscore + 1);
    return {};
}

struct Writer {
    std::string entry = Word(1), keyAttr = Word(5), valueAttr = Word(6);
    std::string block = Word(21), blockEnd = Word(22), sizeAttr = Word(24);
    std::string out;

    std::string OneLine(std::string_view escapedKey, std::string_view escapedValue) const
    {
        std::string line;
        line.reserve(entry.size() + keyAttr.size() + valueAttr.size() + escapedKey.size() + escapedValue.size() + 8);
        line += entry;
        line += ' ';
        line += keyAttr;
        line += '"';
        line += escapedKey;
        line += "\" ";
        line += valueAttr;
        line += '"';
        line += escapedValue;
        line += "\">";
        return line;
    }

    void WriteOneLine(std::string_view escapedKey, std::string_view escapedValue)
    {
        out += OneLine(escapedKey, escapedValue);
        out += kCRLF;
    }

    // False when the key cannot be carried (its opening tag would not fit a readable line).
    // Only a block whose bytes hold the end word says its size: the reader finds the end of
    // any other block by the end word, and such blocks keep the form they always had.
    bool WriteBlock(std::string_view escapedKey, const char* bytes, int32_t size)
    {
        std::string opening = block + " " + keyAttr + "\"" + std::string(escapedKey) + "\"";
        const std::string_view value(size > 0 ? bytes : "", size > 0 ? size_t(size) : 0);
        if (value.find(blockEnd) != std::string_view::npos) {
            if (sizeAttr.empty())
                return false;
            opening += " " + sizeAttr + "\"" + std::to_string(size) + "\"";
        }
        opening += '>';
        if (int32_t(opening.size()) > kLongestReadableLine)
            return false;
        out += kCRLF;
        out += opening;
        if (size > 0)
            out.append(bytes, size_t(size));
        out += blockEnd;
        out += kCRLF;
        out += kCRLF;
        return true;
    }
};

void TranslatePair(TValuePair& pair)
{
    LString key(256, pair.MutableKey());
    key.TranslateFromFile();
    if (pair.ValueSize() > 0) {
        TranslateBufferFromFile(pair.MutableValueBytes(), pair.ValueSize());
        ConvertCRToLF(pair.MutableValueBytes(), pair.ValueSize());
    }
}

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};

} // namespace

bool TValueList::Write(LStream& stream, int16_t inListID, int16_t inIndex)
{
    Writer writer;
    std::string& out = writer.out;
    out += Word(2);
    out += kCRLF;
    out += Word(3);
    out += kCRLF;
    if (inListID != kNoThirdHeaderLine) {
        out += LStr255(inListID, inIndex).ToStdString();
        out += kCRLF;
    }

    const LStr255 versionKey(kValueListWords, int16_t(23));
    if (FindPair(versionKey) == nullptr)
        SetLong(versionKey, mVersion, false);

    const std::string productNameKey = Word(13);
    const std::string productVersionKey = Word(14);
    LStr255 productName;
    LStr255 productVersion;
    GetValueListProduct().GetFullName(productName);
    GetValueListProduct().GetVersionCode(productVersion, true);
    writer.WriteOneLine(productNameKey, Escape(productName.ToStdString()));
    writer.WriteOneLine(productVersionKey, Escape(productVersion.ToStdString()));
    writer.WriteOneLine(Word(15), Word(16));

    std::string_view previousGroup;
    bool wroteAll = true;
    // Room for every line at once (the tags and quotes add about 30 bytes to a line; escaping
    // rarely more), so the text is put together without copying it again as it grows.
    size_t room = out.size();
    for (int32_t i = 1; i <= GetCount(); ++i) {
        const TValuePair& pair = *GetPairAt(i);
        room += KeyText(pair).size() + size_t(std::max<int32_t>(pair.ValueSize(), 0)) + 40;
    }
    out.reserve(room);
    for (int32_t i = 1; i <= GetCount(); ++i) {
        const TValuePair& pair = *GetPairAt(i);
        const std::string_view key = KeyText(pair);
        if (key == productNameKey || key == productVersionKey)
            continue;
        // The setters refuse such keys; a pair made around them cannot be read back as
        // written and is left out, and the caller hears of it.
        if (ValueListKeyFault(key) != nullptr) {
            wroteAll = false;
            continue;
        }
        const std::string_view group = GroupOf(key, mGroupMode);
        if (group != previousGroup)
            out += kCRLF;
        previousGroup = group;

        const std::string escapedKey = Escape(key);
        const std::string_view value(pair.ValueBytes() != nullptr ? pair.ValueBytes() : "", size_t(pair.ValueSize()));
        // The reader ends a one-line element at the first quote followed by '>', so a key or a
        // value that begins with '>' travels as a block.
        bool asBlock = pair.IsBlock() || int32_t(key.size()) + pair.ValueSize() + 35 > 255 || HoldsLineBreakOrNul(value)
            || value.find(kEscapedQuote) != std::string_view::npos || key.front() == '>'
            || (!value.empty() && value.front() == '>');
        std::string escapedValue;
        if (!asBlock) {
            escapedValue = Escape(value);
            asBlock = int32_t(writer.OneLine(escapedKey, escapedValue).size()) > kLongestReadableLine;
        }
        if (!asBlock)
            writer.WriteOneLine(escapedKey, escapedValue);
        else if (!writer.WriteBlock(escapedKey, pair.ValueBytes(), pair.ValueSize()))
            wroteAll = false;
    }
    out += Word(4);
    out += kCRLF;
    stream.WriteBlock(out.data(), int32_t(out.size()));
    return wroteAll;
}

void TValueList::Read(LStream& stream, bool inKeepProduct, bool inKeepSorted)
{
    mPairs.SetComparator(mComparator);

    // The whole text in memory: a data stream's own buffer, else a copy.
    std::unique_ptr<void, FreeBlock> copy;
    const char* text = nullptr;
    int32_t size = 0;
    if (auto* data = dynamic_cast<LDataStream*>(&stream)) {
        text = static_cast<const char*>(data->GetBuffer());
        size = data->GetLength();
    } else {
        const int32_t marker = stream.GetMarker();
        stream.SetMarker(0, streamFrom_Start);
        copy.reset(stream.CopyToNewBlock(&size));
        stream.SetMarker(marker, streamFrom_Start);
        if (copy == nullptr && stream.GetLength() > 0)
            ThrowError(err_NilPointer, "no memory for the value-list text");
        text = static_cast<const char*>(copy.get());
    }
    stream.SetMarker(0, streamFrom_Start);

    std::vector<TValueListElement> elements;
    ParseValueListText(text, size, TValueListWords::Load(), elements);

    // Build every entry before the list is touched, so that a failure leaves it as it was.
    const std::string productNameKey = Word(13);
    const std::string productVersionKey = Word(14);
    const std::string charsetKey = Word(15);
    const std::string translatedCharset = Word(17);
    bool translate = true;
    // The header elements (product name, product version, character set) come before every
    // entry; a later element of a header word's name is an entry of the list.
    bool inHeader = true;
    bool sawCharset = false;
    std::vector<std::unique_ptr<TValuePair>> pairs;
    pairs.reserve(elements.size());
    for (const TValueListElement& element : elements) {
        std::string_view name = element.name;
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (name.empty())
            continue;
        const bool isProduct = name == productNameKey || name == productVersionKey;
        if (inHeader && name == charsetKey && !sawCharset) {
            const std::string_view value = element.isBlock ? std::string_view(element.value, size_t(element.valueSize))
                                                           : std::string_view(element.unescapedValue);
            translate = value == translatedCharset;
            sawCharset = true;
            continue;
        }
        if (!isProduct)
            inHeader = false;
        if (!inKeepProduct && isProduct)
            continue;
        unsigned char key[256];
        key[0] = uint8_t(name.size());
        std::memcpy(key + 1, name.data(), name.size());
        if (element.isBlock)
            pairs.push_back(std::make_unique<TValuePair>(key, element.value, element.valueSize, true));
        else
            pairs.push_back(std::make_unique<TValuePair>(key, element.unescapedValue.data(),
                                                         int32_t(element.unescapedValue.size()), false));
    }
    if (translate)
        for (auto& pair : pairs)
            TranslatePair(*pair);

    // Appended in the text's order, then sorted once when the list keeps its order (inserting
    // each at its place would move the array for every entry of an unsorted text).
    const bool wasKeptSorted = mPairs.IsKeptSorted();
    mPairs.SetKeepSorted(false);
    for (auto& pair : pairs) {
        mPairs.AddItem(pair.get());
        pair.release();
    }
    if (wasKeptSorted)
        mPairs.SetKeepSorted(true);
    mPairs.SetKeepSorted(inKeepSorted);
    mVersion = 1;
    int32_t version;
    if (GetLong(LStr255(kValueListWords, int16_t(23)), version))
        mVersion = version;
}

TValueList::TValueList(LStream& inStream, bool inKeepProduct, LComparator* inComparator, bool inKeepSorted)
    : TValueList()
{
    SetComparator(inComparator);
    mOrigin = ValueListOrigin::File;
    // Entries keep the text's order until Read sorts them (when asked).
    mPairs.SetKeepSorted(false);
    Read(inStream, inKeepProduct, inKeepSorted);
}

TValueList* TValueList::NewFromFile(const FSSpec& spec, bool inKeepSorted)
{
    LFileStream file(spec);
    try {
        file.OpenDataFork(fsRdPerm);
    } catch (const LException&) {
        try {
            file.CreateNewDataFile(FourCC("R*ch"), FourCC("TEXT"), -1);
            file.OpenDataFork(fsRdPerm);
        } catch (const LException&) {
            return nullptr;
        }
    }
    int32_t length = 0;
    std::unique_ptr<char, FreeBlock> block(file.ReadDataForkToBlock(length));
    LDataStream stream(block.get(), block ? length : 0);
    return new TValueList(stream, true, TFastValuePairComparator::GetComparator(), inKeepSorted);
}

OSErr TValueList::WriteFile(const FSSpec& spec)
{
    TFastHandleStream text(64 * 1024);
    if (!Write(text, kValueListWords, 7))
        return paramErr;
    Handle data = text.GetDataHandle();
    HLock(data);
    const OSErr result = ReplaceFileContents(spec, *data, text.GetLength());
    HUnlock(data);
    return result;
}

void TValueList::TranslateFromFile()
{
    for (int32_t i = 1; i <= GetCount(); ++i)
        TranslatePair(*mPairs[i]);
}

bool TValueList::IsValueListStream(LStream* stream)
{
    if (stream == nullptr)
        return false;
    char bytes[2000];
    const int32_t count = stream->PeekData(bytes, int32_t(sizeof bytes));
    const std::string entry = Word(1);
    if (entry.empty() || count <= 0)
        return false;
    // A line that begins (after blanks) with the entry word.
    const std::string_view text(bytes, size_t(count));
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t first = lineStart;
        while (first < text.size() && (text[first] == ' ' || text[first] == '\t'))
            ++first;
        if (text.compare(first, entry.size(), entry) == 0 && first + entry.size() <= text.size())
            return true;
        const size_t end = text.find_first_of("\r\n", lineStart);
        if (end == std::string_view::npos)
            break;
        lineStart = end + 1;
    }
    return false;
}
