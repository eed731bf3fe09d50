// The .x reader on what exporters write: each construct in every form the format has for it, with the
// counts the file declares (vertices, triangles after each polygon is split into a fan, materials), and
// the values that cannot be drawn refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os_folder_fixture.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/x_file.h"
#include "x_file_writer.h"

namespace gfx {
namespace {

enum Form { kText = 1, kBinary = 2, kBinary64 = 4, kBinaryWide = 8, kTextZip = 16, kBinaryZip = 32 };
constexpr int kEveryForm = kText | kBinary | kBinary64 | kBinaryWide | kTextZip | kBinaryZip;
constexpr int kTextForms = kText | kTextZip;

std::string FileOf(const std::string& body, Form form) {
    const std::string text = xwriter::kTextHeader + body;
    switch (form) {
        case kText:
            return text;
        case kBinary:
            return xwriter::Binary(body, false);
        case kBinary64:
            return xwriter::Binary(body, true);
        case kBinaryWide:
            return xwriter::Binary(body, false, true);
        case kTextZip:
            return xwriter::Compressed(text);
        case kBinaryZip:
            return xwriter::Compressed(xwriter::Binary(body, false));
    }
    return {};
}

const char* FormName(Form form) {
    switch (form) {
        case kText:
            return "text";
        case kBinary:
            return "binary";
        case kBinary64:
            return "binary, 64-bit floats";
        case kBinaryWide:
            return "binary, strings' separators as double words";
        case kTextZip:
            return "compressed text";
        case kBinaryZip:
            return "compressed binary";
    }
    return "";
}

std::vector<Form> FormsOf(int forms) {
    std::vector<Form> out;
    for (Form f : {kText, kBinary, kBinary64, kBinaryWide, kTextZip, kBinaryZip}) {
        if (forms & f) {
            out.push_back(f);
        }
    }
    return out;
}

// The standard templates, as exporters write them at the top of a file.
const char kTemplates[] = R"(
template Header {
 <3d82ab43-62da-11cf-ab39-0020af71e433>
 WORD major;
 WORD minor;
 DWORD flags;
}
template Vector {
 <3d82ab5e-62da-11cf-ab39-0020af71e433>
 FLOAT x;
 FLOAT y;
 FLOAT z;
}
template Coords2d {
 <f6f23f44-7686-11cf-8f52-0040333594a3>
 FLOAT u;
 FLOAT v;
}
template Matrix4x4 {
 <f6f23f45-7686-11cf-8f52-0040333594a3>
 array FLOAT matrix[16];
}
template ColorRGBA {
 <35ff44e0-6c7c-11cf-8f52-0040333594a3>
 FLOAT red;
 FLOAT green;
 FLOAT blue;
 FLOAT alpha;
}
template ColorRGB {
 <d3e16e81-7835-11cf-8f52-0040333594a3>
 FLOAT red;
 FLOAT green;
 FLOAT blue;
}
template TextureFilename {
 <a42790e1-7810-11cf-8f52-0040333594a3>
 STRING filename;
}
template Material {
 <3d82ab4d-62da-11cf-ab39-0020af71e433>
 ColorRGBA faceColor;
 FLOAT power;
 ColorRGB specularColor;
 ColorRGB emissiveColor;
 [...]
}
template MeshFace {
 <3d82ab5f-62da-11cf-ab39-0020af71e433>
 DWORD nFaceVertexIndices;
 array DWORD faceVertexIndices[nFaceVertexIndices];
}
template MeshTextureCoords {
 <f6f23f40-7686-11cf-8f52-0040333594a3>
 DWORD nTextureCoords;
 array Coords2d textureCoords[nTextureCoords];
}
template MeshMaterialList {
 <f6f23f42-7686-11cf-8f52-0040333594a3>
 DWORD nMaterials;
 DWORD nFaceIndexes;
 array DWORD faceIndexes[nFaceIndexes];
 [Material <3d82ab4d-62da-11cf-ab39-0020af71e433>]
}
template MeshNormals {
 <f6f23f43-7686-11cf-8f52-0040333594a3>
 DWORD nNormals;
 array Vector normals[nNormals];
 DWORD nFaceNormals;
 array MeshFace faceNormals[nFaceNormals];
}
template Mesh {
 <3d82ab44-62da-11cf-ab39-0020af71e433>
 DWORD nVertices;
 array Vector vertices[nVertices];
 DWORD nFaces;
 array MeshFace faces[nFaces];
 [...]
}
template FrameTransformMatrix {
 <f6f23f41-7686-11cf-8f52-0040333594a3>
 Matrix4x4 frameMatrix;
}
template Frame {
 <3d82ab46-62da-11cf-ab39-0020af71e433>
 [...]
}
template AnimationSet {
 <3d82ab50-62da-11cf-ab39-0020af71e433>
 [Animation <3d82ab4f-62da-11cf-ab39-0020af71e433>]
}
)";

// A unit quad: four vertices, one face of four corners.
const char kQuad[] = R"(
  4;
  0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;;
  1;
  4;0,1,2,3;;
)";

