#pragma once
// The info side panel ('InPa'): what the program knows about one object, or, without one, about
// the observer's place. It keeps its own copy of the object, builds the atoms and hands them to
// its browser ('DatB'), follows the situation's selection, redraws the value column after a frame
// while the values may have changed, and writes everything to a text file. User value 0 shows
// what it is given; 2341 is the sky view's own panel and registers itself with its scene; any
// other follows the selection without registering. It leaves every scene it has left: its
// registration is withdrawn and the old scene's messages no longer reach it.

#include "platform/powerplant/LListener.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"
#include "skyview/scene/SceneInfoPanel.h"
#include "ui/panels/TPanel.h"

#include <functional>
#include <memory>
#include <string>

class LBroadcaster;
class TInfoBrowser;
class TScene;
class TSelection;

constexpr int32_t kSkyViewInfoPanel = 2341;
constexpr CommandT cmd_RefreshInfoPanel = 4080;

// What the panel asks of the program: the automatic-refresh preference (on when not installed).
struct InfoPanelServices {
    std::function<bool()> autoRefresh;
};
InfoPanelServices& GetInfoPanelServices();

class TInfoPanel : public TPanel, public LListener, public SceneInfoPanel
{
public:
    static constexpr OSType kClassID = FourCC("InPa");

    explicit TInfoPanel(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TInfoPanel() override;

    // Finds the browser; a panel without one raises nilP.
    void OnCreationComplete() override;
    void SetScene(LayerScene* scene) override;
    void ListenToMessage(TMessage& message) override;
    bool DoCommand(CommandT command, void* ioParam) override;
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    // Rebuilds the rows from the shown object, or from the location without one.
    virtual void UpdateContents();

    // ---- SceneInfoPanel ----
    void ShowSelection(TSelection* object, bool bringToFront) override;
    TSelection* GetShownSelection() const override { return mShownObject.get(); }
    void WriteViewInfo(LFileStream* stream) override;

    void WriteObjectInfo(LFileStream* stream);
    // The whole export as the file holds it: view and location lines, an empty line, the
    // object's lines (CR LF line ends, Windows-1252).
    std::string MakeExportText();
    // The file name proposed for the export, without "\", "/", ":" or control characters and at
    // most 255 bytes.
    std::string ProposedExportName();
    // Asks for a file and writes the export through a safe replacement; a failure leaves the old
    // file and shows an alert.
    void ExportInformation();
    // Writes the export to the file; noErr or the failure's code.
    OSErr WriteExportTo(const FSSpec& file);

    TInfoBrowser* GetBrowser() const { return mBrowser; }
    bool IsStale() const { return mStale; }
    TScene* GetSkyScene() const;

private:
    void LeaveScene(LayerScene* scene);
    void RedrawValues(bool deferred);
    void SetUpColumns();
    bool AutoRefresh() const;
    std::string ViewInfoText();
    std::string ObjectInfoText();

    TInfoBrowser* mBrowser = nullptr;          // a sub-pane; not owned
    std::unique_ptr<TSelection> mShownObject;  // the panel's own copy
    bool mStale = false;
    LBroadcaster* mGaze = nullptr;      // the old scene's broadcasters, left on a change of scene
    LBroadcaster* mSituation = nullptr;
};
