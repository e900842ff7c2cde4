#include "solarsystem/models3ds/T3DSModel.h"

#include "solarsystem/models3ds/tests/ThreeDSWriter.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/gl/tests/DrawerTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace threeds;

namespace {

T3DSModel Read(const Bytes& bytes)
{
    T3DSModel model;
    EXPECT_TRUE(model.ReadBytes(bytes.data(), bytes.size())) << model.GetError();
    return model;
}

Bytes Tetrahedron(std::initializer_list<Bytes> extra = {})
{
    Bytes object = Object("tetra", {DrawingVertexList({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}),
                                    FaceList({{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}})});
    Bytes file;
    Bytes editor;
    for (const Bytes& e : extra)
        Append(editor, e);
    Append(editor, object);
    return Chunk(0x4D4D, {Chunk(0x3D3D, {Chunk(0x3D3E, {U32(3)}), editor})});
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WritePNG(const std::string& path, uint32_t colour)
{
    std::vector<uint32_t> pixels(16 * 16, colour);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(WriteImageFile(path.c_str(), pixels.data(), 16, 16, 16 * 4), noErr);
}

Bytes TexturedCube(const std::string& texture)
{
    const Cube cube = MakeCube(0.5f);
    return File({Material("skin", {Colour24(0xA020, 255, 255, 255), TextureMap(texture)}),
                 Object("cube", {DrawingVertexList(cube.vertices), TexCoords(cube.uvs),
                                 FaceList(cube.faces, {FaceMaterial("skin", uint16_t(cube.faces.size()))})})});
}

} // namespace

TEST(ThreeDSReading, VerticesTurnIntoTheDrawingAxesAndTextureRowsFlip)
{
    const T3DSModel model = Read(File({Object("m", {VertexList({{1, 2, 3}}), TexCoords({{0.25f, 0.75f}})})}));
    ASSERT_EQ(model.GetMeshes().size(), 1u);
    const T3DSMesh& mesh = model.GetMeshes()[0];
    EXPECT_EQ(mesh.name, "m");
    EXPECT_EQ(mesh.vertices[0].x, 1.0f);
    EXPECT_EQ(mesh.vertices[0].y, 3.0f);
    EXPECT_EQ(mesh.vertices[0].z, -2.0f);
    EXPECT_EQ(mesh.texCoords[0].u, 0.25f);
    EXPECT_EQ(mesh.texCoords[0].v, -0.75f);
}

TEST(ThreeDSReading, MaterialColoursPercentagesAndTheirOddSubChunks)
{
    // A 24-bit colour then its gamma-corrected copy; transparency 50; shininess 0 after a
    // specular colour; a shininess percentage of an unknown kind.
    const Bytes gammaCopy = Chunk(0xA010, {Chunk(0x0011, {Bytes{255, 128, 0}}), Chunk(0x0012, {Bytes{1, 2, 3}})});
    const T3DSModel model = Read(File({
        Material("a", {gammaCopy, Percent(0xA050, 50), Colour24(0xA030, 10, 10, 10), Percent(0xA040, 0)}),
        Material("b", {Percent(0xA040, 25)}),
        Material("c", {Chunk(0xA040, {Chunk(0x0099, {U16(70)})}), Chunk(0xA050, {Chunk(0x0099, {U16(70)})})}),
        Material("d", {Chunk(0xA040, {Chunk(0x0031, {F32(0.5f)})}), Chunk(0x1234, {U32(9)})}),
    }));
    ASSERT_EQ(model.GetMaterials().size(), 4u);
    const T3DSMaterial& a = model.GetMaterials()[0];
    EXPECT_FLOAT_EQ(a.ambient[0], 1.0f);
    EXPECT_FLOAT_EQ(a.ambient[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(a.ambient[2], 0.0f);
    EXPECT_FLOAT_EQ(a.ambient[3], 1.0f);
    EXPECT_FLOAT_EQ(a.diffuse[3], 0.5f);
    EXPECT_FLOAT_EQ(a.specular[3], 0.5f);
    EXPECT_FLOAT_EQ(a.shininess, 96.0f);
    EXPECT_FLOAT_EQ(model.GetMaterials()[1].shininess, 32.0f);
    EXPECT_FLOAT_EQ(model.GetMaterials()[2].shininess, 0.0f);
    EXPECT_FLOAT_EQ(model.GetMaterials()[2].diffuse[3], 1.0f);
    EXPECT_FLOAT_EQ(model.GetMaterials()[3].shininess, 64.0f);
}

TEST(ThreeDSReading, NestedFaceChunksAndTheNextObject)
{
    const Bytes file = File({
        Material("red", {Colour24(0xA020, 255, 0, 0)}),
        Object("first", {VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                         FaceList({{0, 1, 2}}, {FaceMaterial("red", 1), SmoothingGroups({5})})}),
        Object("second", {VertexList({{0, 0, 0}}), FaceList({}, {FaceMaterial("later", 0)})}),
        Material("later", {TextureMap("t.png")}),
        Chunk(0x4000, {Name("lamp"), Chunk(0x4600, {F32(1), F32(2), F32(3)})}),
    });
    const T3DSModel model = Read(file);
    ASSERT_EQ(model.GetMeshes().size(), 3u);
    EXPECT_EQ(model.GetMeshes()[0].material, 0);
    EXPECT_EQ(model.GetMeshes()[0].faces[0].smoothing, 5u);
    EXPECT_EQ(model.GetMeshes()[1].name, "second");
    // Materials are searched as far as they have been read.
    EXPECT_EQ(model.GetMeshes()[1].material, -1);
    EXPECT_FALSE(model.GetMeshes()[1].textured);
    EXPECT_EQ(model.GetMeshes()[2].name, "lamp");
    EXPECT_TRUE(model.GetMeshes()[2].vertices.empty());
}

TEST(ThreeDSReading, ALongNameIsCutAndANameTheChunkEndCutsOffEndsThere)
{
    const std::string longName(300, 'n');
    const T3DSModel model = Read(File({Object(longName, {}), Chunk(0x4000, {Bytes{'a', 'b'}})}));
    ASSERT_EQ(model.GetMeshes().size(), 2u);
    EXPECT_EQ(model.GetMeshes()[0].name, std::string(255, 'n'));
    EXPECT_EQ(model.GetMeshes()[1].name, "ab");
}

TEST(ThreeDSReading, BadFilesFailWithAReason)
{
    const Bytes goodVertex = VertexList({{0, 0, 0}});
    const float nan = std::nanf("");
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "main chunk"},
        {"another first chunk", Chunk(0x3D3D, {}), "main chunk"},
        {"main chunk past the file", Chunk(0x4D4D, {U32(0)}, 400), "past"},
        {"length below its header", File({Chunk(0x4000, {Name("x")}, 3)}), "below its header"},
        {"child past its parent", Chunk(0x4D4D, {Chunk(0x3D3D, {Chunk(0x3D3E, {U32(3)}), Chunk(0x4000, {Name("x")}, 60)})}),
         "past"},
        {"cut header", Chunk(0x4D4D, {Bytes{0x02, 0x00, 0x0A}}), "cut short"},
        {"vertex count past the chunk", File({Object("x", {Chunk(0x4110, {U16(1000), F32(1)})})}), "vertex list"},
        {"face count past the chunk", File({Object("x", {goodVertex, Chunk(0x4120, {U16(50), U16(0)})})}), "face list"},
        {"texture coordinates past the chunk", File({Object("x", {Chunk(0x4140, {U16(9), F32(0)})})}), "texture"},
        {"smoothing groups past the chunk",
         File({Object("x", {goodVertex, FaceList({{0, 0, 0}, {0, 0, 0}}, {SmoothingGroups({1})})})}), "smoothing"},
        {"version above 3", Chunk(0x4D4D, {Chunk(0x0002, {U32(4)})}), "version 4"},
        {"a coordinate not a number", File({Object("x", {VertexList({{0, nan, 0}})})}), "finite"},
        {"a coordinate beyond 1e20", File({Object("x", {VertexList({{0, 0, 1e21f}})})}), "finite"},
    };
    for (const auto& c : cases) {
        T3DSModel model;
        EXPECT_FALSE(model.ReadBytes(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_NE(model.GetError().find(c.reason), std::string::npos) << c.what << ": " << model.GetError();
        EXPECT_TRUE(model.GetMeshes().empty()) << c.what;
    }
}

TEST(ThreeDSReading, AMeshNamingAMissingVertexIsLeftOutAndAShortTexturedMeshIsDrawnPlain)
{
    const T3DSModel model = Read(File({
        Material("skin", {TextureMap("skin.png")}),
        Object("bad", {VertexList({{0, 0, 0}, {1, 0, 0}}), FaceList({{0, 1, 2}})}),
        Object("short", {VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), TexCoords({{0, 0}}),
                         FaceList({{0, 1, 2}}, {FaceMaterial("skin", 1)})}),
    }));
    ASSERT_EQ(model.GetMeshes().size(), 1u);
    EXPECT_EQ(model.GetMeshes()[0].name, "short");
    EXPECT_EQ(model.GetMeshes()[0].material, 0);
    EXPECT_FALSE(model.GetMeshes()[0].textured);
}

TEST(ThreeDSPreparation, ATetrahedronCentresOnItsBoxWithItsFaceNormals)
{
    T3DSModel model = Read(Tetrahedron());
    model.BuildNormals();
    model.CentreOnBoundingBox();
    const T3DSMesh& mesh = model.GetMeshes()[0];
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, -1.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].y, -1.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].z, -1.0f);
    EXPECT_NEAR(model.GetRadius(), std::sqrt(3.0), 1e-6);
    // (0,0,0), (2,0,0), (0,2,0) counter-clockwise faces +z.
    EXPECT_FLOAT_EQ(mesh.faces[0].normal[0], 0.0f);
    EXPECT_FLOAT_EQ(mesh.faces[0].normal[1], 0.0f);
    EXPECT_FLOAT_EQ(mesh.faces[0].normal[2], 1.0f);
    EXPECT_TRUE(mesh.hasVertexNormals);
    // No smoothing groups: no vertex normals are summed.
    EXPECT_TRUE(mesh.vertices[0].normals.empty());
}

