// SPDX-License-Identifier: MIT
#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/RenderBackend.h"

namespace engine {
namespace {

// Turns triangles given in world units or screen pixels into SDL draws for one frame. The draw
// methods all end in Submit, which applies the view and the light tint, turns y over for SDL and
// picks either a plain rectangle copy or SDL's triangle call. Building a context starts the
// backend's frame, so it comes before any drawing, and SetView must precede the world drawing it
// is meant for. Clips form a stack in bottom-left pixels. Between BeginLightMap and EndLightMap
// draws add up in the light map instead of the frame.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give size 0, not a negative one: 0..10 and 20..30 yield x 20,
  // width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// An axis-aligned rectangle with one colour and a texture window that is not turned: drawn with
// SDL's blitters, which are much faster than its triangle filler on the software renderer.
bool TryFastQuad(SDL_Renderer* renderer, SDL_Texture* tex, const std::vector<SDL_Vertex>& v,
                 const std::vector<int>& idx, SDL_BlendMode mode) {
  // False hands the draw back to the triangle path; true means it is dealt with, even if nothing
  // was drawn. The order of the indices is not checked: four vertices with six indices are taken
  // as one whole quad.
  if (v.size() != 4 || idx.size() != 6) return false;
  const SDL_Color c = v[0].color;
  for (const auto& p : v)
    if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a) return false;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const auto& p : v) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
  }
  constexpr float eps = 1e-3f;
  float u0 = 0, u1 = 0, t0 = 0, t1 = 0;
  bool seen[4] = {false, false, false, false};
  for (const auto& p : v) {
    bool left = std::fabs(p.position.x - x0) < eps, right = std::fabs(p.position.x - x1) < eps;
    bool top = std::fabs(p.position.y - y0) < eps, bottom = std::fabs(p.position.y - y1) < eps;
    // Each vertex must sit on a corner of the bounding box. A quad turned by 45 degrees fails,
    // since its top vertex is neither left nor right; so does a box too thin to tell its sides
    // apart.
    if (!(left || right) || !(top || bottom) || (left && right) || (top && bottom)) return false;
    // Slots are 0 top left, 1 top right, 2 bottom left and 3 bottom right.
    seen[(left ? 0 : 1) + (top ? 0 : 2)] = true;
  }
  // Two vertices on the same corner leave another slot unseen, so such a shape is rejected.
  if (!(seen[0] && seen[1] && seen[2] && seen[3])) return false;
  // Texture coordinates must follow x and y alone.
  bool haveU[2] = {false, false}, haveV[2] = {false, false};
  for (const auto& p : v) {
    int xi = std::fabs(p.position.x - x0) < eps ? 0 : 1,
        yi = std::fabs(p.position.y - y0) < eps ? 0 : 1;
    float& u = xi == 0 ? u0 : u1;
    float& t = yi == 0 ? t0 : t1;
    // Both vertices of a side must agree on u. A picture turned by 90 degrees has different u
    // values along its left side and goes to the triangles.
    if (haveU[xi] && std::fabs(u - p.tex_coord.x) > 1e-5f) return false;
    if (haveV[yi] && std::fabs(t - p.tex_coord.y) > 1e-5f) return false;
    u = p.tex_coord.x, t = p.tex_coord.y;
    haveU[xi] = haveV[yi] = true;
  }
  // Whole-pixel edges: neighbours that share an edge share the pixel column where it falls, so
  // tiles never leave a seam between them whatever the scale.
  x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
  // Nothing is left after rounding: edges at 10.2 and 10.4 both become 10.
  if (x1 <= x0 || y1 <= y0) return true;
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  if (!tex) {
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &dst);
    return true;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  int flip = SDL_FLIP_NONE;
  // A source rectangle cannot have negative width, so mirrored coordinates are put in order and
  // the mirroring goes into the flip flag.
  if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
  if (t0 > t1) std::swap(t0, t1), flip |= SDL_FLIP_VERTICAL;
  // From texture fractions to texels: u 0.25 to 0.75 on a 64 wide texture gives x 16, width 32.
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
               static_cast<int>(std::lround((u1 - u0) * tw)),
               static_cast<int>(std::lround((t1 - t0) * th))};
  if (src.w <= 0 || src.h <= 0) return true;
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  // The texture is cached and used by other draws, so the tint must not stay on it.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

}  // namespace

