// The body database as a whole: its data files and element files, where a body's record lies,
// saving and deleting records, the load at start-up and the save at quit.
//
// The catalogue file (role 1) is never written. A change to one of its bodies goes into a user
// file (role 2) as a user record that overrides it at the next load; a deletion as a deleted
// record that still holds the body's identifier and keeps the body away.

#include "bodies/catalogue/TPlanetDI.h"

#include "bodies/catalogue/TPlanetComparator.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

constexpr int16_t kAlertsList = 10030;
constexpr int16_t kNoBodyDataItem = 1;
constexpr int16_t kSaveFailedExplanationItem = 31;
constexpr int16_t kSaveFailedMessageItem = 32;
constexpr int16_t kFileNamesList = 10042;
constexpr int16_t kUserFileNameItem = 1;
constexpr int16_t kBodyNamesTableItem = 24;
constexpr int16_t kDataFileNamesList = 10049;
// List 10049's item for each element-file slot, in the order a file's name is compared.
constexpr int16_t kSlotNameItems[kElementFileSlots] = {9, 11, 10, 14, 16, 15};
constexpr int32_t kReservedBodies = 70;

std::string FileName(const LFile& file)
{
    LStr255 name;
    file.GetName(name);
    return name.ToStdString();
}

std::string FilePath(const FSSpec& spec)
{
    char path[1024] = {};
    if (FSSpecToPath(spec, path, int32_t(sizeof path)) != 0)
        return std::string();
    return path;
}

// The whole data fork; the marker is left where it was.
std::vector<uint8_t> ReadWholeFile(LFileStream& file)
{
    const int32_t marker = file.GetMarker();
    std::vector<uint8_t> bytes(size_t(file.GetLength()));
    file.SetMarker(0, streamFrom_Start);
    if (!bytes.empty())
        file.ReadBlock(bytes.data(), int32_t(bytes.size()));
    file.SetMarker(marker, streamFrom_Start);
    return bytes;
}

// A file whose header cannot be read counts as a user file when it has the user file's name.
bool IsNamedAsUserFile(const LFile& file)
{
    return FileName(file) == LStr255(kFileNamesList, kUserFileNameItem).ToStdString();
}

// Reopens the file read-only when it leaves, whatever happened while it was closed.
class StReopenReadOnly {
public:
    explicit StReopenReadOnly(LFileStream& file) : mFile(file) { mFile.CloseDataFork(); }
    ~StReopenReadOnly()
    {
        try {
            mFile.OpenDataFork(fsRdPerm);
        } catch (const LException&) {
            // The file is gone or cannot be opened: later lookups find nothing in it.
        }
    }
    StReopenReadOnly(const StReopenReadOnly&) = delete;
    StReopenReadOnly& operator=(const StReopenReadOnly&) = delete;

private:
    LFileStream& mFile;
};

} // namespace

TPlanetDI::TPlanetDI() = default;

TPlanetDI::~TPlanetDI()
{
    if (mRoot != nullptr && TStaticPlanet::GetCatalogueRoot() == mRoot)
        TStaticPlanet::SetCatalogueRoot(nullptr);
    delete mRoot;
    mRoot = nullptr;
    mDataFiles.clear();
    for (auto& slot : mElementFiles)
        slot.reset();
}

void TPlanetDI::AddDataFile(LFileStream* file)
{
    // The data files have no resource part on this system; the open is not attempted.
    mDataFiles.emplace_back(file);
}

bool TPlanetDI::AcceptElementFile(const LString& name, std::unique_ptr<LStream>& file)
{
    for (int32_t slot = 0; slot < kElementFileSlots; ++slot) {
        const LStr255 slotName(kDataFileNamesList, kSlotNameItems[slot]);
        if (slotName.Length() != 0 && slotName.Length() == name.Length() &&
            std::equal(slotName.Chars(), slotName.Chars() + slotName.Length(), name.Chars())) {
            mElementFiles[size_t(slot)] = std::move(file);
            return true;
        }
    }
    return false;
}

