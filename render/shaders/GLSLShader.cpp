// Shaders: finding and reading the source, compiling, and the shutdown marks of the policy file.
#include "render/shaders/GLSLShader.h"

#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/folders/SubfolderPaths.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/TValuePair.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacResources.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/shaders/ShaderLog.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kShaderStrings = 13003;
constexpr int16_t kFileNameStrings = 5000;
constexpr int16_t kPolicyFileItem = 16;

std::string ReadListItem(int16_t list, int16_t index)
{
    Str255 text;
    GetIndString(text, list, index);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void AppendWithSeparator(std::string& path, const std::string& tail)
{
    if (path.empty() || path.back() != '\\')
        path += '\\';
    path += tail;
}

// The whole file as text, or empty when it cannot be read or passes the size limit.
std::string ReadSourceText(const FSSpec& spec)
{
    try {
        LFileStream stream(spec);
        stream.OpenDataFork(1);
        const int32_t length = stream.GetLength();
        if (length <= 0 || length > kMaxShaderSourceBytes)
            return {};
        std::string text(size_t(length), '\0');
        stream.ReadBlock(text.data(), length);
        return text;
    } catch (const LException&) {
        return {};
    }
}

// The policy file read as a value list; null when it is missing or cannot be read.
std::unique_ptr<TValueList> ReadPolicyFile(FSSpec& outSpec)
{
    const LStr255 name(ReadListItem(kFileNameStrings, kPolicyFileItem).c_str());
    if (FindProductFile(name, outSpec, true) != noErr)
        return nullptr;
    try {
        return std::unique_ptr<TValueList>(TValueList::NewFromFile(outSpec, false));
    } catch (const LException&) {
        return nullptr;
    }
}

bool IsShutdownKey(const unsigned char* key)
{
    static const char kSuffix[] = "_Shutdown";
    const size_t suffix = sizeof kSuffix - 1;
    const size_t length = key[0];
    return length > suffix && std::memcmp(key + 1 + length - suffix, kSuffix, suffix) == 0;
}

} // namespace

GLSLShader::GLSLShader(uint32_t shaderType, const char* sourceName)
    : mShaderType(shaderType), mFileName(sourceName != nullptr ? sourceName : "")
{
    mHandle = glext::glCreateShaderObjectARB(shaderType);
    if (mHandle == 0)
        ShaderLog("%s::%s(): glCreateShaderObjectARB() failed.", GetClassName(), "?0");
    mCompiled = false;
    LoadAndCompile();
}

const char* GLSLShader::TypeWord() const
{
    return mShaderType == GL_VERTEX_SHADER_ARB ? "vertex" : "fragment";
}

std::string GLSLShader::GetLogHeader() const
{
    return std::string(TypeWord()) + " shader; " + GetFileName() + ": ";
}

bool GLSLShader::LoadAndCompile()
{
    if (LoadSource())
        CompileSource();
    return mCompiled;
}

bool GLSLShader::LoadSource()
{
    const bool vertex = mShaderType == GL_VERTEX_SHADER_ARB;
    if (!vertex && mShaderType != GL_FRAGMENT_SHADER_ARB)
        return false;
    std::string folder = "\\" + ReadListItem(kShaderStrings, 1);
    AppendWithSeparator(folder, ReadListItem(kShaderStrings, vertex ? 2 : 3));
    std::string fileName = mFileName + ReadListItem(kShaderStrings, vertex ? 4 : 5);
    if (fileName.size() > 255)
        fileName.resize(255);
    mFolder = folder;
    std::string path = folder;
    AppendWithSeparator(path, fileName);
    if (path.size() > 255)
        path.resize(255);

    bool loaded = false;
    FSSpec spec{};
    if (FindFileByRelativePath(kDataFolder, LStr255(path.c_str()), spec, false) == noErr) {
        std::string text = ReadSourceText(spec);
        if (!text.empty()) {
            NormalizeLineEndings(text.data());
            const char* source = text.c_str();
            const GLint length = GLint(std::strlen(source));
            glext::glShaderSourceARB(mHandle, 1, &source, &length);
            loaded = true;
            CheckStatus(loaded);
        }
    }
    ShaderLog(loaded ? "%s::%s(): Successfully loaded file; %s" : "%s::%s(): Failed to load file; %s",
              GetClassName(), "LoadSource", fileName.c_str());
    return loaded;
}

bool GLSLShader::CompileSource()
{
    glext::glCompileShaderARB(mHandle);
    GLint status = 0;
    glext::glGetObjectParameterivARB(mHandle, GL_OBJECT_COMPILE_STATUS_ARB, &status);
    mCompiled = status == 1;
    CheckStatus(mCompiled);
    if (mCompiled) {
        ShaderLog("%s::%s(): Successfully compiled %s %s shader.", GetClassName(), "CompileSource",
                  mFileName.c_str(), TypeWord());
    } else {
        ShaderLog("%s::%s(): Failed to compile %s %s shader.", GetClassName(), "CompileSource",
                  mFileName.c_str(), TypeWord());
        ShaderLog("%s::%s(): Status: %s", GetClassName(), "CompileSource", mStatus.c_str());
    }
    return mCompiled;
}

void NormalizeLineEndings(char* text)
{
    if (text == nullptr)
        return;
    // One pass: a CR directly before an LF (or before more CRs that end at one) is dropped.
    char* write = text;
    for (const char* read = text; *read != '\0'; ++read) {
        if (*read == '\r') {
            const char* next = read;
            while (*next == '\r')
                ++next;
            if (*next == '\n') {
                read = next; // the run of CRs ends at this LF: keep the LF only
                *write++ = '\n';
                continue;
            }
            *write++ = '\n';
            continue;
        }
        *write++ = *read;
    }
    *write = '\0';
}

bool DidShaderShutdownFail()
{
    FSSpec spec{};
    std::unique_ptr<TValueList> list = ReadPolicyFile(spec);
    if (!list)
        return false;
    for (int32_t i = 1; i <= list->GetCount(); ++i) {
        const TValuePair* pair = list->GetPairAt(i);
        if (pair == nullptr || !IsShutdownKey(pair->GetKey()))
            continue;
        LStr255 key;
        pair->GetKey(key);
        bool value = false;
        list->GetBool(key, value);
        if (!value)
            return true;
    }
    return false;
}

void ResetShaderShutdownFlags()
{
    FSSpec spec{};
    std::unique_ptr<TValueList> list = ReadPolicyFile(spec);
    if (!list)
        return;
    list->mState = true;
    for (int32_t i = 1; i <= list->GetCount(); ++i) {
        const TValuePair* pair = list->GetPairAt(i);
        if (pair == nullptr || !IsShutdownKey(pair->GetKey()))
            continue;
        LStr255 key;
        pair->GetKey(key);
        list->SetBool(key, true, false);
    }
    list->WriteFile(spec);
}
