// The fixed-function vertex stage: texture coordinates, colour and position as OpenGL's own.
void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