const char kGrey[] = R"(
    Material Grey {
      0.5;0.5;0.5;1.0;;
      10.0;
      0.0;0.0;0.0;;
      0.0;0.0;0.0;;
      TextureFilename { "quad.png"; }
    }
)";

// A grid of `side` x `side` vertices: a body of several compressed blocks in every form.
std::string Grid(int side) {
    std::string s = "Mesh Grid {\n" + std::to_string(side * side) + ";\n";
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            s += std::to_string(x) + ".0;" + std::to_string(y) + ".5;0.25;,\n";
        }
    }
    s += std::to_string((side - 1) * (side - 1)) + ";\n";
    for (int y = 0; y + 1 < side; ++y) {
        for (int x = 0; x + 1 < side; ++x) {
            const int a = y * side + x;
            s += "4;" + std::to_string(a) + "," + std::to_string(a + 1) + "," + std::to_string(a + 1 + side) +
                 "," + std::to_string(a + side) + ";,\n";
        }
    }
    return s + "}\n";
}

class XFileTest : public TempFolderTest {
public:
    struct Loaded {
        int result = -1;
        uint32_t vertices_declared = 0;
        uint32_t triangles = 0;
        uint32_t materials = 0;
        std::string error;
    };

    // Reads the file as the game does, and with the reader alone for what the file declares.
    Loaded Load(const std::string& file) {
        Loaded out;
        std::vector<xfile::MeshData> meshes;
        if (xfile::ReadFile(std::vector<unsigned char>(file.begin(), file.end()), meshes, out.error)) {
            for (const xfile::MeshData& m : meshes) {
                out.vertices_declared += static_cast<uint32_t>(m.positions.size());
            }
        }
        Write("model.x", file);
        const std::string path = root + "/model.x";
        Mesh* mesh = nullptr;
        DataBuffer* adjacency = nullptr;
        DataBuffer* materials = nullptr;
        out.result = LoadMeshFromX(path.c_str(), MESH_SYSTEMMEM, nullptr, &adjacency, &materials,
                                   &out.materials, &mesh);
        if (out.result >= 0) {
            out.triangles = mesh->GetNumFaces();
            SafeRelease(mesh);
            SafeRelease(adjacency);
            SafeRelease(materials);
        }
        return out;
    }
};

struct Case {
    const char* what;
    int forms;
    std::string body;
    uint32_t vertices, triangles, materials;
};

