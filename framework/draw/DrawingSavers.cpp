// The drawing-state savers, the port-state helpers, key classification and byte comparison.
#include "framework/draw/DrawingSavers.h"

#include "foundation/services/FrameworkServices.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cstdlib>
#include <cstring>

namespace {
TCorvaneGDI& Port() { return TCorvaneGDI::Instance(); }
uint8_t CharOf(uint32_t message) { return uint8_t(message & 0xFF); }
uint8_t KeyOf(uint32_t message) { return uint8_t((message >> 8) & 0xFF); }
} // namespace

StColourSaver::StColourSaver()
{
    Port().GetForeColour(mFore);
    // Without a device context the media layer's background stands for it, so that the saver
    // puts back what was there.
    if (Port().GetDC() != nullptr)
        Port().GetBackColour(mBack);
    else
        GetBackColor(&mBack);
}

StColourSaver::~StColourSaver()
{
    Port().SetForeColour(mFore);
    Port().SetBackColour(mBack);
}

StPenColourSaver::StPenColourSaver() { Port().GetPenState(mPen); }

StPenColourSaver::~StPenColourSaver() { Port().SetPenState(&mPen); }

StTextStateSaver::StTextStateSaver()
{
    const GrafPtr port = GetCurrentQuickTimePort();
    mFont = port->txFont;
    mSize = port->txSize;
    mStyle = port->txFace;
    mMode = port->txMode;
    Port().GetTextFaceName(mFaceName);
}

StTextStateSaver::~StTextStateSaver()
{
    Port().SetTextSize(mSize);
    Port().SetTextStyle(mStyle);
    Port().SetTextMode(mMode);
    Port().SetTextFaceName(mFaceName);
}

StQuickTimePortSaver::StQuickTimePortSaver() { GetPort(&mPort); }

StQuickTimePortSaver::StQuickTimePortSaver(GrafPtr makeCurrent)
{
    GetPort(&mPort);
    Port().SetQuickTimePort(makeCurrent);
}

StQuickTimePortSaver::~StQuickTimePortSaver() { Port().SetQuickTimePort(mPort); }

StDrawingPortSaver::StDrawingPortSaver() : mWindow(Port().GetWindow()), mDC(Port().GetDC())
{
    Port().GetQuickTimeGWorld(&mWorld, &mDevice);
}

StDrawingPortSaver::~StDrawingPortSaver()
{
    Port().SetQuickTimeGWorld(mWorld, mDevice);
    Port().SetPort(mWindow, mDC);
}

StClipSaver::StClipSaver() : mClip(NewRgn()) { GetClip(mClip); }

StClipSaver::~StClipSaver()
{
    SetClip(mClip);
    DisposeRgn(mClip);
    Port().ApplyPortClip();
}

StPortOriginSaver::StPortOriginSaver(GrafPtr port) : mPort(port), mOrigin{0, 0}
{
    GetPort(&mSaved);
    if (mPort != nullptr)
        mOrigin = Point{mPort->portRect.top, mPort->portRect.left};
    Port().SetQuickTimePort(mPort);
}

StPortOriginSaver::~StPortOriginSaver()
{
    Port().SetQuickTimePort(mPort);
    if (mPort != nullptr)
        SetOrigin(mOrigin.h, mOrigin.v);
    Port().SetQuickTimePort(mSaved);
}

StPenHider::StPenHider() { Port().HidePen(); }
StPenHider::~StPenHider() { Port().ShowPen(); }

StThemeDrawingStateSaver::StThemeDrawingStateSaver() { SaveThemeDrawingState(&mState); }
StThemeDrawingStateSaver::~StThemeDrawingStateSaver() { RestoreThemeDrawingState(mState, true); }

StMemoryBlock::StMemoryBlock(uint32_t size, bool clear, bool throwOnFailure)
    : mBlock(AllocBlock(size))
{
    if (mBlock == nullptr && throwOnFailure)
        ThrowError(err_NilPointer);
    if (mBlock != nullptr && clear)
        std::memset(mBlock, 0, size == 0 ? 1 : size);
}

StMemoryBlock::~StMemoryBlock() { std::free(mBlock); }

StResourceHandle::StResourceHandle(ResType type, int16_t id, bool currentFileOnly,
                                   bool throwOnFailure)
    : mHandle(currentFileOnly ? Get1Resource(type, id) : GetResource(type, id))
{
    if (mHandle == nullptr && throwOnFailure) {
        const OSErr error = ResError();
        ThrowError(error != noErr ? error : resNotFound);
    }
}

StResourceHandle::~StResourceHandle()
{
    if (mHandle == nullptr)
        return;
    if (IsResourceHandle(mHandle))
        ReleaseResource(mHandle);
    else
        DisposeHandle(mHandle);
}

void ResetPortColours()
{
    Port().SetForeColour(RGBColor{0, 0, 0});
    Port().SetBackColour(RGBColor{65535, 65535, 65535});
}

void ResetPortDrawingState()
{
    ResetPortColours();
    Port().ResetPen();
}

bool IsColourQuickTimePort(GrafPtr port)
{
    return port != nullptr && (uint16_t(port->portVersion) & 0xC000) == 0xC000;
}

int32_t GetQuickTimePortDepth(GrafPtr port)
{
    if (!IsColourQuickTimePort(port))
        return 1;
    if (port->portPixMap.pixelFormat != 0)
        return int32_t(port->portPixMap.pixelFormat);
    return port->portPixMap.pixelSize;
}

int32_t CompareBytes(const void* a, const void* b, int32_t lengthA, int32_t lengthB)
{
    const auto* x = static_cast<const uint8_t*>(a);
    const auto* y = static_cast<const uint8_t*>(b);
    const int32_t shorter = std::max(0, std::min(lengthA, lengthB));
    for (int32_t i = 0; i < shorter; ++i)
        if (x[i] != y[i])
            return int32_t(x[i]) - int32_t(y[i]);
    return lengthA - lengthB;
}

bool IsBackspaceKey(uint32_t message) { return CharOf(message) == 8; }
bool IsArrowKey(uint32_t message) { return CharOf(message) >= 28 && CharOf(message) <= 31; }

bool IsExtraEditKey(uint32_t message)
{
    const uint8_t c = CharOf(message);
    return c == 1 || c == 4 || c == 11 || c == 12 || c == 127 || (c == 27 && KeyOf(message) == 0x47);
}

bool IsNavigationKey(uint32_t message)
{
    const uint8_t c = CharOf(message);
    return c == 1 || c == 4 || c == 11 || c == 12 || (c >= 28 && c <= 31);
}

bool IsActionKey(uint32_t message)
{
    const uint8_t c = CharOf(message);
    return c == 9 || c == 13 || (c == 27 && KeyOf(message) == 0x35);
}

bool IsPrintingChar(uint32_t message) { return CharOf(message) >= 32 && CharOf(message) != 127; }
bool IsDigitChar(uint32_t message) { return CharOf(message) >= '0' && CharOf(message) <= '9'; }
bool IsEscapeEvent(uint32_t message) { return CharOf(message) == 27 && KeyOf(message) == 0x35; }

int16_t ClassifyEditKey(uint32_t message)
{
    if (IsBackspaceKey(message))
        return 1;
    if (IsArrowKey(message))
        return 2;
    if (IsExtraEditKey(message))
        return 3;
    if (IsPrintingChar(message))
        return 0;
    return 6;
}
