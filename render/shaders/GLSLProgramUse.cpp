// Programs in use: enabling with the first-use guard, the test verdict, reloading, uniforms and
// samplers.
#include "render/shaders/GLSLProgram.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacResources.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/shaders/GLSLShader.h"
#include "render/texture/TextureNames.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>

namespace {

constexpr int16_t kEndedCleanly = 8;
constexpr int16_t kFirstUseStarted = 9;
constexpr int16_t kFirstUseFinished = 10;
constexpr int16_t kTestSeconds = 11;
constexpr int16_t kTestCorrect = 12;
constexpr double kAcceptedTestSeconds = 0.05;

const GLenum kSmoothingStates[5] = {GL_LINE_SMOOTH, GL_LINE_STIPPLE, GL_POINT_SMOOTH,
                                    GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE};

OSErr FindPolicyFile(FSSpec& outSpec)
{
    Str255 name;
    GetIndString(name, 5000, 16);
    return FindProductFile(LStr255(name), outSpec, true);
}

std::unique_ptr<TValueList> ReadPolicyList(const FSSpec& spec)
{
    try {
        return std::unique_ptr<TValueList>(TValueList::NewFromFile(spec, false));
    } catch (const LException&) {
        return nullptr;
    }
}

LStr255 Key(const std::string& name, int16_t item)
{
    return LStr255(MakeShaderPolicyKey(name, item).c_str());
}

} // namespace

bool GLSLProgram::Enable()
{
    if (!mLinked || mInUse)
        return mInUse;
    bool* saved[5] = {&mSavedLineSmooth, &mSavedLineStipple, &mSavedPointSmooth,
                      &mSavedPolygonSmooth, &mSavedPolygonStipple};
    for (int i = 0; i < 5; ++i) {
        GLboolean state = GL_FALSE;
        glGetBooleanv(kSmoothingStates[i], &state);
        *saved[i] = state == GL_TRUE;
    }
    for (GLenum state : kSmoothingStates)
        glDisable(state);
    mSamplerSet = false;

    if (mUseCount != 0) {
        glext::glUseProgramObjectARB(mHandle);
        mInUse = true;
    } else {
        // The first use: A = Yes and B = No stand in the file exactly while the first
        // glUseProgramObjectARB runs.
        const LStr255 started = Key(mName, kFirstUseStarted);
        const LStr255 finished = Key(mName, kFirstUseFinished);
        FSSpec spec{};
        const OSErr found = FindPolicyFile(spec);
        if (found == noErr) {
            if (std::unique_ptr<TValueList> list = ReadPolicyList(spec)) {
                list->mState = false;
                bool wasStarted = false, wasFinished = false;
                list->GetBool(started, wasStarted);
                list->GetBool(finished, wasFinished);
                if (wasStarted && !wasFinished) {
                    MarkUnusable();
                    return false;
                }
                list->mState = true;
                list->SetBool(started, true, false);
                list->SetBool(finished, false, false);
                list->WriteFile(spec);
                glext::glUseProgramObjectARB(mHandle);
                mInUse = true;
                list->SetBool(finished, true, false);
                list->WriteFile(spec);
            }
        } else if (found == fnfErr) {
            TValueList list;
            list.mState = true;
            list.SetBool(started, true, false);
            list.WriteFile(spec);
            glext::glUseProgramObjectARB(mHandle);
            mInUse = true;
            list.SetBool(finished, true, false);
            list.WriteFile(spec);
        } else {
            MarkUnusable();
        }
    }
    if (!mTestDone)
        ++mUseCount;
    return mInUse;
}

void GLSLProgram::Disable()
{
    if (!mInUse)
        return;
    glext::glUseProgramObjectARB(0);
    mInUse = false;
    const bool saved[5] = {mSavedLineSmooth, mSavedLineStipple, mSavedPointSmooth,
                           mSavedPolygonSmooth, mSavedPolygonStipple};
    for (int i = 0; i < 5; ++i)
        if (saved[i])
            glEnable(kSmoothingStates[i]);
    // The drawer's fixed-function texturing works on unit 0.
    if (mSamplerSet && glext::glActiveTexture != nullptr)
        glext::glActiveTexture(GL_TEXTURE0);
    mSamplerSet = false;
}

void GLSLProgram::RecordTestResult(bool correct, double seconds)
{
    mTestDone = true;
    mTestCorrect = correct;
    mTestSeconds = seconds;
    mTestAccepted = correct && seconds < kAcceptedTestSeconds;
    FSSpec spec{};
    if (FindPolicyFile(spec) != noErr)
        return;
    std::unique_ptr<TValueList> list = ReadPolicyList(spec);
    if (!list)
        return;
    list->mState = true;
    if (correct)
        list->SetBool(Key(mName, kEndedCleanly), false, false);
    list->SetDouble(Key(mName, kTestSeconds), seconds, 1, 18, false);
    list->SetBool(Key(mName, kTestCorrect), correct, false);
    list->WriteFile(spec);
}

void GLSLProgram::Reload()
{
    if (mShaders.empty())
        return;
    for (auto& [handle, shader] : mShaders)
        shader->LoadAndCompile();
    Link();
    mStatus = mLinked ? "Shader reloaded successfully." : "Shader reload failed.";
    WriteLog();
}

int32_t GLSLProgram::GetUniformLocation(const char* name)
{
    const GLint location = glext::glGetUniformLocationARB(mHandle, name);
    mStatus = location == -1 ? std::string("No such uniform variable named: ") + name : "OK";
    return location;
}

void GLSLProgram::SetUniform1f(const char* name, float value)
{
    if (const GLint location = GetUniformLocation(name); location != -1)
        glext::glUniform1fARB(location, value);
}

void GLSLProgram::SetUniform2f(const char* name, const float* values)
{
    if (const GLint location = GetUniformLocation(name); location != -1)
        glext::glUniform2fARB(location, values[0], values[1]);
}

void GLSLProgram::SetUniform3f(const char* name, const float* values)
{
    if (const GLint location = GetUniformLocation(name); location != -1)
        glext::glUniform3fARB(location, values[0], values[1], values[2]);
}

void GLSLProgram::SetUniform1i(const char* name, int32_t value)
{
    if (const GLint location = GetUniformLocation(name); location != -1)
        glext::glUniform1iARB(location, value);
}

void GLSLProgram::SetUniformMatrix3(const char* name, const float* values, bool transpose)
{
    if (const GLint location = GetUniformLocation(name); location != -1)
        glext::glUniformMatrix3fvARB(location, 1, transpose ? GL_TRUE : GL_FALSE, values);
}

void GLSLProgram::SetSampler(const char* name, int32_t unit, uint32_t texture)
{
    if (glext::glActiveTexture != nullptr) {
        glext::glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        mSamplerSet = true;
    } else if (unit != 0) {
        return; // without multitexturing only unit 0 exists
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    NoteTextureNamesChanged();
    SetUniform1i(name, unit);
}
