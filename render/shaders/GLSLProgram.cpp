// Programs: the policy file's guard around a build, creation, attaching, linking and the
// ended-cleanly mark at destruction.
#include "render/shaders/GLSLProgram.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacResources.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/shaders/GLSLShader.h"
#include "render/shaders/ShaderLog.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

constexpr int16_t kShaderStrings = 13003;
constexpr int16_t kBuildStarted = 6;
constexpr int16_t kBuildFinished = 7;
constexpr int16_t kEndedCleanly = 8;

std::string ReadListItem(int16_t list, int16_t index)
{
    Str255 text;
    GetIndString(text, list, index);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

OSErr FindPolicyFile(FSSpec& outSpec)
{
    return FindProductFile(LStr255(ReadListItem(5000, 16).c_str()), outSpec, true);
}

// The policy file as a list; null when it cannot be read (a malformed file included).
std::unique_ptr<TValueList> ReadPolicyList(const FSSpec& spec)
{
    try {
        return std::unique_ptr<TValueList>(TValueList::NewFromFile(spec, false));
    } catch (const LException&) {
        return nullptr;
    }
}

bool ReadFlag(const TValueList& list, const std::string& key)
{
    bool value = false;
    list.GetBool(LStr255(key.c_str()), value);
    return value;
}

void SetFlag(TValueList& list, const std::string& key, bool value)
{
    list.SetBool(LStr255(key.c_str()), value, false);
}

} // namespace

std::string MakeShaderPolicyKey(const std::string& programName, int16_t suffixItem)
{
    std::string key = programName + ReadListItem(kShaderStrings, suffixItem);
    if (key.size() > 255)
        key.resize(255);
    return key;
}

GLSLProgram::GLSLProgram() = default;

GLSLProgram::~GLSLProgram()
{
    for (auto& [handle, shader] : mShaders) {
        shader->DeleteHandle();
        shader.reset();
    }
    mShaders.clear();
    if (mName.empty())
        return;
    try {
        FSSpec spec{};
        if (FindPolicyFile(spec) != noErr)
            return;
        std::unique_ptr<TValueList> list = ReadPolicyList(spec);
        if (!list)
            return;
        list->mState = true;
        SetFlag(*list, MakeShaderPolicyKey(mName, kEndedCleanly), true);
        list->WriteFile(spec);
    } catch (const LException&) {
        // A destructor never throws: a policy file that cannot be handled is left alone.
    }
}

bool GLSLProgram::Init()
{
    mSetUp = true;
    mHandle = glext::glCreateProgramObjectARB();
    if (mHandle == 0) {
        ShaderLog("%s::%s(): glCreateProgramObjectARB() failed.", GetClassName(), "Init");
        return false;
    }
    return true;
}

void GLSLProgram::AttachShader(GLSLShader* shader)
{
    if (shader == nullptr)
        return;
    std::unique_ptr<GLSLShader>& slot = mShaders[shader->mHandle];
    if (slot.get() != shader)
        slot.reset(shader); // a shader stored under the same handle goes
    if (shader->mCompiled)
        glext::glAttachObjectARB(mHandle, shader->mHandle);
}

bool GLSLProgram::Link()
{
    mLinked = false;
    bool asked = false;
    for (const auto& [handle, shader] : mShaders) {
        if (!shader->mCompiled) {
            mStatus = mName + ": Not all shader objects are compiled in this shader program.";
            WriteLog();
            asked = true;
            break;
        }
    }
    if (!asked && mHandle == 0) {
        mStatus = "glCreateProgramObjectARB() has not yet been called for this object. Call "
                  "Init() first.";
        WriteLog();
        asked = true;
    }
    if (!asked) {
        glext::glLinkProgramARB(mHandle);
        GLint status = 0;
        glext::glGetObjectParameterivARB(mHandle, GL_OBJECT_LINK_STATUS_ARB, &status);
        mLinked = status == 1;
        CheckStatus(mLinked);
    }
    if (mLinked) {
        ShaderLog("%s::%s(): Successfully linked shader program.", GetClassName(), "Link");
    } else {
        ShaderLog("%s::%s(): Failed to link shader program.", GetClassName(), "Link");
        ShaderLog("%s::%s(): Status: %s", GetClassName(), "Link", mStatus.c_str());
    }
    return mLinked;
}

bool GLSLProgram::Build(const char* vertexName, const char* fragmentName)
{
    if (mName.empty())
        mName = fragmentName != nullptr ? fragmentName : "";
    auto vertex = std::make_unique<GLSLShader>(GL_VERTEX_SHADER_ARB, vertexName);
    auto fragment = std::make_unique<GLSLShader>(GL_FRAGMENT_SHADER_ARB, fragmentName);
    if (!Init())
        return false; // both shaders go with their holders
    AttachShader(vertex.release());
    AttachShader(fragment.release());
    return Link();
}

bool GLSLProgram::LoadShaders(const char* vertexName, const char* fragmentName)
{
    // Building again would leak the program object and shaders held: refuse.
    if (mSetUp)
        return mLinked;
    const std::string fragment = fragmentName != nullptr ? fragmentName : "";
    FSSpec spec{};
    const OSErr found = FindPolicyFile(spec);
    if (found == noErr) {
        std::unique_ptr<TValueList> list = ReadPolicyList(spec);
        if (!list)
            return false;
        list->mState = false;
        const std::string started = MakeShaderPolicyKey(fragment, kBuildStarted);
        const std::string finished = MakeShaderPolicyKey(fragment, kBuildFinished);
        const std::string cleanly = MakeShaderPolicyKey(fragment, kEndedCleanly);
        if (ReadFlag(*list, started) &&
            (!ReadFlag(*list, finished) || !ReadFlag(*list, cleanly))) {
            MarkUnusable();
            return false;
        }
        list->mState = true;
        SetFlag(*list, started, true);
        SetFlag(*list, finished, false);
        list->WriteFile(spec);
        const bool linked = Build(vertexName, fragmentName);
        SetFlag(*list, finished, true);
        list->WriteFile(spec);
        return linked;
    }
    if (found == fnfErr) {
        TValueList list;
        list.mState = true;
        SetFlag(list, MakeShaderPolicyKey(fragment, kBuildStarted), true);
        list.WriteFile(spec);
        const bool linked = Build(vertexName, fragmentName);
        SetFlag(list, MakeShaderPolicyKey(fragment, kBuildFinished), true);
        list.WriteFile(spec);
        return linked;
    }
    MarkUnusable();
    return false;
}

void GLSLProgram::MarkUnusable()
{
    mSetUp = true;
    mTestDone = true;
    mTestCorrect = false;
    mTestAccepted = false;
    mTestSeconds = 1.0;
}
