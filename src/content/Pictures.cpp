/*
 * Paints the game's pictures pixel by pixel and registers the painters under resource paths. A
 * painter starts from a solid texture, draws on it through Canvas from back to front, names it and
 * returns it. Portraits take their colours and features from a roster look and share torso and
 * head, with the torso drawn first; floors and stage surfaces work from fixed colours, sine waves
 * and grain. The two path functions at the end turn a character index into a registered path, so
 * their prefixes and numbering must match those in registerPictures.
 */
#include "content/Pictures.h"

#include <algorithm>
#include <cmath>

#include "content/Fighters.h"
#include "content/Roster.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

using render::Texture;

// Drawing surface over a shared texture of four bytes per pixel, stored row by row. Row 0 is the
// top and y grows downward, so cy - r lies above a centre. Shapes go through put, and later ones
// cover earlier ones.
struct Canvas {
    std::shared_ptr<Texture> tex;
    void put(int x, int y, glm::vec4 c) {
        // Pixels off the picture are dropped here, so shapes may run past the edges without
        // clipping themselves.
        if (x < 0 || y < 0 || x >= tex->width || y >= tex->height) return;
        auto* p = &tex->rgba[(static_cast<std::size_t>(y) * tex->width + x) * 4];
        // Blends the new colour over the old by its alpha: white at alpha 0.25 over a byte of 100
        // gives 63.75 + 75, stored as 138. The clamp matters because callers multiply colours by
        // factors above 1, and converting an out-of-range float to a byte is undefined.
        const float a = c.a, ia = 1.0f - a;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k] * 255.0f * a + p[k] * ia, 0.0f, 255.0f));
        // Alpha blends the same way, so a translucent shape over an opaque background leaves it
        // opaque apart from rounding.
        p[3] = static_cast<std::uint8_t>(std::clamp(255.0f * a + p[3] * ia, 0.0f, 255.0f));
    }
    // A filled ellipse with a soft one-pixel edge.
    void ellipse(float cx, float cy, float rx, float ry, glm::vec4 c) {
        // The loop reaches one pixel beyond each radius to make room for the soft edge. Both radii
        // must be above zero, since they are divisors below.
        for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
            for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
                // The half-pixel offset measures from the pixel's centre rather than its corner.
                const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                // Approximate distance outside the outline in pixels, exact for a circle. With
                // radius 10, a pixel centre 10.25 away gives (1.025 - 1) * 10 = 0.25 and is drawn
                // at 75% of the colour's alpha; inside, the value is negative and the clamp gives
                // full strength.
                const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
                if (d < 1.0f) put(x, y, {c.r, c.g, c.b, c.a * std::clamp(1.0f - d, 0.0f, 1.0f)});
            }
    }
    // The right and bottom edges are excluded, so boxes that share an edge do not overlap, and a
    // box whose end is not past its start draws nothing.
    void box(int x0, int y0, int x1, int y1, glm::vec4 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, c);
    }
    // Coordinates are truncated, not rounded or softened. A box from 10.2 to 10.9 becomes 10 to 10
    // and disappears, which matters for thin features such as brows on a small head.
    void boxf(float x0, float y0, float x1, float y1, glm::vec4 c) {
        box(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), c);
    }
    // A filled triangle (the gi's lapels, the boxer's V of the tank top).
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
        // Bounding box of the three corners; the extra 1 makes up for the excluded end of the
        // loops.
        const int x0 = static_cast<int>(std::min({a.x, b.x, c.x})), x1 = static_cast<int>(std::max({a.x, b.x, c.x})) + 1;
        const int y0 = static_cast<int>(std::min({a.y, b.y, c.y})), y1 = static_cast<int>(std::max({a.y, b.y, c.y})) + 1;
        // Twice the signed area of the triangle p, q, r; the sign tells on which side of the line
        // p to q the point r lies.
        auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
        const float area = edge(a, b, c);
        // Corners on one line have no area to fill and would make the divisions below meaningless.
        if (std::abs(area) < 1e-6f) return;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p{x + 0.5f, y + 0.5f};
                // Each weight is the share of the area opposite one corner. Dividing by the signed
                // area cancels the winding, so corners may come in either order; torso relies on
                // this, as its two lapels are mirrored and wind opposite ways.
                const float w0 = edge(b, c, p) / area, w1 = edge(c, a, p) / area, w2 = edge(a, b, p) / area;
                if (w0 >= 0 && w1 >= 0 && w2 >= 0) put(x, y, colour);
            }
    }
    // Fills the whole picture from top to bottom. The colours need alpha 1 to replace what was
    // there; otherwise the starting fill shows through.
    void gradient(glm::vec4 top, glm::vec4 bottom) {
        for (int y = 0; y < tex->height; ++y) {
            const glm::vec4 c = glm::mix(top, bottom, static_cast<float>(y) / static_cast<float>(tex->height));
            for (int x = 0; x < tex->width; ++x) put(x, y, c);
        }
    }
};