void TPlanetDI::SetUserFileLocation(const FSSpec& spec)
{
    mUserFileLocation = spec;
    mHasUserFileLocation = true;
}

void TPlanetDI::SetReporter(std::function<void(const std::string&)> reporter)
{
    mReporter = std::move(reporter);
}

void TPlanetDI::Report(const std::string& message) const
{
    if (mReporter)
        mReporter(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

BodyFileScan TPlanetDI::ScanFileForBody(LFileStream& file, int32_t identifier,
                                        int32_t parentIdentifier)
{
    BodyFileScan result;
    std::vector<TStaticPlanet*> entries;
    std::vector<int32_t> deleted;
    ReadFileEntries(file, FileName(file), entries, deleted);
    for (size_t index = 0; index < entries.size(); ++index) {
        TStaticPlanet* body = entries[index];
        if (body == nullptr)
            continue;
        if (body->GetIdentifier() == identifier) {
            result.bodyFound = true;
            result.bodyPosition = int32_t(index) + 1;
        }
        if (body->GetIdentifier() == parentIdentifier)
            result.parentFound = true;
    }
    for (TStaticPlanet* body : entries)
        delete body;
    if (result.parentFound)
        result.recordCount = int32_t(entries.size());
    return result;
}

bool TPlanetDI::IsUserFile(LFileStream& file)
{
    const int32_t marker = file.GetMarker();
    BodyFileHeader header;
    bool user = false;
    try {
        ReadBodyFileHeader(file, header);
        user = header.role == kUserFileRole;
    } catch (const LException&) {
        user = false;
    }
    file.SetMarker(marker, streamFrom_Start);
    return user;
}

void TPlanetDI::ReadFileEntries(LFileStream& file, const std::string& name,
                                std::vector<TStaticPlanet*>& outBodies,
                                std::vector<int32_t>& outDeletedIdentifiers,
                                int32_t* outLeftOut)
{
    std::vector<uint8_t> image = ReadWholeFile(file);
    TArray<TStaticPlanet*> list;
    {
        LDataStream stream(image.data(), int32_t(image.size()));
        ReadBodyFile(stream, list, true, name.c_str(), &file, outLeftOut);
    }
    for (ArrayIndexT index = 1; index <= list.GetCount(); ++index)
        outBodies.push_back(list[index]);

    // The identifier a deleted record still holds: the first word of its content.
    LDataStream stream(image.data(), int32_t(image.size()));
    BodyFileHeader header;
    ReadBodyFileHeader(stream, header);
    for (int32_t record = 1; record <= header.recordCount; ++record) {
        const uint8_t type = stream.ReadUInt8();
        const int32_t length = stream.ReadSInt32();
        const int32_t start = stream.GetMarker();
        int32_t identifier = 0;
        if (type == kRecordDeleted && length >= 8)
            identifier = stream.ReadSInt32();
        outDeletedIdentifiers.push_back(identifier);
        stream.SetMarker(start + length, streamFrom_Start);
    }
}

LFileStream* TPlanetDI::FirstUserFile()
{
    for (auto& file : mDataFiles) {
        if (IsUserFile(*file))
            return file.get();
    }
    return nullptr;
}

LFileStream* TPlanetDI::FindFileHoldingBody(const TStaticPlanet& body, int32_t& outPosition)
{
    outPosition = kNoRecordPosition;
    LFileStream* catalogue = nullptr;
    int32_t cataloguePosition = kNoRecordPosition;
    for (auto& file : mDataFiles) {
        const BodyFileScan scan =
            ScanFileForBody(*file, body.GetIdentifier(), body.GetParentIdentifier());
        if (!scan.bodyFound)
            continue;
        if (IsUserFile(*file)) {
            outPosition = scan.bodyPosition;
            return file.get();
        }
        if (catalogue == nullptr) {
            catalogue = file.get();
            cataloguePosition = scan.bodyPosition;
        }
    }
    outPosition = cataloguePosition;
    return catalogue;
}

LFileStream* TPlanetDI::FindFileForWriting(const TStaticPlanet& body, int32_t& outPosition)
{
    outPosition = kNoRecordPosition;
    LFileStream* candidate = nullptr;
    int32_t candidateCount = 0;
    bool inCatalogue = false;
    for (auto& file : mDataFiles) {
        const BodyFileScan scan =
            ScanFileForBody(*file, body.GetIdentifier(), body.GetParentIdentifier());
        const bool user = IsUserFile(*file);
        if (scan.bodyFound && user) {
            outPosition = scan.bodyPosition;
            return file.get();
        }
        if (scan.bodyFound)
            inCatalogue = true;
        if (scan.parentFound) {
            candidate = file.get();
            candidateCount = scan.recordCount;
        }
    }
    if (candidate == nullptr && !inCatalogue)
        return nullptr;
    if (candidate != nullptr && IsUserFile(*candidate)) {
        outPosition = candidateCount + 1;
        return candidate;
    }
    if (LFileStream* user = FirstUserFile()) {
        BodyFileHeader header;
        ReadBodyFileHeader(*user, header);
        outPosition = header.recordCount + 1;
        return user;
    }
    LFileStream* created = CreateUserFile();
    outPosition = 1;
    return created;
}

void TPlanetDI::SaveBody(TStaticPlanet& body)
{
    if (!body.IsEditedUnsaved())
        return;
    // A trajectory body comes from its file at every start; a stored copy would come back
    // without its table and win over the file.
    if (dynamic_cast<TStaticXYZPlanet*>(&body) != nullptr) {
        body.SetEditedUnsaved(false);
        return;
    }
    int32_t position = kNoRecordPosition;
    LFileStream* file = FindFileForWriting(body, position);
    if (file == nullptr)
        return;
    StReopenReadOnly reopen(*file);
    ReplaceBodyRecord(file->Specifier(), body, position);
}

void TPlanetDI::DeleteBodyRecords(TStaticPlanet& body)
{
    const int32_t count = body.CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TStaticPlanet*>(body.GetChild(index)))
            DeleteBodyRecords(*child);
    }
    int32_t position = kNoRecordPosition;
    LFileStream* file = FindFileHoldingBody(body, position);
    if (file == nullptr)
        return;
    if (IsUserFile(*file)) {
        StReopenReadOnly reopen(*file);
        MarkBodyRecordDeleted(file->Specifier(), position);
        return;
    }
    // Only the catalogue holds it: a deleted record in a user file keeps it away.
    LFileStream* user = FirstUserFile();
    if (user == nullptr)
        user = CreateUserFile();
    std::vector<uint8_t> image = ReadWholeFile(*user);
    LDataStream stream(image.data(), int32_t(image.size()));
    BodyFileHeader header;
    ReadBodyFileHeader(stream, header);
    const int32_t record = header.recordCount + 1;
    ReplaceBodyRecord(image, body, record);
    MarkBodyRecordDeleted(image, record);
    StReopenReadOnly reopen(*user);
    ThrowIfError(ReplaceFileContents(user->Specifier(), image.data(), int32_t(image.size())));
}

