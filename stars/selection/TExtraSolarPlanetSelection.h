#pragma once
// The selection of a bright star known to have planets ("ExSo"): the bright-star selection of the
// star, with the list name and six planet values of its line of the host-star list. Stored forms
// keep the star and its catalogue designation only; read back, the selection takes its planet data
// from the host-star list in force.

#include "stars/selection/THTSelection.h"

#include <memory>
#include <optional>
#include <vector>

struct StarInfoRow;

class TExtraSolarPlanetSelection : public THTSelection {
public:
    static constexpr OSType kClassID = FourCC("ExSo");
    static constexpr OSType kObjectType = FourCC("SxEV");
    static constexpr float kUnknownValue = -99.0f;
    static constexpr int32_t kValueCount = 6;

    // The star and its line of the host-star list (a line under 20 characters carries no planet
    // data: no list name, every value unknown).
    TExtraSolarPlanetSelection(const THTSelection& star, const LString& line);
    // The record form: the star's, then the designation, looked up in the host-star list.
    explicit TExtraSolarPlanetSelection(LStream* stream);
    static TSelection* Make(LStream* stream);
    static void RegisterClass();

    void CopyPlanetData(const TExtraSolarPlanetSelection& other);

    OSType GetClassID() const override { return kClassID; }
    TSelection* Clone() const override;
    OSType GetObjectType() const override { return kObjectType; }
    void WriteStream(LStream& stream) const override;
    void WriteValueList(TValueList& list, int32_t record) const override;
    // The list name when there is one (an empty one too), else the star's own.
    void GetName(LString& outName, SelectionSituation* situation) const override;

    bool HasListName() const { return mListName.has_value(); }
    using TSelection::GetListName;
    const LStr255* GetListName() const { return mListName ? &*mListName : nullptr; }
    float GetValue(int32_t index) const { return mValues[std::size_t(index)]; }

    // The host's own rows (101, 3000, 3005 .. 3050); false for any other id.
    bool MakePlanetInfoRow(uint16_t fieldID, std::vector<StarInfoRow>& ioRows) const;
    static const std::vector<uint16_t>& PlanetInfoFieldIDs();

private:
    std::optional<LStr255> mListName;
    float mValues[kValueCount] = {kUnknownValue, kUnknownValue, kUnknownValue, kUnknownValue, kUnknownValue,
        kUnknownValue};
};
