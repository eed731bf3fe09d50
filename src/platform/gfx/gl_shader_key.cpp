/*
 * Reduces device state to a small key that picks a shader variant. MakeShaderKey reads the vertex
 * format, render states and stage 0, replaces values the programs don't know, and clears fields
 * that have no effect, so that draws with the same result meet at one key. Packed turns the key
 * into the cache number and Defines into the preprocessor lines of the GLSL source, so both must
 * cover the same fields.
 */
#include "platform/gfx/gl_shader_key.h"

namespace gfx {

namespace {

// Operations the programs know; any other acts as SELECTARG1, as the programs treat it.
uint8_t Operation(uint32_t op) {
    // The range check relies on the known operations lying without gaps between TOP_DISABLE and
    // TOP_ADD.
    return op >= TOP_DISABLE && op <= TOP_ADD ? uint8_t(op) : uint8_t(TOP_SELECTARG1);
}

// Modifier bits are not emulated; DIFFUSE, CURRENT and anything unknown read the diffuse colour.
uint8_t Argument(uint32_t arg) {
    // The low four bits select the source, so 0x12 is treated as 2.
    arg &= 15;
    return arg == TA_TEXTURE || arg == TA_TFACTOR || arg == TA_SPECULAR ? uint8_t(arg) : uint8_t(TA_DIFFUSE);
}

// Tells whether an operation uses `what` as an input. It doesn't look for TOP_DISABLE, so callers
// rule that out first.
bool Reads(uint8_t op, uint8_t arg1, uint8_t arg2, uint8_t what) {
    return (arg1 == what && op != TOP_SELECTARG2) || (arg2 == what && op != TOP_SELECTARG1);
}

// One colour or alpha operation: its unread argument cleared, and with no texture bound an operation
// that would read it passes the current colour on.
void Normalise(uint8_t& op, uint8_t& arg1, uint8_t& arg2, bool texture) {
    // With no texture bound, an ADD of TEXTURE and DIFFUSE becomes SELECTARG1 of DIFFUSE, and the
    // next step then sets arg2 to 0.
    if (!texture && Reads(op, arg1, arg2, TA_TEXTURE))
        op = TOP_SELECTARG1, arg1 = TA_DIFFUSE;
    // An argument the operation ignores would otherwise split one picture over several keys.
    if (op == TOP_SELECTARG1)
        arg2 = 0;
    if (op == TOP_SELECTARG2)
        arg1 = 0;
}

}  // namespace

bool ShaderKey::SamplesTexture() const {
    // A disabled colour operation ends the stage, so the alpha operation isn't looked at either.
    if (color_op == TOP_DISABLE)
        return false;
    return Reads(color_op, color_arg1, color_arg2, TA_TEXTURE) ||
           (alpha_op != TOP_DISABLE && Reads(alpha_op, alpha_arg1, alpha_arg2, TA_TEXTURE));
}

bool ShaderKey::AlphaIsDiffuse() const {
    bool from_diffuse = color_op == TOP_DISABLE || alpha_op == TOP_DISABLE ||
                        (alpha_op == TOP_SELECTARG1 && alpha_arg1 == TA_DIFFUSE) ||
                        (alpha_op == TOP_SELECTARG2 && alpha_arg2 == TA_DIFFUSE);
    // Being the diffuse alpha is not enough, as that may vary by vertex. Lit, source 0 means it
    // comes from the material; unlit, a vertex without a diffuse colour gives a constant.
    return from_diffuse && (lighting ? sources[0] == 0 : !has_diffuse);
}

// Shifts the fields in one after another: 16 flags of one bit, 4 sources of two bits and 7 values
// of four bits, 52 bits in all. A source above 3 or a value above 15 would run into its neighbour
// and let two variants share a number. A new field that changes Defines must be added here too, or
// the cache would return a program built for another key.
uint64_t ShaderKey::Packed() const {
    uint64_t k = 0;
    for (bool b : {pretransformed, lighting, light_on, light_point, specular, normalize, has_normal,
                   has_diffuse, has_specular, has_texcoord, texture_transform, points, point_sprite,
                   has_point_size, point_scale, flat})
        k = k << 1 | uint64_t(b);
    for (uint8_t s : sources)
        k = k << 2 | s;
    for (uint8_t v : {color_op, color_arg1, color_arg2, alpha_op, alpha_arg1, alpha_arg2, alpha_func})
        k = k << 4 | v;
    return k;
}

std::string ShaderKey::Defines() const {
    std::string out;
    auto define = [&](const char* name, int value) {
        out += "#define ";
        out += name;
        out += ' ';
        out += std::to_string(value);
        out += '\n';
    };
    define("PRETRANSFORMED", pretransformed);
    define("LIGHTING", lighting);
    define("LIGHT_ON", light_on);
    define("LIGHT_POINT", light_point);
    define("SPECULAR", specular);
    define("NORMALIZE", normalize);
    define("HAS_NORMAL", has_normal);
    define("HAS_DIFFUSE", has_diffuse);
    define("HAS_SPECULAR", has_specular);
    define("HAS_TEXCOORD", has_texcoord);
    define("TEXTURE_TRANSFORM", texture_transform);
    define("POINTS", points);
    define("POINT_SPRITE", point_sprite);
    define("HAS_POINT_SIZE", has_point_size);
    define("POINT_SCALE", point_scale);
    define("SOURCE_DIFFUSE", sources[0]);
    define("SOURCE_AMBIENT", sources[1]);
    define("SOURCE_SPECULAR", sources[2]);
    define("SOURCE_EMISSIVE", sources[3]);
    define("COLOR_OP", color_op);
    define("COLOR_ARG1", color_arg1);
    define("COLOR_ARG2", color_arg2);
    define("ALPHA_OP", alpha_op);
    define("ALPHA_ARG1", alpha_arg1);
    define("ALPHA_ARG2", alpha_arg2);
    define("ALPHA_FUNC", alpha_func);
    define("SAMPLES_TEXTURE", SamplesTexture());
    // Lit, the specular term is zero unless specular is on; unlit, a vertex's own specular colour adds.
    define("ADDS_SPECULAR", lighting ? specular : has_specular);
    // Expands to an interpolation qualifier or to nothing, so it can't go through the integer
    // helper.
    out += std::string("#define SHADE ") + (flat ? "flat" : "") + "\n";
    return out;
}

ShaderKey MakeShaderKey(const DeviceState& s, bool points) {
    const uint32_t* rs = s.render_states;
    const uint32_t* ts = s.stage_states[0];
    uint32_t fvf = s.fvf;
    ShaderKey k;
    k.pretransformed = (fvf & FVF_XYZRHW) != 0;
    k.has_diffuse = (fvf & FVF_DIFFUSE) != 0;
    k.has_specular = (fvf & FVF_SPECULAR) != 0;
    k.has_texcoord = (fvf & FVF_TEX1) != 0;
    k.texture_transform = ts[TSS_TEXTURETRANSFORMFLAGS] != TTFF_DISABLE;
    k.flat = rs[RS_SHADEMODE] == SHADE_FLAT;
    // Pretransformed vertices are never lit, whatever the render state says; the lighting fields
    // below then keep their defaults.
    k.lighting = !k.pretransformed && rs[RS_LIGHTING] != 0;
    if (k.lighting) {
        if (const Light* light = s.FirstEnabledLight()) {
            k.light_on = true;
            k.light_point = light->type != LIGHT_DIRECTIONAL;
        }
        // Without an enabled light there is no highlight, so the specular state is dropped from
        // the key.
        k.specular = k.light_on && rs[RS_SPECULARENABLE] != 0;
        k.normalize = rs[RS_NORMALIZENORMALS] != 0;
        k.has_normal = (fvf & FVF_NORMAL) != 0;
        // A vertex colour stands in for a material colour only where the vertex has it.
        auto source = [&](RenderStateType state) -> uint8_t {
            // Gives 0 for the material, 1 for the vertex diffuse and 2 for the vertex specular. A
            // state of MCS_COLOR1 on vertices without a diffuse colour gives 0.
            if (!rs[RS_COLORVERTEX])
                return 0;
            if (rs[state] == MCS_COLOR1 && k.has_diffuse)
                return 1;
            if (rs[state] == MCS_COLOR2 && k.has_specular)
                return 2;
            return 0;
        };
        k.sources[0] = source(RS_DIFFUSEMATERIALSOURCE);
        k.sources[1] = source(RS_AMBIENTMATERIALSOURCE);
        // With specular off this source changes nothing, so it is cleared to keep the key shared.
        k.sources[2] = k.specular ? source(RS_SPECULARMATERIALSOURCE) : 0;
        k.sources[3] = source(RS_EMISSIVEMATERIALSOURCE);
    }
    k.points = points;
    // For other primitives the point states are left out, so changing them makes no new variant.
    if (points) {
        k.point_sprite = rs[RS_POINTSPRITEENABLE] != 0;
        k.has_point_size = (fvf & FVF_PSIZE) != 0;
        k.point_scale = rs[RS_POINTSCALEENABLE] != 0;
    }
    bool texture = s.textures[0].Get() != nullptr;
    k.color_op = Operation(ts[TSS_COLOROP]);
    // With the colour operation disabled, its arguments and the whole alpha operation keep their
    // defaults, whatever the device holds.
    if (k.color_op != TOP_DISABLE) {
        k.color_arg1 = Argument(ts[TSS_COLORARG1]), k.color_arg2 = Argument(ts[TSS_COLORARG2]);
        Normalise(k.color_op, k.color_arg1, k.color_arg2, texture);
        k.alpha_op = Operation(ts[TSS_ALPHAOP]);
        if (k.alpha_op != TOP_DISABLE) {
            k.alpha_arg1 = Argument(ts[TSS_ALPHAARG1]), k.alpha_arg2 = Argument(ts[TSS_ALPHAARG2]);
            Normalise(k.alpha_op, k.alpha_arg1, k.alpha_arg2, texture);
        }
    }
    // A disabled alpha test and an out-of-range function both become CMP_ALWAYS, and so share the
    // variant that passes every pixel.
    uint32_t func = rs[RS_ALPHATESTENABLE] ? rs[RS_ALPHAFUNC] : CMP_ALWAYS;
    k.alpha_func = uint8_t(func >= CMP_NEVER && func <= CMP_ALWAYS ? func : CMP_ALWAYS);
    // Texture coordinates matter only where the texture is read.
    if (!k.SamplesTexture())
        k.point_sprite = false, k.has_texcoord = false, k.texture_transform = false;
    return k;
}

}  // namespace gfx
