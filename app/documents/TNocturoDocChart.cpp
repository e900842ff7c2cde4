// The three-panel finder chart: one page from printout 1073 with three print copies of the sky
// view (naked eye, eyepiece, finder), each at its own field of view and mirror flip with a
// "FOV:" caption in its corner, a title line, and with the legend setting a strip of three boxes
// along the bottom: the view's description, the observer's place, date and limiting magnitude,
// and the legend view 1077. Afterwards the document is as it was, however the print ended.

#include "app/documents/TNocturoDoc.h"

#include "app/documents/DocumentPrintScope.h"
#include "app/documents/DocumentPrinting.h"
#include "astro/DateTexts.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/text/TextPieces.h"
#include "framework/controls/LStaticText.h"
#include "framework/panes/LPlaceHolder.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "framework/resources/TextTraits.h"
#include "framework/windows/LPrintout.h"
#include "layers/options/UOptions.h"
#include "layers/selection/TSelection.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinUser.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/TSkyWindow.h"
#include "stars/layer/TStarLayer.h"

#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int16_t kTextBoxView = 1076;
constexpr int16_t kLegendView = 1077;
constexpr int16_t kTitleTraits = 140;
constexpr int16_t kCaptionTraits = 142;
constexpr int16_t kTitleList = 10291;
constexpr int16_t kTexts = 10036;
constexpr int32_t kEquatorialJ2000Frame = 4;
constexpr int32_t kLocalHorizonFrame = 1;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr OSType kTextPane = FourCC("Info");
constexpr OSType kTitlePlace = FourCC("NoCt");
constexpr OSType kLegendPlaces[3] = {FourCC("Leg1"), FourCC("Leg2"), FourCC("Leg3")};
constexpr OSType kPanelPlaces[3] = {FourCC("NEye"), FourCC("EyeP"), FourCC("Fndr")};
constexpr OSType kCaptionPlaces[3] = {FourCC("P1In"), FourCC("P2In"), FourCC("P3In")};

LPlaceHolder& FindPlace(LPrintout& printout, OSType id)
{
    auto* place = dynamic_cast<LPlaceHolder*>(printout.FindPaneByID(int32_t(id)));
    if (place == nullptr)
        ThrowError(err_NilPointer);
    return *place;
}

// "@n" replaced at its first occurrence by what make writes; nothing is made without the marker.
template <typename Make>
void FillMarker(LString& text, int n, Make make)
{
    const char marker[3] = {'@', char('0' + n), 0};
    if (text.Find(marker, 2, 1) == 0)
        return;
    LStr255 value;
    make(value);
    nc_text::ReplaceFirstMarker(text, marker, value);
}

void AppendLine(LString& text, const LString& line, bool lineBreak)
{
    nc_text::AppendText(text, line);
    if (lineBreak)
        nc_text::AppendText(text, LStr255("\n"));
}

// Everything the chart makes or changes, given back and freed however the print ends: what every
// print gives back, and the boxes, the print scenes and their situations deleted.
class StChartPrint : public StDocumentPrint {
public:
    using StDocumentPrint::StDocumentPrint;
    ~StChartPrint() { RestoreQuietly([this] { Restore(); }); }

    // A box of view 1076 owned here until the page is gone, and its text pane.
    LStaticText& MakeTextBox(LPane*& outBox)
    {
        outBox = Own(CreatePanesFromResource(kTextBoxView, nullptr, nullptr));
        auto* text = dynamic_cast<LStaticText*>(outBox->FindPaneByID(int32_t(kTextPane)));
        if (text == nullptr)
            ThrowError(err_NilPointer);
        return *text;
    }
    LPane* Own(LPane* pane)
    {
        if (pane == nullptr)
            ThrowError(err_NilPointer);
        mPanes.emplace_back(pane);
        return pane;
    }
    // A print scene made from the source with a situation of its own that takes the source
    // situation's time, location and layer options.
    TScene& MakeScene(TScene& source)
    {
        TSituation* from = source.GetSituation();
        mSituations.push_back(std::make_unique<TSituation>(nullptr, true));
        TSituation& situation = *mSituations.back();
        mScenes.push_back(std::make_unique<TScene>(source, &situation));
        if (UOptions* manager = UOptions::GetProgramOptions(); manager != nullptr && from != nullptr) {
            manager->StoreSituationAsDefaults(from);
            manager->ApplyDefaultsToSituation(&situation, true);
        }
        TScene& scene = *mScenes.back();
        // The on-screen information is not printed on a chart.
        if (auto& services = GetDocumentPrintServices(); services.setLegendPrinted)
            services.setLegendPrinted(scene, false);
        return scene;
    }

private:
    void Restore()
    {
        GiveWindowAndPortBack();
        // The placeholders give their occupants up as the printout goes; the boxes go after it.
        printout.reset();
        mPanes.clear();
        if (printState)
            GiveStateBack();
        ReloadIndicators();
        // A, then B, then C, each before its situation.
        for (auto& scene : mScenes)
            scene.reset();
        mSituations.clear();
        if (!printState)
            return;
        EndPrintingState();
        RelayOutWindow();
        // The relayout refits the field to each size on the way: the view gets back the field it
        // asked for.
        if (mWindow != nullptr && requestedWidth > 0.0 && requestedHeight > 0.0)
            mScene.SetFieldOfViewNow(requestedWidth, requestedHeight);
    }

