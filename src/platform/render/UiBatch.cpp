/*
 * Collects rectangles as vertices on the CPU and sends them to GL in one go. A frame is begin(),
 * then add() and setScissor() in drawing order, then end(), which issues one draw call per run of
 * quads that share a texture and a clip. Runs are never reordered, because overlapping quads must
 * blend in the order they were added. init() must have succeeded first: it builds the shader, the
 * vertex layout and an index buffer that every run reuses.
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

// The locations must match the attribute() calls in init(). Local positions are passed on as they
// are, so interpolation gives each fragment its own distance from the centre in pixels.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
layout(location = 6) in vec4 aOwn;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out float vRadius;
out vec4 vOwn;
void main() {
    vUv = aUv;
    vOwn = aOwn;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vRadius = aRadius;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Rounded corners come from the signed distance to a rounded box, which also
// gives them a one-pixel soft edge. A quad that is part of a longer shape (a
// gauge filled part way) is the overlap of the shape's rounded box and its
// own, so the filled end is as round as the shape's ends.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in float vRadius;
in vec4 vOwn;
uniform sampler2D uTexture;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 extent, float r) {
    vec2 q = abs(p) - extent + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (vRadius > 0.0) {
        float d = roundedBox(vLocal, vHalf, vRadius);
        d = max(d, roundedBox(vOwn.xy, vOwn.zw, min(vRadius, min(vOwn.z, vOwn.w))));
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace

// The three objects are made together in init(), so vao_ at 0 means there is nothing to delete.
// Otherwise the GL context must still be current.
UiBatch::~UiBatch() {
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
    }
}

bool UiBatch::init(std::string* error) {
    if (!shader_.build("ui", kUiVertex, kUiFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // Quad q owns vertices 4q to 4q + 3 and is drawn as triangles 0, 1, 2 and 0, 2, 3. The
        // last quad, 8191, ends at index 32767, which fits in 16 bits.
        const auto b = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2), b,
                                       static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)});
    }
    // The vertex array records this binding, so it must be bound here; end() then needs to bind
    // only the vertex array to get the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        // Also ties the attribute to the buffer bound to GL_ARRAY_BUFFER at this moment, vbo_.
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 2, offsetof(Vertex, half));
    attribute(5, 1, offsetof(Vertex, radius));
    attribute(6, 4, offsetof(Vertex, own));
    glBindVertexArray(0);
    vertices_.reserve(1024);
    return true;
}

// Also lifts a clip left from the frame before. No GL call is made until end().
void UiBatch::begin(glm::ivec2 screen) {
    screen_ = screen;
    drawCalls_ = 0;
    vertices_.clear();
    draws_.clear();
    scissorOn_ = false;
}

void UiBatch::add(const UiQuad& q) {
    if (q.rect.w <= 0.0f || q.rect.h <= 0.0f || q.color.a <= 0.0f) return;
    // Only the last run is looked at, which keeps the drawing order. The boxes are compared only
    // while clipping is on, so a leftover box does not split a run.
    if (draws_.empty() || q.texture != draws_.back().texture || draws_.back().scissorOn != scissorOn_ ||
        (scissorOn_ && !(draws_.back().scissor == scissor_)) || draws_.back().quads >= kMaxQuads)
        draws_.push_back({vertices_.size(), 0, q.texture, scissorOn_, scissor_});
    ++draws_.back().quads;
    const ui::Rect& shape = q.shape.w > 0.0f && q.shape.h > 0.0f ? q.shape : q.rect;
    const glm::vec2 center = shape.center();
    const glm::vec2 half{shape.w * 0.5f, shape.h * 0.5f};
    // A radius beyond half the shorter side is cut down to it: a 100 × 20 shape asking for 30 gets
    // 10, and so fully round ends.
    const float radius = std::clamp(q.cornerRadius, 0.0f, std::min(half.x, half.y));
    const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.w, y1 = q.rect.y + q.rect.h;
    const glm::vec2 ownCenter = q.rect.center(), ownHalf{q.rect.w * 0.5f, q.rect.h * 0.5f};
    // Texture rows are stored top first, so the picture's v turns into 1 - v.
    auto corner = [&](float x, float y, float u, float v) {
        vertices_.push_back({{x, y}, {u, 1.0f - v}, q.color, glm::vec2(x, y) - center, half, radius,
                             glm::vec4(glm::vec2(x, y) - ownCenter, ownHalf)});
    };
    // Anticlockwise from the bottom left, the order the index buffer expects.
    corner(x0, y0, q.uv.x, q.uv.y);
    corner(x1, y0, q.uv.z, q.uv.y);
    corner(x1, y1, q.uv.z, q.uv.w);
    corner(x0, y1, q.uv.x, q.uv.w);
}

// The box is copied, so the pointer need not outlive the call. Quads already added keep the clip
// they were added with.
void UiBatch::setScissor(const ScissorBox* box) {
    scissorOn_ = box != nullptr;
    if (box) scissor_ = *box;
}

// Everything drawn at the end, after every picture of the frame has been
// uploaded: writing into a texture an earlier draw of the frame still reads
// makes the driver finish that draw first.
void UiBatch::end() {
    if (!draws_.empty()) {
        glDisable(GL_DEPTH_TEST);
        // The order of adding alone decides what is on top, so depth is neither tested nor
        // written.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that drawing over an opaque target leaves it opaque: 0.5
        // over 1 gives 0.5 + 1 × 0.5 = 1, where the colour's factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        shader_.use();
        shader_.set("uProjection", glm::ortho(0.0f, static_cast<float>(screen_.x), 0.0f, static_cast<float>(screen_.y)));
        shader_.set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // These mirror the GL state to skip calls that would change nothing. The first run sets
        // its state regardless, as what was bound before is not known.
        bool scissorOn = false;
        ScissorBox scissor{-1, -1, -1, -1};
        GLuint texture = 0;
        for (std::size_t i = 0; i < draws_.size(); ++i) {
            const Draw& d = draws_[i];
            if (i == 0 || d.scissorOn != scissorOn) {
                scissorOn = d.scissorOn;
                if (scissorOn) glEnable(GL_SCISSOR_TEST);
                else glDisable(GL_SCISSOR_TEST);
            }
            if (d.scissorOn && !(d.scissor == scissor)) {
                scissor = d.scissor;
                // A negative size is a GL error; an empty box simply draws nothing.
                glScissor(scissor.x, scissor.y, std::max(scissor.w, 0), std::max(scissor.h, 0));
            }
            if (i == 0 || d.texture != texture) {
                texture = d.texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            // Each run replaces the buffer's contents from the start, so its indices begin at 0
            // and kMaxQuads bounds a run, not a frame. Fresh storage also spares the driver
            // waiting for the draw before.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.quads * 4 * sizeof(Vertex)), &vertices_[d.firstVertex],
                         GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quads * 6), GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls_;
        }
    }
    // Done even when nothing was drawn, as a scissor left on would also limit a later glClear.
    // Depth, culling and blending stay as set above, so whoever draws next must set what it needs.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    vertices_.clear();
    draws_.clear();
}

}  // namespace render
