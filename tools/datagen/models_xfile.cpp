#include "models_xfile.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "output.h"

namespace datagen {

namespace {

// Five decimals with the trailing zeros cut, and no negative zero, so that the bytes do not depend on
// rounding noise.
void Number(std::string& out, double v) {
    if (std::fabs(v) < 5e-6) {
        v = 0;
    }
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%.5f", v);
    while (n > 1 && buf[n - 1] == '0') {
        --n;
    }
    if (buf[n - 1] == '.') {
        --n;
    }
    out.append(buf, static_cast<std::size_t>(n));
}

void Triple(std::string& out, Vec3 v) {
    Number(out, v.x);
    out += ';';
    Number(out, v.y);
    out += ';';
    Number(out, v.z);
    out += ';';
}

void FaceList(std::string& out, const Mesh& mesh) {
    out += "  " + std::to_string(mesh.faces.size()) + ";\n";
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        const Face& f = mesh.faces[i];
        out += "  3;" + std::to_string(f.a) + ',' + std::to_string(f.b) + ',' + std::to_string(f.c) + ';';
        out += i + 1 < mesh.faces.size() ? ",\n" : ";\n";
    }
}

}  // namespace

std::string XFileText(const Mesh& mesh, const std::string& name) {
    std::string out = "xof 0303txt 0032\n\nMesh " + name + " {\n";
    out += "  " + std::to_string(mesh.vertices.size()) + ";\n";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        out += "  ";
        Triple(out, mesh.vertices[i].position);
        out += i + 1 < mesh.vertices.size() ? ",\n" : ";\n";
    }
    FaceList(out, mesh);

    out += "\n  MeshNormals {\n  " + std::to_string(mesh.vertices.size()) + ";\n";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        out += "  ";
        Triple(out, mesh.vertices[i].normal);
        out += i + 1 < mesh.vertices.size() ? ",\n" : ";\n";
    }
    FaceList(out, mesh);
    out += "  }\n";

    out += "\n  MeshTextureCoords {\n  " + std::to_string(mesh.vertices.size()) + ";\n";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        out += "  ";
        Number(out, mesh.vertices[i].u);
        out += ';';
        Number(out, mesh.vertices[i].v);
        out += ';';
        out += i + 1 < mesh.vertices.size() ? ",\n" : ";\n";
    }
    out += "  }\n";

    out += "\n  MeshMaterialList {\n  " + std::to_string(mesh.materials.size()) + ";\n  " +
           std::to_string(mesh.faces.size()) + ";\n";
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        out += "  " + std::to_string(mesh.faces[i].material);
        out += i + 1 < mesh.faces.size() ? ",\n" : ";\n";
    }
    for (const Material& m : mesh.materials) {
        out += "\n  Material {\n    ";
        Number(out, m.r);
        out += ';';
        Number(out, m.g);
        out += ';';
        Number(out, m.b);
        out += ';';
        Number(out, m.a);
        out += ";;\n    ";
        Number(out, m.power);
        out += ";\n    ";
        Triple(out, {m.specular, m.specular, m.specular});
        out += ";\n    ";
        Triple(out, {m.emissive, m.emissive, m.emissive});
        out += ";\n  }\n";
    }
    out += "  }\n}\n";
    return out;
}

void WriteXFile(const std::string& root, const std::string& relative, const Mesh& mesh) {
    if (mesh.vertices.empty() || mesh.faces.empty() || mesh.materials.empty()) {
        throw std::runtime_error("empty model " + relative);
    }
    for (const Face& f : mesh.faces) {
        if (f.material < 0 || static_cast<std::size_t>(f.material) >= mesh.materials.size()) {
            throw std::runtime_error("face without a material in " + relative);
        }
    }
    std::string name = relative.substr(relative.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    WriteText(root, relative, XFileText(mesh, name));
}

}  // namespace datagen