    std::vector<std::unique_ptr<LPane>> mPanes;
    std::vector<std::unique_ptr<TSituation>> mSituations;
    std::vector<std::unique_ptr<TScene>> mScenes;
};

// The style of a printed text: the resource's at its size times the page factor.
TextTraitsRecord ScaledTraits(int16_t id, double pageFactor, int16_t& outSize)
{
    TextTraitsRecord traits;
    ReadTextTraits(id, traits);
    traits.size = ScaledTextSize(traits.size, pageFactor);
    outSize = traits.size;
    return traits;
}

// The pane takes the placeholder's whole frame, and its image is that frame: every occupant
// prints as one panel of the page.
void Install(LPlaceHolder& place, LPane* pane)
{
    place.InstallOccupant(pane, 0);
    if (auto* view = dynamic_cast<LView*>(pane)) {
        int16_t w = 0, h = 0;
        view->GetFrameSize(w, h);
        view->SetImageSize(w, h, false);
    }
}

// A box's text pane takes the size the box's placeholder gave the box. Only after the box is
// installed: a text pane sized first grows again with the box it is bound to, and then its line
// stands below the box, where nothing of it is drawn.
void FitTextPane(LStaticText& text, int16_t width, int16_t height)
{
    text.MoveToInSuperImage(0, 0, false);
    text.SetFrameSize(width, height, false);
}

} // namespace

// ---- The legend's texts ----

void BuildChartViewText(TScene& scene, LString& outText)
{
    outText.AssignBytes(nullptr, 0);
    TSituation* situation = scene.GetSituation();
    if (TSelection* tracked = scene.GetTrackedObject(); tracked != nullptr && situation != nullptr) {
        LStr255 name;
        tracked->GetObjectName(name, situation);
        AppendLine(outText, name, true);
    }
    LStr255 line(kTexts, int16_t(2));
    FillMarker(line, 1, [&](LString& value) {
        if (TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr)
            location->GetName(value, true);
    });
    AppendLine(outText, line, true);

    TProjector& projector = scene.GetProjector();
    TPolar centre;
    projector.GetCentreDirection(scene, kEquatorialJ2000Frame, centre);
    line.AssignResource(kTexts, 22);
    FillMarker(line, 1, [&](LString& value) { FormatRightAscension(centre.longitude, value, false); });
    FillMarker(line, 2, [&](LString& value) { FormatDeclination(centre.latitude, value, false); });
    AppendLine(outText, line, true);

    projector.GetCentreDirection(scene, kLocalHorizonFrame, centre);
    const double azimuth = kTwoPi - centre.longitude;
    line.AssignResource(kTexts, 24);
    FillMarker(line, 1, [&](LString& value) { FormatCompassPoint(azimuth, value, true); });
    FillMarker(line, 2, [&](LString& value) { FormatAzimuth(azimuth, value, false); });
    FillMarker(line, 3, [&](LString& value) { FormatAngleLargestUnit(centre.latitude, value, true); });
    FillMarker(line, 4, [&](LString& value) { FormatAngle(centre.latitude, value, false, 4); });
    AppendLine(outText, line, false);
}

