// The sky window's native button bar.
#include "ui/buttonbar/LButtonBar.h"

#include "foundation/strings/LString.h"
#include "framework/draw/ProgramImages.h"
#include "framework/product/TProduct.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowManager.h"
#include "skyview/undo/TMultiUndoer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr CommandT kUndo = 111;
constexpr CommandT kRedo = 128;

constexpr TBBUTTON Button(int image, int command, int text)
{
    return TBBUTTON{image, command, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, text};
}
constexpr TBBUTTON kSeparator{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {0, 0}, 0, 1000};

constexpr std::array<TBBUTTON, LButtonBar::kButtonCount> kButtons{{
    Button(3, 111, 1003),   Button(4, 128, 1004),   kSeparator,
    Button(11, 4490, 1011), Button(9, 4004, 1009),  Button(8, 4500, 1008),  Button(44, 4003, 1044),
    Button(17, 4509, 1017), kSeparator,
    Button(18, 6131, 1018), Button(12, 4002, 1012), Button(45, 4015, 1045), kSeparator,
    Button(27, 6111, 1027), Button(28, 6112, 1028), Button(29, 6113, 1029), Button(30, 6114, 1030),
    Button(46, 6124, 1046), Button(15, 6102, 1015), kSeparator,
    Button(0, 8101, 1000),  Button(42, 4019, 1042), kSeparator,
    Button(35, 5002, 1035), Button(43, 5001, 1043), Button(16, 5110, 1016), Button(39, 5201, 1039),
    Button(41, 5204, 1041), Button(38, 6011, 1038), Button(40, 5202, 1040), Button(23, 5022, 1023),
    Button(24, 5032, 1024), Button(25, 5042, 1025), Button(26, 5052, 1026), kSeparator,
    Button(36, 5814, 1036), Button(37, 5815, 1037),
}};

// The strips come from the resource file through the program's image provider.
HINSTANCE Module() { return ProgramImageModule(); }

// An image list of the strip: 16 x 16, room for 46 growing by 4. Null when the list, the bitmap
// or the adding fails, or when the strip is not one row of the 47 images.
HIMAGELIST LoadStrip(int16_t id)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8, 46, 4);
    if (list == nullptr)
        return nullptr;
    auto* bitmap = reinterpret_cast<HBITMAP>(LoadImageA(Module(), MAKEINTRESOURCEA(uint16_t(id)), IMAGE_BITMAP, 0,
                                                        0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    BITMAP measures{};
    const bool fits = bitmap != nullptr && GetObjectA(bitmap, int(sizeof measures), &measures) != 0 &&
                      measures.bmWidth == 16 * LButtonBar::kImageCount && std::abs(measures.bmHeight) == 16;
    const bool added = fits && ImageList_Add(list, bitmap, nullptr) != -1;
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    if (!added) {
        ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}

// The image lists serve the control for as long as it exists: they go with it.
struct ImageLists {
    HIMAGELIST normal = nullptr;
    HIMAGELIST hot = nullptr;
};
std::vector<std::pair<HWND, ImageLists>>& ListsOfControls()
{
    static std::vector<std::pair<HWND, ImageLists>> lists;
    return lists;
}

void CopyCut(const LString& text, char (&field)[80])
{
    const size_t n = std::min<size_t>(text.Length(), sizeof field - 1);
    std::memcpy(field, text.Chars(), n);
    field[n] = '\0';
}

} // namespace

const std::array<TBBUTTON, LButtonBar::kButtonCount>& LButtonBar::DefaultButtons() { return kButtons; }

LButtonBar::LButtonBar(LStream* stream) : LView(stream) {}

LRegisteredObject* LButtonBar::CreateFromStream(LStream* stream) { return new LButtonBar(stream); }

LButtonBar::~LButtonBar()
{
    HWND control = GetOwnHWND();
    DestroyNativeWindow();
    auto& lists = ListsOfControls();
    for (auto it = lists.begin(); it != lists.end(); ++it)
        if (it->first == control) {
            ImageList_Destroy(it->second.normal);
            ImageList_Destroy(it->second.hot);
            lists.erase(it);
            break;
        }
}

void LButtonBar::CreateNativeWindow()
{
    LView::CreateNativeWindow();
    const TProduct* product = GetProduct(true);
    if (product == nullptr || !product->HasAdvancedFeatures() || GetOwnHWND() != nullptr)
        return;
    TPoint16 origin{};
    GetLocationInHostWindow(origin);
    HIMAGELIST normal = LoadStrip(kNormalStrip);
    if (normal == nullptr)
        return;
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    HWND control = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CCS_TOP,
                                   origin.h, origin.v, width, height, GetHWND(), nullptr, Module(), nullptr);
    if (control == nullptr) {
        ImageList_Destroy(normal);
        return;
    }
    SetHWND(control);
    SendMessageA(control, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    if (HWND tooltips = GetTooltipWindow())
        SendMessageA(control, TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(tooltips), 0);
    SendMessageA(control, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal));
    HIMAGELIST hot = LoadStrip(kHotStrip);
    if (hot != nullptr)
        SendMessageA(control, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(hot));
    ListsOfControls().push_back({control, ImageLists{normal, hot}});
    SendMessageA(control, TB_ADDBUTTONSA, WPARAM(kButtons.size()), reinterpret_cast<LPARAM>(kButtons.data()));
    SendMessageA(control, TB_AUTOSIZE, 0, 0);
    // A bar the layout keeps hidden (until the window shows it) keeps its control hidden too.
    ShowWindow(control, GetVisibleState() == TriState::Off ? SW_HIDE : SW_SHOW);
}

