#pragma once
// The 28-byte record of one bright star, in the catalogue file's big-endian byte order: the
// guide-star head (direction, flags and magnitude), then the parallax word, the B-V colour index,
// the proper motions and the identifier word. Every accessor decodes the field it reads.

#include "stars/catalogue/HubbleStarRecord.h"

#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

class LStream;
class LStr255;
class LString;
class THTStarsDI;
class TStarOptions;
struct TCartesian;

// The displacement per year, in milliarcseconds, of a star at the unit direction moving by the
// proper motions (units of 0.4 mas/yr; pmRA already times cos(dec)): east and north components.
void ProperMotionOffset(const TCartesian& direction, int32_t pmRA, int32_t pmDec, TCartesian& out);

struct HTStarRecord : HubbleStarRecord {
    uint8_t tail[12];

    static constexpr int32_t kSize = 28;
    static constexpr int16_t kNoColourIndex = -32768;

    uint16_t GetParallaxWord() const { return LoadBE16(tail); }
    int32_t GetParallaxCode() const { return GetParallaxWord() & 0x3FFF; }
    double GetParallax() const { return GetParallaxCode() * 0.05; }
    bool HasParallax() const { return (GetParallaxWord() & 0x4000) != 0; }
    bool HasAuxiliaryRecord() const { return (GetParallaxWord() & 0x8000) != 0; }
    int32_t GetAuxiliaryOffset() const { return HasAuxiliaryRecord() ? int32_t(GetIdentifierWord()) : -1; }
    int16_t GetColourIndexCode(bool& known) const;
    double GetColourIndex(bool& known) const { return GetColourIndexCode(known) * 0.001; }
    int16_t GetPMDecCode() const { return int16_t(LoadBE16(tail + 4)); }
    int16_t GetPMRACode() const { return int16_t(LoadBE16(tail + 6)); }
    double GetProperMotionRA() const { return GetPMRACode() * 0.4; }
    double GetProperMotionDec() const { return GetPMDecCode() * 0.4; }
    uint32_t GetIdentifierWord() const { return LoadBE32(tail + 8); }
    bool IsMultiple() const { return (GetFlagsWord() & (1u << 13)) != 0; }
    bool GetSecondMultiplicityFlag() const { return (GetFlagsWord() & (1u << 10)) != 0; }
    int32_t GetVariabilityCode() const { return int32_t((GetFlagsWord() >> 11) & 3); }
    // 1 not variable; 2-4 codes 1-3 with a known parallax; 5-7 codes 1-3 without.
    int32_t GetVariabilityClass() const;
    OSType GetObjectType() const;
    int32_t GetTemperature() const;

    // The word and component of the identifier tail: the last eight characters of an auxiliary
    // text (a text too short for a tail gives word 0 and component 0).
    static uint8_t ReadIdentifierTail(const LString& text, uint32_t& outWord);
    void GetIdentifiers(const LString& auxText, int32_t& catalogue, int32_t& region, int32_t& numberInRegion,
        int32_t& component) const;

    // Direction at a time (Julian centuries from J2000): stars whose |pmRA| + |pmDec| is not above
    // the threshold keep their stored direction.
    void GetDirectionAt(TCartesian& out, int32_t threshold, double centuries) const;
    bool GetPosition(TCartesian& outAU) const;
    bool GetDistance(double& outLightYears) const;
    bool GetAbsoluteMagnitude(double& out) const;

    // Seen from a viewpoint in parsecs (J2000 equatorial) at the given distance from the Sun: the
    // direction, the distance in parsecs, the star's position in parsecs, and the magnitude change
    // in hundredths added to ioMagnitude (clamped to int16).
    void ViewFromPoint(const TCartesian& viewpoint, double viewpointDistance, TCartesian& outDirection,
        double& outDistance, TCartesian& outPosition, int16_t& ioMagnitude) const;

    // Labels: the auxiliary text from the data item, and the label in one of the seven styles.
    void GetAuxiliaryText(LString& out, const THTStarsDI& item) const;
    bool BuildLabel(LString& out, int16_t style, const LString& auxText, bool longConstellation,
        bool translateName) const;
    bool GetLabel(LString& out, const THTStarsDI& item, const TStarOptions* options) const;

    // The spectral type and luminosity class ("G2 V") from the colour and the luminosity (solar
    // units): empty with ok false without a colour; empty with ok true for a colour bluer than
    // the class's table; "Undefined" below 0.01 solar luminosities outside the main sequence.
    LStr255 EstimateSpectralClass(double luminosity, bool& ok) const;

    uint32_t GetCatalogueKey() const;
    void WriteValueList(TValueList& list, int32_t record) const;
    void ReadValueList(const TValueList& list, int32_t record);
    int32_t WriteStream(LStream& stream) const;
    int32_t ReadStream(LStream& stream);
    void RepairByteOrder();
};
static_assert(sizeof(HTStarRecord) == HTStarRecord::kSize, "a bright-star record is 28 bytes");

class TLanguageTranslator;
// The translator of proper names in labels (not owned; null: names stay as stored).
void SetStarNameTranslator(const TLanguageTranslator* translator);