// Scales a look's colour, with f below 1 for shadow, and clamps it before adding full alpha, so
// that darkening never makes a shape translucent.
glm::vec4 rgb(glm::vec3 c, float f = 1.0f) { return {glm::clamp(c * f, glm::vec3(0.0f), glm::vec3(1.0f)), 1.0f}; }

// A head at (cx, cy) of radius r: hair behind and on top by style, ears,
// face, brows, eyes, nose, mouth and facial hair.
void head(Canvas& c, const FighterLook& look, float cx, float cy, float r) {
    // Sizes below are multiples of r, so the same face serves the small portrait and the card. The
    // order of drawing is what makes the features overlap correctly.
    const glm::vec4 skin = rgb(look.skin), shadow = rgb(look.skin, 0.82f), hair = rgb(look.hair);
    const glm::vec4 dark{0.08f, 0.07f, 0.08f, 1.0f};
    // Hair that belongs behind the head must be drawn before the face: the afro's mass, the
    // ponytail at the side and the knot on top. The second switch adds the part lying over the
    // forehead.
    switch (look.hairStyle) {
        case HairStyle::Afro: c.ellipse(cx, cy - r * 0.35f, r * 1.28f, r * 1.05f, hair); break;
        case HairStyle::Ponytail: c.ellipse(cx + r * 0.95f, cy + r * 0.25f, r * 0.28f, r * 0.7f, hair); break;
        case HairStyle::Topknot: c.ellipse(cx, cy - r * 1.12f, r * 0.3f, r * 0.26f, hair); break;
        default: break;
    }
    c.ellipse(cx - r * 0.86f, cy + r * 0.05f, r * 0.16f, r * 0.24f, shadow);  // ears
    c.ellipse(cx + r * 0.86f, cy + r * 0.05f, r * 0.16f, r * 0.24f, shadow);
    c.ellipse(cx, cy, r * 0.86f, r, skin);
    // The jaw shadow reaches down to cy + r, and the skin ellipse after it stops at cy + 0.92r,
    // which leaves a thin darker crescent along the chin. The weights 0.4 and 0.6 add up to 1 and
    // keep the alpha at 1.
    c.ellipse(cx, cy + r * 0.62f, r * 0.6f, r * 0.38f, shadow * 0.4f + skin * 0.6f);  // jaw shading
    c.ellipse(cx, cy + r * 0.5f, r * 0.66f, r * 0.42f, skin);
    switch (look.hairStyle) {
        case HairStyle::Bald: c.ellipse(cx - r * 0.3f, cy - r * 0.62f, r * 0.22f, r * 0.12f, {1, 1, 1, 0.25f}); break;
        // A buzz cut lets 30% of the skin colour into the hair to suggest the scalp.
        case HairStyle::Buzz: c.ellipse(cx, cy - r * 0.55f, r * 0.84f, r * 0.5f, hair * 0.7f + skin * 0.3f); break;
        case HairStyle::Mohawk: c.boxf(cx - r * 0.16f, cy - r * 1.32f, cx + r * 0.16f, cy - r * 0.3f, hair); break;
        case HairStyle::Afro: c.ellipse(cx, cy - r * 0.62f, r * 0.9f, r * 0.46f, hair); break;
        default: c.ellipse(cx, cy - r * 0.6f, r * 0.9f, r * 0.5f, hair); break;  // short, ponytail, topknot
    }
    // Drawn after the hair so the band lies across it.
    if (look.outfit == Outfit::Karateka && look.headband)
        c.boxf(cx - r * 0.88f, cy - r * 0.5f, cx + r * 0.88f, cy - r * 0.32f, rgb(look.secondary));
    // The default hair cap comes down to cy - 0.1r, as low as the brows, so the brows have to
    // follow it. Multiplying the whole colour by 0.8 also lowers its alpha, letting a fifth of
    // what lies beneath show.
    c.boxf(cx - r * 0.5f, cy - r * 0.2f, cx - r * 0.14f, cy - r * 0.12f, hair * 0.8f);  // brows
    c.boxf(cx + r * 0.14f, cy - r * 0.2f, cx + r * 0.5f, cy - r * 0.12f, hair * 0.8f);
    c.ellipse(cx - r * 0.32f, cy + r * 0.02f, r * 0.12f, r * 0.08f, {0.97f, 0.97f, 0.95f, 1});  // eyes
    c.ellipse(cx + r * 0.32f, cy + r * 0.02f, r * 0.12f, r * 0.08f, {0.97f, 0.97f, 0.95f, 1});
    c.ellipse(cx - r * 0.3f, cy + r * 0.03f, r * 0.06f, r * 0.07f, dark);
    c.ellipse(cx + r * 0.3f, cy + r * 0.03f, r * 0.06f, r * 0.07f, dark);
    c.ellipse(cx, cy + r * 0.3f, r * 0.1f, r * 0.16f, shadow);  // nose
    switch (look.facialHair) {
        case FacialHair::Beard:
            // The beard covers the lower face, then a patch of skin reopens the area around the
            // mouth. The mouth itself is drawn after this switch, so no facial hair can hide it.
            c.ellipse(cx, cy + r * 0.66f, r * 0.64f, r * 0.38f, hair);
            c.ellipse(cx, cy + r * 0.5f, r * 0.3f, r * 0.12f, skin);
            break;
        case FacialHair::Goatee: c.ellipse(cx, cy + r * 0.8f, r * 0.22f, r * 0.2f, hair); break;
        case FacialHair::Moustache: c.boxf(cx - r * 0.28f, cy + r * 0.46f, cx + r * 0.28f, cy + r * 0.54f, hair); break;
        case FacialHair::None: break;
    }
    c.boxf(cx - r * 0.2f, cy + r * 0.58f, cx + r * 0.2f, cy + r * 0.64f, {0.48f, 0.18f, 0.16f, 1});  // mouth
}

