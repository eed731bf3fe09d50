// .x models through Assimp, flattened into one mesh of FVF_MESH with one subset per material.
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cctype>
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/gfx/mesh.h"
#include "platform/os/paths.h"

namespace gfx {

namespace {

ColorValue ReadColor(const aiMaterial* m, const char* key, unsigned type, unsigned index, float alpha) {
    aiColor4D c(0, 0, 0, alpha);
    if (m->Get(key, type, index, c) != AI_SUCCESS)
        return ColorValue{0, 0, 0, 0};
    return ColorValue{c.r, c.g, c.b, c.a};
}

// The file's own materials as the game reads them: diffuse with its alpha, specular and emissive opaque,
// no ambient (the format stores none), and the power.
Material ConvertMaterial(const aiMaterial* m) {
    Material out;
    out.diffuse = ReadColor(m, AI_MATKEY_COLOR_DIFFUSE, 1.0f);
    float opacity = 1.0f;
    if (m->Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS)
        out.diffuse.a = opacity;
    out.specular = ReadColor(m, AI_MATKEY_COLOR_SPECULAR, 1.0f);
    out.specular.a = 1.0f;
    out.emissive = ReadColor(m, AI_MATKEY_COLOR_EMISSIVE, 1.0f);
    out.emissive.a = 1.0f;
    float power = 0.0f;
    if (m->Get(AI_MATKEY_SHININESS, power) == AI_SUCCESS)
        out.power = power;
    return out;
}

struct Flattener {
    const aiScene* scene;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> attributes;

    void Walk(const aiNode* node, const aiMatrix4x4& parent) {
        aiMatrix4x4 world = parent * node->mTransformation;
        aiMatrix3x3 rotation(world);
        for (unsigned i = 0; i < node->mNumMeshes; ++i) {
            const aiMesh* mesh = scene->mMeshes[node->mMeshes[i]];
            uint32_t base = uint32_t(vertices.size());
            for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
                aiVector3D p = world * mesh->mVertices[v];
                aiVector3D n = mesh->mNormals ? (rotation * mesh->mNormals[v]).NormalizeSafe() : aiVector3D();
                aiVector3D t = mesh->mTextureCoords[0] ? mesh->mTextureCoords[0][v] : aiVector3D();
                // The importer stores v measured from the bottom; the file (and the sampler) count from the
                // top.
                float v_coord = mesh->mTextureCoords[0] ? 1.0f - t.y : 0.0f;
                vertices.push_back(MeshVertex{p.x, p.y, p.z, n.x, n.y, n.z, t.x, v_coord});
            }
            for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
                const aiFace& face = mesh->mFaces[f];
                if (face.mNumIndices != 3)
                    continue;  // points and lines are not drawn
                for (int k = 0; k < 3; ++k)
                    indices.push_back(base + face.mIndices[k]);
                attributes.push_back(mesh->mMaterialIndex);
            }
        }
        for (unsigned c = 0; c < node->mNumChildren; ++c)
            Walk(node->mChildren[c], world);
    }
};

