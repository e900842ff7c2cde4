// The start-up's shader policy.

#include "app/startup/StartupShaderPolicy.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "render/shaders/GLSLShader.h"
#include "render/shaders/ShaderLog.h"

void ApplyShaderPolicy(bool& ioUseShaders)
{
    constexpr int16_t kQuestions = 10032;
    if (DidShaderShutdownFail()) {
        // An edition whose alerts are suppressed answers OK unseen.
        if (DoAlert(1, kQuestions, LStr255(kQuestions, int16_t(74)), LStr255(kQuestions, int16_t(75)),
                    int16_t(76), int16_t(77), kAlertHideButton) == kAlertAnswerOK)
            ResetShaderShutdownFlags();
        else
            ioUseShaders = false;
    }
    if (ioUseShaders)
        ResetShaderLog();
}
