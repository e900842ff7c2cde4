// The constellation data item: resources, tables, names, figure sets and illustrations.

#include "guides/constellations/TConstellationDI.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "guides/asterisms/AsterismHost.h"
#include "guides/constellations/ConstellationLog.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/Menus.h"

#include <cmath>
#include <cstring>
#include <filesystem>

namespace cl = constellations;

namespace {

constexpr int16_t kConstellationNames = 9500;
constexpr int16_t kConstellationFiles = 10046;
constexpr int16_t kFigureWords = 10117;
constexpr int16_t kFigureSetMenuID = 253;
constexpr int64_t kLargestFigureFile = 4 * 1024 * 1024;

TConstellationDI* sProgramItem = nullptr;

// A copy of resource 'CoD2' id; nilP for a missing or empty one.
std::vector<uint8_t> CopyResource(int16_t id)
{
    Handle resource = GetResource(FourCC("CoD2"), id);
    const Size size = resource != nullptr ? GetHandleSize(resource) : 0;
    if (resource == nullptr || size <= 0 || *resource == nullptr)
        ThrowError(err_NilPointer, "a constellation resource is missing");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::memcpy(bytes.data(), *resource, bytes.size());
    ReleaseResource(resource);
    return bytes;
}

void Assign(LString& out, const std::string& text)
{
    out.AssignBytes(text.data(), uint8_t(std::min<size_t>(text.size(), 255)));
}

bool SameBytes(const std::string& a, const LString& b)
{
    return a.size() == b.Length() && std::memcmp(a.data(), b.Chars(), a.size()) == 0;
}

} // namespace

TConstellationDI* TConstellationDI::GetProgramItem()
{
    return sProgramItem;
}

TConstellationDI::TConstellationDI()
{
    sProgramItem = this;
    try {
        mFigureSetMenu = std::make_unique<LMenu>(CreatePopupMenu(), nullptr, 0);
        mFigureSetMenuHandle = GetMenu(kFigureSetMenuID);
        if (mFigureSetMenuHandle == nullptr)
            mFigureSetMenuHandle = NewMenu(kFigureSetMenuID, nullptr);
        LoadShapeResources();
        mGrid = CopyResource(2);
        mRecords = CopyResource(1);
        mGridRows = cl::kGridRows;
        mGridColumns = cl::kGridColumns;
        BuildGridTables();
        mBlocks.boundaries = mBoundaryData.data();
        mBlocks.boundariesSize = mBoundaryData.size();
        mBlocks.records = mRecords.data();
        mBlocks.recordsSize = mRecords.size();
        mBlocks.grid = mGrid.data();
        mBlocks.gridSize = mGrid.size();
        std::string why;
        if (!cl::CheckBlocks(mBlocks, why))
            ThrowError(err_NilPointer, why.c_str());
        TChunkGridTables tables;
        GetGridTables(tables);
        mChunker = std::make_unique<TChunker>(4, mGridColumns, mGridRows, tables, this);
        try {
            mNameTranslator =
                std::make_unique<TLanguageTranslator>(LStr255(kConstellationFiles, int16_t(8)));
        } catch (const std::exception& e) {
            ConstellationLog(
                std::string("The constellation names' translation table is not read: ") + e.what());
        }
        LoadNames();
        LoadIllustrations();
    } catch (...) {
        sProgramItem = nullptr;
        if (mFigureSetMenuHandle != nullptr)
            DisposeMenu(mFigureSetMenuHandle);
        throw;
    }
}

TConstellationDI::~TConstellationDI()
{
    if (sProgramItem == this)
        sProgramItem = nullptr;
    mFigureSetMenu.reset();
    mCurrentIllustrationSet = nullptr;
    mIllustrationSets.clear();
    mFigureSets.clear();
    mNameTranslator.reset();
    for (int n = 0; n < cl::kCount; ++n) {
        mNames[size_t(n)].clear();
        mSecondNames[size_t(n)].clear();
        mTranslatedNames[size_t(n)].reset();
        mTranslatedSecondNames[size_t(n)].reset();
    }
    mChunker.reset();
    if (mFigureSetMenuHandle != nullptr)
        DisposeMenu(mFigureSetMenuHandle);
}