// Faces that share an edge (the same two vertex positions in either direction) are neighbours.
std::vector<uint32_t> BuildAdjacency(const std::vector<MeshVertex>& vertices,
                                     const std::vector<uint32_t>& indices) {
    size_t faces = indices.size() / 3;
    std::vector<uint32_t> adjacency(faces * 3, UINT32_MAX);
    // Vertices at the same position count as one, so seams of texture coordinates do not split faces.
    std::map<std::tuple<float, float, float>, uint32_t> position_ids;
    std::vector<uint32_t> pid(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        auto key = std::make_tuple(vertices[i].x, vertices[i].y, vertices[i].z);
        pid[i] = position_ids.emplace(key, uint32_t(position_ids.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, std::pair<uint32_t, int>> open_edges;
    for (uint32_t f = 0; f < faces; ++f) {
        for (int k = 0; k < 3; ++k) {
            uint32_t a = pid[indices[3 * f + k]], b = pid[indices[3 * f + (k + 1) % 3]];
            auto it = open_edges.find({b, a});
            if (it != open_edges.end()) {
                adjacency[3 * f + k] = it->second.first;
                adjacency[3 * it->second.first + it->second.second] = f;
                open_edges.erase(it);
            } else {
                open_edges[{a, b}] = {f, k};
            }
        }
    }
    return adjacency;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where each data object `word` of a text file opens its braces (templates, which only declare, left out).
std::vector<size_t> ObjectsOpening(std::string_view text, std::string_view word) {
    std::vector<size_t> opens;
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size())) {
        const size_t end = at + word.size();
        if ((at > 0 && IsNameChar(text[at - 1])) || (end < text.size() && IsNameChar(text[end])))
            continue;
        const size_t before = at == 0 ? std::string_view::npos : text.find_last_not_of(" \t\r\n", at - 1);
        if (before != std::string_view::npos && before >= 7 && text.substr(before - 7, 8) == "template")
            continue;
        opens.push_back(text.find('{', end));
    }
    return opens;
}

// The name that ends just before `end` (spaces skipped); `start` gets where it begins.
std::string_view NameBefore(std::string_view text, size_t end, size_t* start) {
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    size_t begin = end;
    while (begin > 0 && IsNameChar(text[begin - 1]))
        --begin;
    *start = begin;
    return text.substr(begin, end - begin);
}

// A material of a material list: "Material [name] {", or a reference "{ name }".
bool IsMaterialAt(std::string_view text, size_t open) {
    const size_t close = text.find_first_of("{}", open + 1);
    if (close != std::string_view::npos && text[close] == '}') {
        size_t start = 0;
        const std::string_view name = NameBefore(text, close, &start);
        if (!name.empty() && text.find_first_not_of(" \t\r\n", open + 1) == start)
            return true;
    }
    // The object's kind is the first word after the separator before it; a name may follow.
    const size_t separator = text.find_last_of(";,{}", open - 1);
    const size_t begin = separator == std::string_view::npos ? 0 : separator + 1;
    const std::string_view header = text.substr(begin, open - begin);
    const size_t kind = header.find_first_not_of(" \t\r\n");
    if (kind == std::string_view::npos || header.substr(kind, 8) != "Material")
        return false;
    const size_t rest = header.find_first_not_of(" \t\r\n", kind + 8);
    if (rest == std::string_view::npos)
        return true;
    if (rest == kind + 8)
        return false;  // a longer word
    size_t start = 0;
    return NameBefore(header, header.size(), &start).size() > 0 && start == rest;
}

// Text files that crash the importer, which trusts them: a control character or a byte outside ASCII (the
// parser ends a name at a zero byte and takes the others for names), a mesh without vertices, and a material
// list holding neither a material nor a reference to one (both read through a null pointer; an object of
// another kind in the list is skipped).
bool CrashesTheImporter(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "txt ", 4) != 0)
        return false;
    for (unsigned char c : bytes) {
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x7F)
            return true;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (size_t open : ObjectsOpening(text, "Mesh")) {
        if (open == std::string_view::npos)
            return true;
        // The vertex count leads the mesh.
        const size_t count = text.find_first_not_of(" \t\r\n", open + 1);
        if (count == std::string_view::npos)
            return true;
        const std::string_view number =
            text.substr(count, text.find_first_not_of("0123456789", count) - count);
        if (!number.empty() && number.find_first_not_of('0') == std::string_view::npos)
            return true;
    }
    for (size_t open : ObjectsOpening(text, "MeshMaterialList")) {
        if (open == std::string_view::npos)
            return true;
        int depth = 1;
        bool holds = false;
        for (size_t i = open + 1; i < text.size() && depth > 0; ++i) {
            if (text[i] == '{')
                holds |= depth++ == 1 && IsMaterialAt(text, i);
            else if (text[i] == '}')
                --depth;
        }
        if (depth != 0 || !holds)
            return true;
    }
    return false;
}

}  // namespace