// Shoulders and chest to the bottom edge, from y0 down; the outfit decides
// the colours: a gi with its lapels, a tank top, or a bare chest.
void torso(Canvas& c, const FighterLook& look, float cx, float y0, float halfWidth) {
    // The picture's height, used as the lower end of the chest so the body runs off the bottom at
    // any size.
    const float s = static_cast<float>(c.tex->height);
    const glm::vec4 skin = rgb(look.skin);
    const bool gi = look.outfit == Outfit::Karateka;
    // The gi takes precedence over tankTop, here and in the branches below.
    const glm::vec4 top = gi ? rgb(look.primary) : look.tankTop ? rgb(look.secondary) : skin;
    c.ellipse(cx, y0 + halfWidth * 0.55f, halfWidth, halfWidth * 0.6f, top);  // shoulders
    c.boxf(cx - halfWidth * 0.92f, y0 + halfWidth * 0.5f, cx + halfWidth * 0.92f, s, top);
    // The neck goes over the shoulders, and the callers draw the head afterwards so that the chin
    // lies over it.
    c.boxf(cx - halfWidth * 0.2f, y0 - halfWidth * 0.15f, cx + halfWidth * 0.2f, y0 + halfWidth * 0.3f, rgb(look.skin, 0.9f));  // neck
    if (gi) {
        // The V of the collar, the lapels crossing, the belt low down.
        c.triangle({cx - halfWidth * 0.3f, y0 + halfWidth * 0.1f}, {cx + halfWidth * 0.3f, y0 + halfWidth * 0.1f},
                   {cx, y0 + halfWidth * 0.9f}, rgb(look.skin, 0.95f));
        const glm::vec4 lapel = rgb(look.primary, 0.8f);
        // This lapel crosses the centre line by 0.1 of halfWidth and hangs lower; the next one is
        // drawn over it, which gives the overlap of a closed jacket.
        c.triangle({cx - halfWidth * 0.42f, y0 + halfWidth * 0.05f}, {cx - halfWidth * 0.26f, y0 + halfWidth * 0.05f},
                   {cx + halfWidth * 0.1f, y0 + halfWidth * 1.3f}, lapel);
        c.triangle({cx + halfWidth * 0.42f, y0 + halfWidth * 0.05f}, {cx + halfWidth * 0.26f, y0 + halfWidth * 0.05f},
                   {cx - halfWidth * 0.05f, y0 + halfWidth * 1.1f}, lapel);
    } else if (look.tankTop) {
        c.triangle({cx - halfWidth * 0.5f, y0 + halfWidth * 0.05f}, {cx + halfWidth * 0.5f, y0 + halfWidth * 0.05f},
                   {cx, y0 + halfWidth * 0.6f}, skin);
        // Skin over the ends of the shoulder ellipse leaves the cloth between them looking like
        // straps.
        c.ellipse(cx - halfWidth * 0.78f, y0 + halfWidth * 0.5f, halfWidth * 0.26f, halfWidth * 0.32f, skin);  // bare shoulders
        c.ellipse(cx + halfWidth * 0.78f, y0 + halfWidth * 0.5f, halfWidth * 0.26f, halfWidth * 0.32f, skin);
    } else {
        const glm::vec4 pec = rgb(look.skin, 0.86f);
        c.ellipse(cx - halfWidth * 0.38f, y0 + halfWidth * 0.95f, halfWidth * 0.34f, halfWidth * 0.06f, pec);
        c.ellipse(cx + halfWidth * 0.38f, y0 + halfWidth * 0.95f, halfWidth * 0.34f, halfWidth * 0.06f, pec);
    }
}