TEST_F(XFileTest, ExportersFilesReadInEveryForm) {
    const std::string quad_with_grey =
        std::string("Mesh Quad {") + kQuad + "  MeshMaterialList { 1; 1; 0;;" + kGrey + "  }\n}\n";
    const std::vector<Case> cases = {
        {"the standard templates in front, class ids on objects", kEveryForm,
         std::string(kTemplates) + R"(
Frame Root {
  <11111111-2222-3333-4444-555555555555>
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
  Mesh Quad {
    <3d82ab44-0000-0000-0000-000000000001>)" +
             kQuad + "    MeshMaterialList { 1; 1; 0;;" + kGrey + "    }\n  }\n}\n",
         4, 2, 1},
        {"templates between objects and inside them, arrays sized by a member", kEveryForm,
         quad_with_grey + R"(
template VertexElement {
 <f752461c-1e23-48f6-b9f8-8350850f336f>
 DWORD Type;
 DWORD Method;
 DWORD Usage;
 DWORD UsageIndex;
}
template DeclData {
 <bf22e553-292c-4781-9fea-62bd554bdd93>
 DWORD nElements;
 array VertexElement Elements[nElements];
 DWORD nDWords;
 array DWORD data[nDWords];
}
Frame Side {
  template Grid2 { <00000000-0000-0000-0000-000000000002> array FLOAT cells[4][2]; STRING note; [...] }
  Mesh Triangle {
    3;
    0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;;
    1;
    3;0,1,2;;
    template Local { <00000000-0000-0000-0000-000000000003> DWORD n; }
  }
}
)",
         7, 3, 2},
        {"unknown objects at the top level skipped whole", kEveryForm,
         R"(
Header { 1; 0; 1; }
KeyValuePair { "Date"; "2008-05-15"; }
AnimTicksPerSecond { 4800; }
ObjectMatrixComment { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
Frame Root {
  ObjectMatrixComment { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
  )" + quad_with_grey +
             R"(
}
AnimationSet Walk {
  Animation {
    { Root }
    AnimationKey { 0; 2; 0;4;1.0,0.0,0.0,0.0;;, 4800;4;0.0,1.0,0.0,0.0;;; }
    AnimationOptions { 1; 0; }
  }
}
)",
         4, 2, 1},
        {"unknown objects inside a mesh skipped whole", kEveryForm, std::string("Mesh Quad {") + kQuad + R"(
  XSkinMeshHeader { 2; 4; 1; }
  SkinWeights {
    "Bone";
    2;
    0,1;
    0.5,0.5;
    1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;
  }
  VertexDuplicationIndices { 4; 4; 0, 1, 2, 3; }
  MeshVertexColors { 2; 0;1.0;0.0;0.0;1.0;;, 1;0.0;1.0;0.0;1.0;;; }
  DeclData { 1; 2;0;5;0;; 8; 0,0,1065353216,0,0,0,0,1065353216; }
  FVFData { 258; 2; 0,1065353216; }
  MeshMaterialList { 1; 1; 0;;)" + kGrey + "  }\n}\n",
         4, 2, 1},
        {"materials referred to by name, GUID or both", kEveryForm,
         R"(
Material Red { <aaaaaaaa-0000-0000-0000-000000000001> 1.0;0.0;0.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Material { <aaaaaaaa-0000-0000-0000-000000000002> 0.0;1.0;0.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Material Blue { <aaaaaaaa-0000-0000-0000-000000000003> 0.0;0.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Mesh Fan {
  5;
  0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;, -1.0;1.0;0.0;;
  3;
  3;0,1,2;, 3;0,2,3;, 3;0,3,4;;
  MeshMaterialList {
    3; 3; 0, 1, 2;;
    { Red }
    { <AAAAAAAA-0000-0000-0000-000000000002> }
    { Blue <aaaaaaaa-0000-0000-0000-000000000003> }
  }
}
)",
         5, 3, 3},
        {"names that begin with a digit", kEveryForm,
         R"(
Material 01___Default { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Frame 1st_Frame {
  Mesh 2nd-Mesh {)" +
             std::string(kQuad) +
             R"(
    MeshMaterialList { 1; 1; 0;; { 01___Default } }
  }
}
)",
         4, 2, 1},
        {"references in place of other nested objects", kEveryForm,
         R"(
Frame Root {
  { Quad }
  { <3d82ab44-0000-0000-0000-000000000001> }
  Mesh Quad {)" +
             std::string(kQuad) +
             R"(
    { Root }
    MeshNormals { 1; 0.0;0.0;-1.0;; 1; 4;0,0,0,0;; }
  }
}
)",
         4, 2, 1},
        {"comments of both kinds anywhere", kTextForms,
         R"(
# written by hand
Mesh Quad { // a quad { "with" braces }
  4; # four
  0.0;0.0;0.0;, // first
  1.0;0.0;0.0;,
  # a line of its own
  1.0;1.0;0.0;, 0.0;1.0;0.0;; // last
  1;
  4;0,1,2,3;; #faces
}
)",
         4, 2, 1},
        {"separators as different exporters write them", kTextForms,
         R"(
Mesh Commas {
  4;
  0.0,0.0,0.0;,
  1.0,0.0,0.0;,
  1.0,1.0,0.0;,
  0.0,1.0,0.0;;
  2;
  3;0,1,2;,
  3;0,2,3;;
  MeshMaterialList { 1, 2, 0, 0;, Material { 1.0,1.0,1.0,1.0;; 0.0, 0.0,0.0,0.0;, 0.0,0.0,0.0;, } }
}
Mesh Semicolons {
  3;
  0.0;0.0;1.0;
  1.0;0.0;1.0;
  0.0;1.0;1.0;
  1;
  3;0;1;2;
  MeshMaterialList { 1; 1; 0; Material { 1.0;1.0;1.0;1.0; 0.0; 0.0;0.0;0.0; 0.0;0.0;0.0; } }
}
)",
         7, 3, 2},
        {"strings with bytes above 127", kEveryForm,
         "KeyValuePair { \"Stra\xdf"
         "e\"; \"\xe9t\xe9\"; }\nMesh Quad {" +
             std::string(kQuad) +
             R"(
  MeshMaterialList { 1; 1; 0;;
    Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "caf)"
             "\xe9"
             R"(.png"; } }
  }
}
)",
         4, 2, 1},
        {"every form a float is written in", kTextForms,
         R"(
Mesh Floats {
  4;
  1e-005;-.5;+3.;, 2.5E+001;.25;-0;, 1.000000e+000;-1.5e2;+.5;, 0;1;2;;
  1;
  4;0,1,2,3;;
}
)",
         4, 2, 1},
        {"meshes nested in frames and beside them, merged into one", kEveryForm,
         R"(
Frame Outer {
  FrameTransformMatrix { 2.0,0.0,0.0,0.0, 0.0,2.0,0.0,0.0, 0.0,0.0,2.0,0.0, 5.0,0.0,0.0,1.0;; }
  Frame Inner {
    Mesh Pentagon {
      5;
      0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.5;1.0;0.0;, 0.5;2.0;0.0;, -0.5;1.0;0.0;;
      1;
      5;0,1,2,3,4;;
    }
  }
  Mesh Quad {)" +
             std::string(kQuad) +
             R"(
    MeshMaterialList { 2; 1; 1;; Material { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
                                 Material { 0.0;1.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }
  }
}
Mesh Loose {
  3;
  0.0;0.0;-1.0;, 1.0;0.0;-1.0;, 0.0;1.0;-1.0;;
  2;
  3;0,1,2;, 2;0,1;;
}
)",
         12, 6, 4},
        {"a body of several compressed blocks", kEveryForm, Grid(64), 64 * 64, 2 * 63 * 63, 1},
    };
    for (const Case& c : cases) {
        for (Form form : FormsOf(c.forms)) {
            SCOPED_TRACE(std::string(c.what) + ", " + FormName(form));
            const Loaded x = Load(FileOf(c.body, form));
            EXPECT_EQ(x.result, S_OK) << x.error;
            EXPECT_EQ(x.vertices_declared, c.vertices);
            EXPECT_EQ(x.triangles, c.triangles);
            EXPECT_EQ(x.materials, c.materials);
        }
    }
}

