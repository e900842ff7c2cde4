#pragma once
// The selection of one bright star ("HipS"): a copy of its catalogue record, byte for byte in the
// file's order, and its auxiliary text. Stream form: the base part (class code, layer id), the 28
// record bytes and the text as a length-prefixed string; value-list form: the base keys, the
// record's seven entries and the text as hexadecimal digits.

#include "stars/catalogue/HTStarRecord.h"
#include "stars/selection/TStarSelection.h"

#include "foundation/strings/LString.h"
#include "math/TCartesian.h"

#include <cstdint>
#include <vector>

class THTSelection : public TStarSelection {
public:
    static constexpr OSType kClassID = FourCC("HipS");
    static constexpr int32_t kHandlerID = 9000;

    THTSelection(const HTStarRecord& record, const LString& auxText);
    THTSelection(const THTSelection& other);
    // The record form: the stream after its class code, or, with null, the record being read.
    // A damaged record (a short read, a short text, or a direction that is zero in either byte
    // order) leaves the object unusable: IsIntact answers false.
    explicit THTSelection(LStream* stream);

    // The class registry's creator: the selection of the stream or of the record being read;
    // null when it is damaged.
    static TSelection* Make(LStream* stream);
    // Registers "HipS" with the class registry.
    static void RegisterClass();

    bool IsIntact() const { return mIntact; }

    TSelection* Clone() const override { return new THTSelection(*this); }
    bool IsEqual(const TSelection& other) const override;
    OSType GetClassID() const override { return kClassID; }
    OSType GetObjectType() const override { return mRecord.GetObjectType(); }
    // A stored name wins; else the record's label (proper name, designation or number).
    void GetName(LString& outName, SelectionSituation* situation) const override;
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return mRecord.GetCatalogueKey(); }
    // The direction at the situation's date: seen from the observer when it is more than 0.01
    // parsec from the Sun, else moved by the proper motion when the star layer's options move
    // the stars, else (and without a situation) the stored J2000 direction; zero for a damaged
    // record.
    void GetNativePosition(SelectionSituation* situation, TCartesian& outDirection) const override;
    // The place in space (AU, from the stored direction and the parallax); false without a parallax.
    bool Get3DPosition(TCartesian& outPosition, SelectionSituation* situation) const override;
    // From the observer, in metres; -1 without a place in space or without a situation.
    double GetDistance(SelectionSituation* situation) const override;
    // A stored name as it is (false); else the label in the star layer's style (style 1 when it
    // gives none or there is no layer), its Greek letter spelled out when asked; true when the
    // text still begins with a letter code.
    bool GetLabelName(LString& outName, SelectionSituation* situation, bool spellOut) const override;
    double GetMagnitude(SelectionSituation*) const override { return mRecord.GetMagnitude() / 100.0; }
    // The text of a label style (1..7) ready for display: a leading Greek-letter code becomes the
    // letter's name (10057), the constellation is written in full ("Alpha Canis Majoris").
    // With longConstellation off the constellation is abbreviated ("Alpha CMa").
    void GetDesignationText(LString& outText, int16_t style, bool longConstellation = true) const;
    // The catalogue designation: the number prefix and number, or the identifier prefix and the
    // region, number and component joined by the separator ("HIP 32349", "TYC 5-77-2").
    void GetCatalogueDesignation(LString& outText) const override;
    // The bright-star catalogue (10178/1), whatever the star.
    void GetSourceName(LString& ioText) const override;
    // The common information rows, then the star's own: designations, distances, physical data,
    // proper motion and place from the Sun (live rows for the distance and the place).
    void AddInfoFields(SelectionSituation* situation, TArray<TInfoAtom*>& rows) override;
    void FormatInfoField(uint16_t fieldID, SelectionSituation* situation, TArray<TInfoAtom*>& rows) override;
    // The live rows' values: 1300 the distance from the observer, 7100/7110/7120 the place from
    // the Sun (X, Y, Z at the shown date); the missing-value text without a parallax.
    void GetInfoFieldValue(int32_t fieldID, SelectionSituation* situation, LString& outText,
        TInfoAtom* row) const override;

    // The description file of the star when there is one; else sentences made from its data,
    // each after the star's name: a planet host, its place in the Hertzsprung-Russell diagram,
    // variable and/or multiple. Made once per selection (a copy makes its own).
    void GetDescriptionText(SelectionSituation* situation, const char16_t*& outText, int32_t& outLength,
        bool preferLong) override;
    // True with a file, or with the data of a sentence (even when its template is missing).
    bool HasDescription(SelectionSituation* situation) override;
    // 0 without parallax, absolute magnitude or colour; 1 above the line M = 8.2 c - 4.1, 2 below
    // M = 8.9 c + 4.8, else 3 (the main sequence).
    int32_t GetLuminosityGroup() const;

    // The entries every selection offers, then "go beside the star in space" (1010, only with a
    // known parallax and not in the 'k' edition) and "print a chart" (1066).
    void AddContextMenuItems(LayerScene* scene, const FPoint& point, std::vector<TContextualMenuItem>& ioItems,
        bool flag) override;
    // 1010 goes to the star, 1066 centres the view on it and prints the document; the others
    // go to the base.
    bool ObeyCommand(LayerScene* scene, int32_t command) override;
    // Puts the observer in space just beyond the star as seen from the Sun, looking at it (the
    // sky view is the context): a field-of-view step and the move, two undoable actions.
    void GoToObject(void* context) override;
    // The observer's place beside a star at the position (AU, frame 4): 1 % of the distance
    // further out, between 0.3 and 50 light years, and 1/600 radian nearer to the equator.
    static TCartesian PlaceBesideStar(const TCartesian& starAU);

    void WriteValueList(TValueList& list, int32_t record) const override;
    void WriteStream(LStream& stream) const override;

    const HTStarRecord& GetRecord() const { return mRecord; }
    const LStr255& GetAuxText() const { return mAuxText; }

    HTStarRecord mRecord;
    LStr255 mAuxText;

private:
    void ReadStarStream(LStream& stream);
    void ReadStarRecord(const TValueList& list, int32_t record);
    bool mIntact = true;
    bool mDescriptionMade = false;
};
