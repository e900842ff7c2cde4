#pragma once
// The small modeless window ('AdLP', view 2110) that names a distant light-pollution source and
// sets its direction on a dial (21405, radians) and its size on a slider (21404, 0..1). Direction
// and size act while they are dragged; at the end of a drag every scene redraws and the sources go
// to the dome peers. OK (900) takes the name (21412) and, for a new source, puts its row into the
// panel's list; Cancel (901) takes a new source away again. When the background's source list
// changes under it (a document, a reset, a dome peer) and no longer holds its source, the dialog
// closes.

#include "framework/dialogs/LDialogBox.h"

class TDataBrowser;
class TDistantLightPollutionSource;
class TDistantLightPollutionSourceItem;

class TLightPollutionSourceDialog : public LDialogBox
{
public:
    static constexpr OSType kClassID = FourCC("AdLP");
    static constexpr int16_t kViewID = 2110;
    static constexpr int32_t kNameField = 21412;
    static constexpr int32_t kDirectionDial = 21405;
    static constexpr int32_t kSizeSlider = 21404;
    static constexpr int32_t kOK = 900;
    static constexpr int32_t kCancel = 901;

    explicit TLightPollutionSourceDialog(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // A row never handed to its browser goes with the dialog.
    ~TLightPollutionSourceDialog() override;

    // Makes, links and shows the dialog for the source; null when view 2110 is no such dialog.
    static TLightPollutionSourceDialog* Open(TDataBrowser* browser, TDistantLightPollutionSource* source,
                                             TDistantLightPollutionSourceItem* row, bool isNew);

    // The row is the dialog's until OK hands it to the browser when the source is new.
    void SetSource(TDataBrowser* browser, TDistantLightPollutionSource* source,
                   TDistantLightPollutionSourceItem* row, bool isNew);
    void OnCreationComplete() override;
    void ReceiveMessage(TMessage& message) override;
    // Redraws every scene and sends the sources to the dome peers.
    virtual void ApplyChanges();

    TDistantLightPollutionSource* GetSource() const { return mSource; }

private:
    void Accept();
    void Cancel();

    TDataBrowser* mBrowser = nullptr;                 // not owned
    TDistantLightPollutionSourceItem* mRow = nullptr; // owned while a new source's row waits for OK
    TDistantLightPollutionSource* mSource = nullptr;  // the background's list owns it
    uint64_t mSourceSerial = 0;
    // The source while the background's list still holds it.
    bool SourceIsHeld() const;
    bool mIsNew = false;
};
