// The key-state table behind GetAsyncKeyState and GetKeyState. The window layer feeds it from the
// host's key and button events, so code below the window layer can ask without linking Qt.

#include "platform/win32/WinUser.h"

#include <array>
#include <atomic>

namespace {

constexpr int kKeyCount = 256;

// Bit 0: held down; bit 1: toggled (Caps Lock and the other lock keys).
std::array<std::atomic<uint8_t>, kKeyCount> sKeys{};
std::atomic<void (*)()> sHostInputPump{nullptr};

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
    uint8_t now = down ? uint8_t(old | 1) : uint8_t(old & ~1);
    if (down && (old & 1) == 0 && IsToggleKey(key))
        now ^= 2;
    sKeys[key].store(now);
}

SHORT StateOf(int key)
{
    if (key < 0 || key >= kKeyCount)
        return 0;
    uint8_t s = sKeys[key].load();
    SHORT result = (s & 1) ? SHORT(0x8000) : SHORT(0);
    if (s & 2)
        result = SHORT(result | 1);
    return result;
}

} // namespace

namespace win32 {

void SetKeyDown(int virtualKey, bool down)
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

void ResetKeyStates()
{
    for (auto& key : sKeys)
        key.store(0);
}

void SetHostInputPump(void (*pump)())
{
    sHostInputPump.store(pump);
}

} // namespace win32

// Bit 15: held now. Bit 0 (the layer keeps no "pressed since last call" record) answers the
// toggle state of the lock keys.
SHORT GetAsyncKeyState(int virtualKey)
{
    if (auto pump = sHostInputPump.load())
        pump();
    return StateOf(virtualKey);
}

// Bit 15: down; bit 0: toggled (Caps Lock on).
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
