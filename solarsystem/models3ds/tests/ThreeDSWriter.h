#pragma once
// A small writer of 3DS chunk trees for the model tests (and the model benchmark): chunks are
// built from their payload bytes and sub-chunks, so that a test can write a good model or break
// one field of it.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace threeds {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline Bytes U16(uint16_t value) { return {uint8_t(value), uint8_t(value >> 8)}; }
inline Bytes U32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}
inline Bytes F32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(bits);
}
inline Bytes Name(const std::string& name)
{
    Bytes bytes(name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

// A chunk of the payload pieces in order, with the length that the header states (the true
// length unless a test asks for another).
inline Bytes Chunk(uint16_t id, std::initializer_list<Bytes> pieces, int64_t statedLength = -1)
{
    Bytes payload;
    for (const Bytes& piece : pieces)
        Append(payload, piece);
    Bytes chunk = U16(id);
    Append(chunk, U32(statedLength >= 0 ? uint32_t(statedLength) : uint32_t(payload.size() + 6)));
    Append(chunk, payload);
    return chunk;
}

struct Vec3 {
    float x, y, z;
};
struct Face {
    uint16_t a, b, c;
};
struct UV {
    float u, v;
};

// The vertex list of positions as the file stores them.
inline Bytes VertexList(const std::vector<Vec3>& vertices)
{
    Bytes data = U16(uint16_t(vertices.size()));
    for (const Vec3& v : vertices) {
        Append(data, F32(v.x));
        Append(data, F32(v.y));
        Append(data, F32(v.z));
    }
    return Chunk(0x4110, {data});
}

// The vertex list of positions in the drawing axes (the reader turns (x, y, z) into (x, z, -y)).
inline Bytes DrawingVertexList(const std::vector<Vec3>& vertices)
{
    std::vector<Vec3> file;
    for (const Vec3& v : vertices)
        file.push_back({v.x, -v.z, v.y});
    return VertexList(file);
}

// A face list with sub-chunks after the faces (face materials, smoothing groups).
inline Bytes FaceList(const std::vector<Face>& faces, std::initializer_list<Bytes> nested = {})
{
    Bytes data = U16(uint16_t(faces.size()));
    for (const Face& f : faces) {
        Append(data, U16(f.a));
        Append(data, U16(f.b));
        Append(data, U16(f.c));
        Append(data, U16(0));
    }
    for (const Bytes& n : nested)
        Append(data, n);
    return Chunk(0x4120, {data});
}

inline Bytes FaceMaterial(const std::string& material, uint16_t faceCount)
{
    Bytes data = Name(material);
    Append(data, U16(faceCount));
    for (uint16_t i = 0; i < faceCount; ++i)
        Append(data, U16(i));
    return Chunk(0x4130, {data});
}

inline Bytes SmoothingGroups(const std::vector<uint32_t>& groups)
{
    Bytes data;
    for (uint32_t g : groups)
        Append(data, U32(g));
    return Chunk(0x4150, {data});
}

inline Bytes TexCoords(const std::vector<UV>& coords)
{
    Bytes data = U16(uint16_t(coords.size()));
    for (const UV& c : coords) {
        Append(data, F32(c.u));
        Append(data, F32(c.v));
    }
    return Chunk(0x4140, {data});
}

inline Bytes Object(const std::string& name, std::initializer_list<Bytes> meshChunks)
{
    Bytes mesh;
    for (const Bytes& c : meshChunks)
        Append(mesh, c);
    return Chunk(0x4000, {Name(name), Chunk(0x4100, {mesh})});
}

inline Bytes Colour24(uint16_t id, uint8_t r, uint8_t g, uint8_t b)
{
    return Chunk(id, {Chunk(0x0011, {Bytes{r, g, b}})});
}
inline Bytes Percent(uint16_t id, uint16_t percent) { return Chunk(id, {Chunk(0x0030, {U16(percent)})}); }

inline Bytes Material(const std::string& name, std::initializer_list<Bytes> chunks)
{
    Bytes data = Chunk(0xA000, {Name(name)});
    for (const Bytes& c : chunks)
        Append(data, c);
    return Chunk(0xAFFF, {data});
}
inline Bytes TextureMap(const std::string& file) { return Chunk(0xA200, {Chunk(0xA300, {Name(file)})}); }

// A whole file: the main chunk with a version 3, an editor chunk with its mesh version first,
// then the editor's chunks (materials and objects) in order.
inline Bytes File(std::initializer_list<Bytes> editorChunks)
{
    Bytes editor = Chunk(0x3D3E, {U32(3)});
    for (const Bytes& c : editorChunks)
        Append(editor, c);
    return Chunk(0x4D4D, {Chunk(0x0002, {U32(3)}), Chunk(0x3D3D, {editor})});
}

// A cube of the half size about the origin in the drawing axes, its faces counter-clockwise
// seen from outside, four vertices per side so that each side has its own texture corners.
struct Cube {
    std::vector<Vec3> vertices;
    std::vector<Face> faces;
    std::vector<UV> uvs;
};
inline Cube MakeCube(float h)
{
    Cube cube;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the side, u × v = n.
        Vec3 u = n.x != 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
        Vec3 v{n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x};
        const uint16_t base = uint16_t(cube.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            cube.vertices.push_back({h * (n.x + c[0] * u.x + c[1] * v.x), h * (n.y + c[0] * u.y + c[1] * v.y),
                                     h * (n.z + c[0] * u.z + c[1] * v.z)});
            cube.uvs.push_back({(c[0] + 1) / 2, (c[1] + 1) / 2});
        }
        cube.faces.push_back({base, uint16_t(base + 1), uint16_t(base + 2)});
        cube.faces.push_back({base, uint16_t(base + 2), uint16_t(base + 3)});
    }
    return cube;
}

} // namespace threeds
