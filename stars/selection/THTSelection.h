#pragma once
// The selection of one bright star ("HipS"): a copy of its catalogue record, byte for byte in the
// file's order, and its auxiliary text. Stream form: the layer handler id, the 28 record bytes and
// the text as a length-prefixed string; value-list form: the record's seven entries and the text
// as hexadecimal digits.

#include "stars/catalogue/HTStarRecord.h"
#include "stars/selection/TStarSelection.h"

#include "foundation/strings/LString.h"

#include <cstdint>

class THTSelection : public TStarSelection {
public:
    static constexpr OSType kClassID = FourCC("HipS");
    static constexpr int32_t kHandlerID = 9000;

    THTSelection(const HTStarRecord& record, const LString& auxText);
    THTSelection(const THTSelection& other);

    // The selection of the stream (after its class id) or of record n of the list; null when the
    // record is damaged: a short read, or a direction that is zero in either byte order. A short
    // text is refused the same way.
    static THTSelection* ReadFromStream(LStream& stream);
    static THTSelection* ReadFromValueList(const TValueList& list, int32_t record);

    TSelection* Clone() const override { return new THTSelection(*this); }
    bool IsEqual(const TSelection& other) const override;
    OSType GetClassID() const override { return kClassID; }
    std::string GetName() const override;
    int32_t GetCatalogueIndex() const override { return int32_t(mRecord.GetCatalogueKey()); }
    // The record's stored (J2000) direction.
    bool GetNativePosition(TCartesian& outDirection) const override;
    double GetMagnitude() const override { return mRecord.GetMagnitude() / 100.0; }
    void WriteValueList(TValueList& list, int32_t record) const override;
    void WriteStream(LStream& stream) const override;

    const HTStarRecord& GetRecord() const { return mRecord; }
    const LStr255& GetAuxText() const { return mName; }

    HTStarRecord mRecord;
    LStr255 mName;
};

// Makes the bright-star selections of documents (other class ids give null).
TSelection* MakeStarSelectionFromStream(OSType classID, LStream& stream);
TSelection* MakeStarSelectionFromValueList(const TValueList& list, int32_t record);
