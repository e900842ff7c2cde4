#pragma once
// One vertex or fragment shader: made for a type and a source name, it finds its source below
// the data folder's shader folder, hands it to OpenGL and compiles it, logging each step. The
// same file holds the start-up's test of the shader policy file's shutdown marks.

#include "render/shaders/GLSLObject.h"

#include <cstdint>
#include <string>

class GLSLShader : public GLSLObject {
public:
    // Shaders are made only once the support test found GLSL and loaded its entry points.
    GLSLShader(uint32_t shaderType, const char* sourceName);
    ~GLSLShader() override = default;

    const char* GetClassName() const override { return "GLSLShader"; }

    // Loads, then compiles when the load worked; mCompiled (as it was when the load failed).
    bool LoadAndCompile();
    // True when the source was found, read (within 1 MB) and handed to OpenGL.
    bool LoadSource();
    bool CompileSource();
    std::string GetFileName() const { return mFileName; }

    bool mCompiled = false;
    uint32_t mShaderType = 0;
    std::string mFileName;
    std::string mFolder;

protected:
    std::string GetLogHeader() const override;

private:
    const char* TypeWord() const;
};

// Each run of CRs that ends at an LF becomes that LF; every other CR becomes an LF. In place.
void NormalizeLineEndings(char* text);

// The shader policy file holds a shutdown mark ("..._Shutdown") that was never set: an earlier
// run ended inside a risky shader step. A missing or unreadable file gives false.
bool DidShaderShutdownFail();
// Sets every shutdown mark and writes the file back; a missing or unreadable file is left alone.
void ResetShaderShutdownFlags();
// The source of a shader is read only up to this size.
constexpr int32_t kMaxShaderSourceBytes = 1 << 20;
