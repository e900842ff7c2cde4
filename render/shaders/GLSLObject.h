#pragma once
// The base of the program's shader-object wrappers: the GL object handle, deleted with the
// wrapper, and a status text that after a failed operation holds the driver's info log and is
// written to the shader log. The class-wide support test and the shader entry points live here.

#include <cstdint>
#include <string>

class GLSLObject {
public:
    // The driver's limits, in the order they are queried and logged.
    enum ELimit {
        kMaxCombinedTextureImageUnits,
        kMaxFragmentUniformComponents,
        kMaxTextureCoords,
        kMaxTextureImageUnits,
        kMaxTextureUnits,
        kMaxVaryingFloats,
        kMaxVertexAttribs,
        kMaxVertexTextureImageUnits,
        kMaxVertexUniformComponents,
        kLimitCount
    };

    GLSLObject() = default;
    virtual ~GLSLObject();
    GLSLObject(const GLSLObject&) = delete;
    GLSLObject& operator=(const GLSLObject&) = delete;

    virtual const char* GetClassName() const { return "GLSLObject"; }

    // Deletes the GL object unless the driver holds it flagged for deletion. Without a current
    // context of the program's own the handle is only forgotten (the object dies with its
    // context, and another context's object of that number must not be deleted).
    void DeleteHandle();
    // "OK" after a success; after a failure the driver's info log, and the record is written to
    // the shader log. The flag is the caller's own outcome and is not changed.
    std::string CheckStatus(const bool& ok);
    // Appends the object's record: the time stamp and header, then each non-empty line of the
    // status after a tab. The line feeds of the written lines become NULs in the status itself.
    void WriteLog();

    // Once per run: the driver offers the GLSL extensions and their entry points are loaded.
    // Without a current context (no extension string) false, nothing logged or remembered.
    static bool DoesHardwareSupportGLSL();
    // Loads the shader entry points unless they are loaded; true when they are.
    static bool InitializeGLSLExtensions();
    static int32_t GetLimit(ELimit limit) { return sLimits[limit]; }
    // Tests only: forget the class-wide test.
    static void ResetSupportTestForTesting();

    uint32_t mHandle = 0;
    std::string mStatus;

protected:
    // The header of the object's log record ("" for the base).
    virtual std::string GetLogHeader() const { return {}; }

private:
    static bool sTested;
    static bool sLanguage;
    static bool sShading;
    static bool sSupported;
    static bool sExtensionsReady;
    static int32_t sLimits[kLimitCount];
};
