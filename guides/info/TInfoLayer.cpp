// The on-screen information layer: the column, its draw, the print measuring.
#include "guides/info/TInfoLayer.h"

#include "astro/location/TLocation.h"
#include "astro/TFlowingTime.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/panes/LView.h"
#include "framework/product/TProduct.h"
#include "guides/info/InfoCompass.h"
#include "guides/info/TInfoLH.h"
#include "guides/info/TInfoOptions.h"
#include "layers/framework/TLHList.h"
#include "layers/selection/BodySelection.h"
#include "layers/selection/TSelection.h"
#include "guides/info/WindowSaturation.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "render/colour/TRGBColour.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "stars/layer/TStarLayer.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int16_t kTexts = 10036;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 57.29577951308232;

int32_t sSelectionLineCount = 0;
int32_t sFlightLineCount = 0;

bool HasMarker(const LString& text, int n)
{
    const char marker[2] = {'@', char('0' + n)};
    return text.Find(marker, 2, 1) != 0;
}

// Puts the device context back to its saved level however the draw ends.
class StSavedDC
{
public:
    StSavedDC() = default;
    ~StSavedDC() { Restore(); }
    StSavedDC(const StSavedDC&) = delete;
    StSavedDC& operator=(const StSavedDC&) = delete;
    void Save() { mLevel = TCorvaneGDI::Instance().SaveDC(); }
    void Restore()
    {
        if (mLevel != 0)
            TCorvaneGDI::Instance().RestoreDC(mLevel);
        mLevel = 0;
    }

private:
    int mLevel = 0;
};

// Gives the label font back its size at the end of a printing draw.
class StFontSizeKeeper
{
public:
    StFontSizeKeeper() = default;
    ~StFontSizeKeeper()
    {
        if (mFace != nullptr)
            mFace->SetSize(mSize);
    }
    StFontSizeKeeper(const StFontSizeKeeper&) = delete;
    StFontSizeKeeper& operator=(const StFontSizeKeeper&) = delete;
    void Keep(TFontFace& face)
    {
        mFace = &face;
        mSize = face.GetSize();
    }

private:
    TFontFace* mFace = nullptr;
    int32_t mSize = 0;
};

void SelectClipOfDC(int left, int top, int right, int bottom)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    HRGN region = CreateRectRgn(left, top, right, bottom);
    if (port.GetDC() != nullptr)
        SelectClipRgn(port.GetDC(), region);
    DeleteObject(region);
}

} // namespace

InfoLayerHooks& GetInfoLayerHooks()
{
    static InfoLayerHooks sHooks;
    return sHooks;
}

TInfoLayer::TInfoLayer(LayerSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler), mInfoHandler(dynamic_cast<TInfoLH*>(handler))
{
    mOptions = new TInfoOptions();
    mNorthLabel.AssignResource(kTexts, 13);
    mRightAscensionLabel.AssignResource(kTexts, 14);
}

TInfoOptions& TInfoLayer::GetInfoOptions() const { return *static_cast<TInfoOptions*>(mOptions); }

void TInfoLayer::GetTitleLineCounts(int32_t& outSelection, int32_t& outFlight)
{
    outSelection = sSelectionLineCount;
    outFlight = sFlightLineCount;
}

void TInfoLayer::SetTitleLineCounts(int32_t selection, int32_t flight)
{
    sSelectionLineCount = selection;
    sFlightLineCount = flight;
}

// ---- TInfoTextTarget ----

const LString& TInfoLayer::GetDatePattern() const { return GetLineText(7); }
const LString& TInfoLayer::GetJulianDatePattern() const { return GetLineText(8); }

const LString& TInfoLayer::GetLineText(int number) const
{
    static const LStr255 sEmpty;
    return mInfoHandler != nullptr ? mInfoHandler->GetLineText(number) : sEmpty;
}

bool TInfoLayer::ShowsInfoLine(InfoLine line) const
{
    const TInfoOptions& options = GetInfoOptions();
    switch (line) {
    case InfoLine::Location: return options.mShowLocation;
    case InfoLine::Elevation: return options.mShowElevation;
    case InfoLine::LocalTime: return options.mShowLocalTime;
    case InfoLine::SiderealTime: return options.mShowSiderealTime;
    }
    return false;
}

// ---- Visibility ----

bool TInfoLayer::IsVisible(bool moving) const
{
    const auto* scene = dynamic_cast<const TScene*>(mScene);
    if (scene != nullptr && scene->IsPrinting())
        return mPrintText && mOptions->IsOn();
    return mOptions->IsOn() && !(GetInfoOptions().mShowOnlyWhileScrolling && !moving);
}

void TInfoLayer::DrawHook(TScene&) {}

// ---- The column ----

