#include "platform/gfx/x_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>

namespace gfx::xfile {

namespace {

constexpr std::size_t kHeaderSize = 16;
// Inflated files may be larger than the file, but not beyond reason.
constexpr std::size_t kInflateLimit = 256u << 20;
constexpr int kMaxDepth = 64;

struct Token {
    enum Kind { End, Name, String, Number, Open, Close, Bad };
    Kind kind = End;
    std::string text;  // Name, String
    double number = 0.0;
    bool integer = false;
};

// The tokens of the text or binary form, separators dropped, integer and float lists given one number
// at a time. A fault gives a Bad token with the reason.
class Tokens {
public:
    Tokens(const unsigned char* data, std::size_t size, bool binary, bool doubles)
        : at_(data), end_(data + size), binary_(binary), doubles_(doubles) {}

    Token Next() {
        if (pushed_) {
            pushed_ = false;
            return back_;
        }
        return binary_ ? NextBinary() : NextText();
    }
    void PutBack(const Token& t) {
        back_ = t;
        pushed_ = true;
    }
    // Bytes left: no count can ask for more elements than this.
    std::size_t Left() const {
        return static_cast<std::size_t>(end_ - at_) + list_left_ * (doubles_ ? 8 : 4);
    }
    std::string error;

private:
    Token Fail(const char* why) {
        error = why;
        at_ = end_;
        list_left_ = 0;
        Token t;
        t.kind = Token::Bad;
        return t;
    }

    static bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
    static bool IsNameChar(unsigned char c) {
        return IsNameStart(c) || std::isdigit(c) || c == '-' || c == '.';
    }

    Token NextText() {
        for (;;) {
            while (at_ < end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\r' || *at_ == '\n' ||
                                  *at_ == ';' || *at_ == ',')) {
                ++at_;
            }
            if (at_ == end_) {
                return Token{};
            }
            const unsigned char c = *at_;
            if (c == '#' || (c == '/' && end_ - at_ > 1 && at_[1] == '/')) {
                while (at_ < end_ && *at_ != '\n') {
                    ++at_;
                }
                continue;
            }
            if (c == '<') {  // a GUID
                const void* close = std::memchr(at_, '>', static_cast<std::size_t>(end_ - at_));
                if (close == nullptr) {
                    return Fail("a GUID without its end");
                }
                at_ = static_cast<const unsigned char*>(close) + 1;
                continue;
            }
            if (c == '[' || c == ']') {  // array bounds in templates
                ++at_;
                continue;
            }
            Token t;
            if (c == '{' || c == '}') {
                ++at_;
                t.kind = c == '{' ? Token::Open : Token::Close;
                return t;
            }
            if (c == '"') {
                const void* close = std::memchr(at_ + 1, '"', static_cast<std::size_t>(end_ - at_ - 1));
                if (close == nullptr) {
                    return Fail("a string without its closing quote");
                }
                const auto* stop = static_cast<const unsigned char*>(close);
                t.kind = Token::String;
                t.text.assign(reinterpret_cast<const char*>(at_ + 1),
                              static_cast<std::size_t>(stop - at_ - 1));
                at_ = stop + 1;
                return t;
            }
            if (std::isdigit(c) || c == '-' || c == '+' || c == '.') {
                const unsigned char* begin = c == '+' ? at_ + 1 : at_;
                double value = 0.0;
                const auto [ptr, ec] = std::from_chars(reinterpret_cast<const char*>(begin),
                                                       reinterpret_cast<const char*>(end_), value);
                if (ec != std::errc() || reinterpret_cast<const unsigned char*>(ptr) == begin) {
                    return Fail("a number that does not read");
                }
                const auto* stop = reinterpret_cast<const unsigned char*>(ptr);
                if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
                    return Fail("a number out of range");
                }
                t.kind = Token::Number;
                t.number = value;
                t.integer = std::find_if(begin, stop, [](unsigned char ch) {
                                return ch == '.' || ch == 'e' || ch == 'E';
                            }) == stop;
                at_ = stop;
                return t;
            }
            if (IsNameStart(c)) {
                const unsigned char* begin = at_;
                while (at_ < end_ && IsNameChar(*at_)) {
                    ++at_;
                }
                t.kind = Token::Name;
                t.text.assign(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(at_ - begin));
                return t;
            }
            return Fail("a byte that has no place in a text model");
        }
    }