// The added 0.08 keeps the card from going fully black behind a dark outfit.
glm::vec4 backdrop(const FighterLook& look, float f) { return glm::vec4(glm::vec3(look.primary) * f + 0.08f, 1.0f); }

// A head-and-shoulders portrait of a roster look.
std::shared_ptr<Texture> avatar(int characterIndex, int size) {
    // The index is used directly, so it must already lie within the roster.
    const FighterLook look = rosterLooks()[static_cast<std::size_t>(characterIndex)];
    Canvas c{Texture::solid(size, size, 0)};
    const float s = static_cast<float>(size);
    c.gradient(backdrop(look, 0.7f), backdrop(look, 0.25f));
    // At size 128 the head has radius 28.2 around y = 57.6, so the chin ends near 85.8, just where
    // the neck begins at 86.3. Changing one of these factors means adjusting the others.
    torso(c, look, s * 0.5f, s * 0.74f, s * 0.44f);
    head(c, look, s * 0.5f, s * 0.45f, s * 0.22f);
    c.tex->name = "avatar" + std::to_string(characterIndex);
    return c.tex;
}

// The fighter from the waist up with the guard raised: gloves for a boxer,
// fists and the belt for a karateka, on a card in the outfit's colour.
std::shared_ptr<Texture> halfBody(int characterIndex) {
    const FighterLook look = rosterLooks()[static_cast<std::size_t>(characterIndex)];
    const int w = 256, h = 320;
    Canvas c{Texture::solid(w, h, 0)};
    const float cx = w * 0.5f;
    c.gradient(backdrop(look, 0.75f), backdrop(look, 0.2f));
    c.ellipse(cx, h * 0.42f, w * 0.46f, w * 0.46f, {1, 1, 1, 0.08f});  // a soft halo behind the head
    // At w = 256 the clamp holds the half width between 82.7 and 121.6 pixels, so even the
    // bulkiest fighter stays inside the card's half width of 128.
    const float halfWidth = w * 0.38f * std::clamp(look.bulk, 0.85f, 1.25f);
    torso(c, look, cx, h * 0.42f, halfWidth);
    head(c, look, cx, h * 0.28f, w * 0.15f);
    const bool gi = look.outfit == Outfit::Karateka;
    // The belt comes before the arms so that the forearms pass in front of it.
    if (gi) c.boxf(cx - halfWidth * 0.92f, h * 0.9f, cx + halfWidth * 0.92f, h * 0.96f, rgb(look.belt));
    // The guard: forearms up from the bottom corners, hands at the chin.
    const glm::vec4 sleeve = gi ? rgb(look.primary, 0.9f) : rgb(look.skin, 0.92f);
    const glm::vec4 hand = gi ? rgb(look.skin) : rgb(look.primary);
    // The side factor mirrors the arm about the centre line; fists follow forearms so they cover
    // the upper ends.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 elbow{cx + side * halfWidth * 0.95f, h * 0.98f}, fist{cx + side * w * 0.17f, h * 0.56f};
        // Thirteen overlapping discs form the forearm. At bulk 1 they are about 12 pixels apart
        // with a radius of 19, close enough to read as one limb; a longer arm or thinner discs
        // would need more steps.
        for (int k = 0; k <= 12; ++k) {
            const glm::vec2 p = glm::mix(elbow, fist, k / 12.0f);
            c.ellipse(p.x, p.y, w * 0.075f, w * 0.075f, sleeve);
        }
        const float r = gi ? w * 0.075f : w * 0.105f;
        c.ellipse(fist.x, fist.y, r, r * 1.05f, hand);
        // Subtracting side moves the highlight toward the middle of the card on both hands.
        c.ellipse(fist.x - side * r * 0.3f, fist.y - r * 0.35f, r * 0.35f, r * 0.2f, {1, 1, 1, 0.25f});  // shine
        // The glove's cuff, in the second outfit colour.
        if (!gi) c.boxf(fist.x - r * 0.9f, fist.y + r * 0.7f, fist.x + r * 0.9f, fist.y + r * 1.05f, rgb(look.secondary));
    }
    c.tex->name = "halfbody" + std::to_string(characterIndex);
    return c.tex;
}

