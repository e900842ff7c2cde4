// The type-ahead time-out of the data browsers.

#include "ui/databrowser/TNavTableTypingTimeout.h"

#include "platform/quicktime/QuickDraw.h"
#include "ui/databrowser/TDataBrowser.h"

namespace {
TNavTableTypingTimeout::TickSource sTickSource = nullptr;
}

void TNavTableTypingTimeout::SetTickSource(TickSource source) { sTickSource = source; }

uint32_t TNavTableTypingTimeout::CurrentTicks()
{
    return sTickSource != nullptr ? sTickSource() : TickCount();
}

TNavTableTypingTimeout::TNavTableTypingTimeout(TDataBrowser* browser, int32_t timeoutTicks)
    : mBrowser(browser), mTimeout(timeoutTicks)
{
}

TNavTableTypingTimeout::~TNavTableTypingTimeout() = default;

void TNavTableTypingTimeout::AddChar(char character)
{
    if (mTypedText.Length() < 255)
        mTypedText.AppendChar(character);
    Restart();
}

void TNavTableTypingTimeout::Restart()
{
    mDeadline = CurrentTicks() + uint32_t(mTimeout);
    if (mDeadline == 0)
        mDeadline = 1; // 0 stands for nothing waiting
    SetRepeatTimer(0.5);
}

void TNavTableTypingTimeout::Fire()
{
    const LStr255 text = mTypedText;
    Reset();
    if (mBrowser != nullptr)
        mBrowser->SelectRowAt(&text);
}

void TNavTableTypingTimeout::SpendTime(const FrameworkEvent&)
{
    // Ticks wrap after about 2.3 years: the difference decides.
    if (mDeadline != 0 && int32_t(CurrentTicks() - mDeadline) >= 0)
        Fire();
}

void TNavTableTypingTimeout::Flush()
{
    if (mDeadline != 0)
        Fire();
}

void TNavTableTypingTimeout::Reset()
{
    mDeadline = 0;
    RemoveFromRepeaters();
    mTypedText = LStr255();
}