LFileStream* TPlanetDI::CreateUserFile()
{
    FSSpec spec = mUserFileLocation;
    bool exists = false;
    if (!mHasUserFileLocation) {
        const OSErr found = FindStandardFile(kDataFolder, LStr255(),
                                             LStr255(kFileNamesList, kUserFileNameItem), spec, false);
        if (found != 0 && found != fnfErr)
            ThrowError(found);
        exists = found == 0;
    } else {
        FSSpec probe{};
        exists = PathToFSSpec(FilePath(spec).c_str(), probe) == 0;
    }
    for (auto& file : mDataFiles) {
        if (file->EqualsSpecifier(spec))
            ThrowError(kDamagedBodyFileError, "the user body file is registered already");
    }
    if (!exists) {
        uint8_t bytes[13] = {};
        LDataStream image(bytes, 13);
        WriteBodyFileHeader(image, BodyFileHeader{});
        ThrowIfError(ReplaceFileContents(spec, bytes, 13));
    }
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFork(fsRdPerm);
    if (exists && !IsUserFile(*file))
        ThrowError(kDamagedBodyFileError,
                   (FileName(*file) + ": a file that is no user body file is in the way").c_str());
    LFileStream* registered = file.get();
    AddDataFile(file.release());
    return registered;
}

void TPlanetDI::SetDamagedUserFileAside(size_t index, const std::string& reason)
{
    FSSpec spec{};
    mDataFiles[index]->GetSpecifier(spec);
    mDataFiles[index]->CloseDataFork();
    mDataFiles.erase(mDataFiles.begin() + long(index));
    const std::string path = FilePath(spec);
    const std::string aside = path + ".damaged";
    if (!path.empty() && std::rename(path.c_str(), aside.c_str()) == 0)
        Report(reason + " The file was renamed " + aside + "; a new one is made when needed.");
    else
        Report(reason + " The file is left out.");
}

