#pragma once
// The drawing port's OpenGL renderer: the one drawer whose frame is open and to which the port
// sends its drawing while it is attached. This slot stands in for the drawing port's own until
// the port exists; the port will wrap it and the drawer will answer the port's renderer interface.

class TOpenGLDrawer;

// The attached drawer, null when the port draws through GDI.
TOpenGLDrawer* GetOpenGLRenderer();
// Attaches the drawer in place of any other. Only a drawer that is ready and drawing is taken;
// any other (and null) leaves the port without a renderer.
void SetOpenGLRenderer(TOpenGLDrawer* drawer);
