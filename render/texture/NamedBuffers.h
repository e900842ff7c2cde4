#pragma once
// The program-wide pixel buffers kept under names (the grass texture, the selection pictures):
// each is made and rendered once per run, and again after the budget purged it.

#include <cstdint>
#include <functional>
#include <string>

class TPBuffer;

// Called with the buffer's context current: the caller's context and the buffer's size.
using TNamedBufferRender = std::function<void(void* context, int32_t width, int32_t height)>;

// The buffer of that name, made and rendered when it was neither made nor tried yet; null
// without render-to-texture. A buffer that failed to make comes back with its made flag off.
TPBuffer* RenderToNamedBuffer(void* context, const std::string& name, int32_t width,
                              int32_t height, const TNamedBufferRender& render, int32_t depthBits,
                              int32_t stencilBits);
// The buffer entered under the name, or null.
TPBuffer* FindNamedBuffer(const std::string& name);
// Tests only: release and forget every named buffer.
void ForgetNamedBuffersForTesting();
