// The chunk folder of a file-per-chunk catalogue: names, grid marker, clearing the cache.
#include "layers/catalogue/TFileChunkedDI.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedHeader.h"
#include "platform/win32/WinFile.h"

#include <charconv>

namespace {

// A plain decimal number below the limit: digits only, no sign, no leading zero (but "0").
bool ParseIndex(const std::string& text, int32_t limit, std::size_t begin, std::size_t end)
{
    if (begin >= end || end - begin > 5 || (text[begin] == '0' && end - begin > 1))
        return false;
    int32_t value = 0;
    const auto [rest, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    return error == std::errc() && rest == text.data() + end && value >= 0 && value < limit;
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

TFileChunkedDI::TFileChunkedDI(const std::string& chunkFolder, const std::string& catalogueName,
    const ChunkedHeader& header, bool isCache)
    : TChunkedDI(nullptr, header, false), mChunkFolder(chunkFolder), mCatalogueName(catalogueName.substr(0, 255)),
      mIsCache(isCache)
{
    if (mChunkFolder.empty() || mChunkFolder.back() != '/')
        mChunkFolder += '/';
    CreateDirectoryA(mChunkFolder.c_str(), nullptr); // an existing folder is fine
    const std::string marker = mChunkFolder + GetGridMarkerName();
    if (FileExists(marker))
        return;
    // Files of another grid would be read as this grid's chunks.
    DeleteChunkFilesOfFolder();
    HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

TFileChunkedDI::~TFileChunkedDI() = default;

std::string TFileChunkedDI::GetChunkFileName(int32_t column, int32_t row) const
{
    const int32_t wrapped = mColumnCount > 0 ? ((column % mColumnCount) + mColumnCount) % mColumnCount : column;
    return mCatalogueName + "_" + std::to_string(wrapped) + "_" + std::to_string(row) + ".dat";
}

std::string TFileChunkedDI::GetChunkFilePath(int32_t column, int32_t row) const
{
    return mChunkFolder + GetChunkFileName(column, row);
}

std::string TFileChunkedDI::GetGridMarkerName() const
{
    return "0" + mCatalogueName + "_" + std::to_string(mColumnCount) + "_" + std::to_string(mRowCount) + ".totals";
}

bool TFileChunkedDI::IsChunkFileName(const std::string& name) const
{
    const std::string suffix = ".dat";
    const std::size_t prefix = mCatalogueName.size() + 1;
    if (mCatalogueName.empty() || name.size() < prefix + 3 + suffix.size() ||
        name.compare(0, mCatalogueName.size(), mCatalogueName) != 0 || name[mCatalogueName.size()] != '_' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::size_t end = name.size() - suffix.size();
    const std::size_t separator = name.find('_', prefix);
    if (separator == std::string::npos || separator >= end)
        return false;
    return ParseIndex(name, mColumnCount, prefix, separator) && ParseIndex(name, mRowCount, separator + 1, end);
}

int32_t TFileChunkedDI::DeleteCacheFiles()
{
    return mIsCache ? DeleteChunkFilesOfFolder() : 0;
}

int32_t TFileChunkedDI::DeleteChunkFilesOfFolder()
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((mChunkFolder + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    constexpr DWORD kNotAPlainFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_SYSTEM;
    int32_t deleted = 0;
    do {
        const std::string name(entry.cFileName);
        if ((entry.dwFileAttributes & kNotAPlainFile) != 0 || !IsChunkFileName(name))
            continue;
        if (DeleteFileA((mChunkFolder + name).c_str()))
            ++deleted;
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return deleted;
}
