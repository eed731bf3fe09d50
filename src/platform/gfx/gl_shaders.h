/*
 * Source text for one vertex and one fragment stage that do transform, lighting, one texture stage
 * and the alpha test in GL. kCommon declares the uniforms that both stages read, so its text has
 * to come before kVertex and before kFragment. The strings hold no version line and define none of
 * the switches they test, so whoever joins them puts both in front. The vertex stage passes two
 * colours and a texture coordinate on; the fragment stage combines them with the texture. SHADE
 * stands before the two colours on both sides, so both stages need the same definition of it.
 */
#pragma once
// GLSL 3.30 programs that emulate the fixed-function pipeline. Each program is one variant: the state
// that decides which work a draw does (see gl_shader_key.h) comes in as #defines, so a variant carries no
// branches on it and no discard without an alpha test. What changes with every object (matrices,
// material) is in plain uniforms, set with one call each; the light, point and stage values are in the
// uniform block Fixed, which changes rarely.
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
    vec4 u_light_pos;     // view space; directional: the direction toward the light
    vec4 u_light_atten;   // a0, a1, a2, range
    vec4 u_ambient;
    vec4 u_point;         // size, min, max
    vec4 u_point_scale;   // A, B, C
    vec4 u_tfactor;
    ivec4 u_alpha;        // alpha reference
};
)";

// Both position paths end in clip space, so everything is scaled by w, which the later divide
// takes out again: a pretransformed x of 320 in a 640 wide viewport at 0 gives ndc 0. One pixel is
// 2/vp_w wide in ndc, so the shift by 1/vp_w is half a pixel; it is applied before the y flip,
// hence its negative y. A vertex without a normal gets n = 0 and thus just emissive and ambient
// light. A point light with a0 = 1, a1 = 0, a2 = 0.01 at distance 10 has q = 2 and counts half;
// beyond its range it adds nothing.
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
#if PRETRANSFORMED
    // Already in screen pixels: x right, y down, z 0..1, rhw = 1 / w.
    float w = a_position.w > 0.0 ? 1.0 / a_position.w : 1.0;
    vec2 ndc = vec2((a_position.x - u_screen[0].z) * 2.0 * u_screen[0].x - 1.0,
                    1.0 - (a_position.y - u_screen[0].w) * 2.0 * u_screen[0].y);
    clip = vec4(ndc, a_position.z * 2.0 - 1.0, 1.0) * w;
#else
    vec4 p = vec4(a_position.xyz, 1.0);
    clip = u_wvp * p;
    clip.z = clip.z * 2.0 - clip.w;  // depth 0..w to GL's -w..w
    eye = (u_wv * p).xyz;
#endif
    // Pixel centres sit on integer coordinates in the conventions the game was written for.
    clip.xy += vec2(u_screen[0].x, -u_screen[0].y) * clip.w;
    // The back buffer keeps its rows from the top, as the window does: the screen's y runs up GL's rows.
    gl_Position = vec4(clip.x, -clip.y, clip.zw);

#if LIGHTING
    vec4 diffuse = Source(SOURCE_DIFFUSE, u_mat_diffuse);
    vec4 ambient = Source(SOURCE_AMBIENT, u_mat_ambient);
    vec4 emissive = Source(SOURCE_EMISSIVE, vec4(u_mat_emissive.rgb, 0.0));
#if HAS_NORMAL
    vec3 n = mat3(u_normal) * a_normal;
#else
    vec3 n = vec3(0.0);
#endif
#if NORMALIZE
    if (dot(n, n) > 0.0) n = normalize(n);
#endif
    vec3 lit = emissive.rgb + ambient.rgb * u_ambient.rgb;
    vec3 spec = vec3(0.0);
#if LIGHT_ON
    vec3 l;
    float atten = 1.0;
#if LIGHT_POINT
    vec3 d = u_light_pos.xyz - eye;
    float dist = length(d);
    l = dist > 0.0 ? d / dist : vec3(0.0);
    float q = u_light_atten.x + u_light_atten.y * dist + u_light_atten.z * dist * dist;
    atten = (dist > u_light_atten.w || q <= 0.0) ? 0.0 : 1.0 / q;
#else
    l = u_light_pos.xyz;
#endif
    float nl = max(dot(n, l), 0.0);
    lit += atten * (ambient.rgb * u_light_ambient.rgb + diffuse.rgb * u_light_diffuse.rgb * nl);