bool TInfoLayer::IsTopCorner() const
{
    const int16_t corner = GetInfoOptions().mCorner;
    return corner == 0 || corner == 1;
}

bool TInfoLayer::IsLeftCorner() const
{
    const int16_t corner = GetInfoOptions().mCorner;
    return corner == 0 || corner == 2;
}

bool TInfoLayer::RunsDownwards() const
{
    const auto* scene = dynamic_cast<const TScene*>(mScene);
    return (scene != nullptr && scene->IsPrinting()) || IsTopCorner();
}

void TInfoLayer::StartColumn(TScene& scene)
{
    FontMetrics metrics;
    TCorvaneGDI::Instance().GetFontMetrics(metrics);
    mLineHeight = SaturateWindow(int32_t(metrics.ascent) + metrics.descent + metrics.leading);
    scene.GetTextRect(mTextRect);
    if (scene.IsPrinting())
        mPenLine = SaturateWindow(int32_t(mTextRect.bottom) + metrics.ascent + 15);
    else if (IsTopCorner())
        mPenLine = SaturateWindow(int32_t(mTextRect.top) + metrics.ascent);
    else
        mPenLine = SaturateWindow(int32_t(mTextRect.bottom) - metrics.descent);
    mEdgeX = IsLeftCorner() ? mTextRect.left : mTextRect.right;
    mStartLine = mPenLine;
}

void TInfoLayer::AdvanceLine()
{
    mPenLine = SaturateWindow(RunsDownwards() ? int32_t(mPenLine) + mLineHeight : int32_t(mPenLine) - mLineHeight);
    TCorvaneGDI::Instance().MoveTo(mEdgeX, mPenLine);
}

void TInfoLayer::WriteLine(const LString& text)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const int32_t h = IsLeftCorner() ? mEdgeX : SaturateWindow(int32_t(mEdgeX) - port.TextWidth(text));
    port.MoveTo(h, mPenLine);
    port.DrawString(text);
    AdvanceLine();
}

void TInfoLayer::DrawTitleText(TScene& scene)
{
    const TInfoOptions& options = GetInfoOptions();
    const bool left = IsLeftCorner();
    TRect16 r;
    scene.GetTextRect(r);
    const int16_t halfWidth = int16_t((int32_t(r.right) - r.left) / 2);
    if (left)
        r.left = SaturateWindow(int32_t(r.left) + halfWidth);
    else
        r.right = SaturateWindow(int32_t(r.right) - halfWidth);
    if (!options.mShowTitle || !options.HasTitleText())
        return;
    const char* title = options.GetTitleText();
    DrawTextBox(title, int32_t(std::strlen(title)), r, int16_t(left ? -1 : 0), false);
}

void TInfoLayer::GetCompassRect(const TPoint16& topLeft, const TPoint16& bottomRight, FRect& outSquare) const
{
    if (IsTopCorner()) {
        outSquare.top = float(mPenLine);
        outSquare.bottom = float(int32_t(mPenLine) + 120);
    } else {
        outSquare.bottom = float(mPenLine);
        outSquare.top = float(int32_t(mPenLine) - 120);
    }
    if (IsLeftCorner()) {
        outSquare.left = float(int32_t(topLeft.h) + 20);
        outSquare.right = outSquare.left + 120.0f;
    } else {
        outSquare.right = float(int32_t(bottomRight.h) - 20);
        outSquare.left = outSquare.right - 120.0f;
    }
}

// ---- The draw ----

