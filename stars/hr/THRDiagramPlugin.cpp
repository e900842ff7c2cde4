#include "stars/hr/THRDiagramPlugin.h"

#include "stars/hr/THRDiagramPane.h"

#include "foundation/files/SafeReplace.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "layers/scene/LayerScene.h"
#include "platform/powerplant/LException.h"
#include "skyview/scene/TScene.h"

namespace {
THRDiagramPlugin* sPlugin = nullptr;
constexpr OSErr kCancelled = 1;

// The scene's pane while it is shown.
THRDiagramPane* VisiblePane(LayerScene& scene)
{
    THRDiagramPane* pane = scene.GetDiagramPane();
    return pane != nullptr && pane->IsVisible() ? pane : nullptr;
}
} // namespace

THRDiagramPlugin::THRDiagramPlugin() { sPlugin = this; }

THRDiagramPlugin::~THRDiagramPlugin()
{
    if (sPlugin == this)
        sPlugin = nullptr;
    if (GetDrawnObjectHook() == this)
        SetDrawnObjectHook(nullptr);
}

THRDiagramPlugin* THRDiagramPlugin::Get() { return sPlugin; }

SFrameHookRequest THRDiagramPlugin::BeginFrame(LayerScene& scene)
{
    SFrameHookRequest request;
    if (IsExporting()) {
        request.wantObjects = true;
        request.wantTexts = true;
    }
    THRDiagramPane* pane = scene.GetDiagramPane();
    if (pane == nullptr)
        return request;
    THRDiagram& diagram = pane->GetDiagram();
    diagram.SetCollecting(false);
    // The scene does not ask while it prints; a draw that keeps its old name lists keeps the
    // diagram's points too.
    if (pane->IsVisible() && scene.IsCollectingNames()) {
        diagram.BeginCollection();
        request.wantObjects = true;
    }
    return request;
}

void THRDiagramPlugin::OfferObject(const SDrawnObjectRecord& record)
{
    if (IsExporting())
        WriteExportLine(record);
    if (record.scene == nullptr || record.catalogueCode != kBrightStarCatalogueCode)
        return;
    THRDiagramPane* pane = record.scene->GetDiagramPane();
    if (pane != nullptr && pane->GetDiagram().IsCollecting())
        pane->AddStar(record);
}

void THRDiagramPlugin::NotifySelection(LayerScene& scene, const TSelection& selection)
{
    if (THRDiagramPane* pane = scene.GetDiagramPane())
        pane->HighlightObject(selection);
}

void THRDiagramPlugin::NotifyPointedObject(LayerScene& scene, const TSelection& selection)
{
    NotifySelection(scene, selection);
}

void THRDiagramPlugin::FrameStep(LayerScene& scene)
{
    // The pane draws at its next update, outside the scene's own drawing.
    if (THRDiagramPane* pane = VisiblePane(scene))
        pane->Refresh();
}

void THRDiagramPlugin::WriteExportLine(const SDrawnObjectRecord& record)
{
    if (!IsExporting() || record.text == nullptr || mExportError != 0)
        return;
    char line[258];
    const int32_t length = record.text[0];
    for (int32_t i = 0; i < length; ++i)
        line[i] = char(record.text[1 + i]);
    line[length] = '\r';
    line[length + 1] = '\n';
    int32_t count = length + 2;
    const OSErr error = FSWrite(mExportFork, &count, line);
    if (error != 0)
        mExportError = error;
}

OSErr THRDiagramPlugin::ExportSkyData(const FSSpec* file, TScene& scene)
{
    return ExportSkyData(file, [&scene] {
        scene.ForceRedraw();
        scene.UpdateNow();
    });
}

OSErr THRDiagramPlugin::ExportSkyData(const FSSpec* file, const std::function<void()>& redraw)
{
    if (IsExporting())
        return -1;
    FSSpec target{};
    if (file != nullptr) {
        target = *file;
    } else {
        TFileDialog dialog;
        dialog.SetTypeFilter(FourCC("TEXT"));
        LStr255 name;
        if (!dialog.AskSaveFile(target, name, LStr255(10081, 7)))
            return kCancelled;
    }
    mExportError = 0;
    // The temporary file takes the target's place only after the whole redraw wrote its lines.
    const OSErr result = ReplaceFileSafely(target, [&](int16_t fork) {
        struct StopExport {
            int16_t& fork;
            ~StopExport() { fork = -1; }
        } stop{mExportFork};
        mExportFork = fork;
        redraw();
        if (mExportError != 0)
            ThrowError(mExportError);
    });
    mExportFork = -1;
    return result;
}
