// What the host lends the kernel's services once the Qt application exists: its clipboard for
// CF_TEXT (Windows-1252 here, Unicode there) and its beep. Input-method commits become WM_CHAR.

#include "platform/win32/ui/ClipboardBitmaps.h"
#include "platform/win32/ui/HostClipboard.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinText.h"
#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/WindowImpl.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

namespace {

// The code page's byte of a character, or -1.
int AnsiByte(char16_t c)
{
    if (c < 0x80)
        return int(c);
    char out = 0;
    if (WideCharToMultiByte(1252, 0, &c, 1, &out, 1, nullptr, nullptr) != 1 || (out == '?' && c != u'?'))
        return -1;
    return int(uint8_t(out));
}

bool ReadHostText(std::string& out)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    const QString text = clipboard->text();
    if (text.isEmpty())
        return false;
    out.clear();
    bool dropped = false;
    for (QChar c : text) {
        const int b = AnsiByte(char16_t(c.unicode()));
        if (b < 0 || b == 0)
            dropped = true;
        else
            out.push_back(char(b));
    }
    // Characters the code page lacks are left out, with a beep.
    if (dropped)
        win32::CountBeep();
    return true;
}

void WriteHostText(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    std::u16string wide(text.size(), u'\0');
    const int n = text.empty() ? 0 : MultiByteToWideChar(1252, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    wide.resize(size_t(std::max(n, 0)));
    win32::WriteHostClipboardText(QString::fromUtf16(wide.data(), qsizetype(wide.size())));
}

void ClearHostText()
{
    win32::ClearHostClipboard();
}

void HostBeep()
{
    if (QCoreApplication::instance() != nullptr && !win32::IsHeadless())
        QApplication::beep();
}

const win32::HostTextClipboard kHostClipboard{ReadHostText, WriteHostText, ClearHostText};

} // namespace

namespace win32 {

void InstallHostServices()
{
    SetHostTextClipboard(&kHostClipboard);
    InstallClipboardBitmaps();
    InstallHostImageClipboard();
    SetBeepSound(HostBeep);
}

void CommitInputMethodText(const char16_t* text, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const int b = AnsiByte(text[i]);
        HWND focus = GetFocus();
        if (b <= 0) {
            CountBeep();
            continue;
        }
        if (focus == nullptr)
            continue;
        MSG m{focus, WM_CHAR, WPARAM(b), 1, CurrentTimeMs(), {}, 0};
        PostInputMessage(m);
    }
}

} // namespace win32
