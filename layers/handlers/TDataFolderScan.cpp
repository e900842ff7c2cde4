// The start-up build of the layer handler list and the data-folder scan.

#include "layers/handlers/TDataFolderScan.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/catalogue/ChunkedHeader.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/MetaChunkedHeader.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TCustomStandInLH.h"
#include "layers/handlers/TPlanetStandInLH.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/handlers/TStarStandInLH.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacResources.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kReservedIDs[] = {0, 1000, 2100, 2200, 3000, 5000, 5500, 5600, 6000, 7000, 9000, 10000,
    55000, 57000, 59000, 60000, 12345678, -99999};
constexpr int32_t kLastFileCommand = 5400;

std::string Text(int16_t list, int16_t item)
{
    return LStr255(list, item).ToStdString();
}

bool EndsWithLowerTxt(const std::string& path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
}

// A name that stays one folder below its parent.
bool IsPlainFolderName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string FileName(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool TDataFolderScan::IsReservedID(int32_t id)
{
    for (int32_t reserved : kReservedIDs)
        if (id == reserved)
            return true;
    return false;
}

TDataFolderScan::TDataFolderScan(TLHList& list, const ScanHooks& hooks) : mList(list), mHooks(hooks) {}

bool TDataFolderScan::Switch(ScanHooks::Switch which) const
{
    return mHooks.editionSwitch && mHooks.editionSwitch(which);
}

void TDataFolderScan::Alert(int16_t list, int16_t item, const std::string& explanation, const std::string& button)
{
    if (mHooks.alert)
        mHooks.alert(Text(list, item), explanation, button);
}

void TDataFolderScan::Progress(int16_t item)
{
    if (mHooks.showProgress)
        mHooks.showProgress(Text(10041, item));
}

void TDataFolderScan::Initialize(TValueList& settings)
{
    Progress(6);
    MakeBuiltInHandlers();
    Progress(31);
    ScanDataFolder(DataFolderPath());
    if (UserDataFolderPath() != DataFolderPath())
        ScanUserDataFolder(UserDataFolderPath());
    mList.InitAllDefaults();
    mList.ReadAllFromValueList(settings);
    // A missing planet data file, and one whose catalogue cannot be read, end start-up alike.
    if (mPlanets == nullptr || !mPlanets->HasPlanetData() || !mPlanets->FinishLoading()) {
        Alert(10030, 1, "", Text(10030, 25));
        if (mHooks.exitProgram)
            mHooks.exitProgram(1);
        else
            std::exit(1);
        return;
    }
    mList.ReadAllFromValueList(settings);
}

void TDataFolderScan::AddBuiltIn(int32_t id, int32_t drawOrder, const char* name)
{
    TLayerHandler* handler = mHooks.makeBuiltInHandler ? mHooks.makeBuiltInHandler(id) : nullptr;
    if (handler == nullptr)
        handler = new TStandInLH(id, drawOrder, name);
    mList.AddHandler(handler);
}

void TDataFolderScan::MakeBuiltInHandlers()
{
    AddBuiltIn(1000, 1000, "Background");
    AddBuiltIn(55000, 55000, "Fill");
    AddBuiltIn(60000, 60000, "Information");
    if (Switch(ScanHooks::Switch::FieldOfViewIndicators))
        AddBuiltIn(59000, 40000, "Field-of-View Indicators");
    AddBuiltIn(3000, 3000, "Local Guides");
    AddBuiltIn(5000, 5000, "Equatorial Guides");
    AddBuiltIn(5500, 5500, "Galactic Guides");
    AddBuiltIn(5600, 5500, "Supergalactic Guides");
    AddBuiltIn(7000, 7000, "Ecliptic Guides");
    AddBuiltIn(6000, 6000, "Constellations");
    AddBuiltIn(57000, 57000, "Overlays");
    mPlanets = PlanetHandler();
    FindChunkFolderCatalogues(Text(10170, 10));
}

std::string TDataFolderScan::DataFolderPath() const
{
    if (!mHooks.dataFolder.empty())
        return mHooks.dataFolder;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    GetDataFolder(volume, folderId, path);
    return path.ToStdString();
}

std::string TDataFolderScan::UserDataFolderPath() const
{
    if (!mHooks.userDataFolder.empty())
        return mHooks.userDataFolder;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    GetUserFolder(volume, folderId, path);
    std::string folder = path.ToStdString();
    if (folder.empty())
        return {};
    if (folder.back() != '/')
        folder += '/';
    return folder + LStr255(5010, 4).ToStdString() + "/";
}

void TDataFolderScan::ScanUserDataFolder(const std::string& folderPath)
{
    if (folderPath.empty())
        return;
    std::vector<FSSpec> files;
    ListFolderFiles(0, 0, LStr255(folderPath.c_str()), files);
    for (const FSSpec& spec : files) {
        if (FileName(FSSpecPath(spec)).starts_with("."))
            continue;
        bool usable = true;
        if (GetFileTypeByExtension(spec, usable) != FourCC("xDAT") || !usable)
            continue;
        std::unique_ptr<LFileStream> stream;
        try {
            stream = std::make_unique<LFileStream>(spec);
            stream->OpenDataFork(fsRdPerm);
            uint8_t first = 0;
            stream->ReadBlock(&first, 1);
            if (first == 11)
                OpenKind(first, stream, spec);
        } catch (const LException&) {
            Alert(10109, 12, "", "");
        }
    }
}

TPlanetStandInLH* TDataFolderScan::PlanetHandler()
{
    TPlanetStandInLH* planets = mHooks.makePlanetHandler ? mHooks.makePlanetHandler() : nullptr;
    if (planets == nullptr)
        planets = new TPlanetStandInLH();
    mList.AddHandler(planets);
    return planets;
}

TStarStandInLH* TDataFolderScan::StarHandler()
{
    auto* stars = dynamic_cast<TStarStandInLH*>(mList.GetHandler(TStarStandInLH::kID));
    if (stars == nullptr) {
        stars = mHooks.makeStarHandler ? mHooks.makeStarHandler() : nullptr;
        if (stars == nullptr)
            stars = new TStarStandInLH();
        mList.AddHandler(stars);
    }
    return stars;
}

void TDataFolderScan::FindChunkFolderCatalogues(const std::string& subFolder)
{
    if (!IsPlainFolderName(subFolder))
        return;
    std::string folder = DataFolderPath();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    folder += subFolder + "/";
    std::vector<FSSpec> files;
    ListFolderFiles(0, 0, LStr255(folder.c_str()), files); // a missing folder lists nothing
    for (const FSSpec& spec : files) {
        if (FileName(FSSpecPath(spec)).starts_with("."))
            continue;
        try {
            bool usable = true;
            if (GetFileTypeByExtension(spec, usable) != FourCC("TEXT"))
                continue;
            std::unique_ptr<TValueList> values(TValueList::NewFromFile(spec, false));
            if (values == nullptr)
                continue;
            ChunkedHeader header;
            if (!header.ReadFromValueList(*values))
                continue;
            LStr255 name;
            values->GetStringRes(10171, 1, name);
            bool cached = false;
            values->GetBoolRes(10171, 4, cached);
            if (!IsPlainFolderName(name.ToStdString()))
                continue;
            StarHandler()->AddFolderCatalogue({subFolder, name.ToStdString(), header, cached});
        } catch (const std::exception&) {
            // This description is dropped; the next one is read.
        }
    }
}

void TDataFolderScan::ScanDataFolder(const std::string& folderPath)
{
    std::vector<FSSpec> files;
    ListFolderFiles(0, 0, LStr255(folderPath.c_str()), files);
    for (const FSSpec& spec : files) {
        std::string path = FSSpecPath(spec);
        if (FileName(path).starts_with("."))
            continue;
        bool usable = true;
        OSType type = GetFileTypeByExtension(spec, usable);
        OpenFileOfType(spec, type, usable);
    }
    if (Switch(ScanHooks::Switch::Images) && mHooks.makeDefaultImageHandler) {
        Progress(12);
        mList.AddHandler(mHooks.makeDefaultImageHandler());
    }
}

void TDataFolderScan::OpenFileOfType(const FSSpec& spec, OSType type, bool usable)
{
    std::string path = FSSpecPath(spec);
    if (type == FourCC("TEXT") && usable && EndsWithLowerTxt(path))
        OpenTextFile(spec);
    else if (type == FourCC("xDAT") && usable)
        OpenDataFile(spec);
    else if (type == FourCC("xHLP"))
        OpenResourceFile(path.c_str()); // stays open in the chain; a damaged file is refused
}

void TDataFolderScan::OpenDataFile(const FSSpec& spec)
{
    // A file that cannot be opened is left out like one that cannot be read.
    std::unique_ptr<LFileStream> stream;
    int kind = -1;
    try {
        stream = std::make_unique<LFileStream>(spec);
        stream->OpenDataFork(fsRdPerm);
        uint8_t first = 0;
        stream->ReadBlock(&first, 1);
        kind = first;
        OpenKind(first, stream, spec);
    } catch (const LException&) {
        Alert(10109, int16_t(kind < 0 ? 1 : kind + 1), "", "");
    }
}

void TDataFolderScan::OpenKind(uint8_t kind, std::unique_ptr<LFileStream>& stream, const FSSpec& spec)
{
    switch (kind) {
    case 2: {
        if (mPlanets == nullptr)
            mPlanets = PlanetHandler();
        mPlanets->AddDataFile(std::move(stream));
        return;
    }
    case 6:
        if (mHooks.makeImageFromData) {
            std::unique_ptr<LStream> held(std::move(stream));
            mList.AddHandler(mHooks.makeImageFromData(held));
        }
        return;
    case 7:
    case 10: {
        TStarStandInLH* stars = StarHandler();
        int64_t length = stream->GetLength();
        if (kind == 7 && stars->HoldsGuideCatalogueOfLength(length))
            return;
        stream->SetMarker(0, streamFrom_Start);
        MetaChunkedHeader header(*stream);
        stars->AddCatalogue({kind, length, header, std::move(stream), FSSpecPath(spec)});
        return;
    }
    case 8:
        if (mHooks.alert) {
            std::string message = Text(10150, 3);
            std::size_t star = message.find('*');
            if (star != std::string::npos)
                message.replace(star, 1, FileName(FSSpecPath(spec)));
            mHooks.alert(message, Text(10150, 4), "");
        }
        return;
    case 11: {
        if (TLayerHandler::PeekNextFileCommand() >= kLastFileCommand)
            return;
        stream->SetMarker(0, streamFrom_Start);
        CustomHeader header(*stream);
        bool allowed = Switch(ScanHooks::Switch::CustomData) || header.extensionFlag;
        // Ids of the handler table are refused whatever the order of the listing, so a user data
        // file never hides a built-in handler or is hidden by one made later.
        if (!allowed || IsReservedID(header.handlerId) || mList.GetHandler(header.handlerId) != nullptr)
            return;
        if (mHooks.makeCustomHandler) {
            stream->SetMarker(0, streamFrom_Start);
            std::unique_ptr<LStream> held(std::move(stream));
            TLayerHandler* handler = nullptr;
            try {
                handler = mHooks.makeCustomHandler(held, FSSpecPath(spec), header);
            } catch (const std::exception&) {
                return;  // a damaged catalogue is left out; the scan goes on
            }
            if (handler != nullptr)
                mList.AddHandler(handler);
            return;
        }
        mList.AddHandler(new TCustomStandInLH(std::move(stream), header));
        return;
    }
    case 12:
        if (mHooks.makeDatasetFromData) {
            stream->SetMarker(0, streamFrom_Start);
            std::unique_ptr<LStream> held(std::move(stream));
            TLayerHandler* handler = mHooks.makeDatasetFromData(held, 7300 + mDatasets);
            if (handler != nullptr) {
                ++mDatasets;
                mList.AddHandler(handler);
            }
        }
        return;
    default:
        return;  // nothing read here: the file is closed
    }
}

void TDataFolderScan::OpenTextFile(const FSSpec& spec)
{
    // A text file that fails ends its own handling only.
    try {
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFork(fsRdPerm);
        LFileStream* raw = file.get();
        std::unique_ptr<LStream> stream(std::move(file));
        bool claimed = false;
        if (TValueList::IsValueListStream(raw)) {
            std::unique_ptr<TValueList> values(TValueList::NewFromFile(spec, false));
            if (values != nullptr)
                MakeHandlersFromValueList(*values, stream);
            claimed = stream == nullptr;
        } else {
            mList.StartIteration();
            std::vector<TLayerHandler*> handlers;
            while (TLayerHandler* handler = mList.NextHandler())
                handlers.push_back(handler);
            for (TLayerHandler* handler : handlers) {
                raw->SetMarker(0, streamFrom_Start);
                if (handler->ClaimTextFile(raw, nullptr)) {
                    (void)stream.release();  // the handler keeps it
                    claimed = true;
                    break;
                }
            }
        }
        if (!claimed && stream != nullptr && mHooks.makeDatasetFromText && mDatasets == 0) {
            stream->SetMarker(0, streamFrom_Start);
            TLayerHandler* handler = mHooks.makeDatasetFromText(stream);
            if (handler != nullptr) {
                ++mDatasets;
                mList.AddHandler(handler);
            }
        }
    } catch (const LException&) {
        Alert(10109, 1, "", "");
    }
}

void TDataFolderScan::MakeHandlersFromValueList(TValueList& values, std::unique_ptr<LStream>& stream)
{
    LStr255 type;
    if (!values.GetStringRes(10085, 1, type))
        return;
    std::string word = type.ToStdString();
    if (word == Text(10123, 1) && mHooks.makeImageHandler)
        mList.AddHandler(mHooks.makeImageHandler(values, stream));
    if (word == Text(10123, 2) && mHooks.makePanorama)
        mList.AddHandler(mHooks.makePanorama(values));
    if (word == Text(10123, 3) && Switch(ScanHooks::Switch::AllSkyImage) && mHooks.makeAllSkyImage &&
        (!Switch(ScanHooks::Switch::AllSkyNeedsShaders) || Switch(ScanHooks::Switch::Shaders)))
        mList.AddHandler(mHooks.makeAllSkyImage(values));
    if (word == Text(10123, 4) && Switch(ScanHooks::Switch::ContinentOutlines) &&
        Switch(ScanHooks::Switch::Shaders) && mHooks.makeContinentOutlines) {
        Progress(26);
        mList.AddHandler(mHooks.makeContinentOutlines(values));
    }
}
