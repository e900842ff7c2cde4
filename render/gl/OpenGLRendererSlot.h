#pragma once
// The drawing port's OpenGL renderer: the one drawer whose frame is open and to which the port
// sends its drawing while it is attached (framework/draw's TCorvaneGDI::SetOpenGLRenderer holds
// the drawer's port renderer, TOpenGLPortRenderer).

class TOpenGLDrawer;
class TPortRenderer;

// The attached drawer, null when the port draws through GDI (also after the port's renderer was
// detached or replaced through the port).
TOpenGLDrawer* GetOpenGLRenderer();
// Attaches the drawer to the port in place of any other. Only a drawer that is ready and drawing
// is taken; any other (and null) leaves the port without a renderer.
void SetOpenGLRenderer(TOpenGLDrawer* drawer);
// The renderer the port holds while a drawer is attached.
TPortRenderer* GetOpenGLPortRenderer();
