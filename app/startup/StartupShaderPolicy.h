#pragma once
// The start-up's shader policy: after a run that ended inside a risky shader step the user is
// asked whether to use the shaders again; the shader log then starts empty for this run.

// The question (10032/74-77) when a shutdown mark was left unset: OK sets every mark, Cancel
// turns ioUseShaders off and keeps the marks. With the shaders on afterwards the old log goes.
void ApplyShaderPolicy(bool& ioUseShaders);
