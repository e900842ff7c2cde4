#pragma once
// A selected constellation (numbers 0-88) or a figure of a figure set that is no constellation
// (number 100), class 'CSel': the number, the figure set and figure names that find its figure
// again, and the data item's name tables. It names itself, gives its place, size, type and
// catalogue index, is stored in streams and value lists, and draws its highlight as the four
// auto-identify preferences ask.

#include "foundation/strings/LString.h"
#include "layers/selection/TSelection.h"

class TAsterism;
class TConstellationDI;
class TScene;

class TConstellationSelection : public TSelection
{
public:
    static constexpr OSType kClassID = FourCC("CSel");
    static constexpr int16_t kKindCode = 2002;
    static constexpr int32_t kLayerID = 6000;
    static constexpr int32_t kLowestOrder = 9500;
    static constexpr uint16_t kSecondNameField = 125;
    static constexpr uint16_t kListedNameField = 130;

    // The figure argument is not kept: the figure is found again by the two names.
    TConstellationSelection(uint8_t number, const TAsterism* figure, const LString& setName,
                            const LString& figureName);
    TConstellationSelection(const TConstellationSelection& other);
    // The record form: from the stream, or with null from the value-list record being read.
    // A number outside 0..88 reads as 100.
    explicit TConstellationSelection(LStream* stream);
    ~TConstellationSelection() override;

    OSType GetClassID() const override { return kClassID; }
    TSelection* Clone() const override { return new TConstellationSelection(*this); }
    void WriteStream(LStream& stream) const override;
    void WriteValueList(TValueList& list, int32_t record) const override;
    int16_t GetKindCode() const override { return kKindCode; }
    void GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const override;
    void GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const override;
    void GetName(LString& outName, SelectionSituation* situation) const override;
    void GetObjectName(LString& outName, SelectionSituation* situation) const override;
    OSType GetObjectType() const override;
    uint32_t GetCatalogueIndex(SelectionSituation* situation) const override;
    bool IsEqual(const TSelection& other) const override;
    int32_t GetConstellation(SelectionSituation*) const override { return mConstellation; }
    // The base rows, then the genitive (125) and the listed name (130).
    void AddInfoFields(SelectionSituation* situation, TArray<TInfoAtom*>& rows) override;
    void FormatInfoField(uint16_t fieldID, SelectionSituation* situation, TArray<TInfoAtom*>& rows) override;

    void GetSecondName(LString& outName) const;
    // The constellation's entry of string list 10056 (75 and 76 share item 76).
    void GetListedName(LString& outName) const;
    // Draws the constellation as the auto-identify preferences ask, at the fade of the
    // selection's switch, with its name when the label preference is on.
    void DrawHighlight(TScene* scene) const;

    void AttachToData();
    uint8_t GetConstellationNumber() const { return mConstellation; }
    const LStr255& GetSetName() const { return mSetName; }
    const LStr255& GetFigureName() const { return mFigureName; }
    const TAsterism* GetFigure() const { return mFigure; }
    int32_t GetOrderingValue() const { return mOrderingValue; }

    // The stream form carries the set and figure names from this version on.
    static constexpr int32_t kNamesVersion = 27;

private:
    uint8_t mConstellation = 0;
    LStr255 mSetName;
    LStr255 mFigureName;
    TConstellationDI* mDataItem = nullptr; // not owned
    const TAsterism* mFigure = nullptr;    // not owned
    int32_t mOrderingValue = kLowestOrder;
};