TEST_F(XFileTest, ReferencesTakeTheMaterialTheyName) {
    const std::string body = R"(
Material Red { <aaaaaaaa-0000-0000-0000-000000000001> 1.0;0.0;0.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Material Green { <aaaaaaaa-0000-0000-0000-000000000002> 0.0;1.0;0.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
Mesh Quad {)" + std::string(kQuad) +
                             R"(
  MeshMaterialList {
    4; 1; 0;;
    { <aaaaaaaa-0000-0000-0000-000000000002> }
    { Red <aaaaaaaa-0000-0000-0000-000000000002> }
    { Elsewhere <aaaaaaaa-0000-0000-0000-000000000001> }
    Material Inner { 0.0;0.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
  }
}
Mesh Again {)" + std::string(kQuad) +
                             R"(
  MeshMaterialList { 1; 1; 0;; { Inner } }
}
)";
    // The GUID alone; the name where both are given; the GUID where the name is not known; a material
    // named inside another mesh's list.
    const float kGreen[] = {0.0f, 1.0f, 0.0f};
    const float kRed[] = {1.0f, 0.0f, 0.0f};
    const float kBlue[] = {0.0f, 0.0f, 1.0f};
    const float* expected[] = {kGreen, kRed, kRed, kBlue, kBlue};
    for (Form form : FormsOf(kEveryForm)) {
        SCOPED_TRACE(FormName(form));
        std::vector<xfile::MeshData> meshes;
        std::string error;
        const std::string file = FileOf(body, form);
        ASSERT_TRUE(xfile::ReadFile(std::vector<unsigned char>(file.begin(), file.end()), meshes, error))
            << error;
        ASSERT_EQ(meshes.size(), 2u);
        std::vector<xfile::MaterialData> materials = meshes[0].materials;
        materials.insert(materials.end(), meshes[1].materials.begin(), meshes[1].materials.end());
        ASSERT_EQ(materials.size(), 5u);
        for (size_t i = 0; i < materials.size(); ++i) {
            EXPECT_FLOAT_EQ(materials[i].diffuse.r, expected[i][0]) << i;
            EXPECT_FLOAT_EQ(materials[i].diffuse.g, expected[i][1]) << i;
            EXPECT_FLOAT_EQ(materials[i].diffuse.b, expected[i][2]) << i;
        }
    }
}

