// The 3DS model: the bounded chunk reader, the preparation (mesh order, normals, centring,
// textures) and the lit, textured drawing.

#include "solarsystem/models3ds/T3DSModel.h"

#include "foundation/files/FileSpecs.h"
#include "render/texture/TTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

// Chunk identifiers.
constexpr uint16_t kMain = 0x4D4D;
constexpr uint16_t kVersion = 0x0002;
constexpr uint16_t kEditor = 0x3D3D;
constexpr uint16_t kMaterialBlock = 0xAFFF;
constexpr uint16_t kObject = 0x4000;
constexpr uint16_t kTriangleMesh = 0x4100;
constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kFaceMaterial = 0x4130;
constexpr uint16_t kTexCoordList = 0x4140;
constexpr uint16_t kSmoothingGroups = 0x4150;
constexpr uint16_t kLocalAxes = 0x4160;
constexpr uint16_t kMaterialName = 0xA000;
constexpr uint16_t kAmbient = 0xA010;
constexpr uint16_t kDiffuse = 0xA020;
constexpr uint16_t kSpecular = 0xA030;
constexpr uint16_t kShininess = 0xA040;
constexpr uint16_t kTransparency = 0xA050;
constexpr uint16_t kTextureMap = 0xA200;
constexpr uint16_t kTextureFileName = 0xA300;
constexpr uint16_t kColourFloat = 0x0010;
constexpr uint16_t kColour24 = 0x0011;
constexpr uint16_t kPercentInteger = 0x0030;
constexpr uint16_t kPercentFloat = 0x0031;

constexpr size_t kHeaderBytes = 6;
constexpr size_t kMaxNameBytes = 255;
constexpr double kMaxCoordinate = 1e20;
constexpr uint32_t kHighestVersion = 3;

struct TBadModel : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(value));
    return text;
}

// A window [pos, end) of the file's bytes; every read stays inside it.
struct TRange {
    const uint8_t* data;
    size_t pos;
    size_t end;

