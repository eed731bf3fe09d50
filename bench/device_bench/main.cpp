// Per-draw CPU cost of the graphics device against a raw OpenGL loop drawing the same kind of buffers in
// the same run: N small meshes per frame with a new world matrix and material before each, offscreen.
// The raw loop is the floor: one uniform upload for the matrix, one for the colour, a vertex-array bind
// and the draw. The two run in turns, each in its own GL context, and the medians of the turns are
// compared, so that other load on the machine touches both alike. (This program talks to GL directly on
// purpose; the game never does.)
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../offscreen_device.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/mesh.h"

using namespace gfx;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kMeshes = 400;
constexpr int kFrames = 30;  // per turn
constexpr int kTurns = 15;

// A cube as 8 vertices and 12 triangles.
Mesh* MakeCube() {
    std::vector<MeshVertex> v;
    for (int i = 0; i < 8; ++i) {
        float x = (i & 1) ? 1.f : -1.f, y = (i & 2) ? 1.f : -1.f, z = (i & 4) ? 1.f : -1.f;
        v.push_back(MeshVertex{x, y, z, x * 0.577f, y * 0.577f, z * 0.577f, 0, 0});
    }
    std::vector<uint32_t> idx = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    std::vector<uint8_t> bytes(v.size() * sizeof(MeshVertex));
    std::memcpy(bytes.data(), v.data(), bytes.size());
    return Mesh::FromData(FVF_MESH, bytes, idx, std::vector<uint32_t>(12, 0), 1);
}

Matrix WorldOf(int i, int frame) {
    Matrix r, t;
    MatrixRotationYawPitchRoll(&r, 0.01f * frame + i, 0.3f * i, 0);
    MatrixTranslation(&t, float(i % 20) * 4 - 40, float(i / 20) * 4 - 40, 200);
    return r * t;
}

void SetUpDevice(Device* device) {
    Matrix view = Matrix::Identity(), proj;
    MatrixPerspectiveFovLH(&proj, 0.785f, 1.0f, 50, 5000);
    device->SetTransform(TS_VIEW, &view);
    device->SetTransform(TS_PROJECTION, &proj);
    Light light;
    light.type = LIGHT_POINT;
    light.diffuse = {1, 1, 1, 1};
    light.position = {0, 0, -100};
    light.range = 10000;
    light.attenuation0 = 1;
    device->SetLight(0, &light);
    device->LightEnable(0, true);
    device->SetRenderState(RS_AMBIENT, 0x00484848);
}

double DeviceTurn(Device* device, std::vector<Mesh*>& meshes) {
    double seconds = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        auto start = Clock::now();
        for (int i = 0; i < kMeshes; ++i) {
            Matrix world = WorldOf(i, frame);
            Material m;
            m.diffuse = m.ambient = {float(i % 7) / 7, float(i % 5) / 5, float(i % 3) / 3, 1};
            device->SetTransform(TS_WORLD, &world);
            device->SetMaterial(&m);
            meshes[i]->DrawSubset(0);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        device->EndScene();
        glFinish();
    }
    return seconds;
}

GLuint Program() {
    const char* vs = R"(#version 330 core
layout(location = 0) in vec3 p;
layout(location = 1) in vec3 n;
uniform mat4 wvp;
uniform vec4 colour;
out vec4 c;
void main() { gl_Position = wvp * vec4(p, 1.0); c = colour * max(dot(n, vec3(0.0, 0.0, -1.0)), 0.3); })";
    const char* fs = R"(#version 330 core
in vec4 c;
out vec4 o;
void main() { o = c; })";
    GLuint program = glCreateProgram();
    for (auto [kind, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        glAttachShader(program, s);
        glDeleteShader(s);
    }
    glLinkProgram(program);
    return program;
}

struct Raw {
    GLuint program = 0;
    GLint wvp_at = -1, colour_at = -1;
    std::vector<GLuint> vaos, buffers;
};

