#pragma once
// Batches the UI's textured, tinted and optionally rounded rectangles into as
// few draw calls as the texture and scissor changes allow, and draws them all
// at end(), after the frame's pictures are uploaded. Coordinates are
// screen pixels with y growing upwards from the bottom edge.
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Shader.h"
#include "platform/ui/RectTransform.h"

namespace render {

struct UiQuad {
    ui::Rect rect;                  // where it is drawn
    ui::Rect shape;                 // the rounded box the rect is part of (a gauge's full length); empty: rect
    glm::vec4 uv{0, 0, 1, 1};       // u0, v0 at the bottom left, u1, v1 at the top right; v grows upwards
    glm::vec4 color{1.0f};
    GLuint texture = 0;
    float cornerRadius = 0.0f;      // pixels; 0 draws square corners
};

struct ScissorBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScissorBox&) const = default;
};

class UiBatch {
public:
    static constexpr std::size_t kMaxQuads = 8192;  // 16-bit indices

    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool init(std::string* error);
    void begin(glm::ivec2 screen);
    void add(const UiQuad& quad);
    // Drawing from here on is clipped to the box; none lifts the clip.
    void setScissor(const ScissorBox* box);
    void end();
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;  // from the shape's centre, pixels
        glm::vec2 half;   // the shape's half size
        float radius;
        glm::vec4 own;  // from the quad's own centre, and its half size
    };
    // A run of quads with one texture and one clip, drawn in one call at end().
    struct Draw {
        std::size_t firstVertex = 0, quads = 0;
        GLuint texture = 0;
        bool scissorOn = false;
        ScissorBox scissor;
    };

    Shader shader_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Draw> draws_;
    bool scissorOn_ = false;
    ScissorBox scissor_;
    glm::ivec2 screen_{0};
    int drawCalls_ = 0;
};

}  // namespace render