    bool Read(void* out, std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) {
            return false;
        }
        std::memcpy(out, at_, n);
        at_ += n;
        return true;
    }
    bool ReadU32(std::uint32_t& v) {
        unsigned char b[4];
        if (!Read(b, 4)) {
            return false;
        }
        v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        return true;
    }

    Token ListNumber() {
        Token t;
        t.kind = Token::Number;
        --list_left_;
        if (list_is_float_) {
            if (doubles_) {
                std::uint32_t lo = 0;
                std::uint32_t hi = 0;
                ReadU32(lo);
                ReadU32(hi);
                const std::uint64_t bits = static_cast<std::uint64_t>(hi) << 32 | lo;
                double d = 0.0;
                std::memcpy(&d, &bits, 8);
                // Out of a float's range (or not a number) reads as 0 rather than overflowing the cast.
                t.number = std::fabs(d) <= std::numeric_limits<float>::max() ? d : 0.0;
            } else {
                std::uint32_t bits = 0;
                ReadU32(bits);
                float f = 0.0f;
                std::memcpy(&f, &bits, 4);
                t.number = f;
            }
            return t;
        }
        std::uint32_t v = 0;
        ReadU32(v);
        t.number = v;
        t.integer = true;
        return t;
    }

    Token NextBinary() {
        if (list_left_ > 0) {
            return ListNumber();
        }
        for (;;) {
            if (at_ == end_) {
                return Token{};
            }
            unsigned char b[2];
            if (!Read(b, 2)) {
                return Fail("a binary token cut short");
            }
            const int code = b[0] | b[1] << 8;
            Token t;
            std::uint32_t n = 0;
            switch (code) {
                case 1:  // name
                case 2:  // string, then its separator token
                    if (!ReadU32(n) || n > static_cast<std::size_t>(end_ - at_)) {
                        return Fail("a binary name or string cut short");
                    }
                    t.kind = code == 1 ? Token::Name : Token::String;
                    t.text.assign(reinterpret_cast<const char*>(at_), n);
                    at_ += n;
                    if (code == 2 && !Read(b, 2)) {
                        return Fail("a binary string cut short");
                    }
                    return t;
                case 3:  // integer
                    if (!ReadU32(n)) {
                        return Fail("a binary integer cut short");
                    }
                    t.kind = Token::Number;
                    t.number = n;
                    t.integer = true;
                    return t;
                case 5:  // GUID
                    if (static_cast<std::size_t>(end_ - at_) < 16) {
                        return Fail("a binary GUID cut short");
                    }
                    at_ += 16;
                    continue;
                case 6:  // integer list
                case 7:  // float list
                    if (!ReadU32(n)) {
                        return Fail("a binary list cut short");
                    }
                    list_is_float_ = code == 7;
                    if (n > static_cast<std::size_t>(end_ - at_) / (list_is_float_ && doubles_ ? 8 : 4)) {
                        return Fail("a binary list longer than the file");
                    }
                    list_left_ = n;
                    if (n == 0) {
                        continue;
                    }
                    return ListNumber();
                case 0x0A:
                case 0x0B:
                    t.kind = code == 0x0A ? Token::Open : Token::Close;
                    return t;
                case 0x1F:
                    t.kind = Token::Name;
                    t.text = "template";
                    return t;
                default:
                    // Punctuation (0x0C..0x14) and the type words of templates (0x28..0x34) carry nothing the
                    // reader needs.
                    if ((code >= 0x0C && code <= 0x14) || (code >= 0x28 && code <= 0x34)) {
                        continue;
                    }
                    return Fail("an unknown binary token");
            }
        }
    }

    const unsigned char* at_;
    const unsigned char* end_;
    bool binary_;
    bool doubles_;
    std::size_t list_left_ = 0;
    bool list_is_float_ = false;
    Token back_;
    bool pushed_ = false;
};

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

    // The object's name, if any, and its opening brace.
    bool Open(std::string* name = nullptr) {
        Token t = in_.Next();
        if (t.kind == Token::Name) {
            if (name != nullptr) {
                *name = t.text;
            }
            t = in_.Next();
        }
        return t.kind == Token::Open ||
               Fail(t.kind == Token::Bad ? in_.error : "an object without its brace");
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
    bool Float(float& v) {
        double d = 0.0;
        if (!Number(d)) {
            return false;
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
        if (!t.integer || t.number < 0.0 || t.number > static_cast<double>(most)) {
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
            std::string name;
            MaterialData m;
            if (!Open(&name) || !Material(m, depth)) {
                return false;
            }
            named_[name] = m;
            return true;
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
                if (!Open() || !Material(m, depth + 1)) {
                    return false;
                }
                mesh.materials.push_back(m);
                return true;
            }
            if (kind == "{") {  // a reference by name
                known = true;
                const Token name = in_.Next();
                const Token close = in_.Next();
                if (name.kind != Token::Name || close.kind != Token::Close) {
                    return Fail("a material reference that does not read");
                }
                const auto it = named_.find(name.text);
                if (it == named_.end()) {
                    return Fail("a reference to a material the file does not hold");
                }
                mesh.materials.push_back(it->second);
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

    bool Material(MaterialData& m, int depth) {
        if (!Colour(m.diffuse, true) || !Float(m.power) || !Colour(m.specular, false) ||
            !Colour(m.emissive, false)) {
            return false;
        }
        return Children(depth + 1, [&](const std::string& kind, bool& known) {
            known = kind == "TextureFilename" || kind == "TextureFileName";
            if (!known) {
                return true;
            }
            if (!Open()) {
                return false;
            }
            const Token name = in_.Next();
            if (name.kind != Token::String) {
                return Fail("a texture name that is not a string");
            }
            m.texture = name.text.substr(0, name.text.find('\0'));
            return SkipRest(depth + 1);
        });
    }

    Tokens& in_;
    std::vector<MeshData>& meshes_;
    std::map<std::string, MaterialData> named_;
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
