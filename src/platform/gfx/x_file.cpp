#include "platform/gfx/x_file.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "platform/gfx/x_tokens.h"

namespace gfx::xfile {

namespace {

constexpr std::size_t kHeaderSize = 16;
// Inflated files may be larger than the file, but not beyond reason.
constexpr std::size_t kInflateLimit = 256u << 20;
constexpr int kMaxDepth = 64;

class Parser {
public:
    Parser(Tokens& tokens, std::vector<MeshData>& meshes) : in_(tokens), meshes_(meshes) {}

    bool ReadAll() {
        for (;;) {
            Token t = in_.Next();
            if (t.kind == Token::End) {
                return true;
            }
            if (t.kind != Token::Name) {
                return Fail(t.kind == Token::Bad ? in_.error.c_str() : "a value outside any object");
            }
            if (!Object(t.text, 0)) {
                return false;
            }
        }
    }
    std::string error;

private:
    bool Fail(const std::string& why) {
        if (error.empty()) {
            error = why;
        }
        return false;
    }

    // The object's name, if any, its opening brace and its GUID, if any.
    bool Open(std::string* name = nullptr, std::string* guid = nullptr) {
        Token t = in_.Next();
        if (t.kind == Token::Name) {
            if (name != nullptr) {
                *name = t.text;
            }
            t = in_.Next();
        }
        if (t.kind != Token::Open) {
            return Fail(t.kind == Token::Bad ? in_.error : "an object without its brace");
        }
        t = in_.Next();
        if (t.kind != Token::Guid) {
            in_.PutBack(std::move(t));
        } else if (guid != nullptr) {
            *guid = t.text;
        }
        return true;
    }

    // Everything up to the brace that closes the current object.
    bool SkipRest(int depth) {
        for (int open = 1; open > 0;) {
            const Token t = in_.Next();
            if (t.kind == Token::End || t.kind == Token::Bad) {
                return Fail(t.kind == Token::Bad ? in_.error : "an object without its end");
            }
            open += t.kind == Token::Open ? 1 : (t.kind == Token::Close ? -1 : 0);
            if (depth + open > kMaxDepth) {
                return Fail("objects nested too deep");
            }
        }
        return true;
    }

    bool Number(double& v) {
        const Token t = in_.Next();
        if (t.kind != Token::Number) {
            return Fail(t.kind == Token::Bad ? in_.error : "a number expected");
        }
        v = t.number;
        return true;
    }
    // A value the mesh keeps: not a number, infinite or beyond a float's range cannot be drawn.
    bool Float(float& v) {
        double d = 0.0;
        if (!Number(d)) {
            return false;
        }
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
            return Fail("a number out of range");
        }
        v = static_cast<float>(d);
        return true;
    }
    // A count or an index: a whole number from 0 to `most`.
    bool Count(std::uint32_t& v, std::size_t most, const char* what) {
        const Token t = in_.Next();
        if (t.kind != Token::Number) {
            return Fail(t.kind == Token::Bad ? in_.error : std::string(what) + " expected");
        }
        if (!t.integer || !(t.number >= 0.0 && t.number <= static_cast<double>(most))) {
            return Fail(std::string(what) + " out of range");
        }
        v = static_cast<std::uint32_t>(t.number);
        return true;
    }
    bool Colour(ColorValue& c, bool alpha) {
        c.a = 1.0f;
        return Float(c.r) && Float(c.g) && Float(c.b) && (!alpha || Float(c.a));
    }

    // The children of an object up to its closing brace; `child` handles the kinds it knows and gives
    // false on a fault; the others are skipped.
    template <typename Child>
    bool Children(int depth, Child child) {
        if (depth > kMaxDepth) {
            return Fail("objects nested too deep");
        }
        for (;;) {
            Token t = in_.Next();
            switch (t.kind) {
                case Token::Close:
                    return true;
                case Token::Name: {
                    bool known = false;
                    if (!child(t.text, known)) {
                        return false;
                    }
                    if (!known && !(Open() && SkipRest(depth + 1))) {
                        return false;
                    }
                    break;
                }
                case Token::Open: {  // a reference to another object, or an anonymous one
                    bool known = false;
                    if (!child("{", known) || (!known && !SkipRest(depth + 1))) {
                        return false;
                    }
                    break;
                }
                case Token::Guid:  // a stray class id carries nothing the reader needs
                    break;
                case Token::End:
                    return Fail("an object without its end");
                case Token::Bad:
                    return Fail(in_.error);
                default:
                    return Fail("a value where an object was expected");
            }
        }
    }

    bool Object(const std::string& kind, int depth) {
        if (kind == "template") {
            return Open() && SkipRest(depth + 1);
        }
        if (kind == "Frame") {
            return Frame(depth);
        }
        if (kind == "Mesh") {
            return Mesh(depth);
        }
        if (kind == "Material") {
            MaterialData m;
            return Material(m, depth);
        }
        return Open() && SkipRest(depth + 1);
    }

