// Resolves the entry points of the version groups and the known extensions by name.
#include "render/gl/GLExtensionLoader.h"

#include <GL/glu.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace glext {

#define NC_ENTRY(name, type) type name = nullptr;
#include "render/gl/GLExtensionTable.inc"
#undef NC_ENTRY

namespace {

// One loader per variable: stores what the resolver answered and tells whether it was non-null.
#define NC_ENTRY(name, type)                                                                     \
    bool Load_##name(PROC address)                                                               \
    {                                                                                            \
        name = reinterpret_cast<type>(address);                                                  \
        return address != nullptr;                                                               \
    }
#include "render/gl/GLExtensionTable.inc"
#undef NC_ENTRY

struct TEntry {
    const char* name;
    bool (*load)(PROC address);
};

// Each group's entries, ended by a null name.
#define NC_GROUP_BEGIN(group) const TEntry kEntries_##group[] = {
#define NC_GROUP_ENTRY(name) {#name, &Load_##name},
#define NC_GROUP_END() {nullptr, nullptr}};
#include "render/gl/GLExtensionTable.inc"
#undef NC_GROUP_BEGIN
#undef NC_GROUP_ENTRY
#undef NC_GROUP_END

enum class TTestedIn { kNone, kWGL, kGL };
constexpr TTestedIn N = TTestedIn::kNone;
constexpr TTestedIn W = TTestedIn::kWGL;
constexpr TTestedIn G = TTestedIn::kGL;

struct TRow {
    const char* extension;
    TTestedIn testedIn;
    const TEntry* entries;
};

#define NC_ROW(extension, where) {#extension, where, kEntries_##extension},
const TRow kRows[] = {
#include "render/gl/GLExtensionTable.inc"
};
#undef NC_ROW

TLoaderSources gSources;

PROC Resolve(const char* name)
{
    return gSources.resolve != nullptr ? gSources.resolve(name) : wglGetProcAddress(name);
}

HDC CurrentDC()
{
    return gSources.currentDC != nullptr ? gSources.currentDC() : wglGetCurrentDC();
}

// Resolves every entry (also after a failure); true when all resolved.
bool LoadEntries(const TEntry* entries)
{
    bool all = true;
    for (const TEntry* e = entries; e->name != nullptr; ++e)
        all = e->load(Resolve(e->name)) && all;
    return all;
}

const TRow* FindRow(const char* name)
{
    for (const TRow& row : kRows)
        if (std::strcmp(row.extension, name) == 0)
            return &row;
    return nullptr;
}

// True when the driver's version is at least major.minor.
bool HasVersion(int major, int minor)
{
    int haveMajor = 0;
    int haveMinor = 0;
    if (!ParseGLVersion(ReadGLString(GL_VERSION), haveMajor, haveMinor))
        return false;
    return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

} // namespace

TLoaderSources SetLoaderSources(const TLoaderSources& sources)
{
    TLoaderSources previous = gSources;
    gSources = sources;
    return previous;
}

const char* ReadGLString(GLenum name)
{
    if (gSources.glString != nullptr)
        return gSources.glString(name);
    return reinterpret_cast<const char*>(glGetString(name));
}

const char* ReadGLUString(GLenum name)
{
    if (gSources.gluString != nullptr)
        return gSources.gluString(name);
    return reinterpret_cast<const char*>(gluGetString(name));
}

bool IsExtensionInString(const char* extensions, const char* name)
{
    if (extensions == nullptr || name == nullptr || name[0] == '\0' ||
        std::strchr(name, ' ') != nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + length, name)) {
        // A whole entry starts the string or follows a space, and ends at a space or the end.
        const bool startsEntry = at == extensions || at[-1] == ' ';
        const char after = at[length];
        if (startsEntry && (after == ' ' || after == '\0'))
            return true;
    }
    return false;
}