int32_t LButtonBar::OnToolbarNotify(HWND, WPARAM, void* header)
{
    auto* notify = static_cast<NMHDR*>(header);
    if (notify == nullptr || notify->code != TTN_GETDISPINFOA || !IsActiveAndVisible())
        return 0;
    const auto found = std::find_if(kButtons.begin(), kButtons.end(), [&](const TBBUTTON& b) {
        return (b.fsStyle & TBSTYLE_SEP) == 0 && UINT_PTR(b.idCommand) == notify->idFrom;
    });
    if (found == kButtons.end())
        return 0;
    auto* request = static_cast<NMTTDISPINFOA*>(header);
    if (found->idCommand == kUndo)
        CopyCut(TMultiUndoer::sLastUndoText, request->szText);
    else if (found->idCommand == kRedo)
        CopyCut(TMultiUndoer::sLastRedoText, request->szText);
    else {
        request->hinst = Module();
        request->lpszText = const_cast<LPSTR>(MAKEINTRESOURCEA(uint16_t(found->iString)));
    }
    return 0;
}

void LButtonBar::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                  unsigned char* outName)
{
    outUsesMark = false;
    LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

CommandT LButtonBar::GetButtonCommand(int16_t index) const
{
    return index >= 0 && index < kButtonCount ? CommandT(kButtons[size_t(index)].idCommand) : 0;
}

void LButtonBar::EnableButton(CommandT command, bool enable)
{
    if (HWND control = GetOwnHWND())
        SendMessageA(control, TB_ENABLEBUTTON, WPARAM(command), MAKELPARAM(enable ? TRUE : FALSE, 0));
}

void LButtonBar::CheckButton(CommandT command, bool pressed)
{
    if (HWND control = GetOwnHWND())
        SendMessageA(control, TB_CHECKBUTTON, WPARAM(command), MAKELPARAM(pressed ? TRUE : FALSE, 0));
}

ToolbarStatus* FrontWindowButtonBar()
{
    LWindow* window = GetFrontRegularWindow();
    auto* bar = window != nullptr ? dynamic_cast<LButtonBar*>(window->GetButtonBar()) : nullptr;
    return bar != nullptr && bar->GetOwnHWND() != nullptr ? bar : nullptr;
}
