#pragma once
// The operations on one 36-byte object record of a user data file as it lies in a chunk (file
// byte order, read in place): its direction, sizes, category values, extent on the sky, object
// type, designation and name, and the byte-order repair of a record copy from outside.

#include "math/TCartesian.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <string>

// What a record's names and types come from: the data item of its file.
class CustomRecordOwner {
public:
    virtual ~CustomRecordOwner() = default;
    // The catalogue prefix of an object type 0..7 ("NGC ").
    virtual std::string GetTypeName(int32_t index) const = 0;
    // The object-type code of a style 0..49.
    virtual OSType GetStyleObjectType(int32_t style) const = 0;
    // The first tab-separated field of the text entry at the offset (empty when none).
    virtual std::string GetEntryName(int32_t textOffset) const = 0;
};

class CustomRecordView {
public:
    static constexpr int32_t kSize = 36;
    static constexpr int32_t kNone = -999;
    static constexpr int16_t kNoMagnitude = -9999;

    explicit CustomRecordView(const uint8_t* bytes) : mBytes(bytes) {}

    void GetFixedPosition(int32_t outFixed[3]) const;
    TCartesian GetDirection() const;
    int32_t GetTextOffset() const;
    int32_t GetCatalogueNumber() const;
    float GetFirstSize() const;
    float GetSecondSize() const;
    float GetAngle() const;
    uint8_t GetObjectTypeIndex() const { return mBytes[32]; }
    uint8_t GetStyle() const { return mBytes[33]; }
    int16_t GetMagnitude() const;
    // The direction tag: the upper 16 bits of x over the upper 16 bits of y.
    uint32_t GetPositionKey() const;

    // Style 42 (pairs): separation (radians) and companion magnitude; -999 for other styles.
    float GetSeparation() const;
    float GetCompanionMagnitude() const;
    // Style 43: the second magnitude given in the first size column; -999 otherwise.
    float GetSecondMagnitude() const;

    // Whether the object is drawn by its extent: first size (or the default when not above 0)
    // at least the limit; the second extent is the second size when above 0, else the first;
    // the angle 0 when absent. Non-finite sizes count as absent.
    bool GetExtent(float defaultSize, float limit, float& outFirst, float& outSecond, float& outAngle) const;

    // Whether the record can be shown: style 0..49 and object type 0..7.
    bool IsUsable() const { return mBytes[33] < 50 && mBytes[32] < 8; }

    // The object-type code of the style ('xxxx' outside 0..49).
    OSType GetObjectType(const CustomRecordOwner& owner) const;
    // Prefix, blank and number ("NGC 224"); without the blank when blank is false.
    std::string MakeDesignation(const CustomRecordOwner& owner, bool blank = true) const;
    // The text entry's first field, else the designation.
    std::string GetName(const CustomRecordOwner& owner) const;

    // Puts a record copy of unknown byte order into file order in place: a position whose
    // big-endian reading is not within 0.01 of unit length is taken as native order and swapped.
    static void NormalizeToFileOrder(uint8_t* ioBytes);

private:
    const uint8_t* mBytes;
};