// Arena floors: canvas weave, wood boards, blue mat, red mat, charcoal mat.
std::shared_ptr<Texture> ground(int n) {
    const int size = 256;
    Canvas c{Texture::solid(size, size, 0xffffffff)};
    const glm::vec3 bases[] = {{0.78f, 0.74f, 0.66f}, {0.55f, 0.36f, 0.20f}, {0.16f, 0.30f, 0.62f}, {0.62f, 0.14f, 0.14f},
                               {0.24f, 0.25f, 0.28f}};
    // Floors count from 1, so n = 1 takes the first colour and 6 would wrap round to it again.
    const glm::vec3 base = bases[(n - 1) % 5];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float v = 1.0f;
            // Floor 2 gets wavy grain lines and a dark two-pixel seam every 64 pixels. The others
            // get a checker of 4-pixel cells at 0.9 or 1.0 brightness, less a small repeating
            // speckle of at most 0.048.
            if (n == 2) v = 0.85f + 0.15f * std::sin(y * 0.9f + std::sin(x * 0.05f) * 3.0f) - ((x % 64) < 2 ? 0.3f : 0.0f);
            else v = 0.9f + 0.1f * (((x / 4) + (y / 4)) % 2) - 0.06f * ((x * 7 + y * 13) % 5) / 5.0f;
            c.put(x, y, glm::vec4(base * v, 1.0f));
        }
    c.tex->name = "ground" + std::to_string(n);
    return c.tex;
}