    size_t Left() const { return end - pos; }
    void Need(size_t bytes, const char* what) const
    {
        if (bytes > Left())
            throw TBadModel(std::string(what) + " runs past its chunk at byte " + std::to_string(pos));
    }
    uint16_t U16()
    {
        Need(2, "a 16-bit value");
        const uint16_t value = uint16_t(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return value;
    }
    uint32_t U32()
    {
        Need(4, "a 32-bit value");
        const uint32_t value = uint32_t(data[pos]) | (uint32_t(data[pos + 1]) << 8) |
                               (uint32_t(data[pos + 2]) << 16) | (uint32_t(data[pos + 3]) << 24);
        pos += 4;
        return value;
    }
    float F32()
    {
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    uint8_t U8()
    {
        Need(1, "a byte");
        return data[pos++];
    }
    // Up to the first zero byte (consumed), cut at 255 bytes; a name the chunk's end cuts off
    // ends there.
    std::string Name()
    {
        std::string name;
        while (pos < end) {
            const char c = char(data[pos++]);
            if (c == '\0')
                break;
            if (name.size() < kMaxNameBytes)
                name.push_back(c);
        }
        return name;
    }
    // The next chunk inside this window: its identifier and its own window (header excluded).
    // The window moves past the chunk.
    TRange Chunk(uint16_t& outId)
    {
        const size_t start = pos;
        if (Left() < kHeaderBytes)
            throw TBadModel("a chunk header is cut short at byte " + std::to_string(start));
        outId = U16();
        const uint32_t length = U32();
        if (length < kHeaderBytes)
            throw TBadModel("chunk " + Hex(outId) + " at byte " + std::to_string(start) + " states a length of " +
                            std::to_string(length) + ", below its header");
        if (length > end - start)
            throw TBadModel("chunk " + Hex(outId) + " at byte " + std::to_string(start) +
                            " runs past its parent or the file's end");
        TRange child{data, start + kHeaderBytes, start + length};
        pos = start + length;
        return child;
    }
};

float Coordinate(TRange& range)
{
    const float value = range.F32();
    if (!std::isfinite(value) || std::fabs(double(value)) > kMaxCoordinate)
        throw TBadModel("a coordinate is not a finite number within 1e20");
    return value;
}

float UnitNumber(TRange& range)
{
    const float value = range.F32();
    return std::isfinite(value) ? value : 0.0f;
}

// Reads the chunk tree into the arrays.
class TReader {
public:
    TReader(std::vector<T3DSMaterial>& materials, std::vector<T3DSMesh>& meshes)
        : mMaterials(materials), mMeshes(meshes)
    {
    }

    void ReadChunks(TRange parent)
    {
        while (parent.Left() > 0) {
            uint16_t id = 0;
            TRange chunk = parent.Chunk(id);
            switch (id) {
            case kVersion:
                if (chunk.Left() >= 4) {
                    const uint32_t version = chunk.U32();
                    if (version > kHighestVersion)
                        throw TBadModel("version " + std::to_string(version) + " is above 3");
                }
                break;
            case kEditor: {
                // The mesh version comes first, whatever its identifier.
                if (chunk.Left() > 0) {
                    uint16_t ignored = 0;
                    chunk.Chunk(ignored);
                }
                ReadChunks(chunk);
                break;
            }
            case kObject: {
                mMeshes.emplace_back();
                mMeshes.back().name = chunk.Name();
                ReadObjectChunks(mMeshes.size() - 1, chunk);
                break;
            }
            case kMaterialBlock:
                mMaterials.emplace_back();
                ReadMaterialChunks(chunk);
                break;
            default:
                break;
            }
        }
    }

private:
    void ReadObjectChunks(size_t meshIndex, TRange parent)
    {
        while (parent.Left() > 0) {
            uint16_t id = 0;
            TRange chunk = parent.Chunk(id);
            T3DSMesh& mesh = mMeshes[meshIndex];
            switch (id) {
            case kTriangleMesh:
                ReadObjectChunks(meshIndex, chunk);
                break;
            case kVertexList: {
                const uint16_t count = chunk.U16();
                chunk.Need(size_t(count) * 12, "the vertex list");
                mesh.vertices.assign(count, T3DSVertex{});
                for (T3DSVertex& vertex : mesh.vertices) {
                    const float x = Coordinate(chunk);
                    const float y = Coordinate(chunk);
                    const float z = Coordinate(chunk);
                    vertex.x = x;
                    vertex.y = z;
                    vertex.z = -y;
                }
                ReadObjectChunks(meshIndex, chunk);
                break;
            }
            case kFaceList: {
                const uint16_t count = chunk.U16();
                chunk.Need(size_t(count) * 8, "the face list");
                mesh.faces.assign(count, T3DSFace{});
                for (T3DSFace& face : mesh.faces) {
                    face.a = chunk.U16();
                    face.b = chunk.U16();
                    face.c = chunk.U16();
                    chunk.U16();
                }
                // The face materials and smoothing groups follow the faces inside the list.
                ReadObjectChunks(meshIndex, chunk);
                break;
            }
            case kFaceMaterial: {
                const std::string name = chunk.Name();
                mesh.material = -1;
                for (size_t i = 0; i < mMaterials.size(); ++i) {
                    if (mMaterials[i].name == name) {
                        mesh.material = int32_t(i);
                        if (!mMaterials[i].textureFile.empty())
                            mesh.textured = true;
                        break;
                    }
                }
                break;
            }
            case kTexCoordList: {
                const uint16_t count = chunk.U16();
                chunk.Need(size_t(count) * 8, "the texture-coordinate list");
                mesh.texCoords.assign(count, T3DSTexCoord{});
                for (T3DSTexCoord& coord : mesh.texCoords) {
                    coord.u = Coordinate(chunk);
                    coord.v = -Coordinate(chunk);
                }
                ReadObjectChunks(meshIndex, chunk);
                break;
            }
            case kSmoothingGroups:
                chunk.Need(mesh.faces.size() * 4, "the smoothing groups");
                for (T3DSFace& face : mesh.faces)
                    face.smoothing = chunk.U32();
                ReadObjectChunks(meshIndex, chunk);
                break;
            case kLocalAxes:
                chunk.Need(48, "the local axes");
                for (float& value : mesh.axes)
                    value = UnitNumber(chunk);
                for (float& value : mesh.origin)
                    value = UnitNumber(chunk);
                ReadObjectChunks(meshIndex, chunk);
                break;
            default:
                break;
            }
        }
    }

    void ReadMaterialChunks(TRange parent)
    {
        bool specularSeen = false;
        while (parent.Left() > 0) {
            uint16_t id = 0;
            TRange chunk = parent.Chunk(id);
            T3DSMaterial& material = mMaterials.back();
            switch (id) {
            case kMaterialName:
                material.name = chunk.Name();
                break;
            case kAmbient:
                ReadColour(material.ambient, chunk);
                break;
            case kDiffuse:
                ReadColour(material.diffuse, chunk);
                break;
            case kSpecular:
                ReadColour(material.specular, chunk);
                specularSeen = true;
                break;
            case kShininess: {
                float value = ReadPercentage(chunk);
                if (specularSeen && value == 0.0f)
                    value = 0.75f;
                material.shininess = std::clamp(value, 0.0f, 1.0f) * 128.0f;
                break;
            }
            case kTransparency: {
                const float opacity = 1.0f - std::clamp(ReadPercentage(chunk), 0.0f, 1.0f);
                material.diffuse[3] = opacity;
                material.specular[3] = opacity;
                break;
            }
            case kTextureMap:
                ReadMaterialChunks(chunk);
                break;
            case kTextureFileName:
                material.textureFile = chunk.Name();
                break;
            default:
                break;
            }
        }
    }

    // The first sub-chunk gives the colour when it is a 24-bit or float colour; the rest (a
    // gamma-corrected copy) is skipped.
    static void ReadColour(float* colour, TRange chunk)
    {
        if (chunk.Left() == 0)
            return;
        uint16_t id = 0;
        TRange sub = chunk.Chunk(id);
        if (id == kColour24) {
            for (int i = 0; i < 3; ++i)
                colour[i] = float(sub.U8()) / 255.0f;
        } else if (id == kColourFloat) {
            for (int i = 0; i < 3; ++i)
                colour[i] = std::clamp(UnitNumber(sub), 0.0f, 255.0f) / 255.0f;
        }
    }

    // A percentage as a fraction; 0 when the first sub-chunk is of another kind.
    static float ReadPercentage(TRange chunk)
    {
        if (chunk.Left() == 0)
            return 0.0f;
        uint16_t id = 0;
        TRange sub = chunk.Chunk(id);
        if (id == kPercentInteger)
            return float(sub.U16()) / 100.0f;
        if (id == kPercentFloat)
            return UnitNumber(sub);
        return 0.0f;
    }

    std::vector<T3DSMaterial>& mMaterials;
    std::vector<T3DSMesh>& mMeshes;
};

float Opacity(const T3DSMesh& mesh, const std::vector<T3DSMaterial>& materials)
{
    if (mesh.material < 0 || size_t(mesh.material) >= materials.size())
        return 1.0f;
    return materials[size_t(mesh.material)].diffuse[3];
}

void Normalise(float* vector)
{
    const double x = vector[0], y = vector[1], z = vector[2];
    const float length = float(std::sqrt(x * x + y * y + z * z));
    if (length == 0.0f || !std::isfinite(length)) {
        vector[0] = vector[1] = vector[2] = 0.0f;
        return;
    }
    for (int i = 0; i < 3; ++i)
        vector[i] /= length;
}

// A texture's name is a plain file name inside the model's folder.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string StemOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

T3DSModel::T3DSModel() = default;

T3DSModel::~T3DSModel() = default;

T3DSModel::T3DSModel(T3DSModel&&) noexcept = default;

bool T3DSModel::ReadBytes(const uint8_t* data, size_t size)
{
    mMaterials.clear();
    mMeshes.clear();
    mError.clear();
    try {
        if (size > kMaxFileBytes)
            throw TBadModel("the file is larger than 256 MB");
        TRange file{data, 0, size};
        if (size < 2 || (data[0] | (data[1] << 8)) != kMain)
            throw TBadModel("the file does not begin with a 3DS main chunk");
        uint16_t id = 0;
        TRange main = file.Chunk(id);
        TReader(mMaterials, mMeshes).ReadChunks(main);
        CheckMeshes();
        return true;
    } catch (const TBadModel& error) {
        mError = error.what();
    } catch (const std::bad_alloc&) {
        mError = "not enough memory";
    }
    mMaterials.clear();
    mMeshes.clear();
    return false;
}

// Decided once, so that the drawing needs no checks: a mesh whose faces name a vertex it does
// not have is dropped, and a textured mesh short of texture coordinates is drawn untextured.
void T3DSModel::CheckMeshes()
{
    for (auto mesh = mMeshes.begin(); mesh != mMeshes.end();) {
        const size_t count = mesh->vertices.size();
        const bool bad = std::any_of(mesh->faces.begin(), mesh->faces.end(), [count](const T3DSFace& face) {
            return face.a >= count || face.b >= count || face.c >= count;
        });
        if (bad) {
            std::fprintf(stderr, "Nocturo: the 3DS mesh \"%s\" names a vertex it does not have and is left out\n",
                         mesh->name.c_str());
            mesh = mMeshes.erase(mesh);
            continue;
        }
        if (mesh->texCoords.size() < count)
            mesh->textured = false;
        ++mesh;
    }
}

void T3DSModel::SortMeshesByOpacity()
{
    std::stable_sort(mMeshes.begin(), mMeshes.end(), [this](const T3DSMesh& left, const T3DSMesh& right) {
        return Opacity(left, mMaterials) > Opacity(right, mMaterials);
    });
}

void T3DSModel::BuildNormals()
{
    for (T3DSMesh& mesh : mMeshes) {
        if (mesh.faces.empty())
            continue;
        std::vector<std::array<float, 3>> raw(mesh.faces.size());
        for (size_t f = 0; f < mesh.faces.size(); ++f) {
            T3DSFace& face = mesh.faces[f];
            const T3DSVertex& p0 = mesh.vertices[face.a];
            const T3DSVertex& p1 = mesh.vertices[face.b];
            const T3DSVertex& p2 = mesh.vertices[face.c];
            const float u[3] = {p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
            const float w[3] = {p0.x - p2.x, p0.y - p2.y, p0.z - p2.z};
            raw[f] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
            std::copy(raw[f].begin(), raw[f].end(), face.normal);
            Normalise(face.normal);
        }
        const double pairs = double(mesh.faces.size()) * double(mesh.vertices.size());
        if (mesh.vertices.empty() || !(pairs < kMaxSmoothedPairs))
            continue;
        // Faces in order add to each of their (distinct) corners' sums under their groups.
        for (size_t f = 0; f < mesh.faces.size(); ++f) {
            const T3DSFace& face = mesh.faces[f];
            if (face.smoothing == 0)
                continue;
            const uint32_t corners[3] = {face.a, face.b, face.c};
            for (int k = 0; k < 3; ++k) {
                if ((k > 0 && corners[k] == corners[0]) || (k > 1 && corners[k] == corners[1]))
                    continue;
                T3DSNormalSum& sum = mesh.vertices[corners[k]].normals[face.smoothing];
                for (int i = 0; i < 3; ++i)
                    sum.sum[i] += raw[f][size_t(i)];
                ++sum.count;
            }
        }
        for (T3DSVertex& vertex : mesh.vertices)
            for (auto& [group, sum] : vertex.normals) {
                (void)group;
                Normalise(sum.sum);
            }
        mesh.hasVertexNormals = true;
    }
}

void T3DSModel::CentreOnBoundingBox()
{
    mRadius = 0.0f;
    float low[3] = {1e20f, 1e20f, 1e20f};
    float high[3] = {-1e20f, -1e20f, -1e20f};
    bool any = false;
    for (const T3DSMesh& mesh : mMeshes)
        for (const T3DSVertex& vertex : mesh.vertices) {
            const float p[3] = {vertex.x, vertex.y, vertex.z};
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], p[i]);
                high[i] = std::max(high[i], p[i]);
            }
            any = true;
        }
    if (!any)
        return;
    float centre[3];
    for (int i = 0; i < 3; ++i)
        centre[i] = (low[i] + high[i]) * 0.5f;
    double largest = 0.0;
    for (T3DSMesh& mesh : mMeshes)
        for (T3DSVertex& vertex : mesh.vertices) {
            vertex.x -= centre[0];
            vertex.y -= centre[1];
            vertex.z -= centre[2];
            largest = std::max(largest, double(vertex.x) * vertex.x + double(vertex.y) * vertex.y +
                                            double(vertex.z) * vertex.z);
        }
    mRadius = float(std::sqrt(largest));
}

