#pragma once
// Which variant of the fixed-function programs a draw needs: the device state that changes the work a
// draw does, with every field that can't change the picture cleared, so that equal pictures share one
// variant. A stage whose operation reads TEXTURE while no texture is bound passes the current colour
// through, as the fixed-function device does.
#include <cstdint>
#include <string>

#include "platform/gfx/state_device.h"

namespace gfx {

struct ShaderKey {
    bool pretransformed = false, lighting = false, light_on = false, light_point = false;
    bool specular = false, normalize = false, has_normal = false, has_diffuse = false;
    bool has_specular = false, has_texcoord = false, texture_transform = false;
    bool points = false, point_sprite = false, has_point_size = false, point_scale = false, flat = false;
    uint8_t sources[4] =
        {};  // diffuse, ambient, specular, emissive: 0 material, 1 vertex diffuse, 2 specular
    uint8_t color_op = 1, color_arg1 = 0, color_arg2 = 0, alpha_op = 1, alpha_arg1 = 0, alpha_arg2 = 0;
    uint8_t alpha_func = CMP_ALWAYS;

    bool SamplesTexture() const;
    // The drawn alpha is the diffuse colour's: the lit material's (vertex colours aside), or 1 unlit
    // without vertex colours. False where it may be anything else.
    bool AlphaIsDiffuse() const;
    // One number per variant, for the program cache.
    uint64_t Packed() const;
    // The #define lines the programs are compiled with.
    std::string Defines() const;
};

// The key of a draw of points (`points`) or of other primitives with the state `s`.
ShaderKey MakeShaderKey(const DeviceState& s, bool points);

}  // namespace gfx