void TConstellationDI::LoadShapeResources()
{
    if (!mExtraShapes3.empty() && !mBoundaryData.empty() && !mExtraShapes4.empty())
        return;
    mExtraShapes3 = CopyResource(3);
    mBoundaryData = CopyResource(0);
    mExtraShapes4 = CopyResource(4);
}

void TConstellationDI::BuildGridTables()
{
    // Fixed tables: nothing to allocate, nothing to fail.
    const double columnStep = 2.0 * M_PI / mGridColumns, rowStep = M_PI / mGridRows;
    for (int i = 0; i <= mGridColumns; ++i) {
        mColumnCos[size_t(i)] = std::cos(i * columnStep);
        mColumnSin[size_t(i)] = std::sin(i * columnStep);
    }
    for (int i = 0; i <= mGridRows; ++i) {
        mRowSin[size_t(i)] = std::sin(i * rowStep);
        mRowCos[size_t(i)] = std::cos(i * rowStep);
    }
}

void TConstellationDI::GetGridTables(TChunkGridTables& outTables) const
{
    outTables.cosLongitude = mColumnCos.data();
    outTables.sinLongitude = mColumnSin.data();
    outTables.cosLatitude = mRowSin.data();
    outTables.sinLatitude = mRowCos.data();
}

void TConstellationDI::LoadNames()
{
    for (int i = 0; i < cl::kCount; ++i) {
        mTranslatedNames[size_t(i)].reset();
        mTranslatedSecondNames[size_t(i)].reset();
        const LStr255 name(kConstellationNames, int16_t(2 * i + 1));
        mNames[size_t(i)].assign(name.Chars(), name.Length());
        LStr255 translated;
        if (TranslateName(name, name, translated))
            mTranslatedNames[size_t(i)] = std::string(translated.Chars(), translated.Length());
        const LStr255 second(kConstellationNames, int16_t(2 * i + 2));
        mSecondNames[size_t(i)].assign(second.Chars(), second.Length());
        if (TranslateName(name, second, translated))
            mTranslatedSecondNames[size_t(i)] =
                std::string(translated.Chars(), translated.Length());
    }
}

void TConstellationDI::GetPlainConstellationName(uint8_t number, LString& outText) const
{
    Assign(outText, number < cl::kCount ? mNames[number] : std::string());
}

bool TConstellationDI::GetConstellationName(uint8_t number, LString& outText) const
{
    Assign(outText, std::string());
    if (number >= cl::kCount)
        return false;
    Assign(outText, mTranslatedNames[number] ? *mTranslatedNames[number] : mNames[number]);
    return mTranslatedNames[number].has_value();
}

bool TConstellationDI::GetConstellationSecondName(uint8_t number, LString& outText) const
{
    Assign(outText, std::string());
    if (number >= cl::kCount)
        return false;
    Assign(outText,
           mTranslatedSecondNames[number] ? *mTranslatedSecondNames[number] : mSecondNames[number]);
    return mTranslatedSecondNames[number].has_value();
}

bool TConstellationDI::TranslateName(const LString& category, const LString& text,
                                     LString& outText) const
{
    Assign(outText, std::string());
    if (mNameTranslator == nullptr)
        return false;
    // An empty translation counts as none.
    return mNameTranslator->Translate(category, text, outText) && outText.Length() > 0;
}

void TConstellationDI::ReleaseNameTranslator()
{
    mNameTranslator.reset();
}

cl::GridCell TConstellationDI::GetGridCell(int column, int row) const
{
    return cl::GetGridCell(mBlocks.grid, column, row);
}