bool LoadExtension(const char* name)
{
    const char* glExtensions = ReadGLString(GL_EXTENSIONS);
    const bool haveWglStringFunction =
        Load_wglGetExtensionsStringARB(Resolve("wglGetExtensionsStringARB"));
    const char* wglExtensions =
        haveWglStringFunction ? wglGetExtensionsStringARB(CurrentDC()) : nullptr;

    if (name == nullptr)
        return false;
    const TRow* row = FindRow(name);
    if (row == nullptr)
        return false;
    bool present = true;
    switch (row->testedIn) {
    case TTestedIn::kNone:
        break;
    case TTestedIn::kWGL:
        present = haveWglStringFunction && IsExtensionInString(wglExtensions, name);
        break;
    case TTestedIn::kGL:
        present = IsExtensionInString(glExtensions, name);
        break;
    }
    if (!present)
        return false;
    return LoadEntries(row->entries);
}

bool LoadExtensionList(const char* list)
{
    if (list == nullptr)
        return true;
    std::string copy;
    try {
        copy = list;
    } catch (...) {
        return false;
    }
    bool all = true;
    size_t at = 0;
    while (at < copy.size()) {
        const size_t start = copy.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        size_t end = copy.find(' ', start);
        if (end == std::string::npos)
            end = copy.size();
        const std::string name = copy.substr(start, end - start);
        all = LoadExtension(name.c_str()) && all;
        at = end;
    }
    return all;
}

bool ParseGLVersion(const char* version, int& outMajor, int& outMinor)
{
    if (version == nullptr)
        return false;
    char* end = nullptr;
    if (*version < '0' || *version > '9')
        return false;
    const long major = std::strtol(version, &end, 10);
    if (*end != '.' || end[1] < '0' || end[1] > '9')
        return false;
    const long minor = std::strtol(end + 1, nullptr, 10);
    outMajor = static_cast<int>(major > 1000 ? 1000 : major);
    outMinor = static_cast<int>(minor > 1000 ? 1000 : minor);
    return true;
}

bool LoadGL12EntryPoints()
{
    if (!HasVersion(1, 2))
        return false;
    return LoadEntries(kEntries_GL12);
}

bool LoadGL13EntryPoints()
{
    if (!HasVersion(1, 3))
        return false;
    const bool core13 = LoadEntries(kEntries_GL13);
    const bool core12 = LoadGL12EntryPoints();
    return core13 && core12;
}

bool LoadWGLExtensionList()
{
    return LoadExtensionList("WGL_ARB_extensions_string WGL_ARB_pbuffer WGL_ARB_render_texture "
                             "WGL_ARB_make_current_read WGL_ARB_pixel_format WGL_EXT_swap_control");
}

bool LoadARBExtensionList()
{
    return LoadExtensionList(
        "GL_ARB_multitexture GL_ARB_transpose_matrix GL_ARB_multisample GL_ARB_texture_env_add "
        "GL_ARB_texture_cube_map GL_ARB_texture_compression GL_ARB_texture_border_clamp "
        "GL_ARB_point_parameters GL_ARB_vertex_blend GL_ARB_texture_env_combine "
        "GL_ARB_texture_env_crossbar GL_ARB_texture_env_dot3 GL_ARB_depth_texture GL_ARB_shadow "
        "GL_ARB_shadow_ambient GL_ARB_window_pos GL_ARB_vertex_program GL_ARB_fragment_program "
        "GL_ARB_point_sprite");
}

bool LoadEXTExtensionList()
{
    return LoadExtensionList(
        "GL_EXT_vertex_array GL_EXT_compiled_vertex_array GL_EXT_texture_object GL_EXT_fog_coord "
        "GL_EXT_secondary_color GL_EXT_draw_range_elements GL_EXT_texture3D "
        "GL_EXT_point_parameters GL_EXT_vertex_shader GL_EXT_blend_minmax GL_EXT_blend_color");
}

bool LoadShaderExtensionList()
{
    return LoadExtensionList("GL_ARB_shader_objects GL_ARB_vertex_shader GL_ARB_fragment_shader");
}

} // namespace glext
