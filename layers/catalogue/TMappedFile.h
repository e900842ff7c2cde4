#pragma once
// A read-only view of a whole file, made through the Win32 layer's file mappings. The view stays
// valid until the object goes; the file and mapping handles are closed as soon as it is made.

#include <cstdint>
#include <string>

class TMappedFile {
public:
    // Maps the file at path. When the file cannot be opened or mapped (an empty file, say), the
    // object maps nothing: IsMapped() is false and the failure goes no further.
    explicit TMappedFile(const std::string& path);
    ~TMappedFile();
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    bool IsMapped() const { return mBase != nullptr; }
    const uint8_t* Base() const { return mBase; }
    int64_t Length() const { return mLength; }

private:
    const uint8_t* mBase = nullptr;
    int64_t mLength = 0;
};
