// Graphic buttons: drawing by graphics kind, pressed feedback, the radio button's message 203,
// colour-icon buttons and icon panes.

#include "framework/panes/LButton.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/ThemePrimitive.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"

namespace {

ButtonImageFactory sImageFactory = nullptr;

// The image of a button id: the decimal id followed by the program's image suffix.
void LoadButtonImage(std::unique_ptr<TButtonImage>& image, int16_t id)
{
    if (image != nullptr)
        return;
    image = MakeButtonImage();
    if (image == nullptr)
        return;
    LStr255 name;
    name.AssignInteger(id);
    LStr255 suffix;
    suffix.AssignIndexedString(kButtonImageStrings, kButtonImageSuffixIndex);
    name.AppendString(suffix);
    image->LoadByName(name);
}

} // namespace

void SetButtonImageFactory(ButtonImageFactory factory) { sImageFactory = factory; }

std::unique_ptr<TButtonImage> MakeButtonImage()
{
    return sImageFactory != nullptr ? sImageFactory() : nullptr;
}

// ---- LButton ----

LButton::LButton(const PaneSettings& settings, MessageT valueMessage, OSType graphicsKind,
                 int16_t normalID, int16_t pushedID)
    : LControl(settings, valueMessage, 0, 0, 1), mGraphicsKind(graphicsKind), mNormalID(normalID),
      mPushedID(pushedID)
{
}

LButton::LButton(LStream* stream) : LControl(stream)
{
    if (stream == nullptr) {
        mMaxValue = 1;
        return;
    }
    mGraphicsKind = stream->ReadUInt32();
    mNormalID = stream->ReadSInt16();
    mPushedID = stream->ReadSInt16();
}

LRegisteredObject* LButton::CreateFromStream(LStream* stream) { return new LButton(stream); }

LButton::~LButton() = default;

void LButton::SetGraphicIds(int16_t normalID, int16_t pushedID)
{
    mNormalID = normalID;
    mPushedID = pushedID;
}

void LButton::RedrawNow()
{
    Draw(nullptr, true, true);
    Validate(false);
}

void LButton::DrawSelf() { DrawGraphic(mNormalID); }

void LButton::DrawGraphic(int16_t id)
{
    TRect16 frame;
    GetFrameInLocal(frame);
    ResetPortDrawingState();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (id == kNoGraphicID) {
        port.FillRectWithPattern(FRect(frame), qd.ltGray);
        port.FrameRect(FRect(frame));
        return;
    }
    if (mGraphicsKind == FourCC("ICN#")) {
        const int16_t centreH = int16_t((frame.left + frame.right) / 2);
        const int16_t centreV = int16_t((frame.top + frame.bottom) / 2);
        const TRect16 square{int16_t(centreV - 16), int16_t(centreH - 16), int16_t(centreV + 16),
                             int16_t(centreH + 16)};
        port.PlotIcon(id, FRect(square), mEnabled == TriState::On ? 0 : 1);
        return;
    }
    if (mGraphicsKind == FourCC("PICT")) {
        if (Handle picture = GetPicture(id)) {
            port.DrawPicture(picture, FRect(frame));
            ReleaseResource(picture);
        }
        return;
    }
    if (mGraphicsKind == FourCC("ICON")) {
        port.PlotIcon(id, FRect(frame), 0);
        return;
    }
    // An image on a theme button frame.
    EraseWithBackground(frame);
    const bool pressed = id != mNormalID;
    if (mUserValue != kButtonUserValueNoFrame && port.GetOpenGLRenderer() == nullptr) {
        SThemeRequest request;
        request.value = pressed ? 1 : 0;
        request.state = IsActiveAndVisible() && IsEnabledAndVisible() ? 1 : 8;
        SThemeContext context;
        context.active = IsActiveAndVisible();
        DrawThemePrimitive(kThemePrimitiveButtonFrame, frame, request, context);
    }
    std::unique_ptr<TButtonImage>* image = &mNormalImage;
    int16_t imageID = mNormalID;
    if (pressed && mPushedID != 0) {
        image = &mPushedImage;
        imageID = mPushedID;
    }
    LoadButtonImage(*image, imageID);
    if (*image == nullptr || !(*image)->IsValid())
        return;
    const TPoint16 size = (*image)->GetOriginalSize();
    TRect16 target = frame;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (size.h < width) {
        target.left = int16_t(frame.left + (width - size.h) / 2);
        target.right = int16_t(target.left + size.h);
    }
    if (size.v < height) {
        target.top = int16_t(frame.top + (height - size.v) / 2);
        target.bottom = int16_t(target.top + size.v);
    }
    (*image)->DrawInRect(target, 258, 1.0f);
}

