#pragma once
// The data item of one user data file: the meta-chunked file with its header's tables in ready
// form (type names, column titles, the fifty styles' object types, colours and contrast colours,
// default magnitude and sizes), its text block, and the name and designation searches.

#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/CustomRecordView.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TAuxillaryData;
class TObjectOutlinesCache;
class TLayerHandler;

class TCustomDI : public TMetaChunkedDI, public CustomRecordOwner {
public:
    static constexpr int32_t kStyleCount = CustomHeader::kStyleCount;

    // The stream (owned) is the file the header was read from; path lets the file be mapped.
    TCustomDI(TLayerHandler* handler, std::unique_ptr<LStream> stream, const std::string& path,
        const CustomHeader& header);
    ~TCustomDI() override;

    void BeginDrawing() override;

    // CustomRecordOwner
    std::string GetTypeName(int32_t index) const override;
    OSType GetStyleObjectType(int32_t style) const override;
    std::string GetEntryName(int32_t textOffset) const override;
    // The whole text of the record's entry (name and extra columns, tab-separated).
    std::string GetEntryText(int32_t textOffset) const;

    // Every record whose name (the first field of its text entry, upper-cased) the test accepts;
    // the visit stops when it answers false. The records are those of the loaded cells.
    using RecordVisit = std::function<bool(const uint8_t* record)>;
    void SearchNames(const std::function<bool(const std::string& upperName)>& matches, const RecordVisit& visit);
    // Every usable record of every chunk; the visit stops the walk when it answers false.
    void ForEachRecord(const RecordVisit& visit);

    int32_t GetHandlerID() const { return mHandlerID; }
    int32_t GetDrawOrder() const { return mDrawOrder; }
    int32_t GetOptionsNumber() const { return mOptionsNumber; }
    int16_t GetDefaultMagnitude() const { return mDefaultMagnitude; }
    double GetDefaultSize() const { return mDefaultSize; }
    double GetLargestSize() const { return mLargestSize; }
    const std::string& GetDescription() const { return mDescription; }
    const std::string& GetColumnTitle(int32_t index) const { return mColumnTitles[index]; }
    int32_t GetLastColumn() const { return mLastColumn; }
    int32_t GetSpecialColumn() const { return mSpecialColumn; }
    const std::string& GetStyleTypeName(int32_t style) const { return mStyleTypeNames[style]; }
    const RGBColor& GetStyleColour(int32_t style) const { return mStyleColours[style]; }
    const RGBColor& GetStyleContrastColour(int32_t style) const { return mStyleContrastColours[style]; }
    const CustomHeader& GetCustomHeader() const { return mHeader; }
    // The data set's outlines (null without an outline file).
    TObjectOutlinesCache* GetOutlines() const { return mOutlines.get(); }
    // Reads the outline file: one of at most 1 MB that reads as a value list; else no outlines.
    void LoadOutlines(const FSSpec& file);
    // The record at a chunk's record offset (its cell loaded when needed); null when not there.
    const uint8_t* FindRecord(int16_t column, int16_t row, int32_t recordOffset);

private:
    CustomHeader mHeader;
    std::unique_ptr<TAuxillaryData> mNames;
    std::unique_ptr<TObjectOutlinesCache> mOutlines;
    int32_t mHandlerID = 0;
    int32_t mDrawOrder = 0;
    int32_t mOptionsNumber = 4500;
    int16_t mDefaultMagnitude = 1200;
    std::string mDescription;
    std::string mTypeNames[8];
    std::string mColumnTitles[8];
    int32_t mSpecialColumn = -1;
    int32_t mLastColumn = 0;
    double mDefaultSize = 0.0;
    double mLargestSize = 0.0;
    std::string mStyleTypeNames[kStyleCount];
    OSType mStyleObjectTypes[kStyleCount] = {};
    RGBColor mStyleColours[kStyleCount] = {};
    RGBColor mStyleContrastColours[kStyleCount] = {};
};
