#pragma once
// GLSL 3.30 programs that emulate the fixed-function pipeline. What changes with every object (matrices,
// material) is in plain uniforms, set with one call each; the rest (light, stage, point and alpha states)
// is in the uniform block Fixed, which changes rarely.
namespace gfx::gl_shaders {

// Layout shared with gl_device.cpp; keep the std140 order in step with FixedBlock.
inline constexpr const char* kCommon = R"(
uniform mat4 u_object[3];    // world x view x projection, world x view, normal matrix
uniform mat4 u_tex;
uniform vec4 u_screen[2];    // 1/vp_w, 1/vp_h, vp_x, vp_y; vp_w, vp_h
uniform vec4 u_material[4];  // diffuse, ambient, specular, emissive with the power in w
#define u_wvp u_object[0]
#define u_wv u_object[1]
#define u_normal u_object[2]
#define u_mat_diffuse u_material[0]
#define u_mat_ambient u_material[1]
#define u_mat_specular u_material[2]
#define u_mat_emissive u_material[3]
layout(std140) uniform Fixed {
    vec4 u_light_diffuse;
    vec4 u_light_specular;
    vec4 u_light_ambient;
    vec4 u_light_pos;     // view space; w 0: directional, xyz the direction toward the light
    vec4 u_light_atten;   // a0, a1, a2, range
    vec4 u_ambient;
    vec4 u_point;         // size, min, max, scale on
    vec4 u_point_scale;   // A, B, C
    vec4 u_tfactor;
    ivec4 u_flags0;       // lighting, light on, specular on, normalise
    ivec4 u_flags1;       // pre-transformed, has normal, has diffuse, has point size
    ivec4 u_sources;      // diffuse, ambient, specular, emissive: 0 material, 1 vertex diffuse, 2 vertex specular
    ivec4 u_flags3;       // texture transform, point sprite, has texcoord, has specular
    ivec4 u_stage0;       // colour op, colour arg 1, colour arg 2, alpha op
    ivec4 u_stage1;       // alpha arg 1, alpha arg 2, alpha func, alpha ref
    ivec4 u_stage2;       // texture bound
};
)";

inline constexpr const char* kVertex = R"(
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_psize;
layout(location = 3) in vec4 a_diffuse;
layout(location = 4) in vec2 a_tex;
layout(location = 5) in vec4 a_specular;
SHADE out vec4 v_diffuse;
SHADE out vec4 v_specular;
out vec2 v_tex;

vec4 Source(int s, vec4 material) {
    if (s == 1) return a_diffuse;
    if (s == 2) return a_specular;
    return material;
}

