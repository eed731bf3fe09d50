/*
 * Turns the device's states into GL calls and uniforms for one draw. Prepare drives it: it merges
 * the groups the draw reports changed with those that other GL work left in gl_dirty_, then
 * settles the target, fixed-function state, program, uniforms, texture and vertex array in that
 * order. Later steps lean on earlier ones: blending reads the shader key, and uniforms go to the
 * program in use. What GL already holds is remembered in cache_, in version numbers kept for each
 * program and in the last fixed block sent, so unchanged state costs few calls. GL work elsewhere
 * must keep cache_ and gl_dirty_ true.
 */
#include "platform/gfx/gl_device.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/gl_buffer.h"

namespace gfx {

namespace {

void Put(float* dst, const ColorValue& c) {
    dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
}
GLenum BlendFactor(uint32_t b) {
    switch (b) {
        case BLEND_ZERO:
            return GL_ZERO;
        case BLEND_ONE:
            return GL_ONE;
        case BLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case BLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case BLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case BLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        // The back buffer has no alpha of its own: its alpha is 1.
        case BLEND_DESTALPHA:
            return GL_ONE;
        case BLEND_INVDESTALPHA:
            return GL_ZERO;
        case BLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case BLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case BLEND_SRCALPHASAT:
            return GL_ZERO;  // min(source alpha, 1 - destination alpha) with a destination alpha of 1
        default:
            return GL_ONE;
    }
}
// BLENDOP_ADD has no case of its own: it falls to the default with the values not listed.
GLenum BlendEquation(uint32_t op) {
    switch (op) {
        case BLENDOP_SUBTRACT:
            return GL_FUNC_SUBTRACT;
        case BLENDOP_REVSUBTRACT:
            return GL_FUNC_REVERSE_SUBTRACT;
        case BLENDOP_MIN:
            return GL_MIN;
        case BLENDOP_MAX:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}
GLenum CompareFunction(uint32_t f) {
    switch (f) {
        case CMP_NEVER:
            return GL_NEVER;
        case CMP_LESS:
            return GL_LESS;
        case CMP_EQUAL:
            return GL_EQUAL;
        case CMP_LESSEQUAL:
            return GL_LEQUAL;
        case CMP_GREATER:
            return GL_GREATER;
        case CMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case CMP_GREATEREQUAL:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}
GLenum Wrap(uint32_t a) {
    switch (a) {
        case TADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case TADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        case TADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}
}  // namespace

// TargetRow depends on the target chosen, so the viewport must be sent again when that changes.
// With a back buffer 600 rows high, a viewport at y 100 and 200 high starts at GL row 100 in our
// own buffer, but at 600 - 100 - 200 = 300 in the window.
void GlDevice::ApplyViewport(const DeviceState& s) {
    const Viewport& vp = s.viewport;
    glViewport(GLint(vp.x), TargetRow(vp.y, vp.height), GLsizei(vp.width), GLsizei(vp.height));
    glDepthRange(vp.min_z, vp.max_z);
}

void GlDevice::ApplyScissor(const DeviceState& s) {
    const bool on = s.render_states[RS_SCISSORTESTENABLE] != 0;
    // The rectangle is sent each time the test is on, since cache_ remembers only the switch.
    // While the test is off GL's rectangle may be stale, which does no harm because turning the
    // test on passes through here.
    if (on) {
        const Rect& r = s.scissor;
        glScissor(GLint(r.left), TargetRow(r.top, int64_t(r.bottom) - r.top), GLsizei(r.right - r.left),
                  GLsizei(r.bottom - r.top));
    }
    if (cache_.scissor_test != int(on)) {
        cache_.scissor_test = int(on);
        on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    }
}

void GlDevice::ScissorOff() {
    // Only a draw that was cut needs its test and rectangle set again.
    if (cache_.scissor_test == 1)
        gl_dirty_ |= DIRTY_VIEWPORT;
    // This also covers -1, where GL's state is not known yet: the test is then switched off, but
    // no draw needs it restored.
    if (cache_.scissor_test != 0) {
        glDisable(GL_SCISSOR_TEST);
        cache_.scissor_test = 0;
    }
}

// Gives false when no program can be had for the states, and the caller must then not draw. For a
// user-pointer draw, up_layout_ must already describe the vertices.
bool GlDevice::Prepare(const DrawStates& states, PrimitiveType type, bool user_pointer) {
    const DeviceState& s = states.state;
    context_->MakeCurrent();
    TakeTurn();
    IssueClear();
    // Read only after the turn and the pending clear, because such work can add groups of its own
    // (ScissorOff does) and this draw has to send them again.
    uint32_t dirty = states.dirty | gl_dirty_;
    gl_dirty_ = 0;
    back_buffer_black_ = false;
    at_clear_ = false;
    bool points = type == PT_POINTLIST;
    // Whether points are drawn is part of the shader key but not of the device's states. A point
    // list after triangles with nothing else changed would have no dirty group, and would keep the
    // triangles' program, without this.
    if (points != drawing_points_) {
        drawing_points_ = points;
        dirty |= DIRTY_RENDER_STATES;
    }
    if (dirty & DIRTY_VIEWPORT) {
        // The framebuffer is bound only with the viewport group. Code that binds another
        // framebuffer or changes the target must therefore leave DIRTY_VIEWPORT in gl_dirty_, or
        // the next draw lands in the wrong place.
        BindTarget();
        ApplyViewport(s);
    }
    if (dirty & DIRTY_RENDER_STATES)
        ApplyRenderStates(s);
    // The switch is a render state, while the rectangle's rows depend on the target as the
    // viewport's do, so either group calls for it.
    if (dirty & (DIRTY_VIEWPORT | DIRTY_RENDER_STATES))
        ApplyScissor(s);
    const uint32_t key_dirty =
        DIRTY_RENDER_STATES | DIRTY_STAGE_STATES | DIRTY_TEXTURES | DIRTY_STREAM | DIRTY_LIGHTS;
    if (!program_ || (dirty & key_dirty)) {
        key_ = MakeShaderKey(s, points);
        program_ = programs_->Get(key_);
        if (!program_)
            return false;
    }
    // Must follow the making of key_, which it reads. The material is not in the key, but its
    // alpha can decide whether a lit draw is opaque, so a change of material alone asks again.
    if (dirty & (key_dirty | DIRTY_MATERIAL))
        ApplyBlendEnable(s);
    if (cache_.program != program_->program) {
        glUseProgram(program_->program);
        cache_.program = program_->program;
    }
    if (dirty & (DIRTY_WORLD | DIRTY_VIEW_PROJECTION))
        ComputeObject(s);
    // Nothing is computed for the texture matrix: raising the version makes each program take it
    // straight from the states when it next draws.
    if (dirty & DIRTY_TEXTURE_MATRIX)
        ++tex_version_;
    if (dirty & DIRTY_VIEWPORT)
        ComputeScreen(s);
    if (dirty & DIRTY_MATERIAL)
        ComputeMaterial(s);
    // Not tied to a dirty group: a program just switched to may hold old values even when nothing
    // changed since the last draw.
    UploadUniforms(s, *program_);
    // The view counts here because the light's position and direction are sent in view space.
    if (dirty & (DIRTY_LIGHTS | DIRTY_RENDER_STATES | DIRTY_VIEW_PROJECTION))
        UploadFixed(s);
    if (dirty & (DIRTY_TEXTURES | DIRTY_SAMPLERS))
        BindTextureAndSampler(states);
    else if (auto* t = static_cast<GlTexture*>(s.textures[0].Get()); !states.played && t && t->NeedsUpload())
        t->Bind();  // new pixels since the last draw
    if (user_pointer) {
        // The attributes are specified again only when the layout differs from the one up_vao_ was
        // last given. Draws from user memory with one layout in a row skip all of this.
        if (cache_.vao != up_vao_ || up_specified_ != up_layout_) {
            glBindVertexArray(up_vao_);
            glBindBuffer(GL_ARRAY_BUFFER, up_buffer_);
            SpecifyAttributes(up_layout_.first, 0, up_layout_.second);
            up_specified_ = up_layout_;
            cache_.vao = up_vao_;
            cache_.element_slot = nullptr;
        }
    } else if (dirty & DIRTY_STREAM || cache_.vao == up_vao_) {
        // Reached with the stream unchanged too, when the draw before came from user memory and
        // left up_vao_ bound.
        auto* vb = static_cast<GlBuffer*>(s.stream->Copy());
        GlBuffer::Array& array = vb->VertexArray(s.fvf, s.stream_offset, s.stream_stride);
        // Bound again on every change of stream: GL reuses the names of deleted arrays and buffers, so
        // an equal name proves nothing. The element binding belongs to the vertex array.
        glBindVertexArray(array.vao);
        cache_.vao = array.vao;
        // Forgets the element buffer noted for this array, so that a reused buffer name is not
        // taken for one already bound.
        array.element = 0;
        cache_.element_slot = &array.element;
    }
    return true;
}

// Cached values start at -1, which no on/off state equals, so the first draw sends those switches.
// Whether blending is on is left to ApplyBlendEnable, which needs the shader key.
void GlDevice::ApplyRenderStates(const DeviceState& s) {
    const uint32_t* rs = s.render_states;
    auto set = [](int& cached, int value, auto&& apply) {
        if (cached != value) {
            cached = value;
            apply(value);
        }
    };
    set(cache_.depth_test, rs[RS_ZENABLE] != 0,
        [](int v) { v ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); });
    set(cache_.depth_mask, rs[RS_ZWRITEENABLE] != 0, [](int v) { glDepthMask(v ? GL_TRUE : GL_FALSE); });
    set(cache_.depth_func, int(rs[RS_ZFUNC]), [](int v) { glDepthFunc(CompareFunction(uint32_t(v))); });
    // The picture is the same in both conventions, so screen-clockwise is GL-clockwise; GL's front faces
    // are counter-clockwise, so culling counter-clockwise faces culls GL's front faces.
    int cull = rs[RS_CULLMODE] == CULL_CCW ? 1 : rs[RS_CULLMODE] == CULL_CW ? 2 : 0;
    set(cache_.cull, cull != 0, [](int v) { v ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE); });
    if (cull)
        set(cache_.cull_face, cull, [](int v) { glCullFace(v == 1 ? GL_FRONT : GL_BACK); });
    // With blending off, factors and equation are neither sent nor noted. The cache still tells
    // what GL holds, so the comparison is right when blending comes back.
    if (rs[RS_ALPHABLENDENABLE]) {
        if (cache_.src != int(rs[RS_SRCBLEND]) || cache_.dst != int(rs[RS_DESTBLEND])) {
            cache_.src = int(rs[RS_SRCBLEND]), cache_.dst = int(rs[RS_DESTBLEND]);
            glBlendFunc(BlendFactor(rs[RS_SRCBLEND]), BlendFactor(rs[RS_DESTBLEND]));
        }
        set(cache_.equation, int(rs[RS_BLENDOP]), [](int v) { glBlendEquation(BlendEquation(uint32_t(v))); });
    }
    set(cache_.color_mask, int(rs[RS_COLORWRITEENABLE] & 0xF), [](int v) {
        // Bits 1, 2, 4 and 8 are red, green, blue and alpha: a mask of 7 writes the colour and
        // leaves alpha alone.
        glColorMask(v & 1 ? GL_TRUE : GL_FALSE, v & 2 ? GL_TRUE : GL_FALSE, v & 4 ? GL_TRUE : GL_FALSE,
                    v & 8 ? GL_TRUE : GL_FALSE);
    });
    set(cache_.polygon, int(rs[RS_FILLMODE]), [](int v) {
        glPolygonMode(GL_FRONT_AND_BACK, v == FILL_POINT       ? GL_POINT
                                         : v == FILL_WIREFRAME ? GL_LINE
                                                               : GL_FILL);
    });
}

void GlDevice::ApplyBlendEnable(const DeviceState& s) {
    const uint32_t* rs = s.render_states;
    bool blend = rs[RS_ALPHABLENDENABLE] != 0;
    // Only addition can be skipped: with factors one and zero, a reverse subtraction would give 0
    // - source instead of the source. For an opaque source of 0.6 under its own alpha, addition
    // gives 0.6 x 1 + target x (1 - 1) = 0.6, the same as no blending.
    if (blend && rs[RS_BLENDOP] == BLENDOP_ADD) {
        bool opaque = key_.AlphaIsDiffuse() && (!key_.lighting || s.material.diffuse.a >= 1.0f);
        bool own_alpha = rs[RS_SRCBLEND] == BLEND_SRCALPHA && rs[RS_DESTBLEND] == BLEND_INVSRCALPHA;
        bool replace = rs[RS_SRCBLEND] == BLEND_ONE && rs[RS_DESTBLEND] == BLEND_ZERO;
        blend = !((opaque && own_alpha) || replace);
    }
    if (cache_.blend != int(blend)) {
        cache_.blend = blend;
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
}

void GlDevice::ComputeObject(const DeviceState& s) {
    ObjectUniforms& o = object_;
    o.matrices[1] = s.world * s.view;
    o.matrices[0] = o.matrices[1] * s.projection;
    // Normals take the inverse transpose of the upper 3 x 3: its cofactors over the determinant.
    const auto& a = o.matrices[1].m;
    Matrix& n = o.matrices[2];
    // Only the upper 3 x 3 is written below, so the identity supplies the last row and column.
    n = Matrix::Identity();
    n.m[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    n.m[0][1] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    n.m[0][2] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    n.m[1][0] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    n.m[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    n.m[1][2] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    n.m[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    n.m[2][1] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    n.m[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    // Expanded along the first row, reusing its cofactors. A scale of 2 in x alone gives cofactors
    // 1, 2, 2 on the diagonal and a determinant of 2, hence 0.5, 1, 1. A singular matrix keeps its
    // cofactors unscaled, which avoids a division by zero.
    float det = a[0][0] * n.m[0][0] + a[0][1] * n.m[0][1] + a[0][2] * n.m[0][2];
    float inv = det != 0.0f ? 1.0f / det : 1.0f;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            n.m[r][c] *= inv;
    }
    ++object_version_;
}

void GlDevice::ComputeScreen(const DeviceState& s) {
    const Viewport& vp = s.viewport;
    // An empty viewport counts as one pixel, which keeps the reciprocals finite. At 800 x 600 the
    // first two values are 0.00125 and about 0.00167.
    float w = float(std::max<uint32_t>(vp.width, 1)), h = float(std::max<uint32_t>(vp.height, 1));
    float screen[8] = {1.0f / w, 1.0f / h, float(vp.x), float(vp.y), w, h, 0, 0};
    std::memcpy(screen_, screen, sizeof screen);
    ++screen_version_;
}

void GlDevice::ComputeMaterial(const DeviceState& s) {
    const Material& m = s.material;
    Put(material_[0], m.diffuse);
    Put(material_[1], m.ambient);
    Put(material_[2], m.specular);
    Put(material_[3], m.emissive);
    // The power travels in the emissive colour's alpha slot, so it must be written after Put has
    // filled that slot.
    material_[3][3] = m.power;
    ++material_version_;
}

// Uniform values belong to a program, so each one notes the versions it last received. If the
// object version is 5 and a program last drew at 3, it gets the current matrices once, whatever
// other programs were sent. The program must be in use, since glUniform writes to the current one.
void GlDevice::UploadUniforms(const DeviceState& s, ProgramSlots& p) {
    if (p.object_version != object_version_) {
        // All three matrices are read from the address of the first, so they must stay contiguous
        // in ObjectUniforms.
        glUniformMatrix4fv(p.object, 3, GL_FALSE, &object_.matrices[0].m[0][0]);
        p.object_version = object_version_;
    }
    if (p.material_version != material_version_) {
        glUniform4fv(p.material, 4, &material_[0][0]);
        p.material_version = material_version_;
    }
    if (p.tex_version != tex_version_) {
        glUniformMatrix4fv(p.tex, 1, GL_FALSE, &s.texture[0].m[0][0]);
        p.tex_version = tex_version_;
    }
    if (p.screen_version != screen_version_) {
        glUniform4fv(p.screen, 2, screen_);
        p.screen_version = screen_version_;
    }
}

void GlDevice::UploadFixed(const DeviceState& s) {
    const uint32_t* rs = s.render_states;
    // Zeroed first, so with no light enabled the light's fields are zero and the comparison below
    // sees no leftovers. Only the first enabled light is sent.
    FixedBlock b{};
    if (const Light* light = s.FirstEnabledLight()) {
        const Light& l = *light;
        Put(b.light_diffuse, l.diffuse);
        Put(b.light_specular, l.specular);
        Put(b.light_ambient, l.ambient);
        if (l.type == LIGHT_DIRECTIONAL) {
            // Turned round to point towards the light, and normalised after the transform because
            // the view may scale. The fourth component tells the kinds apart: 0 for a direction, 1
            // for a position.
            Vec3 d = -l.direction, v;
            Vec3TransformNormal(&v, &d, &s.view);
            Vec3Normalize(&v, &v);
            b.light_pos[0] = v.x, b.light_pos[1] = v.y, b.light_pos[2] = v.z, b.light_pos[3] = 0;
        } else {
            Vec3 v;
            Vec3TransformCoord(&v, &l.position, &s.view);
            b.light_pos[0] = v.x, b.light_pos[1] = v.y, b.light_pos[2] = v.z, b.light_pos[3] = 1;
        }
        b.light_atten[0] = l.attenuation0, b.light_atten[1] = l.attenuation1,
        b.light_atten[2] = l.attenuation2;
        // A range of zero or less becomes a value near the largest float, so that in practice no
        // distance exceeds it.
        b.light_atten[3] = l.range > 0 ? l.range : 3.4e38f;
    }
    PutColour(b.ambient, Color(rs[RS_AMBIENT]));
    PutColour(b.tfactor, Color(rs[RS_TEXTUREFACTOR]));
    // These render states hold the bits of floats, not integers. The upper size is also held to
    // what the device can draw.
    float max_size = std::min(BitsFloat(rs[RS_POINTSIZE_MAX]), caps_.max_point_size);
    b.point[0] = BitsFloat(rs[RS_POINTSIZE]);
    b.point[1] = BitsFloat(rs[RS_POINTSIZE_MIN]);
    b.point[2] = max_size;
    b.point_scale[0] = BitsFloat(rs[RS_POINTSCALE_A]);
    b.point_scale[1] = BitsFloat(rs[RS_POINTSCALE_B]);
    b.point_scale[2] = BitsFloat(rs[RS_POINTSCALE_C]);
    b.alpha[0] = int(rs[RS_ALPHAREF] & 0xFF);
    // Many changes of render state, such as the depth function, touch nothing in this block, and
    // the upload is then spared. A byte comparison works because the block is all 4-byte values
    // with no padding.
    if (std::memcmp(&b, &fixed_, sizeof b) == 0)
        return;
    fixed_ = b;
    glBindBuffer(GL_UNIFORM_BUFFER, fixed_buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof b, &b);
}

void GlDevice::BindTextureAndSampler(const DrawStates& states) {
    auto* texture = static_cast<GlTexture*>(states.state.textures[0].Get());
    if (!texture)
        return;
    glActiveTexture(GL_TEXTURE0);
    if (states.played)
        glBindTexture(GL_TEXTURE_2D, states.texture);
    else
        texture->Bind();
    const uint32_t* ss = states.state.sampler_states[0];
    // The anisotropy asked for counts only with the anisotropic minifying filter, and is cut to
    // the device's limit in the key. Asking for 16 where the limit is 8 thus finds the same
    // sampler as asking for 8.
    uint32_t aniso =
        ss[SAMP_MINFILTER] == TEXF_ANISOTROPIC ? std::max<uint32_t>(ss[SAMP_MAXANISOTROPY], 1) : 1;
    auto key = std::make_tuple(ss[SAMP_MINFILTER], ss[SAMP_MAGFILTER], ss[SAMP_ADDRESSU], ss[SAMP_ADDRESSV],
                               std::min(aniso, caps_.max_anisotropy), ss[SAMP_BORDERCOLOR]);
    auto it = samplers_.find(key);
    GLuint sampler;
    if (it != samplers_.end()) {
        sampler = it->second;
    } else {
        // Made once for each combination of states and kept in samplers_, so later draws with the
        // same states only look it up.
        glGenSamplers(1, &sampler);
        auto filter = [](uint32_t f) { return f == TEXF_POINT || f == TEXF_NONE ? GL_NEAREST : GL_LINEAR; };
        // Single-level textures: the mip filter has nothing to choose between.
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter(ss[SAMP_MINFILTER]));
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter(ss[SAMP_MAGFILTER]));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(Wrap(ss[SAMP_ADDRESSU])));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(Wrap(ss[SAMP_ADDRESSV])));
        float border[4];
        PutColour(border, Color(ss[SAMP_BORDERCOLOR]));
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
        if (anisotropy_ && std::get<4>(key) > 1) {
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(std::get<4>(key)));
        }
        samplers_[key] = sampler;
    }
    // A sampler object overrides the texture's own filter and wrap settings, so one texture can be
    // drawn with different states without being altered.
    if (cache_.sampler != sampler) {
        glBindSampler(0, sampler);
        cache_.sampler = sampler;
    }
}

}  // namespace gfx