void T3DSModel::LoadTextures(const std::string& textureFolder)
{
    if (mMeshes.size() == 1 && mMaterials.empty() && !mMeshes[0].texCoords.empty() &&
        mMeshes[0].texCoords.size() == mMeshes[0].vertices.size()) {
        T3DSMaterial material;
        material.name = "default texture";
        material.textureFile = "default.jpg";
        std::fill(material.diffuse, material.diffuse + 4, 1.0f);
        mMaterials.push_back(material);
        mMeshes[0].material = 0;
        mMeshes[0].textured = true;
    }
    for (T3DSMaterial& material : mMaterials) {
        if (material.textureFile.empty())
            continue;
        if (auto found = mTextures.find(material.textureFile); found != mTextures.end()) {
            material.texture = found->second.get();
            continue;
        }
        if (!IsPlainName(material.textureFile) || material.textureFile.size() > kMaxNameBytes)
            continue;
        const std::string path = textureFolder + "/" + material.textureFile;
        // Links are not followed out of the model's folder.
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)) || error)
            continue;
        FSSpec spec{};
        if (PathToFSSpec(path.c_str(), spec) != 0)
            continue;
        auto texture = std::make_unique<TTexture>();
        if (!texture->LoadFile(spec, 2, nullptr, 0, true)) {
            std::fprintf(stderr, "Nocturo: the model texture \"%s\" cannot be read; its material is drawn untextured\n",
                         path.c_str());
            continue;
        }
        material.texture = texture.get();
        mTextures.emplace(material.textureFile, std::move(texture));
    }
}