struct Refusal {
    const char* what;
    int forms;
    std::string body;
    const char* error;  // the reader's reason; null where the reader takes the file and the loader refuses it
};

TEST_F(XFileTest, ValuesThatCannotBeDrawnAreRefused) {
    const auto quad_with = [](const char* vertex) {
        return std::string("Mesh Quad {\n  4;\n  0.0;0.0;0.0;, 1.0;0.0;0.0;, ") + vertex +
               ", 0.0;1.0;0.0;;\n  1;\n  4;0,1,2,3;;\n}\n";
    };
    const std::vector<Refusal> cases = {
        {"a coordinate that is not a number", kEveryForm, quad_with("1.0;-nan;0.0;"),
         "a number out of range"},
        {"an infinite coordinate", kEveryForm, quad_with("1.0;1e39;0.0;"), "a number out of range"},
        {"a float of the kind some writers print for a fault", kTextForms, quad_with("1.#QNB;1.0;0.0;"),
         "a number that does not read"},
        {"a normal that is not a number", kEveryForm,
         std::string("Mesh Quad {") + kQuad + "MeshNormals { 1; 0.0;-nan;1.0;; 1; 4;0,0,0,0;; }\n}\n",
         "a number out of range"},
        {"an index past the vertices", kEveryForm,
         "Mesh Quad {\n 4;\n 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;;\n 1;\n 4;0,1,2,4;;\n}\n",
         "a face index out of range"},
        {"a reference to a material the file does not hold", kEveryForm,
         std::string("Material Red { <aaaaaaaa-0000-0000-0000-000000000001> 1.0;0.0;0.0;1.0;; 1.0; "
                     "0.0;0.0;0.0;; 0.0;0.0;0.0;; }\nMesh Quad {") +
             kQuad +
             "MeshMaterialList { 2; 1; 0;; { Red } { Blue <aaaaaaaa-0000-0000-0000-000000000009> } }\n}\n",
         "a reference to a material the file does not hold"},
        {"frames that take a corner beyond a float's range", kEveryForm,
         R"(
Frame Big {
  FrameTransformMatrix { 1e30,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
  Mesh { 3; 1e20;0.0;0.0;, 0.0;1.0;0.0;, 0.0;0.0;1.0;; 1; 3;0,1,2;; }
}
)",
         nullptr},
    };
    for (const Refusal& c : cases) {
        for (Form form : FormsOf(c.forms)) {
            SCOPED_TRACE(std::string(c.what) + ", " + FormName(form));
            const Loaded x = Load(FileOf(c.body, form));
            EXPECT_LT(x.result, 0);
            EXPECT_EQ(x.error, c.error == nullptr ? "" : c.error);
        }
    }
}

}  // namespace
}  // namespace gfx