#if SPECULAR
    vec4 specular = Source(SOURCE_SPECULAR, u_mat_specular);
    if (nl > 0.0) {
        vec3 h = normalize(normalize(-eye) + l);
        float nh = max(dot(n, h), 0.0);
        spec = atten * specular.rgb * u_light_specular.rgb * pow(nh, u_mat_emissive.w);
    }
#endif
#endif
    v_diffuse = vec4(clamp(lit, 0.0, 1.0), clamp(diffuse.a, 0.0, 1.0));
    v_specular = vec4(clamp(spec, 0.0, 1.0), 0.0);
#else
#if HAS_DIFFUSE
    v_diffuse = a_diffuse;
#else
    v_diffuse = vec4(1.0);
#endif
#if HAS_SPECULAR
    v_specular = a_specular;
#else
    v_specular = vec4(0.0);
#endif
#endif

#if HAS_TEXCOORD
    vec2 t = a_tex;
#else
    vec2 t = vec2(0.0);
#endif
#if TEXTURE_TRANSFORM
    t = (u_tex * vec4(t, 1.0, 0.0)).xy;
#endif
    v_tex = t;

#if POINTS
#if HAS_POINT_SIZE
    float size = a_psize;
#else
    float size = u_point.x;
#endif
#if POINT_SCALE
    float d_eye = length(eye);
    float q_eye = u_point_scale.x + u_point_scale.y * d_eye + u_point_scale.z * d_eye * d_eye;
    size = q_eye > 0.0 ? u_screen[1].y * size * sqrt(1.0 / q_eye) : u_point.z;
#endif
    gl_PointSize = clamp(size, u_point.y, u_point.z);
#endif
}
)";

// COLOR_OP 1 turns the whole stage off and passes the diffuse colour and alpha through; ALPHA_OP 1
// does so for alpha alone. Without a texture tex is white, so multiplying by it changes nothing.
// Op 5 doubles the product (0.75 and 0.5 give 0.75) and op 7 clamps the sum (the same two give 1).
// Specular is added after the stage and leaves alpha as it is. The alpha test compares whole
// numbers, so that equality is exact: alpha 0.5 becomes 128, which with a reference of 128 passes
// ALPHA_FUNC 7 and is discarded by 5. ALPHA_FUNC 8 leaves the test out.
inline constexpr const char* kFragment = R"(
SHADE in vec4 v_diffuse;
SHADE in vec4 v_specular;
in vec2 v_tex;
uniform sampler2D u_texture;
out vec4 o_color;

vec4 Arg(int a, vec4 tex) {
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

void main() {
#if SAMPLES_TEXTURE
#if POINT_SPRITE
    vec4 tex = texture(u_texture, gl_PointCoord);
#else
    vec4 tex = texture(u_texture, v_tex);
#endif
#else
    vec4 tex = vec4(1.0);
#endif
    vec4 color;
#if COLOR_OP == 1
    color = v_diffuse;
#else
    color.rgb = Op(COLOR_OP, Arg(COLOR_ARG1, tex), Arg(COLOR_ARG2, tex)).rgb;
#if ALPHA_OP == 1
    color.a = v_diffuse.a;
#else
    color.a = Op(ALPHA_OP, Arg(ALPHA_ARG1, tex), Arg(ALPHA_ARG2, tex)).a;
#endif
#endif
#if ADDS_SPECULAR
    color.rgb = clamp(color.rgb + v_specular.rgb, 0.0, 1.0);
#endif
#if ALPHA_FUNC != 8
    int a = int(color.a * 255.0 + 0.5), ref = u_alpha.x;
#if ALPHA_FUNC == 1
    discard;
#elif ALPHA_FUNC == 2
    if (!(a < ref)) discard;
#elif ALPHA_FUNC == 3
    if (!(a == ref)) discard;
#elif ALPHA_FUNC == 4
    if (!(a <= ref)) discard;
#elif ALPHA_FUNC == 5
    if (!(a > ref)) discard;
#elif ALPHA_FUNC == 6
    if (!(a != ref)) discard;
#elif ALPHA_FUNC == 7
    if (!(a >= ref)) discard;
#endif
#endif
    o_color = color;
}
)";

}  // namespace gfx::gl_shaders
