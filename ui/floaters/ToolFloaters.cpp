// The debug read-out, the tuning window and the coordinate converter.

#include "ui/floaters/ToolFloaters.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/scene/TScene.h"
#include "ui/controls/TFloatField.h"
#include "ui/controls/TNeoSlider.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The engraved rule: grey with a white line below it.
void DrawEngravedLine(TCorvaneGDI& port, int16_t fromH, int16_t v, int16_t toH)
{
    port.SetForeColour(RGBColor{0x9088, 0x9088, 0x9088});
    port.MoveTo(fromH, v);
    port.LineTo(toH, v);
    port.SetForeColour(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    port.MoveTo(fromH, v + 1);
    port.LineTo(toH, v + 1);
}

// A pane id of four characters: three letters and the digit.
OSType Code(const char* prefix, int digit)
{
    return (OSType(uint8_t(prefix[0])) << 24) | (OSType(uint8_t(prefix[1])) << 16) | (OSType(uint8_t(prefix[2])) << 8) |
           OSType(uint8_t('0' + digit));
}
OSType Code(const char* text) { return Code(text, text[3] - '0'); }
OSType SliderId(int index) { return Code("Sli", index); }
OSType CheckId(int index) { return Code("che", index); }

double FieldNumber(const LString& text)
{
    if (text.Length() == 0)
        return 0.0;
    return text.ToDouble();
}

// Whether the text begins with a minus sign, blanks before it skipped.
bool IsNegative(const LString& text)
{
    for (uint8_t i = 1; i <= text.Length(); ++i) {
        if (text[i] == ' ' || text[i] == '\t')
            continue;
        return text[i] == '-';
    }
    return false;
}

} // namespace

// ---- TDebugFloater ----

int16_t ToolFloaterLayout(int32_t command)
{
    switch (command) {
    case kOpenDebugFloaterCommand: return kDebugFloaterLayout;
    case kOpenGizmoFloaterCommand: return kGizmoFloaterLayout;
    case kOpenConvertFloaterCommand: return kConvertFloaterLayout;
    default: return 0;
    }
}

LWindow* OpenToolFloater(int16_t layout)
{
    if (layout == 0)
        return nullptr;
    LWindow* window = LWindow::CreateFromResource(layout, LCommander::GetTopCommander());
    if (window != nullptr) {
        window->Show();
        window->Select();
    }
    return window;
}

TDebugFloater::TDebugFloater(LStream* stream) : LWindow(stream) { SetOpenDebugReadout(this); }

LRegisteredObject* TDebugFloater::CreateFromStream(LStream* stream) { return new TDebugFloater(stream); }

TDebugFloater::~TDebugFloater()
{
    // Closing any read-out ends the reading: the writers never find a closed one.
    SetOpenDebugReadout(nullptr);
}

void TDebugFloater::FrameDrawn()
{
    Refresh();
}

void TDebugFloater::DrawSelf()
{
    LWindow::DrawSelf();
    // The writers draw in black: the figures stand on white, each frame's over nothing older.
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    port.SetForeColour(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    port.PaintRect(FRect{0.0f, 0.0f, float(height), float(width)});
    TScene* scene = TScene::GetCurrentScene();
    if (scene == nullptr)
        return;
    SetPen(kFirstBaseline, kLeftMargin);
    port.MoveTo(mPen.h, mPen.v);
    scene->WriteDebugReadout();
}

void TDebugFloater::NewLine()
{
    mPen.v = int16_t(mPen.v + kLineHeight);
    TCorvaneGDI::Instance().MoveTo(mPen.h, mPen.v);
}

void TDebugFloater::AddSeparator()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    DrawEngravedLine(port, mPen.h, int16_t(mPen.v - 3), 30);
    NewLine();
}

void TDebugFloater::AddHeading(const LStr255& text)
{
    AddSeparator();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 0});
    if (text.Length() == 0)
        return;
    port.MoveTo(mPen.h, mPen.v);
    port.DrawString(text);
    NewLine();
}

void TDebugFloater::AddLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(colour);
    port.MoveTo(mPen.h, mPen.v);
    port.DrawString(label);
    port.DrawStringAligned(FPoint{float(mPen.v), float(mPen.h + 120)}, value, 1);
    if (framed) {
        mFrame.bottom = int16_t(mPen.v + 2);
        mFrame.top = int16_t(mFrame.bottom - 12);
        port.FrameRect(FRect(mFrame));
    }
    NewLine();
}

// ---- TGizmoFloater ----

TGizmoTuning& TGizmoTuning::Get()
{
    static TGizmoTuning tuning;
    return tuning;
}

TGizmoFloater::TGizmoFloater(LStream* stream) : LWindow(stream) {}

LRegisteredObject* TGizmoFloater::CreateFromStream(LStream* stream) { return new TGizmoFloater(stream); }

