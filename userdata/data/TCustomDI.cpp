// The user data file's item: its tables, its text block and its record walks.

#include "userdata/data/TCustomDI.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/MarkedLabels.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/selection/ObjectTypes.h"
#include "stars/catalogue/TAuxillaryData.h"
#include "userdata/data/TObjectOutlines.h"

#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr double kTenthArcMinute = 2.908882086657216e-05;
constexpr double kOneArcMinute = 0.0002908882086657216;

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FirstField(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string UpperCased(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return text;
}

} // namespace

TCustomDI::TCustomDI(TLayerHandler* handler, std::unique_ptr<LStream> stream, const std::string& path,
    const CustomHeader& header)
    : TMetaChunkedDI(std::move(stream), path), mHeader(header)
{
    SetRecordSize(CustomRecordView::kSize);
    mNames = std::make_unique<TAuxillaryData>(header.textBlockLength, header.textBlockOffset, GetStream(), 2);
    mDescription = header.DescriptionText();
    if (mDescription.empty()) {
        mDescription = LStr255(10264, 1).ToStdString();
        const std::size_t star = mDescription.find('*');
        if (star != std::string::npos)
            mDescription.replace(star, 1, FileName(path));
        else
            mDescription = FileName(path);
    }
    for (int32_t i = 0; i < 8; ++i) {
        mColumnTitles[i] = CustomHeader::SlotText(header.columnNames[i]);
        mTypeNames[i] = CustomHeader::SlotText(header.typeNames[i]);
        if (!mColumnTitles[i].empty()) {
            mLastColumn = i;
            if (mColumnTitles[i] == LStr255(10054, 1).ToStdString())
                mSpecialColumn = i;
        }
    }
    for (int32_t i = 0; i < kStyleCount; ++i) {
        mStyleTypeNames[i] = CustomHeader::SlotText(header.styleObjectTypes[i]);
        mStyleObjectTypes[i] = GetObjectTypeFromName(LStr255(mStyleTypeNames[i].c_str()));
        if (mStyleObjectTypes[i] != kAnyObjectType) {
            LStr255 display;
            GetObjectTypeName(mStyleObjectTypes[i], display);
            mStyleTypeNames[i] = display.ToStdString();
        }
        const CustomColour& c = header.colours[i];
        mStyleColours[i] = RGBColor{c.red, c.green, c.blue};
        mStyleContrastColours[i] = mStyleColours[i];
        InvertColorLightness(mStyleContrastColours[i]);
        LightenColor(mStyleContrastColours[i], 5376);
    }
    mDefaultMagnitude = header.defaultMagnitude;
    mDefaultSize = std::isfinite(header.defaultSize) && header.defaultSize >= kTenthArcMinute ? header.defaultSize
                                                                                             : kOneArcMinute;
    mLargestSize = std::isfinite(header.largestSize) && header.largestSize > 0.0 ? header.largestSize : 0.0;
    mHandlerID = header.handlerId;
    mDrawOrder = header.drawOrder;
    mOptionsNumber = int32_t(header.optionsBase);
    // The outline file: the handler's name and 10063/7, in the data folder.
    if (handler != nullptr) {
        LStr255 name;
        handler->GetName(name);
        name += LStr255(10063, 7);
        FSSpec file{};
        if (FindStandardFile(kDataFolder, LStr255(), name, file, false) == noErr)
            LoadOutlines(file);
    }
}

void TCustomDI::LoadOutlines(const FSSpec& file)
{
    mOutlines.reset();
    try {
        {
            LFileStream stream(file);
            stream.OpenDataFork(fsRdPerm);
            if (stream.GetLength() > TObjectOutlinesCache::kLargestFile)
                return;
        }
        std::unique_ptr<TValueList> list(TValueList::NewFromFile(file, false));
        if (list == nullptr)
            return;
        auto outlines = std::make_unique<TObjectOutlinesCache>();
        outlines->Load(*list);
        mOutlines = std::move(outlines);
    } catch (const LException&) {
        mOutlines.reset();  // an outline file that does not read gives no outlines
    }
}

TCustomDI::~TCustomDI() = default;

void TCustomDI::BeginDrawing() { mNames->Open(); }

std::string TCustomDI::GetTypeName(int32_t index) const
{
    return index >= 0 && index < 8 ? mTypeNames[index] : std::string();
}

OSType TCustomDI::GetStyleObjectType(int32_t style) const
{
    return style >= 0 && style < kStyleCount ? mStyleObjectTypes[style] : kAnyObjectType;
}

std::string TCustomDI::GetEntryText(int32_t textOffset) const
{
    if (textOffset == CustomRecordView::kNone || textOffset < 0)
        return {};
    if (mNames->Open() != 0)
        return {};
    LStr255 text;
    mNames->GetText(textOffset, text);
    return text.ToStdString();
}

std::string TCustomDI::GetEntryName(int32_t textOffset) const { return FirstField(GetEntryText(textOffset)); }

const uint8_t* TCustomDI::FindRecord(int16_t column, int16_t row, int32_t recordOffset)
{
    if (column < 0 || row < 0 || column >= GetColumnCount() || row >= GetRowCount() || recordOffset < 0 ||
        recordOffset % CustomRecordView::kSize != 0)
        return nullptr;
    const uint8_t* cell = GetCellData(CellOfChunk(column, row), nullptr);
    if (cell == nullptr)
        return nullptr;
    const ChunkEntry entry = GetChunkInfo(column, row, nullptr);
    if (int64_t(recordOffset) + CustomRecordView::kSize > entry.length)
        return nullptr;
    return cell + entry.offset + recordOffset;
}

void TCustomDI::SearchNames(const std::function<bool(const std::string&)>& matches, const RecordVisit& visit)
{
    if (mNames->Open() != 0)
        return;
    mNames->Rewind();
    while (!mNames->AtEnd()) {
        LStr255 text;
        AuxiliaryLocation location;
        mNames->ReadNext(text, location);
        const std::string name = UpperCased(FirstField(text.ToStdString()));
        if (name.empty() || !matches(name))
            continue;
        const uint8_t* record = FindRecord(location.column, location.row, location.recordOffset);
        if (record == nullptr || !CustomRecordView(record).IsUsable())
            continue;
        if (!visit(record))
            return;
    }
}

void TCustomDI::ForEachRecord(const RecordVisit& visit)
{
    for (int32_t row = 0; row < GetRowCount(); ++row)
        for (int32_t column = 0; column < GetColumnCount(); ++column) {
            // The cap rows keep their records in the chunk of column 0.
            if ((row == 0 || row == GetRowCount() - 1) && column > 0)
                break;
            const uint8_t* cell = GetCellData(CellOfChunk(column, row), nullptr);
            if (cell == nullptr)
                continue;
            const ChunkEntry entry = GetChunkInfo(column, row, nullptr);
            for (int32_t at = 0; at + CustomRecordView::kSize <= entry.length; at += CustomRecordView::kSize) {
                const uint8_t* record = cell + entry.offset + at;
                if (CustomRecordView(record).IsUsable() && !visit(record))
                    return;
            }
        }
}