// Buffers reused from draw to draw to save allocations. The indices expect the quad's corners in
// the order top left, top right, bottom right, bottom left.
struct RenderContext::Scratch {
  std::vector<SDL_Vertex> vertices;
  std::vector<Vertex> quad = std::vector<Vertex>(4);
  std::vector<int> quadIndices{0, 1, 2, 2, 3, 0};
};

RenderContext::RenderContext(RenderBackend& backend)
    : backend_(backend),
      scratch_(std::make_unique<Scratch>()),
      width_(backend.width()),
      height_(backend.height()) {
  backend_.BeginFrame();
  SDL_RenderSetClipRect(backend_.renderer(), nullptr);
  SDL_SetRenderDrawBlendMode(backend_.renderer(), SDL_BLENDMODE_BLEND);
  // A starting view, 10 units tall around the origin, so that world draws work before SetView is
  // called.
  SetView({0, 0}, 5);
}

// Drops any clip still set, so that it does not leak into later use of the renderer.
RenderContext::~RenderContext() { SDL_RenderSetClipRect(backend_.renderer(), nullptr); }

void RenderContext::Clear(Color c) {
  SDL_Color s = ToSdl(c);
  // The colour's own alpha is ignored: the cleared target is opaque.
  SDL_SetRenderDrawColor(backend_.renderer(), s.r, s.g, s.b, 255);
  SDL_RenderClear(backend_.renderer());
}

void RenderContext::SetView(Vec2 center, float halfHeight) {
  center_ = center;
  // A height of 720 with half height 5 gives 72 pixels per unit. A half height near zero or below
  // falls back to 1, which avoids dividing by zero.
  pixelsPerUnit_ = halfHeight > 1e-6f ? height_ / (2 * halfHeight) : 1.f;
}

Vec2 RenderContext::WorldToScreen(Vec2 w) const {
  // The view centre lands in the middle of the screen. y still points up here; Submit turns it
  // over.
  return {(w.x - center_.x) * pixelsPerUnit_ + width_ * 0.5f,
          (w.y - center_.y) * pixelsPerUnit_ + height_ * 0.5f};
}

Rect RenderContext::visibleWorld() const {
  float hw = width_ * 0.5f / pixelsPerUnit_, hh = height_ * 0.5f / pixelsPerUnit_;
  return {center_.x - hw, center_.y - hh, 2 * hw, 2 * hh};
}

void RenderContext::DrawWorld(const Pixels* texture, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices, BlendMode blend, bool lit) {
  Submit(texture, vertices, indices, blend, true, lit);
}

void RenderContext::DrawScreen(const Pixels* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices, BlendMode blend) {
  Submit(texture, vertices, indices, blend, false, false);
}

void RenderContext::DrawWorldQuad(const Pixels* texture, const Affine2& m, Rect local, Color color,
                                  bool flipX, bool flipY, Color flash, float flashPhase,
                                  BlendMode blend) {
  auto& q = scratch_->quad;
  // Flipping swaps texture coordinates and leaves the corners where they are.
  float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0;
  float v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;  // v0 at the top edge
  float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;
  flashPhase = Clamp01(flashPhase);
  Color base = color;
  // Together with the additive pass below this blends towards the flash colour. At phase 0.5 an
  // opaque texel of 0.8 drops to 0.4, and a white flash adds 0.5, giving 0.9, halfway between 0.8
  // and 1.
  if (flashPhase > 0)
    base = {color.r * (1 - flashPhase), color.g * (1 - flashPhase), color.b * (1 - flashPhase),
            color.a};
  q[0] = {m.Apply({x0, y1}), base, {u0, v0}};
  q[1] = {m.Apply({x1, y1}), base, {u1, v0}};
  q[2] = {m.Apply({x1, y0}), base, {u1, v1}};
  q[3] = {m.Apply({x0, y0}), base, {u0, v1}};
  Submit(texture, q, scratch_->quadIndices, blend, true, true);
  if (flashPhase > 0 && texture) {
    // Alpha is kept because additive blending scales by it, so see-through parts of the picture do
    // not flash.
    Color add{flash.r * flashPhase, flash.g * flashPhase, flash.b * flashPhase, color.a};
    for (auto& v : q) v.color = add;
    // The silhouette is white, so the vertex colour alone sets what is added.
    auto silhouette = texture->Get(Pixels::Variant::Silhouette);
    if (silhouette)
      Submit(silhouette.get(), q, scratch_->quadIndices, BlendMode::Additive, true, true);
  }
}

