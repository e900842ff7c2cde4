#include "render/texture/TextureNames.h"

#include "render/texture/tests/TextureTestSupport.h"

#include <GL/gl.h>

using drawertest::DrawerFrameTest;

using TextureNames = DrawerFrameTest;

TEST_F(TextureNames, ADirectBindOrDeleteMakesTheDrawerBindAgain)
{
    GLuint names[2] = {0, 0};
    glGenTextures(2, names);
    D().BindTexture(names[0], false);
    // Bound outside the drawer: the drawer's cache still says names[0].
    glBindTexture(GL_TEXTURE_2D, names[1]);
    const uint32_t count = GetTextureNameChangeCount();
    NoteTextureNamesChanged();
    EXPECT_EQ(GetTextureNameChangeCount(), count + 1);
    D().BindTexture(names[0], false);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, GLint(names[0]));

    // A delete unbinds the name in GL; binding it again must reach GL.
    uint32_t doomed = names[0];
    DeleteTextureName(doomed);
    EXPECT_EQ(doomed, 0u);
    EXPECT_EQ(GetTextureNameChangeCount(), count + 2);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    D().BindTexture(names[1], false);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, GLint(names[1]));
    D().DisableTexturing();
    DeleteTextureName(names[1]);
}