    bool Frame(int depth) {
        if (!Open()) {
            return false;
        }
        const std::size_t first = meshes_.size();
        float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const bool ok = Children(depth + 1, [&](const std::string& kind, bool& known) {
            known = kind != "{";
            if (kind == "FrameTransformMatrix") {
                if (!Open()) {
                    return false;
                }
                for (float& v : local) {
                    if (!Float(v)) {
                        return false;
                    }
                }
                return SkipRest(depth + 2);
            }
            if (kind == "Frame" || kind == "Mesh" || kind == "Material" || kind == "template") {
                return Object(kind, depth + 1);
            }
            known = false;
            return true;
        });
        if (!ok) {
            return false;
        }
        // Row vectors: a mesh inside goes through its own frames first, then this one.
        for (std::size_t i = first; i < meshes_.size(); ++i) {
            float out[16];
            const float* a = meshes_[i].world;
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    out[4 * r + c] = a[4 * r] * local[c] + a[4 * r + 1] * local[4 + c] +
                                     a[4 * r + 2] * local[8 + c] + a[4 * r + 3] * local[12 + c];
                }
            }
            std::memcpy(meshes_[i].world, out, sizeof out);
        }
        return true;
    }

    bool Vectors(std::vector<Vec3f>& out, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            Vec3f v;
            if (!Float(v.x) || !Float(v.y) || !Float(v.z)) {
                return false;
            }
            out.push_back(v);
        }
        return true;
    }

    // `count` faces of indices below `limit`; with `shape`, each face must have the corner count of the
    // same face there.
    bool Faces(std::vector<Face>& faces, std::vector<std::uint32_t>& corners, std::uint32_t count,
               std::uint32_t limit, const std::vector<Face>* shape) {
        for (std::uint32_t f = 0; f < count; ++f) {
            Face face;
            if (!Count(face.count, in_.Left(), "a face's corner count")) {
                return false;
            }
            if (face.count == 0) {
                return Fail("a face without corners");
            }
            if (shape != nullptr && (*shape)[f].count != face.count) {
                return Fail("normal faces that do not match the mesh's faces");
            }
            face.first = static_cast<std::uint32_t>(corners.size());
            for (std::uint32_t k = 0; k < face.count; ++k) {
                std::uint32_t index = 0;
                if (limit == 0 || !Count(index, limit - 1, "a face index")) {
                    return Fail("a face index past the vertices");
                }
                corners.push_back(index);
            }
            faces.push_back(face);
        }
        return true;
    }

    bool Mesh(int depth) {
        if (!Open()) {
            return false;
        }
        MeshData mesh;
        std::uint32_t vertices = 0;
        std::uint32_t faces = 0;
        if (!Count(vertices, in_.Left(), "a vertex count")) {
            return false;
        }
        if (vertices == 0) {
            return Fail("a mesh without vertices");
        }
        if (!Vectors(mesh.positions, vertices) || !Count(faces, in_.Left(), "a face count") ||
            !Faces(mesh.faces, mesh.corners, faces, vertices, nullptr)) {
            return false;
        }
        const bool ok = Children(depth + 1, [&](const std::string& kind, bool& known) {
            known = kind != "{";
            if (kind == "MeshNormals") {
                return Normals(mesh, depth + 1);
            }
            if (kind == "MeshTextureCoords") {
                return TextureCoords(mesh, depth + 1);
            }
            if (kind == "MeshMaterialList") {
                return MaterialList(mesh, depth + 1);
            }
            known = false;
            return true;
        });
        if (!ok) {
            return false;
        }
        meshes_.push_back(std::move(mesh));
        return true;
    }

    bool Normals(MeshData& mesh, int depth) {
        std::uint32_t count = 0;
        std::uint32_t faces = 0;
        std::vector<Face> normal_faces;
        mesh.normals.clear();
        mesh.normal_corners.clear();
        if (!Open() || !Count(count, in_.Left(), "a normal count") || !Vectors(mesh.normals, count) ||
            !Count(faces, in_.Left(), "a normal face count")) {
            return false;
        }
        if (faces != mesh.faces.size()) {
            return Fail("normal faces that do not match the mesh's faces");
        }
        return Faces(normal_faces, mesh.normal_corners, faces, count, &mesh.faces) && SkipRest(depth + 1);
    }

    bool TextureCoords(MeshData& mesh, int depth) {
        std::uint32_t count = 0;
        if (!Open() || !Count(count, in_.Left(), "a texture coordinate count")) {
            return false;
        }
        if (count != mesh.positions.size()) {
            return Fail("texture coordinates that do not match the vertices");
        }
        mesh.uvs.clear();
        for (std::uint32_t i = 0; i < 2 * count; ++i) {
            float v = 0.0f;
            if (!Float(v)) {
                return false;
            }
            mesh.uvs.push_back(v);
        }
        return SkipRest(depth + 1);
    }

    bool MaterialList(MeshData& mesh, int depth) {
        std::uint32_t count = 0;
        std::uint32_t indexed = 0;
        if (!Open() || !Count(count, in_.Left(), "a material count") ||
            !Count(indexed, mesh.faces.size(), "a count of face materials")) {
            return false;
        }
        if (count == 0) {
            return Fail("a material list without a material");
        }
        mesh.face_materials.clear();
        for (std::uint32_t i = 0; i < indexed; ++i) {
            std::uint32_t m = 0;
            if (!Count(m, count - 1, "a face's material")) {
                return false;
            }
            mesh.face_materials.push_back(m);
        }
        // Faces past the list keep the last material given.
        mesh.face_materials.resize(mesh.faces.size(), indexed > 0 ? mesh.face_materials.back() : 0);
        mesh.materials.clear();
        const bool ok = Children(depth + 1, [&](const std::string& kind, bool& known) {
            if (kind == "Material") {
                known = true;
                MaterialData m;
                if (!Material(m, depth + 1)) {
                    return false;
                }
                mesh.materials.push_back(m);
                return true;
            }
            if (kind == "{") {
                known = true;
                const MaterialData* m = nullptr;
                if (!Reference(m)) {
                    return false;
                }
                mesh.materials.push_back(*m);
                return true;
            }
            known = false;
            return true;
        });
        if (!ok) {
            return false;
        }
        if (mesh.materials.size() < count) {
            return Fail("a material list that holds fewer materials than it counts");
        }
        mesh.materials.resize(count);
        return true;
    }

    // A material reference after its opening brace: `{ name }`, `{ <guid> }` or `{ name <guid> }`; the
    // name decides when both are given and it is known.
    bool Reference(const MaterialData*& m) {
        Token t = in_.Next();
        std::string name;
        std::string guid;
        if (t.kind == Token::Name) {
            name = t.text;
            t = in_.Next();
        }
        if (t.kind == Token::Guid) {
            guid = t.text;
            t = in_.Next();
        }
        if (t.kind != Token::Close || (name.empty() && guid.empty())) {
            return Fail(t.kind == Token::Bad ? in_.error : "a material reference that does not read");
        }
        if (const auto it = by_name_.find(name); it != by_name_.end()) {
            m = &it->second;
        } else if (const auto at = by_guid_.find(guid); at != by_guid_.end()) {
            m = &at->second;
        } else {
            return Fail("a reference to a material the file does not hold");
        }
        return true;
    }

    // A material from its name on; named ones and those with a GUID are kept for references after it.
    bool Material(MaterialData& m, int depth) {
        std::string name;
        std::string guid;
        if (!Open(&name, &guid) || !Colour(m.diffuse, true) || !Float(m.power) ||
            !Colour(m.specular, false) || !Colour(m.emissive, false)) {
            return false;
        }
        const bool ok = Children(depth + 1, [&](const std::string& kind, bool& known) {
            known = kind == "TextureFilename" || kind == "TextureFileName";
            if (!known) {
                return true;
            }
            if (!Open()) {
                return false;
            }
            const Token file = in_.Next();
            if (file.kind != Token::String) {
                return Fail("a texture name that is not a string");
            }
            m.texture = file.text.substr(0, file.text.find('\0'));
            return SkipRest(depth + 1);
        });
        if (ok && !name.empty()) {
            by_name_[name] = m;
        }
        if (ok && !guid.empty()) {
            by_guid_[guid] = m;
        }
        return ok;
    }

    Tokens& in_;
    std::vector<MeshData>& meshes_;
    std::map<std::string, MaterialData> by_name_;
    std::map<std::string, MaterialData> by_guid_;
};

}  // namespace