void main() {
    vec4 clip;
    vec3 eye = vec3(0.0);
    if (u_flags1.x != 0) {
        // Already in screen pixels: x right, y down, z 0..1, rhw = 1 / w.
        float w = a_position.w > 0.0 ? 1.0 / a_position.w : 1.0;
        vec2 ndc = vec2((a_position.x - u_screen[0].z) * 2.0 * u_screen[0].x - 1.0,
                        1.0 - (a_position.y - u_screen[0].w) * 2.0 * u_screen[0].y);
        clip = vec4(ndc, a_position.z * 2.0 - 1.0, 1.0) * w;
    } else {
        vec4 p = vec4(a_position.xyz, 1.0);
        clip = u_wvp * p;
        clip.z = clip.z * 2.0 - clip.w;  // depth 0..w to GL's -w..w
        eye = (u_wv * p).xyz;
    }
    // Pixel centres sit on integer coordinates in the conventions the game was written for.
    clip.xy += vec2(u_screen[0].x, -u_screen[0].y) * clip.w;
    gl_Position = clip;

    vec4 diffuse = Source(u_sources.x, u_mat_diffuse);
    if (u_flags1.x == 0 && u_flags0.x != 0) {
        vec4 ambient = Source(u_sources.y, u_mat_ambient);
        vec4 specular = Source(u_sources.z, u_mat_specular);
        vec4 emissive = Source(u_sources.w, vec4(u_mat_emissive.rgb, 0.0));
        vec3 n = u_flags1.y != 0 ? mat3(u_normal) * a_normal : vec3(0.0);
        if (u_flags0.w != 0 && dot(n, n) > 0.0) n = normalize(n);
        vec3 lit = emissive.rgb + ambient.rgb * u_ambient.rgb;
        vec3 spec = vec3(0.0);
        if (u_flags0.y != 0) {
            vec3 l;
            float atten = 1.0;
            if (u_light_pos.w == 0.0) {
                l = u_light_pos.xyz;
            } else {
                vec3 d = u_light_pos.xyz - eye;
                float dist = length(d);
                l = dist > 0.0 ? d / dist : vec3(0.0);
                float q = u_light_atten.x + u_light_atten.y * dist + u_light_atten.z * dist * dist;
                atten = (dist > u_light_atten.w || q <= 0.0) ? 0.0 : 1.0 / q;
            }
            float nl = max(dot(n, l), 0.0);
            lit += atten * (ambient.rgb * u_light_ambient.rgb + diffuse.rgb * u_light_diffuse.rgb * nl);
            if (u_flags0.z != 0 && nl > 0.0) {
                vec3 h = normalize(normalize(-eye) + l);
                float nh = max(dot(n, h), 0.0);
                spec = atten * specular.rgb * u_light_specular.rgb * pow(nh, u_mat_emissive.w);
            }
        }
        v_diffuse = vec4(clamp(lit, 0.0, 1.0), clamp(diffuse.a, 0.0, 1.0));
        v_specular = vec4(clamp(spec, 0.0, 1.0), 0.0);
    } else {
        v_diffuse = u_flags1.z != 0 ? a_diffuse : vec4(1.0);
        v_specular = u_flags3.w != 0 ? a_specular : vec4(0.0);
    }

    vec2 t = u_flags3.z != 0 ? a_tex : vec2(0.0);
    if (u_flags3.x != 0) t = (u_tex * vec4(t, 1.0, 0.0)).xy;
    v_tex = t;

    float size = u_flags1.w != 0 ? a_psize : u_point.x;
    if (u_point.w != 0.0) {
        float d = length(eye);
        float q = u_point_scale.x + u_point_scale.y * d + u_point_scale.z * d * d;
        size = q > 0.0 ? u_screen[1].y * size * sqrt(1.0 / q) : u_point.z;
    }
    gl_PointSize = clamp(size, u_point.y, u_point.z);
}
)";

inline constexpr const char* kFragment = R"(
SHADE in vec4 v_diffuse;
SHADE in vec4 v_specular;
in vec2 v_tex;
uniform sampler2D u_texture;
out vec4 o_color;

vec4 Arg(int a, vec4 tex) {
    a = a & 15;
    if (a == 2) return tex;
    if (a == 3) return u_tfactor;
    if (a == 4) return v_specular;
    return v_diffuse;  // diffuse, or the current colour, which at stage 0 is the diffuse colour
}

vec4 Op(int op, vec4 a1, vec4 a2) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return clamp(a1 * a2 * 2.0, 0.0, 1.0);
    if (op == 6) return clamp(a1 * a2 * 4.0, 0.0, 1.0);
    if (op == 7) return clamp(a1 + a2, 0.0, 1.0);
    return a1;
}

bool Passes(int func, int a, int ref) {
    if (func == 1) return false;
    if (func == 2) return a < ref;
    if (func == 3) return a == ref;
    if (func == 4) return a <= ref;
    if (func == 5) return a > ref;
    if (func == 6) return a != ref;
    if (func == 7) return a >= ref;
    return true;
}

void main() {
    vec2 uv = u_flags3.y != 0 ? gl_PointCoord : v_tex;
    vec4 tex = u_stage2.x != 0 ? texture(u_texture, uv) : vec4(1.0);
    vec4 color;
    if (u_stage0.x == 1) {
        color = v_diffuse;
    } else {
        color.rgb = Op(u_stage0.x, Arg(u_stage0.y, tex), Arg(u_stage0.z, tex)).rgb;
        color.a = u_stage0.w == 1 ? v_diffuse.a : Op(u_stage0.w, Arg(u_stage1.x, tex), Arg(u_stage1.y, tex)).a;
    }
    color.rgb = clamp(color.rgb + v_specular.rgb, 0.0, 1.0);
    if (!Passes(u_stage1.z, int(color.a * 255.0 + 0.5), u_stage1.w)) discard;
    o_color = color;
}
)";

}  // namespace gfx::gl_shaders