void BuildChartObserverText(TScene& scene, LString& outText)
{
    outText.AssignBytes(nullptr, 0);
    TSituation* situation = scene.GetSituation();
    // Beside a first box that starts with the tracked object's name, one line lower.
    if (scene.GetTrackedObject() != nullptr)
        AppendLine(outText, LStr255(), true);
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    // An observer off any body's surface has no longitude and latitude: the line stays empty.
    LStr255 line;
    if (auto* planet = dynamic_cast<TPlanetLocation*>(location)) {
        line.AssignResource(kTexts, 3);
        FillMarker(line, 1, [&](LString& value) { FormatDegreesMinutesSeconds(planet->GetLongitude(), value, false); });
        FillMarker(line, 2, [&](LString& value) { FormatDegreesMinutesSeconds(planet->GetLatitude(), value, false); });
    }
    AppendLine(outText, line, true);

    line.AssignBytes(nullptr, 0);
    if (location != nullptr) {
        SDateRec date{};
        location->GetLocalDate(date);
        // Without daylight-saving rules (another body, space) the fixed universal clock.
        const int8_t clock = location->GetDaylightSaving(nullptr) ? kClockFormDisplay : kClockForm24Hour;
        FormatDateWithPattern(date, LStr255(kTexts, int16_t(4)), line, clock);
    }
    // Without a star layer there is no limiting magnitude to write.
    const TStarLayer* stars = nullptr;
    if (situation != nullptr)
        for (TLayer* layer : situation->GetLayers())
            if ((stars = dynamic_cast<const TStarLayer*>(layer)) != nullptr)
                break;
    AppendLine(outText, line, stars != nullptr);
    if (stars != nullptr) {
        line.AssignResource(kTexts, 12);
        FillMarker(line, 1, [&](LString& value) { value.AssignFloat(stars->GetLimitingMagnitude100() / 100.0, 1, 1); });
        AppendLine(outText, line, false);
    }
}

// ---- The chart ----

