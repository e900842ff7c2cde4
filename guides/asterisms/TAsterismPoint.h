#pragma once
// One end of an asterism line: the star's 28-byte bright-star record (so that drawing needs no
// catalogue search) and the name it was written under. Read once from its text: the record key
// and 56 hexadecimal digits then the name, the name alone, or the legacy layout of three keyed
// numbers then the name; without a valid record the name is looked up among the stars.

#include "guides/asterisms/AsterismHost.h"
#include "stars/catalogue/HTStarRecord.h"

#include <memory>
#include <string>

struct FPoint;
class LString;
class TRenderScene;

class TAsterismPoint
{
public:
    TAsterismPoint() = default;
    virtual ~TAsterismPoint() = default;

    // Trims the text's blanks in place and reads the point from it.
    void ParseText(LString& ioText);
    // The star's direction (frame 4) for the frame; false (out untouched) without a star.
    bool GetDirection(const AsterismFrame& frame, TCartesian& outDirection) const;
    // The star's window point; false without a star or scene, or on the hidden side.
    bool GetWindowPoint(const AsterismFrame& frame, TRenderScene* scene, FPoint& outPoint) const;
    // The catalogue direction, as the record stores it.
    void GetCatalogueDirection(TCartesian& outDirection) const
    {
        mRecord.GetDirection(outDirection);
    }

    bool HasStar() const { return mHasStar; }
    const HTStarRecord& GetRecord() const { return mRecord; }
    const std::string& GetName() const { return mName; }

    // The 28 record bytes from exactly 56 hexadecimal digits (either case) whose direction words
    // form a vector of length 2147483647 within 1%; false for anything else.
    static bool DecodeRecord(const char* digits, size_t count, HTStarRecord& outRecord);

private:
    HTStarRecord mRecord{};
    std::string mName;
    bool mHasStar = false;
};
