#pragma once
// A body's three-dimensional model read from a 3D Studio mesh file (3DS: a tree of little-endian
// chunks): its meshes and materials, made ready to draw (transparent meshes last, face and
// smoothed vertex normals, centred on its bounding box with its radius measured, the textures
// its materials name loaded from the folder named after the model beside the file), and drawn
// lit and textured with OpenGL, giving back every state it changes.
//
// The file is outside input: every chunk is bounded by its parent and by the file, counts by the
// bytes left, and a file that does not hold a usable model fails the load with a reason
// (GetError) instead of being read past its end.

#include "bodies/planets/BodyServices.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TTexture;

struct T3DSNormalSum {
    float sum[3] = {0.0f, 0.0f, 0.0f};
    uint32_t count = 0;
};

struct T3DSVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // The unit normal of each smoothing group meeting at the vertex.
    std::map<uint32_t, T3DSNormalSum> normals;
};

struct T3DSFace {
    uint32_t a = 0, b = 0, c = 0;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    uint32_t smoothing = 0;
};

struct T3DSTexCoord {
    float u = 0.0f, v = 0.0f;
};

struct T3DSMaterial {
    std::string name;
    std::string textureFile;
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Not owned: the model's texture map holds it.
    TTexture* texture = nullptr;
    // On OpenGL's scale of 0 to 128.
    float shininess = 0.0f;
};

struct T3DSMesh {
    std::string name;
    // -1: no material.
    int32_t material = -1;
    bool textured = false;
    std::vector<T3DSVertex> vertices;
    std::vector<T3DSTexCoord> texCoords;
    std::vector<T3DSFace> faces;
    float axes[9] = {};
    float origin[3] = {};
    bool hasVertexNormals = false;
    // Three corners a face, made at the first draw: positions, normals, texture coordinates.
    std::vector<float> drawPositions;
    std::vector<float> drawNormals;
    std::vector<float> drawTexCoords;
};

class T3DSModel : public TBodyModel {
public:
    // Files above this size are refused.
    static constexpr size_t kMaxFileBytes = size_t(256) * 1024 * 1024;
    // Meshes of this many face-vertex pairs or more are drawn flat.
    static constexpr double kMaxSmoothedPairs = 1e8;

    T3DSModel();
    ~T3DSModel() override;
    T3DSModel(const T3DSModel&) = delete;
    T3DSModel& operator=(const T3DSModel&) = delete;
    T3DSModel(T3DSModel&&) noexcept;

    // Reads and prepares the model file (a native path); imported says it came from the user's
    // imported set (its textures lie beside it either way). False, with GetError set, when the
    // file cannot be read or holds no usable model.
    bool Load(const std::string& file, bool imported) override;
    double GetRadius() const override { return mRadius; }
    void Draw() override;

    // Reads the model from a file's bytes (no preparation); false with GetError set.
    bool ReadBytes(const uint8_t* data, size_t size);
    // The preparation Load runs after reading, in this order.
    void SortMeshesByOpacity();
    void BuildNormals();
    void CentreOnBoundingBox();
    // Loads the textures the materials name from the folder (a native path); a texture that is
    // missing, not a plain name or cannot be decoded leaves its material untextured.
    void LoadTextures(const std::string& textureFolder);

    const std::string& GetError() const { return mError; }
    const std::string& GetModelName() const { return mModelName; }
    const std::vector<T3DSMesh>& GetMeshes() const { return mMeshes; }
    const std::vector<T3DSMaterial>& GetMaterials() const { return mMaterials; }
    size_t GetTextureCount() const { return mTextures.size(); }

private:
    struct TSavedDrawState;
    void CheckMeshes();
    static void BuildDrawArrays(T3DSMesh& mesh);

    std::vector<T3DSMaterial> mMaterials;
    std::vector<T3DSMesh> mMeshes;
    std::map<std::string, std::unique_ptr<TTexture>> mTextures;
    std::string mModelName;
    std::string mError;
    float mRadius = 0.0f;
};

// The model maker the body description calls: an empty 3DS model.
TBodyModel* MakeBodyModel();
