#pragma once
// The OpenGL entry points beyond version 1.1: the GL 1.2 and 1.3 core groups and a fixed set of
// ARB, EXT and WGL extensions, resolved by name into process-wide function-pointer variables that
// are named like the entry points (glext::glActiveTexture, glext::wglCreatePbufferARB). They live
// in a namespace of their own because <GL/gl.h> declares some of the same names as functions.
//
// The loader reads the driver's strings and resolves names through replaceable sources, so that
// drivers without a version, without extensions or with odd strings can be tried without one.
// Main thread only, with the rendering context current.

#include "platform/win32/WinGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

using PFNWGLMAKECONTEXTCURRENTARBPROC = BOOL (*)(HDC drawDC, HDC readDC, HGLRC context);
using PFNWGLGETCURRENTREADDCARBPROC = HDC (*)();

namespace glext {

#define NC_ENTRY(name, type) extern type name;
#include "render/gl/GLExtensionTable.inc"
#undef NC_ENTRY

// Where the loader (and the capability probe) read the driver: a resolver of entry-point names
// and the GL and GLU strings (GL_EXTENSIONS, GL_VERSION, GL_VENDOR; GLU_EXTENSIONS). A null
// member stands for the system's own: wglGetProcAddress, glGetString, gluGetString and
// wglGetCurrentDC. Any source may answer null.
struct TLoaderSources {
    PROC (*resolve)(const char* name) = nullptr;
    const char* (*glString)(GLenum name) = nullptr;
    const char* (*gluString)(GLenum name) = nullptr;
    HDC (*currentDC)() = nullptr;
};

// Installs the sources and answers the previous ones.
TLoaderSources SetLoaderSources(const TLoaderSources& sources);

// The strings through the installed sources; null when the driver gives none.
const char* ReadGLString(GLenum name);
const char* ReadGLUString(GLenum name);

// True when the space-separated extension string holds the name as a whole entry. A null or
// empty name, or one with a space in it, is never present; a null string holds nothing.
bool IsExtensionInString(const char* extensions, const char* name);

// Tests one known extension for presence and, when present, resolves every entry point of it;
// true when present and every one resolved (a group without entry points: when present). An
// absent extension leaves its variables as they were; a name the loader does not know gives false.
bool LoadExtension(const char* name);

// LoadExtension for each name of a space-separated list (runs of spaces are one separator, a tab
// belongs to a name); true when every name loaded, so an empty list gives true.
bool LoadExtensionList(const char* list);

// The version groups: false below the version (no variable touched), else true when all of the
// group's entry points resolved; the 1.3 group also needs the 1.2 group.
bool LoadGL12EntryPoints();
bool LoadGL13EntryPoints();

// The fixed lists of extensions the program uses.
bool LoadWGLExtensionList();
bool LoadARBExtensionList();
bool LoadEXTExtensionList();
bool LoadShaderExtensionList();

// The major and minor number at the start of a version string ("1.2.1" is 1, 2); false when it
// does not begin with a number, a point and a number.
bool ParseGLVersion(const char* version, int& outMajor, int& outMinor);

} // namespace glext
