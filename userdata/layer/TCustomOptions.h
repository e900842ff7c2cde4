#pragma once
// The options of a user data layer (class "CsOp"): markers, pictures and outlines switches, the
// outline colour, the objects' brightness, the most names labelled at once and one switch per
// style of the data file, on the magnitude options' limits. The defaults depend on whether the
// data set has an image folder. Command 5202 switches the designated handler's layer.

#include "layers/agents/TFadingBoolean.h"
#include "layers/options/TMagnitudeOptions.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TCustomOptions : public TMagnitudeOptions {
public:
    static constexpr FourCharCode kClassID = FourCC("CsOp");
    static constexpr int16_t kKeyList = 10112;
    static constexpr int32_t kCategoryCount = 50;
    static constexpr int32_t kNGCObjectsCommand = 5202;
    static constexpr int32_t kFullBrightness = 65536;

    TCustomOptions(int32_t handlerID, int32_t menuGroup);
    // The class registry's form: menu group 4500, no name or handler id yet.
    explicit TCustomOptions(LStream* stream);

    FourCharCode GetClassID() const override { return kClassID; }
    void SetDefaults() override;
    virtual void SetLimitDefaults();
    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void CopyFrom(LayerSituation* situation, const TOptions& other) override;
    void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled, bool& outUsesMark,
        uint16_t& outMark, LStr255& outName) override;
    bool ObeyCommand(LayerSituation* situation, int32_t command) override;
    int16_t GetPanelID() const override { return HasImageFolder() ? 1113 : 1114; }
    // Browser rows (TCustomOptionRow.cpp): the ordinary row, or with two or more named styles a
    // group row and its child rows.
    void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
        void* parentRow) override;
    bool HasSeveralNamedCategories() const;
    // The panel (TCustomOptionsPanel.cpp): the layer's controls, its description and the check
    // boxes of its first eight named styles.
    void AttachToPanel(OptionsPanel& panel) override;
    void UpdatePanel(OptionsPanel& panel) override;
    void ListenToMessage(TMessage& message) override;

    // Whether the options' handler is a user data handler whose image folder exists.
    bool HasImageFolder() const;
    // Whether these are the options of the designated user data handler (command 5202).
    bool IsDesignated() const;

    TFadingBoolean& Markers() { return mMarkersShown; }
    TFadingBoolean& Pictures() { return mImagesShown; }
    TFadingBoolean& Outlines() { return mOutlinesShown; }
    TFadingBoolean& Category(int32_t index) { return mCategoryShown[index]; }
    const TFadingBoolean& Markers() const { return mMarkersShown; }
    const TFadingBoolean& Pictures() const { return mImagesShown; }
    const TFadingBoolean& Outlines() const { return mOutlinesShown; }
    const TFadingBoolean& Category(int32_t index) const { return mCategoryShown[index]; }
    int32_t GetObjectBrightness() const { return mObjectBrightness; }
    void SetObjectBrightness(int32_t brightness);
    int16_t GetLabelLimit() const { return mLabelLimit; }
    void SetLabelLimit(int32_t limit);
    const RGBColor& GetOutlineColour() const { return mOutlineColour; }
    void SetOutlineColour(const RGBColor& colour) { mOutlineColour = colour; }
    int32_t GetGroupRowID() const { return mGroupRowID; }
    void SetGroupRowID(int32_t id) { mGroupRowID = id; }

    // Whether a handler has an image folder (the user data layer installs the test).
    using ImageFolderTest = bool (*)(int32_t handlerID);
    static void SetImageFolderTest(ImageFolderTest test);
    // The designated handler's id (0: none).
    static void SetDesignatedHandlerID(int32_t id);
    static int32_t GetDesignatedHandlerID();

private:
    void InitCustomFields();

    TFadingBoolean mMarkersShown;
    TFadingBoolean mImagesShown;
    TFadingBoolean mOutlinesShown;
    RGBColor mOutlineColour{0, 0xBFFD, 0};
    int32_t mObjectBrightness = kFullBrightness;
    int16_t mLabelLimit = 10;
    TFadingBoolean mCategoryShown[kCategoryCount];
    int32_t mGroupRowID = -1;
};