void TInfoLayer::Draw(LayerScene* layerScene, const TRect32&, bool interactive)
{
    TInfoOptions& options = GetInfoOptions();
    // The view is moving while the scene draws interactively, and also in the frames the scene
    // draws between those while a drag holds the mouse button down. Only "only while scrolling"
    // asks, so the button (a trip through the event queue) is read only then.
    const bool moving = interactive ||
                        (options.mShowOnlyWhileScrolling && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0);
    auto* scene = dynamic_cast<TScene*>(layerScene);
    const TProduct* product = GetProduct(true);
    if (scene == nullptr)
        return;
    if (product != nullptr && product->IsDomeRenderer()) {
        DrawHook(*scene);
        return;
    }
    SetScene(scene, scene->IsPrinting());
    TCorvaneGDI& port = TCorvaneGDI::Instance();

    // The edition's text style, or the options' font and colour.
    LStr255 face;
    options.GetFontFace().GetName(face);
    int32_t size = options.GetFontFace().GetSize();
    uint8_t style = uint8_t(options.GetFontFace().GetStyle());
    RGBColor colour = options.GetLabelColour();
    if (product != nullptr && product->GetEditionLetter() == 'i') {
        face = LStr255("Verdana");
        style = 0;
        size = 24;
        colour = RGBColor{0xDDDD, 0xAAAA, 0x0000};
    }
    port.SetForeColour(colour);
    port.SetTextFaceName(face);
    port.SetTextSize(SaturateWindow(size));
    port.SetTextStyle(style);
    if (scene->IsInvertedDrawing()) {
        InvertRGBColour(colour);
        port.SetForeColour(colour);
    }
    StFontSizeKeeper fontSize;
    if (scene->IsPrinting()) {
        fontSize.Keep(options.GetFontFace());
        options.GetFontFace().SetSize(kPrintTextSize);
        UseLabelFont(scene->GetPrintScale());
    }
    if (options.IsOn())
        DrawTitleText(*scene);
    StartColumn(*scene);

    StClipSaver clip;
    StSavedDC savedDC;
    if (scene->IsPrinting() && !mMeasuring) {
        // The printed block lies outside the chart: clip to the outermost pane instead.
        LPane* outermost = scene;
        while (outermost->GetSuperView() != nullptr)
            outermost = outermost->GetSuperView();
        TRect16 frame;
        outermost->GetFrameInLocal(frame);
        const Rect clipRect{frame.top, frame.left, frame.bottom, frame.right};
        ClipRect(&clipRect);
        savedDC.Save();
        SelectClipOfDC(frame.left, frame.top, frame.right, frame.bottom);
    }

    WriteTitleLine(*scene);
    WriteStatusLines(*scene);
    if (IsVisible(moving)) {
        WriteReadOuts(*scene);
        savedDC.Restore();
        if (options.mShowCompass && !scene->IsPrinting()) {
            FRect square;
            GetCompassRect(TPoint16{mTextRect.top, mTextRect.left}, TPoint16{mTextRect.bottom, mTextRect.right},
                           square);
            DrawCompass(*scene, square);
        }
    }
}

void TInfoLayer::WriteTitleLine(TScene& scene)
{
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    if (situation == nullptr)
        return;
    const TProduct* product = GetProduct(true);
    const bool pavilion = product != nullptr && product->GetEditionLetter() == 'i';
    LStr255 value;
    LStr255 line;
    if (!situation->GetDestinationName(value)) {
        TSelection* selection = scene.GetShownSelection();
        if (selection == nullptr)
            return;
        if (pavilion)
            line.AssignResource(kTexts, 28);
        else
            line.AssignResource(kTexts, ++sSelectionLineCount <= kTitleLineLimit ? 26 : 28);
        if (HasMarker(line, 1)) {
            selection->GetName(value, situation);
            line.ReplaceParameter(1, value);
        }
    } else {
        if (pavilion)
            line.AssignResource(kTexts, 29);
        else
            line.AssignResource(kTexts, ++sFlightLineCount <= kTitleLineLimit ? 27 : 29);
        line.ReplaceParameter(1, value);
    }
    WriteLine(line);
}

void TInfoLayer::WriteStatusLines(TScene& scene)
{
    InfoLayerHooks& hooks = GetInfoLayerHooks();
    if (hooks.writeDownloadStatus)
        hooks.writeDownloadStatus(*this);
    TLHList* handlers = TLHList::GetProgramList();
    if (hooks.allSkyLoadingText && handlers != nullptr && handlers->GetHandler(kAllSkyLayerID) != nullptr) {
        LStr255 text;
        if (hooks.allSkyLoadingText(scene, text) != 0)
            WriteLine(text);
    }
}

void TInfoLayer::WriteReadOuts(TScene& scene)
{
    TInfoOptions& options = GetInfoOptions();
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TProjector& projector = scene.GetProjector();
    int32_t top = mTextRect.top;
    if (situation != nullptr) {
        if (TLocation* location = situation->GetLocation())
            location->WriteInfoLines(*this);
        if (TFlowingTime* time = situation->GetFlowingTime())
            time->DrawInfoText(*this, options.mShowJulianDate, options.mShowUniversalTime);
        if (options.mShowDistances)
            WriteDistanceLines(scene);
    }
    if (options.mShowViewCentre) {
        LStr255 line(kTexts, int16_t(22));
        TPolar centre;
        projector.GetCentreDirection(scene, 4, centre);
        LStr255 value;
        if (HasMarker(line, 1)) {
            FormatRightAscension(centre.longitude, value, false);
            line.ReplaceParameter(1, value);
        }
        if (HasMarker(line, 2)) {
            FormatDeclination(centre.latitude, value, false);
            line.ReplaceParameter(2, value);
        }
        WriteLine(line);
    }
    if (options.mShowGaze)
        WriteGazeLine(scene, top);
    if (options.mShowFieldOfView) {
        LStr255 line = GetLineText(TInfoLH::kFieldOfViewText);
        if (HasMarker(line, 1)) {
            double width = 0.0;
            double height = 0.0;
            projector.GetFieldOfView(width, height, true);
            LStr255 value;
            FormatAngleDecimalUnit(width, value, 2, true);
            line.ReplaceParameter(1, value);
        }
        WriteLine(line);
    }
    if (options.mShowLimitingMagnitude && situation != nullptr) {
        // Without a star layer there is no faint limit to show.
        if (const auto* stars = dynamic_cast<const TStarLayer*>(situation->GetStarLayer())) {
            LStr255 line = GetLineText(TInfoLH::kLimitingMagnitudeText);
            if (HasMarker(line, 1)) {
                LStr255 value;
                value.AssignFloat(stars->GetLimitingMagnitude100() / 100.0, 1, 1);
                line.ReplaceParameter(1, value);
            }
            WriteLine(line);
        }
    }
    if (options.mShowDirectionMarker)
        DrawDirectionMarker(scene);
}

