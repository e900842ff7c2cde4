#pragma once
// Stack-scoped savers of the drawing state: each saves one piece at construction and puts it
// back when it ends. Also the port-state helpers they stand beside, the key classification of
// edit fields and the byte comparison.

#include "foundation/strings/LString.h"
#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

struct FrameworkEvent;

class StColourSaver {
public:
    StColourSaver();
    ~StColourSaver();
    StColourSaver(const StColourSaver&) = delete;
    StColourSaver& operator=(const StColourSaver&) = delete;

private:
    RGBColor mFore;
    RGBColor mBack;
};

class StPenColourSaver {
public:
    StPenColourSaver();
    ~StPenColourSaver();
    StPenColourSaver(const StPenColourSaver&) = delete;
    StPenColourSaver& operator=(const StPenColourSaver&) = delete;

private:
    StColourSaver mColours;
    PenState mPen;
};

class StTextStateSaver {
public:
    StTextStateSaver();
    ~StTextStateSaver();
    StTextStateSaver(const StTextStateSaver&) = delete;
    StTextStateSaver& operator=(const StTextStateSaver&) = delete;

private:
    int16_t mFont;
    int16_t mSize;
    uint8_t mStyle;
    int16_t mMode;
    LStr255 mFaceName;
};

class StQuickTimePortSaver {
public:
    StQuickTimePortSaver();
    explicit StQuickTimePortSaver(GrafPtr makeCurrent);
    ~StQuickTimePortSaver();
    StQuickTimePortSaver(const StQuickTimePortSaver&) = delete;
    StQuickTimePortSaver& operator=(const StQuickTimePortSaver&) = delete;

private:
    GrafPtr mPort;
};

class StDrawingPortSaver {
public:
    StDrawingPortSaver();
    ~StDrawingPortSaver();
    StDrawingPortSaver(const StDrawingPortSaver&) = delete;
    StDrawingPortSaver& operator=(const StDrawingPortSaver&) = delete;

private:
    GrafPtr mWorld;
    void* mDevice;
    HWND mWindow;
    HDC mDC;
};

class StClipSaver {
public:
    StClipSaver();
    ~StClipSaver();
    StClipSaver(const StClipSaver&) = delete;
    StClipSaver& operator=(const StClipSaver&) = delete;

private:
    RgnHandle mClip;
};

class StPortOriginSaver {
public:
    explicit StPortOriginSaver(GrafPtr port);
    ~StPortOriginSaver();
    StPortOriginSaver(const StPortOriginSaver&) = delete;
    StPortOriginSaver& operator=(const StPortOriginSaver&) = delete;

private:
    GrafPtr mPort;
    Point mOrigin;
    GrafPtr mSaved;
};

class StPenHider {
public:
    StPenHider();
    ~StPenHider();
    StPenHider(const StPenHider&) = delete;
    StPenHider& operator=(const StPenHider&) = delete;
};

class StThemeDrawingStateSaver {
public:
    StThemeDrawingStateSaver();
    ~StThemeDrawingStateSaver();
    StThemeDrawingStateSaver(const StThemeDrawingStateSaver&) = delete;
    StThemeDrawingStateSaver& operator=(const StThemeDrawingStateSaver&) = delete;

private:
    void* mState = nullptr;
};

// The handle lock for a scope is foundation/media/StHandleLock.h.

// A block of the size (zero-filled when asked); null, or nilP raised when asked, on failure.
class StMemoryBlock {
public:
    StMemoryBlock(uint32_t size, bool clear, bool throwOnFailure);
    ~StMemoryBlock();
    StMemoryBlock(const StMemoryBlock&) = delete;
    StMemoryBlock& operator=(const StMemoryBlock&) = delete;
    void* Get() const { return mBlock; }

private:
    void* mBlock = nullptr;
};

// A resource for the scope (current file only when asked); null, or the resource error (-192
// when there is none) raised when asked, on failure.
class StResourceHandle {
public:
    StResourceHandle(ResType type, int16_t id, bool currentFileOnly, bool throwOnFailure);
    ~StResourceHandle();
    StResourceHandle(const StResourceHandle&) = delete;
    StResourceHandle& operator=(const StResourceHandle&) = delete;
    Handle Get() const { return mHandle; }

private:
    Handle mHandle = nullptr;
};

void ResetPortColours();
void ResetPortDrawingState();
bool IsColourQuickTimePort(GrafPtr port);
int32_t GetQuickTimePortDepth(GrafPtr port);
// The difference of the first unequal bytes, else the first length minus the second.
int32_t CompareBytes(const void* a, const void* b, int32_t lengthA, int32_t lengthB);

// Key classification of an event's message (character in the low byte, key code above it).
bool IsBackspaceKey(uint32_t message);
bool IsArrowKey(uint32_t message);
bool IsExtraEditKey(uint32_t message);
bool IsNavigationKey(uint32_t message);
bool IsActionKey(uint32_t message);
bool IsPrintingChar(uint32_t message);
bool IsDigitChar(uint32_t message);
bool IsEscapeEvent(uint32_t message);
// 1 backspace, 2 arrow, 3 extra edit key, 0 printing character, 6 anything else.
int16_t ClassifyEditKey(uint32_t message);