void TGizmoFloater::OnCreationComplete()
{
    LWindow::OnCreationComplete();
    SetUpControls();
    LinkListenerToBroadcasters(this, this, kGizmoListenerLinks);
}

void TGizmoFloater::SetUpControls()
{
    TGizmoTuning& tuning = TGizmoTuning::Get();
    for (int i = 1; i <= 9; ++i) {
        auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(int32_t(SliderId(i))));
        if (slider == nullptr)
            continue;
        slider->SetMinimum(i <= 2 ? -20.0 : 0.0);
        slider->SetMaximum(20.0);
        if (i <= 2) {
            slider->SetLowerRealValue(tuning.lower[size_t(i - 1)], true);
            slider->SetRealValue(tuning.upper[size_t(i - 1)], true);
        } else {
            slider->SetRealValue(tuning.values[size_t(i - 3)], true);
        }
        slider->AddListener(this);
    }
    for (int i = 1; i <= 4; ++i)
        if (auto* box = dynamic_cast<LControl*>(FindPaneByID(int32_t(CheckId(i)))))
            box->SetValue(tuning.flags[size_t(i - 1)] ? 1 : 0);
}

void TGizmoFloater::ListenToMessage(TMessage& message)
{
    const auto code = OSType(message.GetMessage());
    TGizmoTuning& tuning = TGizmoTuning::Get();
    bool stored = false;
    for (int i = 1; i <= 9 && !stored; ++i) {
        if (code != SliderId(i))
            continue;
        stored = true;
        auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(int32_t(code)));
        if (slider == nullptr)
            break;
        if (i <= 2) {
            tuning.lower[size_t(i - 1)] = slider->GetLowerRealValue();
            tuning.upper[size_t(i - 1)] = slider->GetRealValue();
        } else {
            tuning.values[size_t(i - 3)] = slider->GetRealValue();
        }
    }
    for (int i = 1; i <= 4 && !stored; ++i) {
        if (code != CheckId(i))
            continue;
        stored = true;
        auto* box = dynamic_cast<LControl*>(FindPaneByID(int32_t(code)));
        tuning.flags[size_t(i - 1)] = box != nullptr && box->GetValue() == 1;
    }
    if (!stored)
        return;
    if (TScene* scene = TScene::GetCurrentScene())
        scene->Refresh();
}

// ---- TConvertToolFloater ----

SConvertedPosition ConvertTypedPosition(const LString& hours, const LString& minutes, const LString& seconds,
                                        const LString& degrees, const LString& arcminutes,
                                        const LString& arcseconds)
{
    SConvertedPosition out{};
    out.raRadians = ((FieldNumber(hours) + FieldNumber(minutes) / 60.0) + FieldNumber(seconds) / 3600.0) * (kPi / 12.0);
    // The degrees field's sign belongs to the whole angle: "-10 30 0" is -10.5°, and "-0 30 0" is
    // -0.5°. The minutes and seconds count towards it.
    const double wholeDegrees = FieldNumber(degrees);
    const bool negative = std::signbit(wholeDegrees) || IsNegative(degrees);
    const double magnitude =
        (std::fabs(wholeDegrees) + FieldNumber(arcminutes) / 60.0) + FieldNumber(arcseconds) / 3600.0;
    out.decRadians = (negative ? -magnitude : magnitude) * (kPi / 180.0);
    out.raDegrees = out.raRadians * 180.0 / kPi;
    out.decDegrees = out.decRadians * 180.0 / kPi;
    return out;
}

TConvertToolFloater::TConvertToolFloater(LStream* stream) : LWindow(stream) {}

LRegisteredObject* TConvertToolFloater::CreateFromStream(LStream* stream) { return new TConvertToolFloater(stream); }

void TConvertToolFloater::OnCreationComplete()
{
    LWindow::OnCreationComplete();
    LinkListenerToBroadcasters(this, this, kConvertListenerLinks);
}

void TConvertToolFloater::ListenToMessage(TMessage& message)
{
    if (OSType(message.GetMessage()) == FourCC("Conv"))
        Convert();
}

void TConvertToolFloater::Convert()
{
    const char* const inputs[] = {"RtA1", "RtA2", "RtA3", "Dec1", "Dec2", "Dec3"};
    LStr255 texts[6];
    for (int i = 0; i < 6; ++i)
        if (LPane* pane = FindPaneByID(int32_t(Code(inputs[i]))))
            pane->GetText(texts[i]);
    const SConvertedPosition result = ConvertTypedPosition(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    const std::pair<const char*, double> outputs[] = {
        {"RArd", result.raRadians}, {"DCrd", result.decRadians}, {"RAdg", result.raDegrees}, {"DCdg", result.decDegrees}};
    for (const auto& [id, value] : outputs)
        if (auto* field = dynamic_cast<TFloatField*>(FindPaneByID(int32_t(Code(id)))))
            field->SetFloatValue(value);
    Refresh();
}