// Raw GL buffers of `count` copies of the system mesh `model` (device copies keep no data in memory).
Raw SetUpRaw(const Mesh* model, int count) {
    Raw raw;
    GLuint program = raw.program = Program();
    raw.wvp_at = glGetUniformLocation(program, "wvp");
    raw.colour_at = glGetUniformLocation(program, "colour");
    std::vector<GLuint>& vaos = raw.vaos;
    std::vector<GLuint>& buffers = raw.buffers;
    vaos.resize(count);
    buffers.resize(2 * count);
    glGenVertexArrays(count, vaos.data());
    glGenBuffers(2 * count, buffers.data());
    for (int i = 0; i < count; ++i) {
        glBindVertexArray(vaos[i]);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[2 * i]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(model->Vertices().size()), model->Vertices().data(),
                     GL_STATIC_DRAW);
        std::vector<uint16_t> idx(model->Indices().begin(), model->Indices().end());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2 * i + 1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
    }
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, 64, 64);
    return raw;
}

double RawTurn(const Raw& raw) {
    Matrix proj;
    MatrixPerspectiveFovLH(&proj, 0.785f, 1.0f, 50, 5000);
    double seconds = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        auto start = Clock::now();
        for (int i = 0; i < kMeshes; ++i) {
            Matrix wvp = WorldOf(i, frame) * proj;
            float colour[4] = {float(i % 7) / 7, float(i % 5) / 5, float(i % 3) / 3, 1};
            glUniformMatrix4fv(raw.wvp_at, 1, GL_FALSE, &wvp.m[0][0]);
            glUniform4fv(raw.colour_at, 1, colour);
            glBindVertexArray(raw.vaos[i]);
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        glFinish();
    }
    return seconds;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Small: the CPU side is what is measured.
    Device* device = CreateOffscreenDevice(64, 64, "device_bench");
    if (device == nullptr) {
        return 1;
    }
    Mesh* cube = MakeCube();
    std::vector<Mesh*> meshes(kMeshes);
    for (int i = 0; i < kMeshes; ++i)
        cube->CloneMeshFVF(0, FVF_MESH, device, &meshes[i]);
    SetUpDevice(device);
    SDL_GLContext device_context = SDL_GL_GetCurrentContext();
    SDL_Window* device_window = SDL_GL_GetCurrentWindow();

    // The raw loop's own window and context, so that it never disturbs the device's view of GL state.
    SDL_Window* raw_window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext raw_context = raw_window ? SDL_GL_CreateContext(raw_window) : nullptr;
    if (!raw_context) {
        std::fprintf(stderr, "no second GL context: %s\n", SDL_GetError());
        return 1;
    }
    Raw raw = SetUpRaw(cube, kMeshes);

    std::vector<double> device_ns, raw_ns;
    const double draws = double(kMeshes) * kFrames;
    for (int turn = 0; turn < kTurns; ++turn) {
        SDL_GL_MakeCurrent(device_window, device_context);
        device_ns.push_back(DeviceTurn(device, meshes) / draws * 1e9);
        SDL_GL_MakeCurrent(raw_window, raw_context);
        raw_ns.push_back(RawTurn(raw) / draws * 1e9);
    }
    double d = Median(device_ns), r = Median(raw_ns);
    std::printf("%d meshes x %d frames x %d turns, a world matrix and a material before each draw\n", kMeshes,
                kFrames, kTurns);
    std::printf("device:  %8.0f ns per draw (median of the turns)\n", d);
    std::printf("raw GL:  %8.0f ns per draw\n", r);
    std::printf("ratio:   %8.2f (target at most 2)\n", d / r);

    glDeleteBuffers(GLsizei(raw.buffers.size()), raw.buffers.data());
    glDeleteVertexArrays(GLsizei(raw.vaos.size()), raw.vaos.data());
    glDeleteProgram(raw.program);
    SDL_GL_DeleteContext(raw_context);
    SDL_DestroyWindow(raw_window);
    for (Mesh* m : meshes)
        m->Release();
    cube->Release();
    device->Release();
    return 0;
}
