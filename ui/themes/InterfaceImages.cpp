// The interface images and the theme file resolver.
#include "ui/themes/InterfaceImages.h"

#include "foundation/strings/LString.h"
#include "framework/panes/ButtonImage.h"
#include "platform/quicktime/Files.h"
#include "ui/themes/TTheme.h"
#include "ui/themes/ThemeList.h"

#include <array>
#include <cstring>
#include <memory>

namespace {
constexpr int16_t kImageFileList = 10174;

struct ImageEntry {
    int16_t number;
    int16_t item; // of list 10174
};
// In load order.
constexpr std::array<ImageEntry, kInterfaceImageCount> kImages{{
    {3, 32},  {4, 34},  {5, 33},  {6, 35},  {7, 6},   {8, 7},   {9, 44},  {11, 51}, {10, 24},
    {27, 68}, {28, 73}, {0, 30},  {12, 64}, {13, 65}, {14, 66}, {15, 67}, {16, 74}, {25, 63},
    {26, 75}, {17, 59}, {18, 60}, {19, 69}, {20, 70}, {21, 61}, {22, 62}, {23, 71}, {24, 72},
}};

// Slot of each number (0..28) in kImages; -1 for the numbers that name no image.
constexpr std::array<int8_t, 29> MakeSlots()
{
    std::array<int8_t, 29> slots{};
    for (auto& slot : slots)
        slot = -1;
    for (size_t i = 0; i < kImages.size(); ++i)
        slots[size_t(kImages[i].number)] = int8_t(i);
    return slots;
}
constexpr std::array<int8_t, 29> kSlots = MakeSlots();

struct ImageSlot {
    std::unique_ptr<TButtonImage> image;
    bool failed = false; // the last load failed: not tried again until the next purge
};

std::array<ImageSlot, kInterfaceImageCount>& Slots()
{
    static std::array<ImageSlot, kInterfaceImageCount> slots;
    return slots;
}

TButtonImage* ImageOf(size_t slot)
{
    ImageSlot& entry = Slots()[slot];
    if (entry.image == nullptr)
        entry.image = MakeButtonImage();
    return entry.image.get();
}

void LoadSlot(size_t slot, const LString& name)
{
    TButtonImage* image = ImageOf(slot);
    ImageSlot& entry = Slots()[slot];
    if (image == nullptr || entry.failed || image->IsLoaded())
        return;
    FSSpec file{};
    entry.failed = !ResolveThemeImageFile(name, file) || !image->LoadFileIfNeeded(file);
}
} // namespace

TButtonImage* GetThemeInterfaceImage(int16_t number, LString& outName)
{
    if (number < 0 || number > 28 || kSlots[size_t(number)] < 0) {
        outName = LStr255();
        return nullptr;
    }
    const size_t slot = size_t(kSlots[size_t(number)]);
    outName.AssignResource(kImageFileList, kImages[slot].item);
    TButtonImage* image = ImageOf(slot);
    if (image != nullptr && !image->IsLoaded())
        LoadSlot(slot, outName);
    return image;
}

void LoadThemeImages()
{
    LStr255 name;
    for (size_t slot = 0; slot < kImages.size(); ++slot) {
        name.AssignResource(kImageFileList, kImages[slot].item);
        LoadSlot(slot, name);
    }
}

void PurgeInterfaceTextures()
{
    for (ImageSlot& entry : Slots()) {
        entry.failed = false;
        if (entry.image != nullptr)
            entry.image->Purge();
    }
}

bool ResolveThemeImageFile(const LString& fileName, FSSpec& outFile)
{
    outFile = FSSpec{};
    if (GetThemeCount() == 0)
        return false;
    FSSpec folder{};
    GetCurrentTheme().GetFolderSpec(folder);
    const size_t folderLength = folder.name[0];
    if (folderLength == 0)
        return false;
    const bool hasSeparator = folder.name[folderLength] == '/';
    const size_t total = folderLength + (hasSeparator ? 0 : 1) + fileName.Length();
    if (total > 255)
        return false;
    outFile.volume = folder.volume;
    outFile.parentFolderId = folder.parentFolderId;
    std::memcpy(outFile.name + 1, folder.name + 1, folderLength);
    size_t length = folderLength;
    if (!hasSeparator)
        outFile.name[++length] = '/';
    std::memcpy(outFile.name + length + 1, fileName.Chars(), fileName.Length());
    outFile.name[0] = uint8_t(total);
    return true;
}

void DisposeInterfaceImagesForTesting()
{
    for (ImageSlot& entry : Slots()) {
        entry.image.reset();
        entry.failed = false;
    }
}
