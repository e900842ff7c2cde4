// Whole-file read-only mappings over the Win32 layer.

#include "layers/catalogue/TMappedFile.h"

#include "platform/win32/WinFile.h"

TMappedFile::TMappedFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    LONGLONG length = 0;
    HANDLE mapping = nullptr;
    if (GetFileSizeEx(file, &length) && length > 0)
        mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping != nullptr) {
        void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        if (view != nullptr) {
            mBase = static_cast<const uint8_t*>(view);
            mLength = length;
        }
        CloseHandle(mapping);
    }
    CloseHandle(file);
}

TMappedFile::~TMappedFile()
{
    if (mBase != nullptr)
        UnmapViewOfFile(mBase);
}
