#pragma once
// One linked GLSL program of a vertex and a fragment shader. Each build is guarded by the shader
// policy file: a program whose earlier build never finished, or whose run did not end normally
// after its build, is not built again but marked unusable.

#include "render/shaders/GLSLObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GLSLShader;

class GLSLProgram : public GLSLObject {
public:
    GLSLProgram();
    // Deletes the shaders, then (for a named program) sets its ended-cleanly mark.
    ~GLSLProgram() override;

    const char* GetClassName() const override { return "GLSLProgram"; }

    void SetName(const std::string& name) { mName = name; }
    std::string GetName() const { return mName; }
    // Creates the program object; marks the program set up whatever follows.
    bool Init();
    // Takes the shader over and attaches it when it compiled. A shader stored under the same
    // handle before is deleted.
    void AttachShader(GLSLShader* shader);
    bool Link();
    // Makes both shaders, creates, attaches and links; true when linked.
    bool Build(const char* vertexName, const char* fragmentName);
    // Build under the policy file's guard; true when linked. A program already set up is not
    // built again (the answer is whether it is linked).
    bool LoadShaders(const char* vertexName, const char* fragmentName);
    void MarkUnusable();

    // ---- Use at each draw ----
    // Makes the program current (the first use under the policy file's crash guard), with the
    // smoothing and stipple states off; true when in use.
    bool Enable();
    // Back to fixed function: the saved states and texture unit 0 are restored.
    void Disable();
    // Linked, and untested or accepted by its test.
    bool IsUsable() const { return mLinked && (!mTestDone || mTestAccepted); }
    // No test is due: the verdict is known or fewer than three uses were counted.
    bool ShouldSkipTest() const { return mTestDone || mUseCount < 3; }
    // A correct test under 0.05 s accepts the program; the verdict is written to the policy file.
    void RecordTestResult(bool correct, double seconds);
    // Every held shader loads and compiles again, then the program links again.
    void Reload();
    // -1 and a status naming the uniform when the program has none of that name.
    int32_t GetUniformLocation(const char* name);
    void SetUniform1f(const char* name, float value);
    void SetUniform2f(const char* name, const float* values);
    void SetUniform3f(const char* name, const float* values);
    void SetUniform1i(const char* name, int32_t value);
    void SetUniformMatrix3(const char* name, const float* values, bool transpose);
    // Binds the texture to the unit (unit 0 only without multitexturing) and points the sampler
    // at it.
    void SetSampler(const char* name, int32_t unit, uint32_t texture);

    std::string mName;
    std::map<uint32_t, std::unique_ptr<GLSLShader>> mShaders;
    bool mLinked = false;
    bool mInUse = false;
    bool mSetUp = false;
    int32_t mUseCount = 0;
    bool mTestAccepted = false;
    bool mTestCorrect = false;
    double mTestSeconds = 0.0;
    bool mTestDone = false;
    bool mSavedLineSmooth = false;
    bool mSavedLineStipple = false;
    bool mSavedPointSmooth = false;
    bool mSavedPolygonSmooth = false;
    bool mSavedPolygonStipple = false;

protected:
    std::string GetLogHeader() const override { return "shader program: "; }

private:
    // A sampler moved the active texture unit since Enable.
    bool mSamplerSet = false;
};

// The policy file's keys: the program name and the suffix of list 13003 at that item (6 build
// started, 7 build finished, 8 ended cleanly, 9 first use started, 10 first use finished, 11 test
// seconds, 12 test correct), cut to 255 characters.
std::string MakeShaderPolicyKey(const std::string& programName, int16_t suffixItem);
