// The window's buffers under their usual names while its framebuffer object stands for them.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/win32/tests/gl/GlTestWindow.h"

using namespace gltest;

TEST(GlWindowBuffers, BackFrontAndFramebufferZeroNameTheWindowsBuffer)
{
    GlWindow w;
    PixelProjection();
    // The names a double-buffered window answers to are accepted without an error.
    for (GLenum mode : {GL_BACK, GL_FRONT, GL_BACK_LEFT, GL_FRONT_AND_BACK}) {
        glDrawBuffer(mode);
        glReadBuffer(mode == GL_FRONT_AND_BACK ? GL_BACK : mode);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << mode;
    }
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);

    // Drawing into a framebuffer object of the program's own, then back to framebuffer 0.
    GLuint fbo = 0, colour = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    auto bind = Load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    ASSERT_NE(bind, nullptr);
    bind(GL_FRAMEBUFFER, 0);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GLubyte pixel[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(w.Shown(kWidth / 2, kHeight / 2), RGB(0, 255, 0));

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glRectf(0, 0, kWidth / 2.0f, kHeight);
    ASSERT_TRUE(SwapBuffers(w.dc));
    EXPECT_EQ(w.Shown(kWidth - 2, kHeight / 2), RGB(0, 255, 0)); // the blue clear stayed in fbo
    // Other names keep their meaning.
    glDrawBuffer(GL_COLOR_ATTACHMENT1);
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT1);
    glDrawBuffer(GL_BACK);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
}
