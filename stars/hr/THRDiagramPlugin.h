#pragma once
// The built-in watcher that feeds every scene's Hertzsprung-Russell pane: it starts a collection
// when a scene with a visible pane draws its name lists, hands the pane each bright star drawn,
// moves the pane's marker with the selection and the object under the pointer, and redraws the
// pane after each frame. It also exports a scene's sky data: one CR LF line per drawn object that
// carries a text, written while the scene redraws once.

#include "layers/scene/DrawnObjectHooks.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <functional>

class TScene;

class THRDiagramPlugin : public TDrawnObjectHook {
public:
    // Becomes the program's diagram plug-in.
    THRDiagramPlugin();
    ~THRDiagramPlugin() override;
    THRDiagramPlugin(const THRDiagramPlugin&) = delete;
    THRDiagramPlugin& operator=(const THRDiagramPlugin&) = delete;

    // The program's diagram plug-in, or null.
    static THRDiagramPlugin* Get();

    SFrameHookRequest BeginFrame(LayerScene& scene) override;
    void OfferObject(const SDrawnObjectRecord& record) override;
    void NotifySelection(LayerScene& scene, const TSelection& selection) override;
    void NotifyPointedObject(LayerScene& scene, const TSelection& selection) override;
    void FrameStep(LayerScene& scene) override;

    // Redraws the scene once and writes its lines to the file (null: the user chooses one in the
    // save dialog). The file is replaced only when the whole export succeeded; 0, the cancel
    // code 1, or the error.
    OSErr ExportSkyData(const FSSpec* file, TScene& scene);
    // The same with the redraw given: every text offered while it runs becomes a line.
    OSErr ExportSkyData(const FSSpec* file, const std::function<void()>& redraw);
    bool IsExporting() const { return mExportFork >= 0; }

    // Writes the record's text and CR LF while an export runs.
    void WriteExportLine(const SDrawnObjectRecord& record);

private:
    int16_t mExportFork = -1;
    OSErr mExportError = 0;
};
