#pragma once
// A stack object that takes OpenGL drawing away from the drawing port for the length of one call
// (code that reads or draws through GDI or the media layer while a scene draws with OpenGL), and
// gives it back to the same drawer at its end.

class TOpenGLDrawer;

class TOpenGLTurnOffForThisCall {
public:
    TOpenGLTurnOffForThisCall();
    virtual ~TOpenGLTurnOffForThisCall();
    TOpenGLTurnOffForThisCall(const TOpenGLTurnOffForThisCall&) = delete;
    TOpenGLTurnOffForThisCall& operator=(const TOpenGLTurnOffForThisCall&) = delete;

private:
    TOpenGLDrawer* mDrawer; // the renderer attached at construction; not owned; may be null
};
