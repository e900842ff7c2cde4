// Reading a document file whole and telling its form.

#include "app/documents/DocumentFileForm.h"

#include <utility>
#include <vector>

SDocumentForm DocumentFormOf(const std::string& bytes)
{
    uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i)
        word = (word << 8) | (i < bytes.size() ? uint8_t(bytes[i]) : 0u);
    SDocumentForm result;
    result.version = int32_t(word);
    if (result.version < kOldestBinaryDocument)
        result.form = EDocumentForm::Refused;
    else if (result.version <= kNewestBinaryDocument)
        result.form = EDocumentForm::Binary;
    else
        result.form = EDocumentForm::Text;
    return result;
}

OSErr ReadWholeDocumentFile(const FSSpec& file, std::string& outBytes)
{
    int16_t refNum = -1;
    if (OSErr error = FSpOpenDF(&file, fsRdPerm, &refNum))
        return error;
    int32_t length = 0;
    OSErr result = GetEOF(refNum, &length);
    if (result == noErr && (length < 0 || length > kLargestDocumentFile))
        result = memFullErr;
    std::string bytes;
    if (result == noErr) {
        bytes.resize(std::size_t(length));
        int32_t count = length;
        result = length == 0 ? noErr : FSRead(refNum, &count, bytes.data());
        if (result == noErr || result == eofErr)
            result = count == length ? noErr : ioErr; // a file that shrank while it was read
    }
    FSClose(refNum);
    if (result == noErr)
        outBytes = std::move(bytes);
    return result;
}

TCheckedDataStream::TCheckedDataStream(const void* bytes, int32_t length)
    : LDataStream(const_cast<void*>(bytes), length)
{
}

ExceptionCode TCheckedDataStream::GetBytes(void* buffer, int32_t& ioByteCount)
{
    const int32_t wanted = ioByteCount;
    ExceptionCode result = LDataStream::GetBytes(buffer, ioByteCount);
    if (ioByteCount < wanted)
        mRanPastEnd = true;
    return result;
}