void TPlanetDI::RunGuarded(const char* step, const std::function<void()>& work)
{
    try {
        work();
    } catch (const LException& error) {
        Report(std::string(step) + " failed: " + error.GetErrorMessage());
    } catch (const std::exception& error) {
        Report(std::string(step) + " failed: " + error.what());
    }
}

bool TPlanetDI::LoadBodies()
{
    if (mDataFiles.empty())
        return false;

    // The catalogue files first, then the user files, each in the order registered.
    std::vector<TStaticPlanet*> bodies;
    bodies.reserve(kReservedBodies);
    auto dropIdentifier = [&bodies](int32_t identifier) {
        for (TStaticPlanet*& body : bodies) {
            if (body != nullptr && body->GetIdentifier() == identifier) {
                delete body;
                body = nullptr;
            }
        }
    };
    auto deleteAll = [&bodies]() {
        for (TStaticPlanet* body : bodies)
            delete body;
        bodies.clear();
    };
    bool catalogueRead = false;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t index = 0; index < mDataFiles.size();) {
            LFileStream& file = *mDataFiles[index];
            const bool user = IsUserFile(file) || IsNamedAsUserFile(file);
            if (user != (pass == 1)) {
                ++index;
                continue;
            }
            std::vector<TStaticPlanet*> entries;
            std::vector<int32_t> deleted;
            int32_t leftOut = 0;
            try {
                ReadFileEntries(file, FileName(file), entries, deleted, &leftOut);
            } catch (const LException& error) {
                for (TStaticPlanet* body : entries)
                    delete body;
                if (!user) {
                    Report(error.GetErrorMessage());
                    deleteAll();
                    return false;
                }
                SetDamagedUserFileAside(index, error.GetErrorMessage());
                continue;
            }
            if (leftOut > 0)
                Report(FileName(file) + ": " + std::to_string(leftOut) +
                       (leftOut == 1 ? " damaged body record was" : " damaged body records were") +
                       " left out; the other bodies of the file are read");
            for (size_t record = 0; record < entries.size(); ++record) {
                if (TStaticPlanet* body = entries[record]) {
                    // A user record stands for the body of its identifier read before it.
                    if (user)
                        dropIdentifier(body->GetIdentifier());
                    bodies.push_back(body);
                } else if (user && record < deleted.size() && deleted[record] != 0) {
                    dropIdentifier(deleted[record]);
                }
            }
            if (!user)
                catalogueRead = true;
            ++index;
        }
    }
    bodies.erase(std::remove(bodies.begin(), bodies.end(), nullptr), bodies.end());
    if (!catalogueRead) {
        deleteAll();
        return false;
    }

    std::sort(bodies.begin(), bodies.end(), TPlanetComparator());

    // The root: the body with identifier 1, else the last parentless body in the order.
    TStaticPlanet* root = nullptr;
    for (TStaticPlanet* body : bodies) {
        if (body->GetIdentifier() == kSunIdentifier && root == nullptr)
            root = body;
    }
    if (root == nullptr) {
        for (TStaticPlanet* body : bodies) {
            if (body->GetParentIdentifier() == 0)
                root = body;
        }
    }
    TArray<TFamilyObject*> candidates;
    for (TStaticPlanet* body : bodies)
        candidates.AddItem(body);
    for (TStaticPlanet* body : bodies) {
        if (body == root)
            continue;
        if (body->GetParentIdentifier() == 0) {
            LStr255 name;
            body->GetName(name);
            Report("The body " + name.ToStdString() + " has no parent and is left out.");
            continue;
        }
        body->ResolveParent(candidates);
    }
    for (TStaticPlanet* body : bodies)
        body->UpdateShadowLength();

    // Bodies outside the tree go, each subtree once from its top.
    std::set<TFamilyObject*> outside;
    for (TStaticPlanet* body : bodies) {
        TFamilyObject* top = body->GetTopmostAncestor();
        if (top != root)
            outside.insert(top);
    }
    for (TFamilyObject* top : outside)
        delete top;
    bodies.clear();

    delete mRoot;
    mRoot = root;
    TStaticPlanet::SetCatalogueRoot(mRoot);
    if (mRoot == nullptr)
        return true;

    // The element imports, in the order of the slots; a failed one is reported and its file
    // stays in its slot.
    for (int32_t slot = 0; slot < kElementFileSlots; ++slot) {
        std::unique_ptr<LStream>& file = mElementFiles[size_t(slot)];
        if (!file)
            continue;
        switch (slot) {
        case kCometFile1:
        case kCometFile2:
            RunGuarded("Reading a comet element file", [&] { ImportCometElements(mRoot, file); });
            break;
        case kAsteroidFile1:
        case kAsteroidFile2:
            RunGuarded("Reading an asteroid element file",
                       [&] { ImportAsteroidElements(mRoot, file); });
            break;
        default: {
            auto* earth = dynamic_cast<TStaticPlanet*>(mRoot->FindByID(kEarthIdentifier));
            if (earth != nullptr)
                RunGuarded("Reading a satellite element file",
                           [&] { ReadTwoLineElementFile(earth, file); });
            break;
        }
        }
    }
    RunGuarded("Reading the trajectory files", [&] { ScanTrajectoryFiles(mRoot); });
    RunGuarded("Reading the body names' translations", [&] {
        TLanguageTranslator table(LStr255(kFileNamesList, kBodyNamesTableItem));
        if (table.IsLoaded())
            mRoot->AddTranslations(table);
    });
    return true;
}