uint8_t TConstellationDI::FindConstellationAt(const TCartesian& j2000) const
{
    return cl::FindConstellationAt(mBlocks, j2000);
}

bool TConstellationDI::IsInBoundary(const TCartesian& j2000, uint8_t number) const
{
    return cl::IsInBoundary(mBlocks, j2000, number);
}

TCartesian TConstellationDI::GetLabelPosition(uint8_t number) const
{
    if (number >= cl::kCount)
        return TCartesian(0.0, 0.0, 1.0);
    return cl::ReadFixedVector(mRecords.data() + cl::kRecordSize * number + cl::kLabelOffset);
}

bool TConstellationDI::IsZodiac(uint8_t number) const
{
    return number < cl::kCount && mRecords[cl::kRecordSize * number + cl::kZodiacOffset] != 0;
}

void TConstellationDI::LoadFigureSets(const std::string& folderPath)
{
    std::string folder = folderPath;
    if (folder.empty()) {
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 path;
        try {
            if (!LocateSubfolderRes(kDataFolder, kConstellationFiles, 4, true, volume, folderId,
                                    path))
                return; // neither found nor made (a read-only data folder): no sets
        } catch (const std::exception&) {
            return;
        }
        folder = path.ToStdString();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
    }
    TFileFinder finder;
    const LStr255 folderText(folder.c_str());
    FSSpec entry{};
    bool isFolder = false;
    for (int16_t index = 1; finder.FindNextFile(index, 0, 0, folderText, entry, false, isFolder);
         ++index) {
        try {
            bool usable = true;
            if (isFolder || GetFileTypeByExtension(entry, usable) != FourCC("TEXT"))
                continue;
            const std::string path = FSSpecPath(entry);
            // Only a name ending in ".txt" (any case) counts.
            if (path.size() < 4 ||
                !std::equal(path.end() - 4, path.end(), ".txt", [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == b;
                }))
                continue;
            LoadFigureSetFile(path);
        } catch (const std::exception& e) {
            ConstellationLog("The figure set file " + FSSpecPath(entry) +
                             " is skipped: " + e.what());
        }
    }
}

void TConstellationDI::LoadFigureSetFile(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > uint64_t(kLargestFigureFile)) {
        ConstellationLog("The figure set file " + path +
                         " is skipped: " + (ec ? ec.message() : "it passes 4 MB"));
        return;
    }
    FSSpec spec{};
    if (NativePathNameToFSSpec(path.c_str(), &spec, false) != noErr)
        return;
    std::unique_ptr<TValueList> list(TValueList::NewFromFile(spec, false));
    if (list == nullptr)
        return;
    LStr255 name;
    list->GetString(LStr255(kFigureWords, int16_t(11)), name);
    name.TranslateFromFile();
    if (FindFigureSetID(name) != 0)
        return; // a set of that name is loaded already
    if (mNextFigureSetID > kLastFigureSetID) {
        ConstellationLog("The figure set file " + path + " is skipped: there are " +
                         std::to_string(kLastFigureSetID - kFirstFigureSetID + 1) +
                         " sets already");
        return;
    }
    auto set = std::make_unique<TAsterismGroup>();
    set->ReadFromValueList(list.get());
    TAsterismGroup* added = set.get();
    mFigureSets.push_back(std::move(set));
    added->SetID(mNextFigureSetID++);
    const LStr255 display(added->GetDisplayName().data(),
                          uint8_t(std::min<size_t>(added->GetDisplayName().size(), 255)));
    AddFigureSetMenuItem(display, added->GetID());
    if (SameBytes(added->GetName(), LStr255(kConstellationFiles, int16_t(5))))
        mStandardSetID = added->GetID();
    else if (SameBytes(added->GetName(), LStr255(kConstellationFiles, int16_t(6))))
        mFirstAlternativeSetID = added->GetID();
    else if (SameBytes(added->GetName(), LStr255(kConstellationFiles, int16_t(7))))
        mSecondAlternativeSetID = added->GetID();
}