// A cheap repeatable noise from a pixel's coordinates, 0..1.
float grain(int x, int y, int salt = 0) {
    // Unsigned arithmetic wraps by definition, so the large products are well defined and the same
    // inputs give the same picture each time. A different salt gives another value for the same
    // coordinates.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits over 65535 can yield exactly 1.0, which callers that turn the result into an
    // index must allow for.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// The crowd in the stands: rows of heads and shoulders in the dark, some
// lit, a few flashes of camera light.
std::shared_ptr<Texture> crowd() {
    const int w = 256, h = 128;
    Canvas c{Texture::solid(w, h, 0x100c0aff)};
    const glm::vec3 shirts[] = {{0.7f, 0.15f, 0.12f}, {0.15f, 0.25f, 0.6f}, {0.8f, 0.8f, 0.75f}, {0.2f, 0.2f, 0.22f},
                                {0.75f, 0.6f, 0.2f}, {0.2f, 0.5f, 0.3f}};
    const glm::vec3 skins[] = {{0.85f, 0.65f, 0.5f}, {0.6f, 0.42f, 0.3f}, {0.35f, 0.23f, 0.16f}};
    for (int row = 0; row < 4; ++row) {
        const float y = 20.0f + row * 32.0f;
        // Lower rows are brighter, from 0.45 at the top to 0.9 at the bottom, as if nearer the
        // ring.
        const float light = 0.45f + 0.15f * row;
        for (int k = 0; k < 16; ++k) {
            // Odd rows shift by half a seat, and up to 4 pixels of jitter break up the columns.
            const float x = 8.0f + k * 16.0f + (row % 2) * 8.0f + grain(k, row) * 4.0f;
            // The factor is 5.99 rather than 6 because grain may return 1.0: 5.99 truncates to 5,
            // the last shirt, while 6 would run past the array. The 2.99 for skins works the same
            // way.
            const glm::vec3 shirt = shirts[static_cast<int>(grain(k, row, 1) * 5.99f)];
            const glm::vec3 skin = skins[static_cast<int>(grain(k, row, 2) * 2.99f)];
            c.ellipse(x, y + 12.0f, 7.5f, 8.0f, glm::vec4(shirt * light, 1.0f));
            c.ellipse(x, y, 4.5f, 5.2f, glm::vec4(skin * light, 1.0f));
            // Roughly one spectator in fourteen gets a flash.
            if (grain(k, row, 3) > 0.93f) c.ellipse(x + 3, y + 4, 2.5f, 2.5f, {1, 1, 0.9f, 0.95f});
        }
    }
    c.tex->name = "crowd";
    return c.tex;
}

// Tatami: woven straw with a dark cloth edge around each mat.
std::shared_ptr<Texture> tatami() {
    const int w = 128, h = 256;
    Canvas c{Texture::solid(w, h, 0x000000ff)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float weave = 0.9f + 0.1f * std::sin(y * 1.6f) - 0.05f * grain(x, y);
            glm::vec3 col = glm::vec3(0.72f, 0.70f, 0.45f) * weave;
            if (x < 6 || x >= w - 6) col = {0.12f, 0.16f, 0.10f};
            // Darkens whatever colour was chosen above, cloth edge included, so this comes after
            // it.
            if (y < 3 || y >= h - 3) col *= 0.7f;
            c.put(x, y, glm::vec4(col, 1.0f));
        }
    c.tex->name = "tatami";
    return c.tex;
}

// Shoji: white paper panes in a dark wooden lattice.
std::shared_ptr<Texture> shoji() {
    const int size = 128;
    Canvas c{Texture::solid(size, size, 0x000000ff)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Bars start every 32 pixels across and every 42 down. The next upright would start at
            // 128, outside the picture, so the last two tests close the right and bottom edges
            // with 4 pixels of wood.
            const bool frame = x % 32 < 3 || y % 42 < 3 || x > size - 5 || y > size - 5;
            const glm::vec3 paper = glm::vec3(0.95f, 0.92f, 0.84f) * (0.96f + 0.04f * grain(x, y));
            c.put(x, y, glm::vec4(frame ? glm::vec3(0.28f, 0.17f, 0.09f) : paper, 1.0f));
        }
    c.tex->name = "shoji";
    return c.tex;
}

// Old red brick with pale mortar.
std::shared_ptr<Texture> brick() {
    const int size = 128;
    Canvas c{Texture::solid(size, size, 0x000000ff)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Courses are 16 pixels high, and odd ones shift by half a 32-pixel brick.
            const int row = y / 16, shift = row % 2 ? 16 : 0;
            const bool mortar = y % 16 < 2 || (x + shift) % 32 < 2;
            // The number stays the same across one brick, giving it a single tone. Pixel (20, 20)
            // is in row 1, shifted to 36, so its number is 1 * 7 + 13 = 20; the second grain then
            // roughens individual pixels.
            const int brickId = ((x + shift) / 32) * 7 + row * 13;
            const glm::vec3 red = glm::vec3(0.55f, 0.2f, 0.14f) * (0.8f + 0.25f * grain(brickId, row, 5)) * (0.94f + 0.06f * grain(x, y));
            c.put(x, y, glm::vec4(mortar ? glm::vec3(0.62f, 0.6f, 0.55f) : red, 1.0f));
        }
    c.tex->name = "brick";
    return c.tex;
}

// Worn concrete with a faint seam grid.
std::shared_ptr<Texture> concrete() {
    const int size = 128;
    Canvas c{Texture::solid(size, size, 0x000000ff)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Fine grain per pixel plus coarser patches of 8 by 8. Just the first row and column
            // are darkened, so the seams form a grid once the texture is repeated.
            const float v = 0.42f + 0.06f * grain(x, y) + 0.05f * grain(x / 8, y / 8, 9) - (x < 1 || y < 1 ? 0.1f : 0.0f);
            c.put(x, y, glm::vec4(glm::vec3(v, v, v * 1.04f), 1.0f));
        }
    c.tex->name = "concrete";
    return c.tex;
}

// The ring's canvas: blue with a white circle in the middle or, for the
// canvas running on past the ring's near edge, plain.
std::shared_ptr<Texture> ringCanvasPicture(bool circle) {
    const int w = 256, h = 128;
    Canvas c{Texture::solid(w, h, 0x000000ff)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A circle 3.2 units across the 17 × 9.5 canvas it is stretched over.
            const float dx = (x - w * 0.5f) / (3.2f / 17.0f * w), dy = (y - h * 0.5f) / (3.2f / 9.5f * h);
            // The distance is 1 at about 48.2 pixels sideways and 43.1 pixels up or down from the
            // middle. The ellipse in the picture becomes round when stretched over the canvas;
            // other canvas proportions need new divisors.
            const float d = std::sqrt(dx * dx + dy * dy);
            glm::vec3 col = glm::vec3(0.10f, 0.22f, 0.52f) * (0.94f + 0.06f * grain(x, y));
            // The white line covers 3% of the radius on either side; inside it the blue is
            // brightened.
            if (circle && std::abs(d - 1.0f) < 0.03f) col = {0.85f, 0.85f, 0.9f};
            else if (circle && d < 1.0f) col *= 1.18f;
            c.put(x, y, glm::vec4(col, 1.0f));
        }
    c.tex->name = circle ? "ringcanvas" : "ringcanvasplain";
    return c.tex;
}

// Without parameters, these two can be handed to addPure directly like the other surfaces.
std::shared_ptr<Texture> ringCanvas() { return ringCanvasPicture(true); }
std::shared_ptr<Texture> ringCanvasPlain() { return ringCanvasPicture(false); }

}  // namespace