void LButton::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow == insideBefore)
        return;
    PrepareDrawing(nullptr);
    DrawGraphic(insideNow ? mPushedID : mNormalID);
}

void LButton::OnHotSpotReleased(int16_t hotSpot)
{
    ShowHotSpotFeedback(hotSpot, false, true);
    BroadcastValueMessage();
}

// ---- TRadioButton ----

LRegisteredObject* TRadioButton::CreateFromStream(LStream* stream)
{
    return new TRadioButton(stream);
}

void TRadioButton::ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore)
{
    if (!ActsAsPushButton() && mValue == 1)
        return;
    LButton::ShowHotSpotFeedback(hotSpot, insideNow, insideBefore);
}

void TRadioButton::OnHotSpotReleased(int16_t hotSpot)
{
    if (ActsAsPushButton()) {
        LButton::OnHotSpotReleased(hotSpot);
        return;
    }
    SetValue(1);
}

void TRadioButton::SetValue(int32_t value)
{
    if (ActsAsPushButton()) {
        LButton::SetValue(value);
        return;
    }
    LControl::SetValue(value);
    if (value == 1)
        BroadcastMessage(msg_ControlClicked, mValue, this);
    Refresh();
}

void TRadioButton::DrawSelf()
{
    if (ActsAsPushButton()) {
        LButton::DrawSelf();
        return;
    }
    DrawGraphic(mValue != 0 ? mPushedID : mNormalID);
}

// ---- LCicnButton ----

namespace {

int16_t ProgramIconID(int16_t id)
{
    return id >= 0 && id <= 2 ? int16_t(3000 + id) : id;
}

} // namespace

LCicnButton::LCicnButton(LStream* stream) : LControl(stream)
{
    if (stream == nullptr)
        return;
    mNormalID = ProgramIconID(stream->ReadSInt16());
    mPushedID = ProgramIconID(stream->ReadSInt16());
}

LRegisteredObject* LCicnButton::CreateFromStream(LStream* stream)
{
    return new LCicnButton(stream);
}

void LCicnButton::SetIconIds(int16_t normalID, int16_t pushedID)
{
    mNormalID = normalID;
    mPushedID = pushedID;
}

void LCicnButton::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    TCorvaneGDI::Instance().PlotIcon(mNormalID, FRect(frame), 0);
}

void LCicnButton::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow == insideBefore)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    ResetPortDrawingState();
    TCorvaneGDI::Instance().PlotIcon(insideNow ? mPushedID : mNormalID, FRect(frame), 0);
}

void LCicnButton::OnHotSpotReleased(int16_t hotSpot)
{
    ShowHotSpotFeedback(hotSpot, false, true);
    BroadcastValueMessage();
}

// ---- LIconPane ----

LIconPane::LIconPane(LStream* stream) : LPane(stream)
{
    if (stream != nullptr)
        mIconID = stream->ReadSInt16();
}

LRegisteredObject* LIconPane::CreateFromStream(LStream* stream) { return new LIconPane(stream); }

void LIconPane::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (mUserValue == 7809)
        port.SetForeColour(RGBColor{51881, 51881, 51881});
    port.PlotIcon(mIconID, FRect(frame), 0);
}