void TNocturoDoc::PrintThreePanelChart(bool askPrintJob)
{
    TPreferences& prefs = GetPrintPreferences();
    const bool keepProportions = prefs.mPrintKeepProportions;
    struct StKeep {
        bool& field;
        bool value;
        ~StKeep() { field = value; }
    } keep{prefs.mPrintKeepProportions, keepProportions};
    if (IsKeyDown(VK_SHIFT))
        prefs.mPrintKeepProportions = false;
    if (askPrintJob ? !AskPrintJob() : !EnsureDefaultPrinter(mSkyWindow != nullptr ? mSkyWindow->GetOwnHWND() : nullptr))
        return;
    TScene* scene = mSituation->GetScene() != nullptr ? FindPrintScene() : nullptr;
    if (scene == nullptr || scene->GetProjectorPointer() == nullptr || mSkyWindow == nullptr)
        return;

    // The printer's page and the view's frame: with no page, resolution or frame nothing is
    // printed, before anything has changed.
    HDC dc = gPrintDialogRecord->hDC;
    const int pageWidth = dc != nullptr ? GetDeviceCaps(dc, HORZRES) : 0;
    const int pageHeight = dc != nullptr ? GetDeviceCaps(dc, VERTRES) : 0;
    const int resolution = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (pageWidth <= 0 || pageHeight <= 0 || resolution <= 0) {
        ReportPrintFailure("the printer reports no page");
        return;
    }
    int16_t frameWidth = 0, frameHeight = 0;
    scene->GetFrameSize(frameWidth, frameHeight);
    const PrintFit fit = FitSkyToPage(frameWidth, frameHeight, pageWidth, pageHeight, 0, true);
    if (!fit.ok)
        return; // a view of no size prints nothing

    auto& services = GetDocumentPrintServices();
    StChartPrint print(*this, *mSituation, *scene, mSkyWindow);
    scene->GetProjector().GetRequestedFieldOfView(print.requestedWidth, print.requestedHeight);
    const bool whiteSky = mSituation->GetOptions().IsWhiteSky();
    print.Begin();
    if (whiteSky) {
        mSituation->GetCurrentTime().SetFlowMode(2);
        if (services.setHorizonEditMode)
            services.setHorizonEditMode(*mSituation, false);
    } else {
        PrepareForPrinting();
    }

    const std::string name = GetDocumentName().substr(0, 253);
    // The default destination writes a file of its own for each print.
    const std::string output = IsDefaultPrintDestination() ? DefaultPrintFilePath(name) : std::string();
    if (IsDefaultPrintDestination() && output.empty()) {
        ReportPrintFailure("no export folder for the printed file");
        return;
    }
    DOCINFOA info{20, name.c_str(), output.empty() ? nullptr : output.c_str(), nullptr, 0};

    // Scene A: the document's view at the printer's factors.
    TScene& naked = print.MakeScene(*scene);
    naked.SetPrintFactors(resolution / 72.0, fit.pageFactor);
    const double pageFactor = naked.GetLabelPrintScale();

    print.printout.reset(LPrintout::CreatePrintout(services.chartPrintoutView, gPrintDialogRecord, &info,
                                                    mSkyWindow->GetOwnHWND()));
    LPrintout& printout = *print.printout;
    int16_t fullWidth = 0, fullHeight = 0;
    printout.GetFrameSize(fullWidth, fullHeight);

    // The title.
    LPlaceHolder& titlePlace = FindPlace(printout, kTitlePlace);
    titlePlace.MoveToInSuperImage(110, 110, false);
    LPane* box = nullptr;
    LStaticText& title = print.MakeTextBox(box);
    int16_t titleSize = 0;
    title.SetTextTraits(ScaledTraits(kTitleTraits, pageFactor, titleSize));
    const LStr255 titleText(kTitleList, int16_t(1));
    const ChartTextSize titleFrame = ChartCaptionSize(titleSize, titleText.Length(), 10);
    titlePlace.SetFrameSize(titleFrame.width, titleFrame.height, false);
    title.SetText(titleText);
    Install(titlePlace, box);
    FitTextPane(title, titleFrame.width, titleFrame.height);

    // The legend strip.
    int32_t legendWidth = 0, legendHeight = 0;
    LPane* legendView = nullptr;
    if (prefs.mPrintLegend) {
        legendView = print.Own(CreatePanesFromResource(kLegendView, nullptr, nullptr));
        int16_t w = 0, h = 0;
        legendView->GetFrameSize(w, h);
        legendWidth = ScaleFrom300Dpi(w, resolution);
        legendHeight = ScaleFrom300Dpi(h, resolution);
    }
    const ChartPage page = LayOutChartPage(fullWidth, fullHeight, legendWidth, legendHeight);
    if (legendView != nullptr) {
        LPlaceHolder& place = FindPlace(printout, kLegendPlaces[2]);
        place.SetFrameSize(page.legend[2].width, page.legend[2].height, false);
        place.MoveToInSuperImage(page.legend[2].left, page.legend[2].top, false);
        Install(place, legendView);
        for (int i = 0; i < 2; ++i) {
            LPlaceHolder& boxPlace = FindPlace(printout, kLegendPlaces[i]);
            const ChartRect& r = page.legend[i];
            boxPlace.SetFrameSize(r.width, r.height, false);
            boxPlace.MoveToInSuperImage(r.left, r.top, false);
            LStaticText& text = print.MakeTextBox(box);
            LStr255 legendText;
            if (i == 0)
                BuildChartViewText(naked, legendText);
            else
                BuildChartObserverText(naked, legendText);
            text.SetText(legendText);
            int16_t size = 0;
            text.SetTextTraits(ScaledTraits(kTitleTraits, pageFactor, size));
            Install(boxPlace, box);
            FitTextPane(text, r.width, r.height);
        }
    }

    // The three panels: naked eye (A), eyepiece (B) and finder (C), each with its caption.
    const double fields[3] = {prefs.mPrintFieldSize1, prefs.mPrintFieldSize2, prefs.mPrintFieldSize3};
    for (int panel = 0; panel < 3; ++panel) {
        TScene& sky = panel == 0 ? naked : print.MakeScene(naked);
        LPlaceHolder& place = FindPlace(printout, kPanelPlaces[panel]);
        const ChartRect& r = page.panels[panel];
        place.SetFrameSize(r.width, r.height, false);
        place.MoveToInSuperImage(r.left, r.top, false);
        Install(place, &sky);
        sky.UpdateProjectorSizes();
        TProjector& projector = sky.GetProjector();
        projector.SetFlipMode(GetFlipCommand(GetPrintFlip(panel + 1, false), GetPrintFlip(panel + 1, true)));
        projector.SetFieldOfView(fields[panel], fields[panel], true);
        // A tracked object no longer fits the view to its size.
        sky.GetTracking().ClearZoomToFit();

        LPlaceHolder& captionPlace = FindPlace(printout, kCaptionPlaces[panel]);
        captionPlace.MoveToInSuperImage(page.captions[panel].left, page.captions[panel].top, false);
        LStaticText& caption = print.MakeTextBox(box);
        int16_t size = 0;
        caption.SetTextTraits(ScaledTraits(kCaptionTraits, pageFactor, size));
        const LStr255 text(ChartFieldCaption(fields[panel]).c_str());
        const ChartTextSize frame = ChartCaptionSize(size, text.Length(), 1);
        captionPlace.SetFrameSize(frame.width, frame.height, false);
        caption.SetText(text);
        Install(captionPlace, box);
        FitTextPane(caption, frame.width, frame.height);
    }
    if (services.chartPageReady)
        services.chartPageReady(printout);

    print.LendToPrinter(dc);
    try {
        printout.DoPrintJob();
    } catch (...) {
        // The page is lost; everything is given back as after a print.
    }
}