TEST(ThreeDSPreparation, ANoMeshModelHasRadiusZeroAndADegenerateFaceAZeroNormal)
{
    T3DSModel empty = Read(File({}));
    empty.CentreOnBoundingBox();
    EXPECT_EQ(empty.GetRadius(), 0.0);

    T3DSModel flat = Read(File({Object("line", {VertexList({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), FaceList({{0, 1, 2}})})}));
    flat.BuildNormals();
    for (float n : flat.GetMeshes()[0].faces[0].normal)
        EXPECT_EQ(n, 0.0f);
}

TEST(ThreeDSPreparation, SmoothingGroupsShareANormalOnlyWhenEqual)
{
    // Two faces meeting along the x axis at a right angle: +z and +y.
    const auto model = [](uint32_t first, uint32_t second) {
        T3DSModel m = Read(File({Object("fold", {DrawingVertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
                                                 FaceList({{0, 1, 2}, {0, 3, 1}}, {SmoothingGroups({first, second})})})}));
        m.BuildNormals();
        return m;
    };
    const T3DSModel shared = model(1, 1);
    const auto& normals = shared.GetMeshes()[0].vertices[0].normals;
    ASSERT_EQ(normals.size(), 1u);
    const float* n = normals.at(1).sum;
    EXPECT_NEAR(n[0], 0.0, 1e-6);
    EXPECT_NEAR(n[1], std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(n[2], std::sqrt(0.5), 1e-6);

    const T3DSModel apart = model(1, 3);
    const auto& two = apart.GetMeshes()[0].vertices[0].normals;
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two.at(1).sum[2], 1.0, 1e-6);
    EXPECT_NEAR(two.at(3).sum[1], 1.0, 1e-6);
}

TEST(ThreeDSPreparation, TransparentMeshesGoLastInAStableOrder)
{
    const auto mesh = [](const std::string& name, const std::string& material) {
        return Object(name, {VertexList({{0, 0, 0}}), FaceList({}, {FaceMaterial(material, 0)})});
    };
    T3DSModel model = Read(File({Material("full", {}), Material("half", {Percent(0xA050, 50)}),
                                 Material("most", {Percent(0xA050, 70)}), mesh("1", "full"), mesh("2", "half"),
                                 mesh("3", "full"), mesh("4", "most"), mesh("5", "none")}));
    model.SortMeshesByOpacity();
    std::string order;
    for (const T3DSMesh& m : model.GetMeshes())
        order += m.name;
    // A mesh without a material sorts with the opaque ones.
    EXPECT_EQ(order, "13524");
}

TEST(ThreeDSLoading, TexturesComeFromTheModelsOwnFolderAndAreShared)
{
    nc_test::TempFolder folder;
    const Cube cube = MakeCube(0.5f);
    WritePNG(folder.Path("models/cube/skin.png"), 0xFF3366CC);
    WriteFile(folder.Path("models/cube/broken.png"), {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    WritePNG(folder.Path("models/outside.png"), 0xFFFFFFFF);
    std::filesystem::create_symlink(folder.Path("models/outside.png"), folder.Path("models/cube/link.png"));
    const auto side = [&](const std::string& name, const std::string& material) {
        return Object(name, {DrawingVertexList(cube.vertices), TexCoords(cube.uvs),
                             FaceList(cube.faces, {FaceMaterial(material, 1)})});
    };
    WriteFile(folder.Path("models/cube.3ds"),
              File({Material("a", {TextureMap("skin.png")}), Material("b", {TextureMap("skin.png")}),
                    Material("missing", {TextureMap("gone.png")}), Material("broken", {TextureMap("broken.png")}),
                    Material("escape", {TextureMap("../outside.png")}), Material("link", {TextureMap("link.png")}),
                    side("a", "a"), side("b", "b"), side("c", "missing"), side("d", "broken"), side("e", "escape"),
                    side("f", "link")}));
    T3DSModel model;
    ASSERT_TRUE(model.Load(folder.Path("models/cube.3ds"), true)) << model.GetError();
    EXPECT_EQ(model.GetModelName(), "cube");
    EXPECT_NEAR(model.GetRadius(), std::sqrt(0.75), 1e-6);
    EXPECT_EQ(model.GetTextureCount(), 1u);
    const auto& materials = model.GetMaterials();
    EXPECT_NE(materials[0].texture, nullptr);
    EXPECT_EQ(materials[0].texture, materials[1].texture);
    for (size_t i = 2; i < materials.size(); ++i)
        EXPECT_EQ(materials[i].texture, nullptr) << materials[i].name;
}

TEST(ThreeDSLoading, OneMeshWithoutMaterialsTakesTheDefaultTextureOnlyWithAllItsCorners)
{
    nc_test::TempFolder folder;
    WritePNG(folder.Path("m/one/default.jpg"), 0xFF808080);
    const Cube cube = MakeCube(1);
    WriteFile(folder.Path("m/one.3ds"),
              File({Object("o", {DrawingVertexList(cube.vertices), TexCoords(cube.uvs), FaceList(cube.faces)})}));
    WriteFile(folder.Path("m/two.3ds"), File({Object("o", {DrawingVertexList(cube.vertices), FaceList(cube.faces)})}));
    T3DSModel one;
    ASSERT_TRUE(one.Load(folder.Path("m/one.3ds"), false));
    ASSERT_EQ(one.GetMaterials().size(), 1u);
    EXPECT_EQ(one.GetMaterials()[0].name, "default texture");
    EXPECT_EQ(one.GetMaterials()[0].textureFile, "default.jpg");
    EXPECT_TRUE(one.GetMeshes()[0].textured);
    T3DSModel two;
    ASSERT_TRUE(two.Load(folder.Path("m/two.3ds"), false));
    EXPECT_TRUE(two.GetMaterials().empty());
    EXPECT_EQ(two.GetMeshes()[0].material, -1);
}

TEST(ThreeDSLoading, MissingHugeAndForeignFilesFail)
{
    nc_test::TempFolder folder;
    T3DSModel model;
    EXPECT_FALSE(model.Load(folder.Path("none.3ds"), false));
    EXPECT_NE(model.GetError().find("cannot be opened"), std::string::npos);

    WriteFile(folder.Path("text.3ds"), {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(model.Load(folder.Path("text.3ds"), false));
    EXPECT_NE(model.GetError().find("main chunk"), std::string::npos);

    // A sparse file one byte over the limit is refused before it is read.
    const std::string huge = folder.Path("huge.3ds");
    WriteFile(huge, Tetrahedron());
    std::filesystem::resize_file(huge, T3DSModel::kMaxFileBytes + 1);
    EXPECT_FALSE(model.Load(huge, false));
    EXPECT_NE(model.GetError().find("256 MB"), std::string::npos);
}

TEST(ThreeDSMakers, TheModelMakerMakesAnEmptyModel)
{
    std::unique_ptr<TBodyModel> model(MakeBodyModel());
    ASSERT_NE(dynamic_cast<T3DSModel*>(model.get()), nullptr);
    EXPECT_EQ(model->GetRadius(), 0.0);
}

// ---- Drawing, headless on the program's drawer ----

class ThreeDSDrawing : public drawertest::DrawerFrameTest {
protected:
    struct TState {
        GLboolean blend, texturing, colourMaterial, lighting;
        GLint shade, hint, bound, depth;
        GLfloat colour[4];
        GLfloat diffuse[4];
        bool operator==(const TState& o) const
        {
            return blend == o.blend && texturing == o.texturing && colourMaterial == o.colourMaterial &&
                   lighting == o.lighting && shade == o.shade && hint == o.hint && bound == o.bound &&
                   depth == o.depth && std::equal(colour, colour + 4, o.colour) &&
                   std::equal(diffuse, diffuse + 4, o.diffuse);
        }
    };
    static TState State()
    {
        TState s{};
        glGetBooleanv(GL_BLEND, &s.blend);
        glGetBooleanv(GL_TEXTURE_2D, &s.texturing);
        glGetBooleanv(GL_COLOR_MATERIAL, &s.colourMaterial);
        glGetBooleanv(GL_LIGHTING, &s.lighting);
        glGetIntegerv(GL_SHADE_MODEL, &s.shade);
        glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &s.hint);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.bound);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.depth);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.diffuse);
        return s;
    }
    // The cube turned 45° about the vertical, lit from the right, seen from the front.
    void DrawLitCube(T3DSModel& model)
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-2, 2, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat direction[4] = {1, 0, 0, 0};
        const GLfloat white[4] = {1, 1, 1, 1};
        const GLfloat dark[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_AMBIENT, dark);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dark);
        glRotatef(45, 0, 1, 0);
        model.Draw();
        glPopAttrib();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        D().ResetStateCaches();
    }
};

