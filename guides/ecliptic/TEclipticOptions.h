#pragma once
// The ecliptic guides' options (class 'ESOp', name 10092/6, layer 7000): the ecliptic (the
// frame's equator), its meridian, grid and poles and the spatial guides, plus the marks at the
// equinox and the solstice points (keys 10101/27 and 28, stream bytes from version 21 on), with
// the commands 5040-5045, 5061, 5062 and 5012 and panel 1120.

#include "guides/base/TGuideFamilyOptions.h"

class TEclipticOptions : public TGuideFamilyOptions
{
public:
    static constexpr FourCharCode kClassID = FourCC("ESOp");
    static constexpr int32_t kLayerID = 7000;
    static constexpr int32_t kGroupID = 6000;
    static constexpr int16_t kEquinoxKey = 27;
    static constexpr int16_t kSolsticeKey = 28;
    // The first stream version that carries the two marks.
    static constexpr int32_t kMarksVersion = 21;
    static const GuideFamily kFamily;

    TEclipticOptions() : TGuideFamilyOptions(kFamily) {}
    explicit TEclipticOptions(LStream* stream) : TGuideFamilyOptions(stream, kFamily) {}

    FourCharCode GetClassID() const override { return kClassID; }
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void SetDefaults() override;
    void SetCommonSpatialDefaults() override;
    // The poles, or either of the marks.
    bool ArePolesVisible() const override;
    bool GetKeyState(int16_t item, bool& outOn) override;
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
                           uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    // The equinox and solstice rows and the group row (or one ecliptic-line row without the
    // edition's full features) for browser 1000; the five element rows for the group.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                        void* parentRow) override;

    bool mShowEquinoxes = false;
    bool mShowSolstices = false;

protected:
    int32_t GetExtraStreamBytes(int32_t version) const override { return version >= kMarksVersion ? 2 : 0; }
    void ReadExtraStreamPart(LStream& part, int32_t version) override;
};
