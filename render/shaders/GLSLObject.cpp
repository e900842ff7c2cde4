// The shader-object base: handle deletion, status checks, the object's log record and the
// class-wide support test.
#include "render/shaders/GLSLObject.h"

#include "render/gl/GLExtensionLoader.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/shaders/ShaderLog.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <ctime>
#include <vector>

bool GLSLObject::sTested = false;
bool GLSLObject::sLanguage = false;
bool GLSLObject::sShading = false;
bool GLSLObject::sSupported = false;
bool GLSLObject::sExtensionsReady = false;
int32_t GLSLObject::sLimits[kLimitCount] = {};

namespace {

struct TLimitName {
    GLenum constant;
    const char* name;
};

const TLimitName kLimits[GLSLObject::kLimitCount] = {
    {0x8B4D, "GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS_ARB"},
    {0x8B49, "GL_MAX_FRAGMENT_UNIFORM_COMPONENTS_ARB"},
    {0x8871, "GL_MAX_TEXTURE_COORDS_ARB"},
    {0x8872, "GL_MAX_TEXTURE_IMAGE_UNITS_ARB"},
    {0x84E2, "GL_MAX_TEXTURE_UNITS_ARB"},
    {0x8B4B, "GL_MAX_VARYING_FLOATS_ARB"},
    {0x8869, "GL_MAX_VERTEX_ATTRIBS_ARB"},
    {0x8B4C, "GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS_ARB"},
    {0x8B4A, "GL_MAX_VERTEX_UNIFORM_COMPONENTS_ARB"},
};

// A context of the program's share group is current.
bool IsProgramContextCurrent()
{
    HGLRC current = wglGetCurrentContext();
    return current != nullptr && gGLContexts.ContainsItem(current);
}

} // namespace

GLSLObject::~GLSLObject()
{
    DeleteHandle();
}

void GLSLObject::DeleteHandle()
{
    if (mHandle == 0)
        return;
    if (!IsProgramContextCurrent() || glext::glGetObjectParameterivARB == nullptr ||
        glext::glDeleteObjectARB == nullptr) {
        mHandle = 0;
        return;
    }
    GLint flagged = 0;
    glext::glGetObjectParameterivARB(mHandle, GL_OBJECT_DELETE_STATUS_ARB, &flagged);
    if (flagged == 0) {
        glext::glDeleteObjectARB(mHandle);
        mHandle = 0;
    }
}

std::string GLSLObject::CheckStatus(const bool& ok)
{
    mStatus = "OK";
    if (!ok) {
        GLint length = 0;
        glext::glGetObjectParameterivARB(mHandle, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
        if (length > 0) {
            std::vector<char> buffer(size_t(length) + 1, '\0');
            GLsizei written = 0;
            glext::glGetInfoLogARB(mHandle, length, &written, buffer.data());
            buffer.back() = '\0';
            mStatus = buffer.data();
        }
        WriteLog();
    }
    return mStatus;
}

void GLSLObject::WriteLog()
{
    std::string record = FormatShaderLogTimeStamp(std::time(nullptr)) + GetLogHeader() + "\n";
    // The split works in the status text itself: each line feed that ends a written line
    // becomes a NUL, so the status then reads as its first written line.
    size_t start = 0;
    const size_t length = mStatus.size();
    while (start < length) {
        size_t end = start;
        while (end < length && mStatus[end] != '\n' && mStatus[end] != '\0')
            ++end;
        if (end > start) {
            record += '\t';
            record.append(mStatus, start, end - start);
            record += '\n';
            if (end < length && mStatus[end] == '\n')
                mStatus[end] = '\0';
        }
        start = end + 1;
    }
    AppendToShaderLog(record);
}

bool GLSLObject::DoesHardwareSupportGLSL()
{
    if (sTested)
        return sSupported && sExtensionsReady;
    const char* extensions = glext::ReadGLString(GL_EXTENSIONS);
    if (extensions == nullptr)
        return false; // no context: the first call with one decides
    const char* self = "DoesHardwareSupportGLSL";
    const auto has = [extensions](const char* name) {
        return std::strstr(extensions, name) != nullptr;
    };
    sLanguage = has("GL_ARB_shading_language_100");
    sShading = has("GL_ARB_fragment_shader") && has("GL_ARB_vertex_shader") &&
               has("GL_ARB_shader_objects");
    if (sShading) {
        ShaderLog("GLSLObject::%s(): Hardware supports shading.", self);
        for (int i = 0; i < kLimitCount; ++i) {
            GLint value = 0;
            glGetIntegerv(kLimits[i].constant, &value);
            sLimits[i] = value;
        }
        for (int i = 0; i < kLimitCount; ++i)
            ShaderLog("GLSLObject::%s(): %s: %d", self, kLimits[i].name, int(sLimits[i]));
    } else {
        ShaderLog("GLSLObject::%s(): Hardware does not support shading.", self);
    }
    if (sLanguage)
        ShaderLog("GLSLObject::%s(): Hardware supports OpenGL Shading Language.", self);
    else
        ShaderLog("GLSLObject::%s(): Hardware does not support OpenGL Shading Language.", self);
    sSupported = sLanguage && sShading;
    sTested = true;
    if (sSupported)
        InitializeGLSLExtensions();
    return sSupported && sExtensionsReady;
}

bool GLSLObject::InitializeGLSLExtensions()
{
    if (sExtensionsReady)
        return true;
    sExtensionsReady = glext::LoadShaderExtensionList();
    if (!sExtensionsReady)
        ShaderLog("GLSLObject::%s(): Failed to initialize GLSL extensions.",
                  "InitializeGLSLExtensions");
    return sExtensionsReady;
}

void GLSLObject::ResetSupportTestForTesting()
{
    sTested = sLanguage = sShading = sSupported = sExtensionsReady = false;
    for (int32_t& limit : sLimits)
        limit = 0;
}
