#pragma once
// How a document file is read before anything of a document changes: the whole file at most
// 16 MB into memory, its form told by its first four bytes, and a memory stream that remembers
// whether a reader ran past its end (the stream's typed reads give zeros there without a word).

#include "foundation/streams/LDataStream.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <string>

// Files above this size are refused.
constexpr int32_t kLargestDocumentFile = 16 * 1024 * 1024;
// The oldest and newest binary document versions; a first word above the newest is text.
constexpr int32_t kOldestBinaryDocument = 2;
constexpr int32_t kNewestBinaryDocument = 20;
// The version of the document stream the program writes.
constexpr int32_t kDocumentStreamVersion = 33;

enum class EDocumentForm : uint8_t { Refused, Binary, Text };

struct SDocumentForm {
    EDocumentForm form = EDocumentForm::Refused;
    int32_t version = 0; // the first four bytes, big-endian; missing bytes read zero
};

// The form of a document file's bytes: a first word below 2 (0x80 or above as the first byte
// reads negative) is refused, 2 to 20 a binary document of that version, above 20 text.
SDocumentForm DocumentFormOf(const std::string& bytes);

// Reads the whole data fork: 0, or the file layer's error; a file above 16 MB gives -108 and
// reads nothing.
OSErr ReadWholeDocumentFile(const FSSpec& file, std::string& outBytes);

// A stream over bytes the caller keeps, that records every read that came short.
class TCheckedDataStream : public LDataStream {
public:
    TCheckedDataStream(const void* bytes, int32_t length);
    ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount) override;
    bool RanPastEnd() const { return mRanPastEnd; }

private:
    bool mRanPastEnd = false;
};
