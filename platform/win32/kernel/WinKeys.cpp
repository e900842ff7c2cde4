// The key-state tables behind GetAsyncKeyState and GetKeyState. The window layer feeds the live
// table from the host's key and button events, so code below the window layer can ask without
// linking Qt. GetKeyState answers the modifiers as they were when the message being handled
// happened: each input message carries them, and taking it from the queue makes them current.
// The host may deliver a whole burst (Control down, N down, N up, Control up) before the loop
// takes the first of its messages, so the live table alone would already read Control up.

#include "platform/win32/WinUser.h"
#include "platform/win32/kernel/KeyStates.h"

#include <array>
#include <atomic>

namespace {

constexpr int kKeyCount = 256;

// Bit 0: held down; bit 1: toggled (Caps Lock and the other lock keys); bit 2: pressed since the
// last GetAsyncKeyState of the key (a host repeat of a held key is no new press).
constexpr uint8_t kHeld = 1;
constexpr uint8_t kToggled = 2;
constexpr uint8_t kPressedSinceQuery = 4;
std::array<std::atomic<uint8_t>, kKeyCount> sKeys{};
std::atomic<void (*)()> sHostInputPump{nullptr};

// The modifiers of the last input message taken (kStamp* bits); none taken yet: the live table.
std::atomic<DWORD> sMessageModifiers{0};

bool IsToggleKey(int key)
{
    return key == VK_CAPITAL || key == VK_NUMLOCK || key == VK_SCROLL;
}

// The plain key that a left or right variant also sets.
int PlainKeyOf(int key)
{
    switch (key) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return 0;
    }
}

void SetOne(int key, bool down)
{
    uint8_t old = sKeys[key].load();
    uint8_t now = down ? uint8_t(old | kHeld) : uint8_t(old & ~kHeld);
    if (down && (old & kHeld) == 0) {
        now |= kPressedSinceQuery;
        if (IsToggleKey(key))
            now ^= kToggled;
    }
    sKeys[key].store(now);
}

SHORT LiveStateOf(int key)
{
    if (key < 0 || key >= kKeyCount)
        return 0;
    uint8_t s = sKeys[key].load();
    SHORT result = (s & kHeld) ? SHORT(0x8000) : SHORT(0);
    if (s & kToggled)
        result = SHORT(result | 1);
    return result;
}

DWORD LiveModifierStamp()
{
    DWORD stamp = win32::kStampValid;
    if (sKeys[VK_SHIFT].load() & 1)
        stamp |= win32::kStampShift;
    if (sKeys[VK_CONTROL].load() & 1)
        stamp |= win32::kStampControl;
    if (sKeys[VK_MENU].load() & 1)
        stamp |= win32::kStampAlt;
    return stamp;
}

SHORT StateOf(int key)
{
    const DWORD stamp = sMessageModifiers.load();
    if ((stamp & win32::kStampValid) == 0 || (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU))
        return LiveStateOf(key);
    const DWORD bit = key == VK_SHIFT ? win32::kStampShift : key == VK_CONTROL ? win32::kStampControl : win32::kStampAlt;
    return (stamp & bit) != 0 ? SHORT(0x8000) : SHORT(0);
}

} // namespace

namespace win32 {

void SetHostKeyDown(int virtualKey, bool down)
{
    if (virtualKey <= 0 || virtualKey >= kKeyCount)
        return;
    SetOne(virtualKey, down);
    if (int plain = PlainKeyOf(virtualKey)) {
        // The plain key stays down while either side is held.
        bool anyDown = down;
        if (!down) {
            int other = (virtualKey == VK_LSHIFT)     ? VK_RSHIFT
                        : (virtualKey == VK_RSHIFT)   ? VK_LSHIFT
                        : (virtualKey == VK_LCONTROL) ? VK_RCONTROL
                        : (virtualKey == VK_RCONTROL) ? VK_LCONTROL
                        : (virtualKey == VK_LMENU)    ? VK_RMENU
                                                      : VK_LMENU;
            anyDown = (sKeys[other].load() & 1) != 0;
        }
        SetOne(plain, anyDown);
    }
}

void SetKeyDown(int virtualKey, bool down)
{
    SetHostKeyDown(virtualKey, down);
    if (sMessageModifiers.load() & kStampValid)
        sMessageModifiers.store(LiveModifierStamp());
}

void ResetKeyStates()
{
    for (auto& key : sKeys)
        key.store(0);
    sMessageModifiers.store(0);
}

SHORT LiveKeyState(int virtualKey)
{
    return LiveStateOf(virtualKey);
}

DWORD ModifierStamp()
{
    return LiveModifierStamp();
}

void TakeModifierStamp(DWORD stamp)
{
    if (stamp & kStampValid)
        sMessageModifiers.store(stamp & (kStampValid | kStampShift | kStampControl | kStampAlt));
}

void SetHostInputPump(void (*pump)())
{
    sHostInputPump.store(pump);
}

} // namespace win32

// Bit 15: held now. Bit 0: pressed since the previous call for this key (the call clears it), so
// that a loop polling now and then still sees a key pressed and released in between.
SHORT GetAsyncKeyState(int virtualKey)
{
    if (auto pump = sHostInputPump.load())
        pump();
    if (virtualKey < 0 || virtualKey >= kKeyCount)
        return 0;
    const uint8_t s = sKeys[virtualKey].fetch_and(uint8_t(~kPressedSinceQuery));
    SHORT result = (s & kHeld) ? SHORT(0x8000) : SHORT(0);
    if (s & kPressedSinceQuery)
        result = SHORT(result | 1);
    return result;
}

// Bit 15: down; bit 0: toggled (Caps Lock on). Shift, Control and Alt as of the input message
// last taken from the queue.
SHORT GetKeyState(int virtualKey)
{
    return StateOf(virtualKey);
}

SHORT VkKeyScanA(char character)
{
    unsigned char c = static_cast<unsigned char>(character);
    if (c >= 'a' && c <= 'z')
        return SHORT(c - 32);
    if (c >= 'A' && c <= 'Z')
        return SHORT(0x100 | c);
    if (c >= '0' && c <= '9')
        return SHORT(c);
    static const char* shiftedDigits = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (c == static_cast<unsigned char>(shiftedDigits[i]))
            return SHORT(0x100 | ('0' + i));
    struct Punctuation {
        char plain, shifted;
        int vk;
    };
    static const Punctuation keys[] = {
        {';', ':', VK_OEM_1}, {'=', '+', VK_OEM_PLUS}, {',', '<', VK_OEM_COMMA}, {'-', '_', VK_OEM_MINUS},
        {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2}, {'`', '~', VK_OEM_3}, {'[', '{', VK_OEM_4},
        {'\\', '|', VK_OEM_5}, {']', '}', VK_OEM_6}, {'\'', '"', VK_OEM_7},
    };
    for (const auto& k : keys) {
        if (c == static_cast<unsigned char>(k.plain))
            return SHORT(k.vk);
        if (c == static_cast<unsigned char>(k.shifted))
            return SHORT(0x100 | k.vk);
    }
    switch (c) {
    case ' ': return VK_SPACE;
    case '\r': return VK_RETURN;
    case '\t': return VK_TAB;
    case '\b': return VK_BACK;
    case 0x1B: return VK_ESCAPE;
    default: return -1;
    }
}
