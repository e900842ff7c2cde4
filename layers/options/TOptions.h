#pragma once
// The settings object of one kind of layer and the base of every options class: its identity
// (class id, name, handler id), the layer's fading on/off switch, brightness and fade time, the
// stream record and value-list entries, the layer's toggle and options commands with their menu
// items, a browser row and the panel's on/off control, and change notification (message 13000
// to its listeners, a redraw of its scene).

#include "foundation/strings/LString.h"
#include "layers/agents/TFadingBoolean.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>

class LayerSituation;
class LStream;
class OptionsBrowser;
class OptionsPanel;
class TValueList;

// Options changed: broadcast with both data words 0.
constexpr int32_t msg_OptionsChanged = 13000;

class TOptions : public TSceneAssociationMixin, public LBroadcaster, public LListener
{
public:
    static constexpr FourCharCode kClassID = FourCC("Opti");
    static constexpr int16_t kKeyList = 10091;
    static constexpr int16_t kNoPanel = 0x7FFF;
    static constexpr uint16_t kCheckMark = 18;
    static constexpr double kLongestFadeTime = 100.0;
    static constexpr double kBrightest = 100.0;

    explicit TOptions(int32_t menuGroup);
    // The class registry's form: the stream is not read here.
    TOptions(LStream* stream, int32_t menuGroup);
    ~TOptions() override;

    void ReadValueList(TValueList& values) override;
    void WriteValueList(TValueList& values) override;
    void ListenToMessage(TMessage& message) override;

    virtual FourCharCode GetClassID() const { return kClassID; }
    // The record from behind the class id (the reader has taken it).
    virtual void ReadStream(LStream& stream, int32_t version);
    virtual void WriteStream(LStream& stream, int32_t version) const;
    virtual void AddBrowserRows(LayerSituation* situation, OptionsBrowser& browser, int32_t groupID,
                                void* parentRow);
    virtual void AttachToPanel(OptionsPanel& panel);
    virtual void UpdatePanel(OptionsPanel& panel);
    virtual int16_t GetPanelID() const { return kNoPanel; }
    virtual void OpenPanel(LayerSituation* situation, int16_t panelID);
    virtual void FindCommandStatus(LayerSituation* situation, int32_t command, bool& outEnabled,
                                   bool& outUsesMark, uint16_t& outMark, LStr255& outName);
    virtual bool ObeyCommand(LayerSituation* situation, int32_t command);
    virtual bool AddMenuItem(int32_t menuGroup);
    virtual int32_t GetToggleCommand() const;
    virtual int32_t GetOptionsCommand() const;
    virtual int32_t GetLabelsCommand() const { return 0; }
    virtual bool IsOn() const { return mEnabled.IsOnOrFading(); }
    virtual void SetOn(bool on);
    virtual void SetOnUndoable(LayerSituation* situation, bool on);
    virtual void GetLayerName(LString& outName) const;
    virtual void GetDisplayName(LString& outName) const;
    virtual void GetExtraName(LString& outName) const;
    virtual void CopyFrom(LayerSituation* situation, const TOptions& other);
    virtual void SetDefaults();
    virtual bool IsEqual(const TOptions& other) const;

    void SetNameAndNumber(int32_t handlerID, const LString& name);
    // The options' name followed by the item's text, cut at 255 characters.
    LStr255 MakeKey(int16_t listID, int16_t item) const;
    void MakeUndoTexts(int16_t item, LStr255& outUndo, LStr255& outRedo) const;
    void BroadcastOptionsChanged();

    const LStr255& GetName() const { return mName; }
    int32_t GetHandlerID() const { return mHandlerID; }
    int32_t GetMenuGroup() const { return mMenuGroup; }
    int32_t GetOnOffControlID() const { return mOnOffControlID; }
    void SetOnOffControlID(int32_t paneID) { mOnOffControlID = paneID; }
    double GetBrightness() const { return mBrightness; }
    void SetBrightness(double brightness) { mBrightness = brightness; }
    double* BrightnessValue() { return &mBrightness; }
    double GetBrightnessFadeTime() const { return mBrightnessFadeTime; }
    void SetBrightnessFadeTime(double seconds) { mBrightnessFadeTime = seconds; }
    TFadingBoolean& GetEnabled() { return mEnabled; }
    const TFadingBoolean& GetEnabled() const { return mEnabled; }

    // Brightness finite and not negative (NaN 1.0, at most kBrightest); fade times finite in
    // 0 .. 100 s (NaN the default 2.0).
    static double SaneBrightness(double brightness);
    static double SaneFadeTime(double seconds);

protected:
    // A record's own part must still be in the stream: a record cut short raises the stream's
    // error (err_ReadPastEnd) before anything of it is read.
    static void RequireBytes(LStream& stream, int32_t count);

    LStr255 mName;
    int32_t mHandlerID = 0;
    int32_t mMenuGroup;
    int32_t mOnOffControlID = -1;
    double mBrightness = 1.0;
    double mBrightnessFadeTime = TFadingBoolean::kDefaultFadeTime;
    TFadingBoolean mEnabled;
};