bool T3DSModel::Load(const std::string& file, bool imported)
{
    (void)imported;
    mError.clear();
    mRadius = 0.0f;
    mModelName = StemOf(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        mError = "the model file " + file + " cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > kMaxFileBytes) {
        mError = size < 0 ? "the model file " + file + " cannot be read" : "the file is larger than 256 MB";
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        mError = "not enough memory";
        return false;
    }
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        mError = "the model file " + file + " cannot be read";
        return false;
    }
    if (!ReadBytes(bytes.data(), bytes.size()))
        return false;
    if (mMeshes.size() > 1 && mMaterials.size() > 1)
        SortMeshesByOpacity();
    try {
        BuildNormals();
    } catch (const std::bad_alloc&) {
        mError = "not enough memory";
        return false;
    }
    CentreOnBoundingBox();
    LoadTextures(FolderOf(file) + "/" + mModelName);
    return true;
}

// ---- Drawing ----

// The corners in face order with the normal each is drawn with: the smoothed normal of the
// face's group at the vertex, else the face normal.
void T3DSModel::BuildDrawArrays(T3DSMesh& mesh)
{
    const size_t corners = mesh.faces.size() * 3;
    mesh.drawPositions.clear();
    mesh.drawNormals.clear();
    mesh.drawTexCoords.clear();
    mesh.drawPositions.reserve(corners * 3);
    mesh.drawNormals.reserve(corners * 3);
    const bool withTexCoords = mesh.textured && mesh.texCoords.size() >= mesh.vertices.size();
    if (withTexCoords)
        mesh.drawTexCoords.reserve(corners * 2);
    for (const T3DSFace& face : mesh.faces) {
        for (const uint32_t index : {face.a, face.b, face.c}) {
            const T3DSVertex& vertex = mesh.vertices[index];
            const float* normal = face.normal;
            if (mesh.hasVertexNormals && face.smoothing != 0) {
                auto found = vertex.normals.find(face.smoothing);
                if (found != vertex.normals.end())
                    normal = found->second.sum;
            }
            mesh.drawPositions.insert(mesh.drawPositions.end(), {vertex.x, vertex.y, vertex.z});
            mesh.drawNormals.insert(mesh.drawNormals.end(), {normal[0], normal[1], normal[2]});
            if (withTexCoords)
                mesh.drawTexCoords.insert(mesh.drawTexCoords.end(), {mesh.texCoords[index].u, mesh.texCoords[index].v});
        }
    }
}