int LoadMeshFromX(const char* path, uint32_t options, Device* device, DataBuffer** adjacency,
                  DataBuffer** materials, uint32_t* material_count, Mesh** out) {
    if (!path || !out)
        return ERR_INVALIDCALL;
    *out = nullptr;
    if (adjacency)
        *adjacency = nullptr;
    if (materials)
        *materials = nullptr;
    if (material_count)
        *material_count = 0;
    std::vector<unsigned char> bytes;
    if (!os::FileExists(path))
        return ERR_FILE_NOT_FOUND;
    if (!os::ReadWholeFile(path, bytes) || bytes.empty())
        return E_FAIL;

    if (CrashesTheImporter(bytes))
        return E_FAIL;

    Assimp::Importer importer;
    // The later steps trust the faces and abort or read past the vertices on a malformed file: a face
    // without indices or with one out of range fails here.
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "x");
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
        return E_FAIL;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices == 0)
                return E_FAIL;
            for (unsigned k = 0; k < face.mNumIndices; ++k) {
                if (face.mIndices[k] >= mesh->mNumVertices)
                    return E_FAIL;
            }
        }
    }
    // The importer turns the left-handed file into its right-handed space; mirroring z and flipping the
    // winding back gives the coordinates and face order the file holds. It also gives every face corner
    // a vertex of its own: corners alike in position, normal and texture coordinates become one again,
    // as the file has them.
    scene = importer.ApplyPostProcessing(aiProcess_Triangulate | aiProcess_GenNormals |
                                         aiProcess_JoinIdenticalVertices | aiProcess_MakeLeftHanded |
                                         aiProcess_FlipWindingOrder);
    if (!scene || !scene->mRootNode)
        return E_FAIL;

    Flattener flat{scene, {}, {}, {}};
    flat.Walk(scene->mRootNode, aiMatrix4x4());
    uint32_t count = scene->mNumMaterials;
    std::vector<uint8_t> vertex_bytes(flat.vertices.size() * sizeof(MeshVertex));
    if (!vertex_bytes.empty())
        std::memcpy(vertex_bytes.data(), flat.vertices.data(), vertex_bytes.size());
    std::vector<uint32_t> adjacent = BuildAdjacency(flat.vertices, flat.indices);
    Mesh* mesh = Mesh::FromData(FVF_MESH, std::move(vertex_bytes), flat.indices, flat.attributes, count);
    if (!mesh)
        return E_FAIL;
    if (adjacency) {
        *adjacency = new DataBuffer(uint32_t(adjacent.size() * 4));
        if (!adjacent.empty())
            std::memcpy((*adjacency)->GetBufferPointer(), adjacent.data(), adjacent.size() * 4);
    }
    if (materials) {
        // Entries first, then the texture names they point at.
        size_t names = 0;
        for (uint32_t i = 0; i < count; ++i) {
            aiString name;
            if (scene->mMaterials[i]->GetTexture(aiTextureType_DIFFUSE, 0, &name) == AI_SUCCESS) {
                names += name.length + 1;
            }
        }
        auto* buffer = new DataBuffer(uint32_t(count * sizeof(XMaterial) + names));
        auto* entries = static_cast<XMaterial*>(buffer->GetBufferPointer());
        char* text = reinterpret_cast<char*>(entries + count);
        for (uint32_t i = 0; i < count; ++i) {
            entries[i].material = ConvertMaterial(scene->mMaterials[i]);
            entries[i].texture_filename = nullptr;
            aiString name;
            if (scene->mMaterials[i]->GetTexture(aiTextureType_DIFFUSE, 0, &name) == AI_SUCCESS) {
                std::memcpy(text, name.C_Str(), name.length + 1);
                entries[i].texture_filename = text;
                text += name.length + 1;
            }
        }
        *materials = buffer;
    }
    if (material_count)
        *material_count = count;
    *out = mesh;
    return S_OK;
}

}  // namespace gfx
