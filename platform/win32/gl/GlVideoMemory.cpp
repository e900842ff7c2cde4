// The local video memory, asked of GL: the memory-info extensions of the current context (or of a
// context made for the question), else a fixed estimate for renderers without them.
#include "platform/win32/gl/GlInternal.h"

#include "platform/win32/WinFile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr GLenum kNvxTotalAvailableKb = 0x9048;   // GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX
constexpr GLenum kNvxCurrentAvailableKb = 0x9049; // GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_MEMORY_NVX
constexpr GLenum kAtiTextureFreeKb = 0x87FC;      // GL_TEXTURE_FREE_MEMORY_ATI

bool Listed(const char* extensions, const char* name)
{
    if (extensions == nullptr)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = extensions; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == extensions || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

DWORD KbToBytes(GLint kb)
{
    const unsigned long long bytes =
        static_cast<unsigned long long>(std::max<GLint>(kb, 0)) * 1024ull;
    return DWORD(std::min<unsigned long long>(bytes, 0xFFF00000ull)); // 4095 MB at most
}

// With a context current: the extensions' answer, else the estimate.
void Ask(DWORD& total, DWORD& available)
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    while (glGetError() != GL_NO_ERROR) {
    }
    if (Listed(extensions, "GL_NVX_gpu_memory_info")) {
        GLint totalKb = 0, availableKb = 0;
        glGetIntegerv(kNvxTotalAvailableKb, &totalKb);
        glGetIntegerv(kNvxCurrentAvailableKb, &availableKb);
        if (glGetError() == GL_NO_ERROR && totalKb > 0) {
            total = KbToBytes(totalKb);
            available = KbToBytes(availableKb);
            return;
        }
    }
    if (Listed(extensions, "GL_ATI_meminfo")) {
        GLint free[4] = {0, 0, 0, 0};
        glGetIntegerv(kAtiTextureFreeKb, free);
        if (glGetError() == GL_NO_ERROR && free[0] > 0) {
            // Only the free memory is known; it stands for the total too.
            total = available = KbToBytes(free[0]);
            return;
        }
    }
    total = available = kSoftwareVideoMemoryBytes;
}

} // namespace

BOOL GetLocalVideoMemory(DWORD* totalBytes, DWORD* freeBytes)
{
    DWORD total = 0, available = 0;
    if (win32::gl::CurrentContext() != nullptr) {
        Ask(total, available);
    } else {
        void* bare = win32::gl::CreateBareContext();
        if (bare == nullptr || !win32::gl::MakeBareCurrent(bare)) {
            win32::gl::DestroyBareContext(bare);
            SetLastError(ERROR_NO_SYSTEM_RESOURCES);
            return FALSE;
        }
        Ask(total, available);
        win32::gl::MakeBareCurrent(nullptr);
        win32::gl::DestroyBareContext(bare);
    }
    if (totalBytes != nullptr)
        *totalBytes = total;
    if (freeBytes != nullptr)
        *freeBytes = available;
    return TRUE;
}