void TInfoLayer::WriteDistanceLines(TScene& scene)
{
    auto* situation = static_cast<TSituation*>(mSituation);
    TLocation* location = situation->GetLocation();
    if (location == nullptr)
        return;
    const double distance = location->GetDistance() * kMetresPerAU;
    if (!(distance < kDistanceLimit))
        return;
    LStr255 line = GetLineText(TInfoLH::kObserverDistanceText);
    LStr255 value;
    if (HasMarker(line, 1)) {
        FormatDistance(distance, 3, value, 1);
        line.ReplaceParameter(1, value);
    }
    WriteLine(line);
    // The observer's distance from the Sun is the line above: a selected Sun gets no second one.
    TSelection* selection = scene.GetShownSelection();
    if (selection == nullptr || GetSelectedBodyIdentifier(selection) == kSelectedSunIdentifier)
        return;
    // An object that knows no distance (it answers a negative one) gets no line.
    const double selectionDistance = selection->GetDistance(situation);
    if (!std::isfinite(selectionDistance) || selectionDistance < 0.0)
        return;
    line = GetLineText(TInfoLH::kSelectionDistanceText);
    if (HasMarker(line, 2)) {
        selection->GetName(value, situation);
        line.ReplaceParameter(2, value);
    }
    if (HasMarker(line, 1)) {
        FormatDistance(selectionDistance, 3, value, 1);
        line.ReplaceParameter(1, value);
    }
    WriteLine(line);
}

void TInfoLayer::WriteGazeLine(TScene& scene, int32_t& ioTop)
{
    TPolar centre;
    scene.GetProjector().GetCentreDirection(scene, 1, centre);
    const TProduct* product = GetProduct(true);
    LStr255 line;
    if (product != nullptr && product->HasAdvancedFeatures()) {
        line.AssignResource(kTexts, 24);
    } else {
        const double altitude = std::fabs(centre.latitude);
        line.AssignResource(kTexts, centre.latitude < 0.0 ? 10 : 9);
        if (altitude * kDegreesPerRadian < 2.0)
            line.AssignResource(kTexts, 11);
    }
    const double azimuth = kTwoPi - centre.longitude;
    LStr255 value;
    if (HasMarker(line, 1)) {
        FormatCompassPoint(azimuth, value, true);
        line.ReplaceParameter(1, value);
    }
    if (HasMarker(line, 2)) {
        FormatAzimuth(azimuth, value, false);
        line.ReplaceParameter(2, value);
    }
    if (HasMarker(line, 3)) {
        FormatAngleLargestUnit(centre.latitude, value, true);
        line.ReplaceParameter(3, value);
    }
    if (HasMarker(line, 4)) {
        FormatAngle(centre.latitude, value, false, 4);
        line.ReplaceParameter(4, value);
    }
    if (!GetInfoOptions().mCentreGazeLine) {
        WriteLine(line);
        return;
    }
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    ioTop += mLineHeight;
    const int32_t h = int32_t(mTextRect.left) + (int32_t(mTextRect.right) - mTextRect.left) / 2 - port.TextWidth(line) / 2;
    port.MoveTo(SaturateWindow(h), SaturateWindow(ioTop));
    port.DrawString(line);
}

// ---- Printing ----

int16_t TInfoLayer::LayerDrawWrapper(TScene* scene)
{
    mMeasuring = true;
    StTextStateSaver textState;
    SetScene(scene, false);
    int16_t height = 0;
    if (scene != nullptr && IsVisible(false)) {
        const Rect empty{0, 0, 0, 0};
        ClipRect(&empty);
        StSavedDC savedDC;
        savedDC.Save();
        SelectClipOfDC(0, 0, 0, 0);
        const TRect32 area{};
        Draw(scene, area, false);
        height = SaturateWindow(std::abs(int32_t(mPenLine) - mStartLine));
    }
    mMeasuring = false;
    return height;
}
