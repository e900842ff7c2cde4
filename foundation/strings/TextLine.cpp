// Reading text data files line by line, and the small line helpers around it.

#include "foundation/strings/TextLine.h"
#include "foundation/strings/ColumnField.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kTextLineAlerts = 10150;
constexpr uint8_t kLongestLine = 255;

void ShowOverlongLineAlert(LStream* stream, int32_t lineNumber)
{
    LStr255 message;
    const LStr255 number(lineNumber);
    if (auto* file = dynamic_cast<LFileStream*>(stream)) {
        message.AssignResource(kTextLineAlerts, 12);
        LStr255 name;
        file->GetName(name);
        message.ReplaceParameter(1, name);
    } else {
        message.AssignResource(kTextLineAlerts, 11);
    }
    message.ReplaceParameter(2, number);
    const LStr255 explanation(kTextLineAlerts, 13);
    DoAlert(0, 0, message, explanation, kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
}

void ShowUnclosedValueAlert(int32_t lineNumber)
{
    LStr255 message(kTextLineAlerts, 14);
    const uint8_t star = message.Find("*", 1, 1);
    if (star > 0) {
        const LStr255 number(lineNumber);
        message.Replace(star, 1, number.Chars(), number.Length());
    }
    const LStr255 explanation(kTextLineAlerts, 15);
    DoAlert(0, 0, message, explanation, kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
}

bool IsBlankChar(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsShortOrBlank(const LString& line)
{
    return line.Length() <= 2 || IsBlankLine(line);
}

} // namespace

bool ReadTextLine(LStream* stream, LString* line)
{
    if (stream == nullptr || line == nullptr)
        return false;
    const int32_t start = stream->GetMarker();
    const int32_t remaining = stream->GetLength() - start;
    if (remaining <= 0) {
        line->AssignBytes("", 0);
        return false;
    }
    // One byte more than a line can hold, so that a line end right at the limit is seen whole.
    unsigned char bytes[kLongestLine + 1];
    int32_t count = remaining < int32_t(sizeof(bytes)) ? remaining : int32_t(sizeof(bytes));
    stream->GetBytes(bytes, count);
    if (count <= 0) {
        line->AssignBytes("", 0);
        stream->SetMarker(start, streamFrom_Start);
        return false;
    }
    const int32_t searched = count < kLongestLine ? count : kLongestLine;
    int32_t end = 0; // 1-based position of the line end, 0 when none
    for (int32_t i = 0; i < searched; ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            end = i + 1;
            break;
        }
    }
    if (end > 0) {
        line->AssignBytes(bytes, uint8_t(end - 1));
        int32_t next = start + end;
        // CR LF and LF CR count as one line end.
        if (end < count) {
            const unsigned char first = bytes[end - 1];
            const unsigned char second = bytes[end];
            if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r'))
                ++next;
        }
        stream->SetMarker(next, streamFrom_Start);
        return true;
    }
    const int32_t taken = searched;
    line->AssignBytes(bytes, uint8_t(taken));
    stream->SetMarker(start + taken, streamFrom_Start);
    return stream->GetMarker() >= stream->GetLength();
}

bool ReadTextLineCut(LStream* stream, LString* line)
{
    if (ReadTextLine(stream, line))
        return true;
    if (line == nullptr || line->Length() < kLongestLine)
        return false;
    // The rest of the over-long line goes in pieces of 255 up to its line end or the end.
    LStr255 rest;
    while (!ReadTextLine(stream, &rest) && rest.Length() == kLongestLine) {
    }
    return true;
}

bool ReadDataLine(LStream* stream, LString* line, int32_t* lineNumber)
{
    int32_t ignored = 0;
    if (lineNumber == nullptr)
        lineNumber = &ignored;
    for (;;) {
        ++*lineNumber;
        bool ok = ReadTextLine(stream, line);
        if (!ok && line != nullptr && line->Length() == kLongestLine) {
            ShowOverlongLineAlert(stream, *lineNumber);
            ok = true;
        }
        if (!ok)
            return false;
        if (line->BeginsWith("//", 2) || IsBlankLine(*line))
            continue;
        return true;
    }
}

bool ReadTagValue(LStream* stream, const LString& tag, LString* value, int32_t* lineNumber)
{
    const LStr255 tagCopy(tag);
    int32_t ignored = 0;
    if (lineNumber == nullptr)
        lineNumber = &ignored;
    LStr255 line;
    for (;;) {
        ++*lineNumber;
        if (!ReadTextLine(stream, &line))
            return false;
        if (line.Length() == kLongestLine)
            ShowOverlongLineAlert(stream, *lineNumber);
        if (IsShortOrBlank(line))
            continue;
        const uint8_t p = line.Find(tagCopy, 1);
        if (p == 0 || tagCopy.Length() == 0)
            continue;
        const int32_t start = p + tagCopy.Length();
        int32_t end = line.Find(">", 1, 1);
        if (end == 0) {
            LStr255 following;
            if (!ReadTextLine(stream, &following))
                return false;
            if (IsShortOrBlank(following)) {
                ShowUnclosedValueAlert(*lineNumber);
                // The value is the whole rest of the line.
                end = line.Length() + 1;
            } else {
                line.AppendString(following);
                end = line.Find(">", 1, 1);
            }
        }
        // A ">" before the tag (or none) takes the whole rest of the line.
        int32_t count = end - start;
        if (count < 0)
            count = 255;
        LStr255 result;
        if (start <= line.Length())
            result = line.SubString(uint8_t(start), uint8_t(count));
        result.TrimLeadingSpaces();
        result.TrimTrailingSpaces();
        if (value != nullptr)
            *value = result;
        return true;
    }
}

bool IsBlankLine(const LString& line)
{
    for (uint8_t i = 1; i <= line.Length() && i != 0; ++i) {
        if (!IsBlankChar(line[i]))
            return false;
    }
    return true;
}

void RemoveWhitespace(LString& text)
{
    text.RemoveChar(' ');
    text.RemoveChar('\t');
    text.RemoveChar('\r');
    text.RemoveChar('\n');
}

void RemovePathSeparators(LString& text)
{
    text.RemoveChar('\\');
    text.RemoveChar('/');
    text.RemoveChar(':');
}

void WriteTabbedText(LStream* stream, const LString& text)
{
    if (stream == nullptr)
        return;
    int32_t count = text.Length();
    stream->PutBytes(text.Chars(), count);
    int32_t one = 1;
    stream->PutBytes("\t", one);
}

void WriteTabbedFloat(LStream* stream, double value, int8_t style, int16_t digits)
{
    LStr255 text;
    text.AssignFloat(value, style, digits);
    WriteTabbedText(stream, text);
}

OSErr MakeTempFileSpec(FSSpec* spec, const FSSpec* besideTarget)
{
    if (spec == nullptr)
        return paramErr;
    FSSpec target{};
    if (besideTarget != nullptr) {
        target = *besideTarget;
    } else {
        const char* folder = std::getenv("TMPDIR");
        std::string path = (folder != nullptr && folder[0] == '/') ? folder : "/tmp";
        if (path.back() != '/')
            path += '/';
        path += "NCTemp0";
        const OSErr made = PathToFSSpecAllowMissing(path.c_str(), target);
        if (made != noErr) {
            ClearFSSpec(*spec);
            return made;
        }
    }
    const OSErr result = MakeTempFileBeside(target, *spec);
    if (result != noErr)
        ClearFSSpec(*spec);
    return result;
}

void ReadColumnField(LString* destination, const char* text, int32_t textLength, int32_t offset,
                     uint8_t length, double* result)
{
    LStr255 field;
    if (text != nullptr && offset >= 0 && offset < textLength) {
        const int32_t available = std::min<int32_t>(length, textLength - offset);
        field.AssignBytes(text + offset, uint8_t(available));
    }
    field.TrimTrailingNuls();
    field.TrimTrailingSpaces();
    field.TrimLeadingSpaces();
    if (result != nullptr && field.Length() != 0) {
        const double value = field.ToDouble();
        *result = std::isinf(value) ? std::numeric_limits<double>::quiet_NaN() : value;
    }
    if (destination != nullptr)
        *destination = field;
}