TEST_F(ThreeDSDrawing, ALitCubeIsBrightOnItsLitSideAndDarkOnTheOther)
{
    nc_test::TempFolder folder;
    const Cube cube = MakeCube(0.5f);
    WriteFile(folder.Path("cube.3ds"),
              File({Material("white", {Colour24(0xA020, 255, 255, 255)}),
                    Object("cube", {DrawingVertexList(cube.vertices), FaceList(cube.faces, {FaceMaterial("white", 12)})})}));
    T3DSModel model;
    ASSERT_TRUE(model.Load(folder.Path("cube.3ds"), false)) << model.GetError();
    DrawLitCube(model);
    // The side facing (0.707, 0, 0.707) lies right of the centre, the one facing (-0.707, 0, 0.707) left.
    const std::vector<int> lit = Pixel(117, 50);
    const std::vector<int> unlit = Pixel(83, 50);
    EXPECT_TRUE(drawertest::Near(lit, {180, 180, 180}, 8)) << lit[0];
    EXPECT_LE(unlit[0], 10);
    EXPECT_TRUE(drawertest::Near(Pixel(10, 50), {0, 0, 0}));
}

TEST_F(ThreeDSDrawing, ATexturedCubeShowsItsTextureAndEveryStateComesBack)
{
    nc_test::TempFolder folder;
    WritePNG(folder.Path("cube/skin.png"), 0xFF00FF00);
    WriteFile(folder.Path("cube.3ds"), TexturedCube("skin.png"));
    T3DSModel model;
    ASSERT_TRUE(model.Load(folder.Path("cube.3ds"), false)) << model.GetError();
    ASSERT_NE(model.GetMaterials()[0].texture, nullptr);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    glShadeModel(GL_FLAT);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glEnable(GL_BLEND);
    const TState before = State();
    DrawLitCube(model);
    EXPECT_TRUE(State() == before);
    const std::vector<int> lit = Pixel(117, 50);
    EXPECT_LE(lit[0], 10);
    EXPECT_GE(lit[1], 150);
    EXPECT_LE(lit[2], 10);
    glDisable(GL_BLEND);
    D().ResetStateCaches();
}

TEST_F(ThreeDSDrawing, WithTheAttributeStackFullTheSwitchesAreStillPutBack)
{
    T3DSModel model = Read(File({Material("glass", {Percent(0xA050, 40)}),
                                 Object("t", {VertexList({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                              FaceList({{0, 1, 2}}, {FaceMaterial("glass", 1)})})}));
    GLint depth = 0, maxDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &maxDepth);
    const int pushes = maxDepth - depth;
    for (int i = 0; i < pushes; ++i)
        glPushAttrib(GL_CURRENT_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    const TState before = State();
    model.Draw();
    const TState after = State();
    for (int i = 0; i < pushes; ++i)
        glPopAttrib();
    EXPECT_EQ(after.blend, before.blend);
    EXPECT_EQ(after.texturing, before.texturing);
    EXPECT_EQ(after.shade, before.shade);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDisable(GL_TEXTURE_2D);
    D().ResetStateCaches();
}