bool ReadFile(const std::vector<unsigned char>& bytes, std::vector<MeshData>& meshes, std::string& error) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "xof ", 4) != 0) {
        error = "not a model file";
        return false;
    }
    const std::string_view format(reinterpret_cast<const char*>(bytes.data()) + 8, 4);
    const std::string_view float_size(reinterpret_cast<const char*>(bytes.data()) + 12, 4);
    if (float_size != "0032" && float_size != "0064") {
        error = "an unknown float size";
        return false;
    }
    const bool binary = format == "bin " || format == "bzip";
    if (!binary && format != "txt " && format != "tzip") {
        error = "an unknown model format";
        return false;
    }
    std::vector<unsigned char> inflated;
    const unsigned char* body = bytes.data() + kHeaderSize;
    std::size_t size = bytes.size() - kHeaderSize;
    if (format == "tzip" || format == "bzip") {
        if (!InflateMsZip(body, size, kInflateLimit, inflated)) {
            error = "compressed data that does not inflate";
            return false;
        }
        body = inflated.data();
        size = inflated.size();
    }
    Tokens tokens(body, size, binary, float_size == "0064");
    Parser parser(tokens, meshes);
    if (!parser.ReadAll()) {
        error = parser.error;
        return false;
    }
    if (meshes.empty()) {
        error = "no mesh";
        return false;
    }
    return true;
}

}  // namespace gfx::xfile