bool TConstellationDI::AddFigureSetMenuItem(const LString& displayName, int32_t id)
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar == nullptr)
        return false;
    if (LMenu* menu = bar->FindMenu(MenuRoleIDs[MenuRole::ViewConstellations]))
        menu->InsertLiteralItem(displayName, id, menu->CountItems());
    if (mFigureSetMenuHandle != nullptr)
        AppendMenuItemText(mFigureSetMenuHandle, displayName.ConstTextPtr());
    if (mFigureSetMenu != nullptr)
        mFigureSetMenu->InsertLiteralItem(displayName, id, mFigureSetMenu->CountItems());
    return true;
}

int32_t TConstellationDI::FindFigureSetID(const LString& name) const
{
    const TAsterismGroup* set = FindFigureSet(name);
    return set != nullptr ? set->GetID() : 0;
}

TAsterismGroup* TConstellationDI::FindFigureSet(const LString& name) const
{
    for (const auto& set : mFigureSets)
        if (SameBytes(set->GetName(), name))
            return set.get();
    return nullptr;
}

TAsterismGroup* TConstellationDI::GetFigureSetName(int32_t id, LString& outName,
                                                   LString* outDisplayName) const
{
    Assign(outName, std::string());
    for (const auto& set : mFigureSets)
        if (set->GetID() == id) {
            Assign(outName, set->GetName());
            if (outDisplayName != nullptr)
                Assign(*outDisplayName, set->GetDisplayName());
            return set.get();
        }
    return nullptr;
}

TAsterism* TConstellationDI::FindFigure(const LString& setName, const LString& figureName) const
{
    if (setName.Length() == 0 || figureName.Length() == 0)
        return nullptr;
    const TAsterismGroup* set = FindFigureSet(setName);
    return set != nullptr ? set->FindAsterismByName(figureName) : nullptr;
}

void TConstellationDI::FindFigureByConstellation(uint8_t number, LString& outSetName,
                                                 LString& outFigureName) const
{
    for (const auto& set : mFigureSets) {
        if (set->GetID() == mFirstAlternativeSetID || set->GetID() == mSecondAlternativeSetID)
            continue;
        if (const TAsterism* figure = set->FindAsterismByConstellation(number)) {
            Assign(outSetName, set->GetName());
            figure->GetName(outFigureName);
            return;
        }
    }
}

void TConstellationDI::DrawChosenFigures(TRenderScene* scene, AsterismDrawingHost* layer) const
{
    if (scene == nullptr || layer == nullptr)
        return;
    layer->SetStickFigureColour(scene);
    for (const auto& set : mFigureSets)
        if (set->GetID() == layer->GetFigureSetID())
            set->DrawLines(scene, layer);
}

void TConstellationDI::DrawChosenFigureLabels(TRenderScene* scene, AsterismDrawingHost* layer) const
{
    if (layer == nullptr)
        return;
    for (const auto& set : mFigureSets)
        if (set->GetID() == layer->GetFigureSetID())
            set->DrawLabels(scene, layer);
}

bool TConstellationDI::DrawIllustration(uint8_t number, TRenderScene* scene, int32_t opacity,
                                        double level)
{
    if (mCurrentIllustrationSet == nullptr || number == cl::kNone)
        return false;
    const int32_t count = mCurrentIllustrationSet->CountImages();
    if (count <= 0)
        return false;
    const int32_t image = std::min<int32_t>(std::max<int32_t>(int32_t(number) + 1, 1), count);
    return mCurrentIllustrationSet->DrawImage(image, scene, opacity, 20000, level);
}

bool TConstellationDI::SelectIllustrationSet(int16_t number)
{
    if (number < 1 || size_t(number) > mIllustrationSets.size())
        return false;
    mCurrentIllustrationSet = mIllustrationSets[size_t(number) - 1].get();
    return true;
}
