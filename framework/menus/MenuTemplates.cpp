// Menu templates served from the resource file.
#include "framework/menus/MenuTemplates.h"

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinMenu.h"

#include <cstring>
#include <vector>

namespace {

bool ServeFromResourceFile(win32::MenuTemplateKind kind, LPCSTR name, const void*& outBytes, size_t& outCount)
{
    int16_t id = 0;
    if (name == nullptr)
        return false;
    if (IS_INTRESOURCE(name))
        id = int16_t(uint16_t(reinterpret_cast<uintptr_t>(name)));
    else if (std::strcmp(name, "MBAR_TARN") == 0)
        id = kNamedMenuBarId;
    else
        return false;
    const ResType type = kind == win32::MenuTemplateKind::Menu ? ResType(FourCC("WMNU")) : ResType(FourCC("WACC"));
    Handle resource = GetResource(type, id);
    if (resource == nullptr || *resource == nullptr)
        return false;
    // The layer reads the bytes before it asks again: one copy is kept, the resource released.
    static std::vector<uint8_t> bytes;
    const auto* data = reinterpret_cast<const uint8_t*>(*resource);
    bytes.assign(data, data + GetHandleSize(resource));
    ReleaseResource(resource);
    outBytes = bytes.data();
    outCount = bytes.size();
    return true;
}

} // namespace

void InstallMenuTemplateProvider() { win32::SetMenuTemplateProvider(ServeFromResourceFile); }