void TPlanetDI::ShowNoBodyDataAlert()
{
    DoAlert(0, 0, LStr255(kAlertsList, kNoBodyDataItem), LStr255());
}

bool TPlanetDI::HasUnsavedChanges() const
{
    return mRoot != nullptr && mRoot->HasEditedBodies();
}

void TPlanetDI::SaveChangedBodies()
{
    if (mRoot == nullptr)
        return;
    TArray<TStaticPlanet*> deleted;
    TArray<TStaticPlanet*> changed;
    mRoot->CollectEditedBodies(&deleted, &changed);
    try {
        for (ArrayIndexT index = 1; index <= changed.GetCount(); ++index)
            SaveBody(*changed[index]);
        for (ArrayIndexT index = 1; index <= deleted.GetCount(); ++index)
            DeleteBodyRecords(*deleted[index]);
    } catch (const LException& error) {
        Report(std::string("Saving the changed bodies failed: ") + error.GetErrorMessage());
        DoAlert(0, 0, LStr255(kAlertsList, kSaveFailedMessageItem),
                LStr255(kAlertsList, kSaveFailedExplanationItem), kAlertKeepTitle,
                kAlertHideButton, kAlertHideButton);
    } catch (...) {
        DoAlert(0, 0, LStr255(kAlertsList, kSaveFailedMessageItem),
                LStr255(kAlertsList, kSaveFailedExplanationItem), kAlertKeepTitle,
                kAlertHideButton, kAlertHideButton);
    }
}