// Several path families number characters differently: some by fighter number from 1, others by
// roster index from 0.
void registerPictures(engine::Resources& r) {
    // Fighter n's small picture and card; opponents' small pictures by character index.
    for (int n = 1; n <= kFighters; ++n) {
        // Fighter n has roster index n + 13, following opponents 0 to 13, so fighter 1 is index
        // 14. The path functions below subtract the same 13, and all these places must change
        // together.
        r.add<Texture>("CharacterAvatar/" + std::to_string(n), [n] { return avatar(n + 13, 128); });
        r.add<Texture>("FighterHalfBody/" + std::to_string(n), [n] { return halfBody(n + 13); });
    }
    for (int i = 0; i < kOpponents; ++i)
        r.add<Texture>("OpponentAvatar/" + std::to_string(i), [i] { return avatar(i, 128); });
    // "CharacterHalfBody/N": opponent character N for 0..13 (opponents 1..12
    // look like fighters 1..12, 13 is the champion), fighter N from 14 on.
    for (int n = 0; n <= kFighters; ++n)
        r.add<Texture>("CharacterHalfBody/" + std::to_string(n), [n] { return halfBody(n < kOpponents ? n : n + 13); });
    // Every character of the roster, opponents included, by character index.
    for (int i = 0; i < static_cast<int>(rosterLooks().size()); ++i)
        r.add<Texture>("CharacterPortrait/" + std::to_string(i), [i] { return avatar(i, 128); });
    // The surfaces from here on depend on fixed values and their number alone, whereas the
    // portraits above read the roster.
    for (int n = 1; n <= 5; ++n) r.addPure<Texture>("Textures/g" + std::to_string(n), [n] { return ground(n); });
    r.addPure<Texture>("Textures/Stage/Crowd", crowd);
    r.addPure<Texture>("Textures/Stage/Tatami", tatami);
    r.addPure<Texture>("Textures/Stage/Shoji", shoji);
    r.addPure<Texture>("Textures/Stage/Brick", brick);
    r.addPure<Texture>("Textures/Stage/Concrete", concrete);
    r.addPure<Texture>("Textures/Stage/RingCanvas", ringCanvas);
    r.addPure<Texture>("Textures/Stage/RingCanvasPlain", ringCanvasPlain);
}

// Undoes the numbering used at registration: index 3 gives "OpponentAvatar/3" and index 14 gives
// "CharacterAvatar/1".
std::string smallPictureFor(int characterIndex) {
    if (characterIndex < 0 || characterIndex >= kCharacters) return {};
    return characterIndex < kOpponents ? "OpponentAvatar/" + std::to_string(characterIndex)
                                       : "CharacterAvatar/" + std::to_string(characterIndex - 13);
}

// Fighters need their own prefix because "CharacterHalfBody/" counts by fighter number from
// kOpponents on, not by roster index. Index 20 therefore becomes "FighterHalfBody/7".
std::string bigPictureFor(int characterIndex) {
    if (characterIndex < 0 || characterIndex >= kCharacters) return {};
    return characterIndex < kOpponents ? "CharacterHalfBody/" + std::to_string(characterIndex)
                                       : "FighterHalfBody/" + std::to_string(characterIndex - 13);
}

}  // namespace content
