#pragma once
// The selection of one object of a user data file ("USe3"): a copy of its 36-byte record in the
// file's byte order and the data item and handler of its file. Stream form: the base part, the
// layer id again and the 36 bytes; value-list form: the base keys and one key per record field.
// A record from a document is outside input: its byte order is repaired, then it is checked as
// a file record would be; a layer id without a user data handler gives no selection.

#include "layers/selection/TSelection.h"

#include <cstdint>

class TCustomDI;
class TCustomLH;

class TCustomSelection : public TSelection {
public:
    static constexpr OSType kClassID = FourCC("USe3");
    static constexpr int16_t kKindCode = 2006;

    TCustomSelection(TCustomDI* item, const uint8_t* record, int32_t layerID, int32_t drawOrder);
    TCustomSelection(const TCustomSelection& other);
    // The record form (the stream after its class code, or, with null, the record being read);
    // IsIntact answers false for a record that cannot be used.
    explicit TCustomSelection(LStream* stream);

    static TSelection* Make(LStream* stream);
    static void RegisterClass();
    bool IsIntact() const { return mDataItem != nullptr; }

    TSelection* Clone() const override { return new TCustomSelection(*this); }
    OSType GetClassID() const override { return kClassID; }
    bool IsEqual(const TSelection& other) const override;
    void WriteStream(LStream& stream) const override;
    void WriteValueList(TValueList& list, int32_t record) const override;
    void GetName(LString& outName, SelectionSituation* situation) const override;
    void GetCatalogueDesignation(LString& outText) const override;
    void GetDisplayDesignation(LString& outText) const override;
    void GetTypeName(LString& outText) const override;
    OSType GetObjectType() const override;
    double GetMagnitude(SelectionSituation* situation) const override;
    float GetApparentDiameter(SelectionSituation* situation) const override;
    void GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const override;
    uint32_t GetCatalogueIndex(SelectionSituation* situation) const override;
    void GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const override;
    bool GetWebAddress(LString& outText) const override;

    const uint8_t* GetRecord() const { return mRecord; }
    int32_t GetLayerID() const { return mLayerID; }
    // The object's text entry: name and extra columns, tab-separated.
    std::string GetObjectText() const;

private:
    void Attach();
    void LoadURL();
    void ReadRecordValues(const TValueList& list, int32_t n);

    uint8_t mRecord[36] = {};
    int32_t mLayerID = 0;
    TCustomDI* mDataItem = nullptr;  // not owned
    TCustomLH* mHandler = nullptr;   // not owned
    LStr255 mURL;
};

// Makes the user data layers' picks and finds selections of this class.
void InstallCustomSelectionMaker();
