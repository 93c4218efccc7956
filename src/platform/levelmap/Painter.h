#pragma once
// Painting pictures in code. Shapes are given by their signed distance (in
// pixels, negative inside), which gives every edge one pixel of softness and
// makes outlines a matter of painting the same shape twice. Coordinates are
// pixels with y down, as texture rows run; colours are straight alpha and
// blend over what is already there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace levelmap {

using Distance = std::function<float(glm::vec2)>;
using Shade = std::function<glm::vec4(glm::vec2)>;

// Signed distances of the shapes the map is made of.
float ellipseDistance(glm::vec2 p, glm::vec2 center, glm::vec2 radii);
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points);
float roundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius);
// A five-pointed star, point up.
std::vector<glm::vec2> starPoints(glm::vec2 center, float outer, float inner);

glm::vec4 rgb(float r, float g, float b, float a = 1.0f);
glm::vec4 shaded(glm::vec4 c, float factor);  // darker below 1, lighter above

class Painter {
public:
    Painter(int width, int height, glm::vec4 fill = glm::vec4(0.0f));

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    void blend(int x, int y, glm::vec4 c);
    glm::vec4 at(int x, int y) const;
    // Paints a shape inside the box (min, max corners), in one colour or shaded per point.
    void fill(glm::vec2 min, glm::vec2 max, const Distance& distance, glm::vec4 color);
    void fill(glm::vec2 min, glm::vec2 max, const Distance& distance, const Shade& shade);
    void ellipse(glm::vec2 center, glm::vec2 radii, glm::vec4 color);
    void ellipse(glm::vec2 center, glm::vec2 radii, const Shade& shade);
    void capsule(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color);
    void polygon(const std::vector<glm::vec2>& points, glm::vec4 color);
    void roundedBox(glm::vec2 center, glm::vec2 halfSize, float radius, glm::vec4 color);
    void roundedBox(glm::vec2 center, glm::vec2 halfSize, float radius, const Shade& shade);

    std::shared_ptr<render::Texture> finish(std::string name, bool repeat = false);

private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace levelmap
