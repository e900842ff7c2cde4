// The panorama choices of named places and their association file.

#include "bodies/planets/TPanoLocationAssociation.h"

#include "bodies/planets/NumberedKeys.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int16_t kGroupKeysList = 10176;
constexpr int16_t kPanoramaPrefixItem = 4;
constexpr int16_t kPanoramaGroupItem = 5;
constexpr int16_t kPanoramaItemItem = 6;
constexpr int16_t kDataSubfoldersList = 5001;
constexpr int16_t kPlacesFolderItem = 1;
constexpr int16_t kAssociationNameItem = 31;
constexpr int16_t kFileEndingsList = 10063;
constexpr int16_t kAssociationEndingItem = 5;
constexpr int16_t kSafeSaveList = 10000;
constexpr int16_t kPreviousSuffixItem = 7;

std::string Key(const LString& text)
{
    return text.ToStdString();
}

bool SameBytes(const LString& a, const LString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.Chars(), b.Chars(), a.Length()) == 0;
}

} // namespace

void TPanoLocationAssociation::SetFileLocation(const FSSpec& file, const FSSpec& previous)
{
    mFile = file;
    mPrevious = previous;
    mHasFileLocation = true;
}

bool TPanoLocationAssociation::LocateFiles(FSSpec& outFile, FSSpec& outPrevious,
                                           bool& outExists) const
{
    if (mHasFileLocation) {
        outFile = mFile;
        outPrevious = mPrevious;
        FSSpec probe{};
        char path[1024] = {};
        outExists = FSSpecToPath(outFile, path, int32_t(sizeof path)) == 0 &&
                    PathToFSSpec(path, probe) == 0;
        return true;
    }
    LStr255 name(kDataSubfoldersList, kAssociationNameItem);
    name.AppendString(LStr255(kFileEndingsList, kAssociationEndingItem));
    const LStr255 folder(kDataSubfoldersList, kPlacesFolderItem);
    const OSErr found = FindStandardFile(kProgramFolder, folder, name, outFile, true);
    if (found != 0 && found != fnfErr)
        return false;
    outExists = found == 0;
    LStr255 previousName(name);
    previousName.AppendString(LStr255(kSafeSaveList, kPreviousSuffixItem));
    const OSErr previous = FindStandardFile(kProgramFolder, folder, previousName, outPrevious, true);
    return previous == 0 || previous == fnfErr;
}

void TPanoLocationAssociation::Load()
{
    FSSpec file{};
    FSSpec previous{};
    bool exists = false;
    if (!LocateFiles(file, previous, exists) || !exists)
        return;
    std::unique_ptr<TValueList> list(TValueList::NewFromFile(file, false));
    if (list)
        ReadFrom(list.get());
}

void TPanoLocationAssociation::Save()
{
    FSSpec file{};
    FSSpec previous{};
    bool exists = false;
    if (!LocateFiles(file, previous, exists))
        ThrowError(fnfErr, "the folder of the panorama choices cannot be found");
    TValueList list;
    WriteTo(list);
    if (exists) {
        ThrowIfError(list.WriteFile(previous));
        ExchangeFiles(file, previous); // a failed exchange leaves the old choices in place
    } else {
        ThrowIfError(list.WriteFile(file));
    }
}

void TPanoLocationAssociation::ReadFrom(const TValueList* list)
{
    if (list == nullptr)
        return;
    for (int32_t group = 1;; ++group) {
        LStr255 key;
        LStr255 text;
        MakeNumberedKey(kGroupKeysList, kPanoramaPrefixItem, kPanoramaGroupItem, key, group, 0);
        if (!list->GetString(key, text) || text.Length() == 0)
            return;
        int32_t position = 1;
        LStr255 body;
        LStr255 ignored;
        LStr255 countText;
        ReadCommaField(text, position, body, true);
        ReadCommaField(text, position, ignored, true);
        ReadCommaField(text, position, countText, true);
        // A count beyond the entries present names items that cannot be there.
        const int32_t count = std::min(countText.ToInteger(), list->GetCount());
        for (int32_t item = count; item >= 1; --item) {
            LStr255 entry;
            MakeNumberedKey(kGroupKeysList, kPanoramaPrefixItem, kPanoramaItemItem, key, group,
                            item);
            list->GetString(key, entry);
            int32_t at = 1;
            LStr255 location;
            LStr255 panorama;
            ReadCommaField(entry, at, location, true);
            ReadCommaField(entry, at, panorama, true);
            SetPanorama(body, location, panorama);
        }
    }
}

bool TPanoLocationAssociation::WriteTo(TValueList& list) const
{
    int32_t group = 1;
    for (const auto& [name, items] : mBodies) {
        if (items.empty())
            continue;
        LStr255 key;
        LStr255 value(name.c_str());
        value.AppendCString(", 1, ").AppendInteger(int32_t(items.size()));
        list.SetString(MakeNumberedKey(kGroupKeysList, kPanoramaPrefixItem, kPanoramaGroupItem,
                                       key, group, 0),
                       value, false);
        for (size_t index = 0; index < items.size(); ++index) {
            LStr255 entry(items[index].location);
            entry.AppendCString(", ").AppendString(items[index].panorama);
            list.SetString(MakeNumberedKey(kGroupKeysList, kPanoramaPrefixItem, kPanoramaItemItem,
                                           key, group, int32_t(index) + 1),
                           entry, false);
        }
        ++group;
    }
    return group > 1;
}

bool TPanoLocationAssociation::Find(const LStr255& bodyName, const LStr255& location,
                                    const TPanoramaItem** outItem) const
{
    const auto body = mBodies.find(Key(bodyName));
    if (body == mBodies.end())
        return false;
    LStr255 wanted(location);
    for (int index = 1; index <= wanted.Length(); ++index) {
        if (wanted[uint8_t(index)] == ',') {
            wanted[uint8_t(index)] = ':';
            break;
        }
    }
    for (const TPanoramaItem& item : body->second) {
        if (SameBytes(item.location, wanted)) {
            if (outItem != nullptr)
                *outItem = &item;
            return true;
        }
    }
    return false;
}

void TPanoLocationAssociation::SetPanorama(const LStr255& bodyName, const LStr255& location,
                                           const LStr255& panorama)
{
    if (Find(bodyName, location, nullptr))
        Remove(bodyName, location);
    if (bodyName.Length() == 0 || location.Length() == 0 || panorama.Length() == 0)
        return;
    mBodies[Key(bodyName)].push_back(TPanoramaItem{location, panorama});
}

bool TPanoLocationAssociation::Remove(const LStr255& bodyName, const LStr255& location)
{
    const TPanoramaItem* found = nullptr;
    if (!Find(bodyName, location, &found))
        return false;
    std::vector<TPanoramaItem>& items = mBodies[Key(bodyName)];
    items.erase(items.begin() + (found - items.data()));
    return true;
}