void RenderContext::Submit(const Pixels* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices, BlendMode blend, bool world, bool lit) {
  if (vertices.empty() || clipEmpty_) return;
  SDL_Texture* tex = nullptr;
  if (texture) {
    tex = backend_.TextureFor(*texture);
    // Without its texture the shape is skipped, not drawn as a plain coloured one.
    if (!tex) return;
  }
  auto& out = scratch_->vertices;
  out.resize(vertices.size());
  // Lights have to sum up in the map, whatever blend the caller asked for.
  if (lightPass_) blend = BlendMode::Additive;
  // Light colours only lit world draws. Screen draws stay as they are, and the light pass is not
  // tinted by the light it is building.
  Color tint = world && lit && !lightPass_ ? light_ : Color::White();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    Vec2 p = world ? WorldToScreen(v.position) : v.position;
    Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a};
    // SDL counts y from the top: on a 720 high screen, y 700 becomes 20.
    out[i].position = {p.x, static_cast<float>(height_) - p.y};
    out[i].color = ToSdl(c);
    out[i].tex_coord = {v.uv.x, v.uv.y};
  }
  SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (tex) SDL_SetTextureBlendMode(tex, mode);
  if (TryFastQuad(backend_.renderer(), tex, out, indices, mode)) {
    // Cached textures are kept in normal blending, so an additive draw puts that back.
    if (tex && mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(backend_.renderer(), SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    return;
  } else
    SDL_SetRenderDrawBlendMode(backend_.renderer(), mode);
  // Without indices SDL takes the vertices three by three in their given order.
  SDL_RenderGeometry(backend_.renderer(), tex, out.data(), static_cast<int>(out.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
  if (tex && mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  if (!tex && mode != SDL_BLENDMODE_BLEND)
    SDL_SetRenderDrawBlendMode(backend_.renderer(), SDL_BLENDMODE_BLEND);
  ++drawCalls_;
}

bool RenderContext::BeginLightMap(Color light) {
  SDL_Color c = ToSdl(light);
  // On failure lightPass_ stays false, so draws keep going to the frame and a later EndLightMap
  // does nothing.
  if (!backend_.BeginLightMap(c.r, c.g, c.b)) return false;
  lightPass_ = true;
  return true;
}

void RenderContext::EndLightMap() {
  if (!lightPass_) return;
  lightPass_ = false;
  backend_.EndLightMap();
  SDL_SetRenderDrawBlendMode(backend_.renderer(), SDL_BLENDMODE_BLEND);
  // The backend removed the clip to multiply the whole frame, so the top of the stack is set
  // again.
  ApplyClip();
}

void RenderContext::PushClip(Rect screen) {
  // A nested clip can only shrink the one around it. The stack holds the finished intersection, so
  // popping needs no recalculation.
  Rect r = clips_.empty() ? screen : Intersect(clips_.back(), screen);
  clips_.push_back(r);
  ApplyClip();
}

void RenderContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void RenderContext::ApplyClip() {
  if (clips_.empty()) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(backend_.renderer(), nullptr);
    return;
  }
  const Rect& r = clips_.back();
  // Edges round outwards, so partly covered pixels still show: 10.4 to 20.2 becomes 10 to 21.
  int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
  // The top edge in SDL's terms comes from the upper end: y 100 with height 50 on a 720 high
  // screen gives rows 570 to 620.
  int top = static_cast<int>(std::floor(height_ - (r.y + r.height)));
  int bottom = static_cast<int>(std::ceil(height_ - r.y));
  clipEmpty_ = x1 <= x0 || bottom <= top;
  // An empty clip is not passed to SDL; Submit sees the flag and skips the draws.
  if (clipEmpty_) return;
  SDL_Rect sdl{x0, top, x1 - x0, bottom - top};
  SDL_RenderSetClipRect(backend_.renderer(), &sdl);
}

}  // namespace engine
