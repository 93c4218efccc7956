#pragma once
// Draws the UI over the 3D view: every active canvas tree in sorting order
// (higher on top), objects in hierarchy order, each widget from its component
// state. Canvas groups fade whole branches; scroll views clip their children
// and shift their content.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Widgets.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace render {

class TextureCache;

// Where a scroll view's content is drawn relative to its laid-out rect, in
// pixels: at the top-left it stays put, scrolled to the end it moves by the
// content's overhang (content size less view size).
glm::vec2 scrollOffset(const ui::ScrollView& view, glm::vec2 viewSize, glm::vec2 contentSize);

class UiPass {
public:
    bool init(std::string* error);
    void draw(engine::World& world, glm::ivec2 screen, TextureCache& textures, GlyphAtlas& glyphs);
    int drawCalls() const { return batch_.drawCalls(); }
    // One quad over a 1 x 1 viewport with `texture`, clipped or not: what the
    // renderer's warm-up draws so that the driver has compiled the UI's
    // program with that texture and state before a frame needs it.
    void warmUp(GLuint texture, bool clipped);
    // Gets a tree that is not drawn yet ready for the frame it shows: lays
    // out each text as it would be drawn (its glyphs go into the pages) and
    // adds the pictures it would draw to `pictures`, whether the objects are
    // switched on or not. Stops at `deadline` (a steady-clock time in ms);
    // true when it got through the whole tree.
    bool prepare(engine::GameObject& root, glm::ivec2 screen, GlyphAtlas& glyphs,
                 std::vector<std::shared_ptr<Texture>>& pictures, double deadline);

private:
    // What an object inherits from the branch above it.
    struct Branch {
        float alpha = 1.0f;
        float scale = 1.0f;  // canvas units to pixels
        bool clipped = false;
        ScissorBox clip;
        glm::vec2 offset{0.0f};  // scrolling
    };
    void visit(engine::GameObject& object, Branch branch);
    void drawWidgets(engine::GameObject& object, const Branch& branch, const ui::Rect& rect);
    void drawImage(const ui::Image& image, const ui::Button* button, const Branch& branch, const ui::Rect& rect);
    void drawRawImage(const ui::RawImage& image, const Branch& branch, const ui::Rect& rect);
    void drawText(const ui::Text& text, const Branch& branch, const ui::Rect& rect);
    void drawToggle(const ui::Toggle& toggle, const Branch& branch, const ui::Rect& rect);
    void drawSlider(const ui::Slider& slider, const Branch& branch, const ui::Rect& rect);
    void drawInputField(const ui::InputField& field, const engine::GameObject& object, const Branch& branch,
                        const ui::Rect& rect);
    void drawButtonHighlight(const ui::Button& button, const Branch& branch, const ui::Rect& rect);

    void box(const ui::Rect& rect, glm::vec4 color, float radius = 0.0f);
    // Makes the quad plain colour from the glyph pages' white block, so boxes
    // and text go into the same draw call.
    void plain(UiQuad& quad) const;
    void glyphs(const std::vector<GlyphQuad>& quads, glm::vec2 topLeft, glm::vec4 color);
    // Draws a string inside a rect and returns where its pixels went (empty when nothing drew).
    ui::Rect string(const std::string& text, const ui::Rect& rect, float pixelSize, glm::vec4 color, ui::TextAlign align,
                    bool bold, bool outline, bool wrap, const std::string& fontFile = {});
    void applyClip(const Branch& branch);
    // The style and outline a string is drawn in; false when it draws nothing.
    static bool styleOf(const ui::Rect& rect, float pixelSize, ui::TextAlign align, bool bold, bool outline, bool wrap,
                        const std::string& fontFile, TextStyle* style, int* ring);
    bool prepareBranch(engine::GameObject& object, float scale, GlyphAtlas& glyphs,
                       std::vector<std::shared_ptr<Texture>>& pictures, double deadline);

    UiBatch batch_;
    glm::vec2 screen_{0.0f};
    TextureCache* textures_ = nullptr;
    GlyphAtlas* glyphs_ = nullptr;
    TextLayout layout_;  // reused by every string
    double time_ = 0.0;
    std::vector<std::pair<const engine::GameObject*, glm::vec2>> scrolledContent_;
    std::vector<std::pair<engine::GameObject*, int>> canvases_;
};

}  // namespace render