struct T3DSModel::TSavedDrawState {
    bool pushed = false;
    GLboolean blend = GL_FALSE;
    GLboolean texturing = GL_FALSE;
    GLboolean colourMaterial = GL_FALSE;
    GLint shadeModel = GL_SMOOTH;
    GLint perspectiveHint = GL_DONT_CARE;
    GLint boundTexture = 0;
    GLfloat colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

void T3DSModel::Draw()
{
    TSavedDrawState saved;
    GLint depth = 0;
    GLint maxDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &maxDepth);
    // The material, blending, texturing switches and wrap modes go back with the pushed
    // attributes; with the stack full the switches are put back by hand.
    saved.pushed = depth < maxDepth;
    if (saved.pushed)
        glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glGetBooleanv(GL_BLEND, &saved.blend);
    glGetBooleanv(GL_TEXTURE_2D, &saved.texturing);
    glGetBooleanv(GL_COLOR_MATERIAL, &saved.colourMaterial);
    glGetFloatv(GL_CURRENT_COLOR, saved.colour);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &saved.perspectiveHint);
    glGetIntegerv(GL_SHADE_MODEL, &saved.shadeModel);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved.boundTexture);

    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    bool blending = false;
    static const GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat kNoSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};

    for (T3DSMesh& mesh : mMeshes) {
        bool sendTexCoords = false;
        if (mesh.material < 0 || size_t(mesh.material) >= mMaterials.size()) {
            glDisable(GL_TEXTURE_2D);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kWhite);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhite);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kWhite);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 12.8f);
        } else {
            const T3DSMaterial& material = mMaterials[size_t(mesh.material)];
            if (mesh.textured && material.texture != nullptr && material.texture->mTextureName != 0) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, material.texture->mTextureName);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            } else {
                glDisable(GL_TEXTURE_2D);
            }
            sendTexCoords = mesh.textured;
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse);
            const float* s = material.specular;
            if (s[0] == 0.0f && s[1] == 0.0f && s[2] == 0.0f) {
                glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kNoSpecular);
                glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
            } else {
                const GLfloat specular[4] = {s[0], s[1], s[2], 1.0f};
                glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
                glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.shininess);
            }
            if (!blending && material.diffuse[3] < 1.0f) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                blending = true;
            }
        }
        if (mesh.drawPositions.size() != mesh.faces.size() * 9)
            BuildDrawArrays(mesh);
        if (mesh.faces.empty())
            continue;
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, mesh.drawPositions.data());
        glNormalPointer(GL_FLOAT, 0, mesh.drawNormals.data());
        if (sendTexCoords && !mesh.drawTexCoords.empty()) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, mesh.drawTexCoords.data());
        }
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(mesh.faces.size() * 3));
        glPopClientAttrib();
    }

    glBindTexture(GL_TEXTURE_2D, GLuint(saved.boundTexture));
    if (saved.pushed) {
        glPopAttrib();
    } else {
        saved.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        saved.texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        saved.colourMaterial ? glEnable(GL_COLOR_MATERIAL) : glDisable(GL_COLOR_MATERIAL);
    }
    glColor4fv(saved.colour);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GLenum(saved.perspectiveHint));
    glShadeModel(GLenum(saved.shadeModel));
}

TBodyModel* MakeBodyModel()
{
    return new (std::nothrow) T3DSModel();
}
