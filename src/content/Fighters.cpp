/*
 * Turns a fighter's look into a jointed figure with a single body mesh, and holds the looks of the
 * whole roster. Builder makes the tree of bones, then takes the finished model for that look from
 * FighterModels or has ModelMaker gather one, with the parts sorted by bone and the colours put in
 * a small palette. FighterSkin copies the shared mesh for its own fighter and rewrites the
 * vertices of pieces whose bones have moved, at the end of each frame when there is a screen to
 * draw to. Pieces find their bones by name, so the skeleton must exist before a model is made or
 * bound. Models are shared between fighters of equal look and must not be changed once kept.
 */
#include "content/Fighters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/animation/Humanoid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

using namespace animation::humanoid;
using engine::GameObject;
using render::Mesh;

// ---- meshes ---------------------------------------------------------------

// A sphere stretched to `size` with the stretch baked into positions and
// normals, so the part itself keeps a unit scale whatever the renderer does
// with scaled normals.
std::shared_ptr<Mesh> ellipsoid(glm::vec3 size, int segments = 18, int rings = 12) {
    // A radius of 0.5 makes the sphere one unit across, so `size` is the full width, height and
    // depth rather than the radii.
    auto m = Mesh::sphere(0.5f, segments, rings);
    for (auto& v : m->vertices) {
        v.position *= size;
        // Normals are divided where positions are multiplied, to stay at right angles to the
        // stretched surface. With a size of (0.2, 0.1, 0.2), a normal of (0.71, 0.71, 0) becomes
        // about (0.45, 0.89, 0) and leans towards the flattened axis. No side of the size may be
        // zero.
        v.normal = glm::normalize(v.normal / size);
    }
    return m;
}

// Copies a part into a larger mesh, moved by `place`. The source is left as it is, so one mesh can
// be added several times, as band() does with its box.
void append(Mesh& into, const Mesh& part, const glm::mat4& place) {
    // The inverse transpose keeps normals right under uneven scales, which the bands rely on. It
    // needs a matrix that can be inverted, so no scale in `place` may be zero.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(place)));
    // Taken before the new vertices go in. If the mesh already holds 100 vertices, the part's
    // index 0 has to become 100.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    for (const auto& v : part.vertices)
        into.vertices.push_back({glm::vec3(place * glm::vec4(v.position, 1.0f)), glm::normalize(normals * v.normal), v.uv});
    for (auto i : part.indices) into.indices.push_back(base + i);
}

// The matrix scales first, then turns, then moves. A box is therefore sized along its own sides
// before it is tilted, and the position is not affected by either.
glm::mat4 placed(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 degrees = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(engine::quatFromEuler(degrees));
    return glm::scale(m, scale);
}

// An oval band (belt, headband, waistband) with optional hanging ends, as one
// mesh so one material colours all of it.
std::shared_ptr<Mesh> band(glm::vec2 radii, float height, const std::vector<glm::mat4>& ends) {
    auto out = std::make_shared<Mesh>();
    out->name = "Band";
    // The cylinder is one unit across and one high, so the scale is its final size. The radii are
    // doubled for that reason: 0.158 gives a band 0.316 wide.
    append(*out, *Mesh::cylinder(0.5f, 1.0f, 28), placed({}, {radii.x * 2.0f, height, radii.y * 2.0f}));
    auto end = Mesh::box(glm::vec3(1.0f));
    // A unit box, so the scale inside each end's matrix is that end's real size.
    for (const auto& e : ends) append(*out, *end, e);
    return out;
}

// The clamp matters for factors above 1, which could push a bright channel out of range.
glm::vec3 scaledColour(glm::vec3 c, float f) { return glm::clamp(c * f, glm::vec3(0.0f), glm::vec3(1.0f)); }

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. Clamping first keeps a value above
// 1 from wrapping round in the 8-bit type.
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Gathers a look's parts into one mesh per bone. A part's vertices carry its
// colour's palette slot in uv.x until finish() lays the palette out.
class ModelMaker {
public:
    // Finds the bone's piece or starts one, finds the colour's slot or adds one, then appends the
    // part. Pieces and slots are therefore numbered in order of first use, and the same look gives
    // the same layout each time.
    void add(const std::string& bone, const Mesh& part, const glm::mat4& place, glm::vec3 color) {
        auto it = std::find_if(model_.pieces.begin(), model_.pieces.end(), [&](const auto& p) { return p.bone == bone; });
        if (it == model_.pieces.end()) {
            auto mesh = std::make_shared<Mesh>();
            mesh->name = bone;
            model_.pieces.push_back({bone, std::move(mesh)});
            it = std::prev(model_.pieces.end());
        }
        // Colours are matched exactly, so two shades share a texel only when all three channels
        // are equal. The insert returns a fresh iterator, since growing the vector makes the old
        // one invalid.
        auto slot = std::find(colors_.begin(), colors_.end(), color);
        if (slot == colors_.end()) slot = colors_.insert(colors_.end(), color);
        Mesh& into = *it->mesh;
        // Marks where this part begins, so that only its own vertices get the slot number. Their
        // original texture coordinates are overwritten, as the palette is the sole texture a body
        // uses.
        const std::size_t first = into.vertices.size();
        append(into, part, place);
        const float index = static_cast<float>(slot - colors_.begin());
        for (std::size_t i = first; i < into.vertices.size(); ++i) into.vertices[i].uv = {index, 0.5f};
    }

    // Set from outside by Builder::torso() and moved into the model by finish(). They stay empty
    // for a look without a belt, which is how dress() knows not to make one.
    std::shared_ptr<Mesh> belt;
    std::string beltBone;
    glm::vec3 beltPosition{0.0f};

    // Lays out the palette, joins the pieces into one body and hands over the model. It moves the
    // gathered data out, so a maker can be finished just once and takes no more parts afterwards.
    std::shared_ptr<FighterModel> finish() {
        // One texel per colour, read at its centre without filtering: the
        // exact colour the part would have had as a material of its own.
        auto palette = std::make_shared<render::Texture>();
        palette->name = "FighterPalette";
        // At least one texel, so that a look without parts still gives a valid texture and no
        // division by zero below.
        palette->width = std::max<int>(1, static_cast<int>(colors_.size()));
        palette->height = 1;
        // Filling with 255 also sets the alpha; the loop below writes just the three colour
        // channels.
        palette->rgba.assign(static_cast<std::size_t>(palette->width) * 4, 255);
        for (std::size_t i = 0; i < colors_.size(); ++i)
            for (int c = 0; c < 3; ++c) palette->rgba[i * 4 + static_cast<std::size_t>(c)] = channel(colors_[i][c]);
        palette->smooth = false;
        palette->mipmaps = false;
        palette->repeat = false;
        const float width = static_cast<float>(palette->width);
        auto body = std::make_shared<Mesh>();
        body->name = "Body";
        for (auto& piece : model_.pieces) {
            // Turns the slot number into the centre of its texel: slot 2 of 8 becomes 2.5 / 8 =
            // 0.3125. This must happen once per piece and only now, when the final width is known.
            for (auto& v : piece.mesh->vertices) v.uv.x = (v.uv.x + 0.5f) / width;
            // FighterSkin uses this start to find the piece's vertices in the joined mesh, so the
            // pieces and the body must keep the same vertex order.
            piece.firstVertex = body->vertices.size();
            const auto base = static_cast<std::uint32_t>(piece.firstVertex);
            // The vertices are copied still in their bones' spaces, so the joined body has no
            // sensible shape until FighterSkin::pose() has placed every piece.
            body->vertices.insert(body->vertices.end(), piece.mesh->vertices.begin(), piece.mesh->vertices.end());
            for (auto i : piece.mesh->indices) body->indices.push_back(base + i);
        }
        // The pieces stay in the model beside the joined body, because posing starts from their
        // unmoved vertices each time.
        model_.body = std::move(body);
        model_.palette = std::make_shared<render::Material>();
        model_.palette->name = "Fighter";
        model_.palette->mainTexture = std::move(palette);
        model_.belt = std::move(belt);
        model_.beltBone = std::move(beltBone);
        model_.beltPosition = beltPosition;
        return std::make_shared<FighterModel>(std::move(model_));
    }

private:
    FighterModel model_;
    std::vector<glm::vec3> colors_;
};

// ---- building ---------------------------------------------------------------

class Builder {
public:
    // Height and bulk are clamped so that an extreme look still gives a usable figure. The
    // skeleton's width takes half of the bulk's change: a bulk of 1.25 gives 1.125. That factor
    // reads b_, so b_ must stay declared before w_. The look is held by reference and must outlive
    // the builder.
    Builder(engine::World& world, const FighterLook& look)
        : world_(world),
          look_(look),
          h_(std::clamp(look.height, 0.7f, 1.6f)),
          b_(std::clamp(look.bulk, 0.7f, 1.5f)),
          w_(0.5f + 0.5f * b_) {}

    // The root stands at floor level and the hips hang one unit above it, times the height. The
    // skeleton comes before dress(), which looks bones up by name.
    GameObject& build(GameObject* parent) {
        GameObject& root = world_.create("Fighter", parent);
        skeleton(bone(kHips, root, {0.0f, 1.0f, 0.0f}));
        dress();
        return root;
    }

    // The skeleton and clothes below `hips`, which stands in for the hips bone.
    void buildBody(GameObject& hips) {
        skeleton(hips);
        dress();
    }

    // The look's parts, gathered per bone; needs the skeleton for the bones' names.
    std::shared_ptr<FighterModel> makeModel() {
        // The part functions write through model_, which points at this local maker just while
        // they run. It is cleared before the return so that it never points at a maker that is
        // gone.
        ModelMaker maker;
        model_ = &maker;
        torso();
        head();
        hair();
        arm(-1.0f);
        arm(1.0f);
        leg(-1.0f);
        leg(1.0f);
        model_ = nullptr;
        return maker.finish();
    }

private:
    // The body and the belt under the hips, from the look's shared model
    // (made now when no fighter has worn the look yet).
    void dress() {
        // The models belong to the engine's service, so all fighters in all its worlds share them.
        // Two fighters of equal look use one model, and the costly gathering of parts is done for
        // the first.
        auto& models = world_.engine().service<FighterModels>();
        std::shared_ptr<const FighterModel> model = models.find(look_);
        if (!model) {
            model = makeModel();
            models.keep(look_, model);
        }
        std::vector<GameObject*> bones;
        // One entry for each piece, in the pieces' order, because FighterSkin pairs the two lists
        // by index. A name that is not found still takes its place as null.
        for (const auto& piece : model->pieces) bones.push_back(boneNamed(piece.bone));
        GameObject& body = world_.create("Mesh Body", hips_);
        auto& r = body.addComponent<render::MeshRenderer>();
        // The palette material is shared by all fighters of this look, so changing it through one
        // would recolour the others too.
        r.sharedMaterial = model->palette;
        // Binding comes after the renderer is added, as it looks for the renderer on the same
        // object to give it a mesh.
        body.addComponent<FighterSkin>().bind(model, std::move(bones));
        if (model->belt) {
            if (GameObject* b = boneNamed(model->beltBone)) {
                // The belt is an object of its own, outside the posed body. As a child of its bone
                // it follows the hips without any vertex work.
                GameObject& o = world_.create("Mesh Belt", b);
                o.transform().localPosition = model->beltPosition;
                o.setTag("Belt");
                auto& belt = o.addComponent<render::MeshRenderer>();
                belt.mesh = model->belt;
                // The mesh is shared but the material is made anew for each fighter, so
                // recolouring one belt leaves the others alone.
                auto material = std::make_shared<render::Material>();
                material->name = "Belt";
                material->color = glm::vec4(look_.belt, 1.0f);
                belt.sharedMaterial = std::move(material);
            }
        }
    }

    // The hips keep their skeleton name in the model whatever the object
    // standing in for them is called (a template's root is renamed later).
    std::string boneName(const GameObject& bone) const { return &bone == hips_ ? std::string(kHips) : bone.name(); }
    // The hips are answered by role, whatever their object is called; the rest are searched by
    // name and give null when missing. This has to agree with boneName(), which names the pieces.
    GameObject* boneNamed(const std::string& name) const {
        if (name == kHips) return hips_;
        for (GameObject* b : bones_)
            if (b->name() == name) return b;
        return nullptr;
    }

    // The bones of one half of the body, so that arm() and leg() can build either side with the
    // same code. Filled by skeleton().
    struct Side {
        GameObject* shoulder;
        GameObject* arm;
        GameObject* foreArm;
        GameObject* hand;
        GameObject* upLeg;
        GameObject* leg;
        GameObject* foot;
        GameObject* toe;
    };

    bool boxer() const { return look_.outfit == Outfit::Boxer; }
    bool karateka() const { return look_.outfit == Outfit::Karateka; }
    // Reference sizes are for a 1.8-unit fighter of normal build: lengths
    // follow the height, girth follows height and bulk.
    glm::vec3 len(float x, float y, float z) const { return {x * h_, y * h_, z * h_}; }
    // Bulk widens x and z but leaves y alone, so a heavy fighter gets thicker without getting
    // taller. At height 1 and bulk 1.25, a pelvis of 0.30 by 0.17 becomes 0.375 by 0.17.
    glm::vec3 girth(float x, float y, float z) const { return {x * h_ * b_, y * h_, z * h_ * b_}; }
    float thick(float r) const { return r * h_ * b_; }
    glm::vec3 skin(float f = 1.0f) const { return scaledColour(look_.skin, f); }

    // Makes a bone and notes it for boneNamed(). Offsets are reference sizes; only x takes the
    // width factor. An arm offset of 0.13 at height 1.08 and bulk 1.25 becomes 0.13 * 1.08 * 1.125
    // = 0.158.
    GameObject& bone(const char* name, GameObject& parent, glm::vec3 offset) {
        GameObject& b = world_.create(name, &parent);
        bones_.push_back(&b);
        b.transform().localPosition = {offset.x * h_ * w_, offset.y * h_, offset.z * h_};
        return b;
    }

    void skeleton(GameObject& hips) {
        hips_ = &hips;
        // build() has already listed the hips through bone(), while buildBody() brings an object
        // made elsewhere. The check covers both without listing it twice.
        if (std::find(bones_.begin(), bones_.end(), &hips) == bones_.end()) bones_.push_back(&hips);
        spine_ = &bone(kSpine, *hips_, {0.0f, 0.10f, -0.01f});
        spine1_ = &bone(kSpine1, *spine_, {0.0f, 0.13f, 0.0f});
        spine2_ = &bone(kSpine2, *spine1_, {0.0f, 0.13f, 0.005f});
        neck_ = &bone(kNeck, *spine2_, {0.0f, 0.16f, 0.0f});
        head_ = &bone(kHead, *neck_, {0.0f, 0.10f, 0.02f});
        bone(kHeadTopEnd, *head_, {0.0f, 0.18f, 0.0f});
        // The left side has negative x. Both arms and legs hang straight down at rest, and arm()
        // and leg() repeat these same bone lengths for the limbs, so a length changed here must be
        // changed there too.
        for (float s : {-1.0f, 1.0f}) {
            const bool left = s < 0.0f;
            Side& side = left ? left_ : right_;
            side.shoulder = &bone(left ? kLeftShoulder : kRightShoulder, *spine2_, {0.05f * s, 0.10f, 0.0f});
            side.arm = &bone(left ? kLeftArm : kRightArm, *side.shoulder, {0.13f * s, 0.0f, 0.0f});
            side.foreArm = &bone(left ? kLeftForeArm : kRightForeArm, *side.arm, {0.0f, -0.29f, 0.0f});
            side.hand = &bone(left ? kLeftHand : kRightHand, *side.foreArm, {0.0f, -0.26f, 0.0f});
            side.upLeg = &bone(left ? kLeftUpLeg : kRightUpLeg, *hips_, {0.09f * s, -0.05f, 0.0f});
            side.leg = &bone(left ? kLeftLeg : kRightLeg, *side.upLeg, {0.0f, -0.45f, 0.0f});
            side.foot = &bone(left ? kLeftFoot : kRightFoot, *side.leg, {0.0f, -0.42f, 0.0f});
            side.toe = &bone(left ? kLeftToeBase : kRightToeBase, *side.foot, {0.0f, -0.05f, 0.13f});
        }
    }

    // A body part in its bone's space, baked into that bone's piece in the
    // part's colour.
    void part(GameObject& bone, std::shared_ptr<Mesh> mesh, glm::vec3 color, glm::vec3 position,
              glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        // Turns the part about its own origin and then moves it to its place in the bone. It may
        // be called only while makeModel() runs, as model_ is null at other times.
        model_->add(boneName(bone), *mesh, glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), color);
    }
    void part(GameObject& bone, std::shared_ptr<Mesh> mesh, glm::vec3 color, glm::vec3 position, glm::vec3 degrees) {
        part(bone, std::move(mesh), color, position, engine::quatFromEuler(degrees));
    }

    // The name is not used: a part becomes vertices, not an object. It just tells the reader of
    // the calls below what each shape is.
    void box(GameObject& bone, const std::string&, glm::vec3 size, glm::vec3 color, glm::vec3 position,
             glm::vec3 degrees = glm::vec3(0.0f)) {
        part(bone, Mesh::box(size), color, position, degrees);
    }

    void blob(GameObject& bone, const std::string&, glm::vec3 size, glm::vec3 color, glm::vec3 position,
              glm::vec3 degrees = glm::vec3(0.0f), int segments = 18) {
        // Rings follow the segments at two thirds, with 6 as the least: 18 gives 12 and 24 gives
        // 16, while 8 would give 5 and is raised to 6. Small features pass a low count to save
        // vertices.
        part(bone, ellipsoid(size, segments, std::max(6, segments * 2 / 3)), color, position, degrees);
    }

    // A capsule from a to b in the bone's space; the caps round over the joints.
    void limb(GameObject& bone, const std::string&, glm::vec3 a, glm::vec3 b, float radius, glm::vec3 color) {
        glm::vec3 d = b - a;
        const float length = glm::length(d);
        if (d.y < 0.0f) d = -d;  // a capsule is symmetric; keeps the turn away from 180 degrees
        // When both ends fall together there is no direction to divide out, so the capsule stays
        // upright.
        const glm::quat turn = length > 1e-5f ? glm::rotation(glm::vec3(0, 1, 0), d / length) : glm::quat(1, 0, 0, 0);
        // The extra 1.2 radii carry the shape beyond its end points so that neighbouring limbs
        // overlap at a joint. The middle is taken from a and b, which the sign change above does
        // not touch.
        part(bone, Mesh::capsule(radius, length + radius * 1.2f, 16), color, (a + b) * 0.5f, turn);
    }

    void torso() {
        // The upper body is one colour: the jacket for a karateka, the trim for a boxer's tank
        // top, or bare skin. The looseness next to it is added to the reference size, so it grows
        // with the fighter as well.
        const glm::vec3 top = karateka() ? look_.primary : look_.tankTop ? look_.secondary : skin();
        const float loose = karateka() ? 0.02f : look_.tankTop ? 0.008f : 0.0f;  // cloth sits over the body
        // Lower garment: shorts for a boxer, gi trousers for a karateka.
        box(*hips_, "Pelvis", girth(0.30f, 0.17f, 0.20f), look_.primary, len(0.0f, -0.01f, 0.0f));
        box(*spine_, "Waist", girth(0.28f + loose, 0.17f, 0.19f + loose), top, len(0.0f, 0.06f, 0.0f));
        box(*spine1_, "Ribs", girth(0.32f + loose, 0.16f, 0.20f + loose), top, len(0.0f, 0.07f, 0.0f));
        box(*spine2_, "Chest", girth(0.38f + loose, 0.19f, 0.22f + loose), top, len(0.0f, 0.07f, 0.005f));
        box(*spine2_, "Trapezius", girth(0.24f, 0.07f, 0.14f), karateka() ? look_.primary : skin(),
            len(0.0f, 0.15f, -0.01f));

        // Half of the bare chest's depth of 0.22, scaled the same way as the chest itself, so that
        // things placed on it stay at the surface for any build.
        const float front = 0.11f * b_ * h_;
        if (boxer()) {
            // A tank top hides the chest, so the muscles are added on bare skin alone.
            if (!look_.tankTop) {
                for (float s : {-1.0f, 1.0f})
                    blob(*spine2_, s < 0 ? "LeftPec" : "RightPec", girth(0.15f, 0.09f, 0.05f), skin(0.95f),
                         {0.07f * s * b_ * h_, 0.09f * h_, front});
            }
            // Waistband over the top of the shorts.
            part(*hips_, band({0.158f * b_ * h_, 0.106f * b_ * h_}, 0.05f * h_, {}), look_.secondary,
                 len(0.0f, 0.075f, 0.0f));
            // All that follows is the gi. A boxer leaves here with the maker's belt still null.
            return;
        }
        // Gi jacket: the skirt below the belt, crossed lapels, skin in the V of the collar.
        box(*hips_, "JacketSkirt", girth(0.34f, 0.18f, 0.235f), look_.primary, len(0.0f, -0.05f, 0.0f));
        // At height and bulk 1 this is 0.131. With half the lapel's 0.012 thickness taken off, its
        // back lies at 0.125, just where the loosened chest ends: 0.24 / 2 plus its offset of
        // 0.005.
        const float lapelZ = front + 0.021f * h_;
        for (float s : {-1.0f, 1.0f})
            box(*spine2_, s < 0 ? "LeftLapel" : "RightLapel", len(0.05f, 0.26f, 0.012f), scaledColour(look_.secondary, 0.92f),
                {0.045f * s * h_, 0.05f * h_, lapelZ}, {0.0f, 0.0f, 24.0f * s});
        // A square turned by 45 degrees, so its lower corner makes the V. It is centred slightly
        // behind the lapels, which lets them cover its edges.
        box(*spine2_, "Collar", len(0.075f, 0.075f, 0.01f), skin(0.97f), {0.0f, 0.135f * h_, lapelZ - 0.004f * h_},
            {0.0f, 0.0f, 45.0f});
        // The belt, knotted in front with both ends hanging: one mesh so the
        // menus can recolour it through the "Belt" tag.
        const float bx = 0.172f * b_ * h_, bz = 0.125f * b_ * h_;
        // The knot and its two ends, placed relative to the belt's centre. They start from bz, the
        // belt's front, and have slightly different depths so that overlapping faces do not
        // flicker.
        std::vector<glm::mat4> knot = {
            placed({0.0f, 0.0f, bz + 0.01f * h_}, len(0.06f, 0.055f, 0.03f)),
            placed({-0.025f * h_, -0.08f * h_, bz + 0.014f * h_}, len(0.035f, 0.15f, 0.012f), {0.0f, 0.0f, -12.0f}),
            placed({0.03f * h_, -0.075f * h_, bz + 0.016f * h_}, len(0.035f, 0.14f, 0.012f), {0.0f, 0.0f, 15.0f}),
        };
        // The belt goes to the maker directly instead of through part(), which would bake it into
        // the body and its palette.
        model_->belt = band({bx, bz}, 0.055f * h_, knot);
        model_->belt->name = "Belt";
        model_->beltBone = kHips;
        // Kept apart from the mesh, whose centre stays at the origin; dress() puts this position
        // on the belt's object.
        model_->beltPosition = len(0.0f, 0.075f, 0.0f);
    }

    void head() {
        // The neck takes only 40 percent of the bulk's change: a bulk of 1.25 makes it 1.1 times
        // as thick. The head itself follows the height alone, apart from a slight change in the
        // jaw.
        const float neckR = 0.052f * h_ * (0.6f + 0.4f * b_);
        limb(*neck_, "Neck", len(0.0f, -0.02f, 0.0f), len(0.0f, 0.11f, 0.015f), neckR, skin());

        GameObject& h = *head_;
        blob(h, "Head", len(0.18f, 0.21f, 0.21f), skin(), len(0.0f, 0.075f, 0.01f), {}, 24);
        blob(h, "Jaw", len(0.145f * (0.9f + 0.1f * b_), 0.10f, 0.14f), skin(), len(0.0f, 0.0f, 0.035f));
        blob(h, "Nose", len(0.032f, 0.05f, 0.04f), skin(0.93f), len(0.0f, 0.058f, 0.112f), {}, 10);
        // The mouth is the skin colour with green and blue cut further than red, so it suits every
        // skin tone. The factor of 1 leaves only the clamp at work.
        box(h, "Mouth", len(0.045f, 0.008f, 0.01f), scaledColour(look_.skin * glm::vec3(0.75f, 0.45f, 0.45f), 1.0f),
            len(0.0f, 0.022f, 0.104f));
        const glm::vec3 brow = look_.hair;
        for (float s : {-1.0f, 1.0f}) {
            const std::string side = s < 0 ? "Left" : "Right";
            blob(h, side + "Eye", len(0.03f, 0.022f, 0.02f), {0.95f, 0.95f, 0.92f}, len(0.038f * s, 0.085f, 0.098f), {}, 10);
            // The pupil's centre is at a depth of 0.108, the very front of the eye (0.098 plus
            // half of 0.02), so half of it stands out and is seen.
            blob(h, side + "Pupil", len(0.015f, 0.015f, 0.01f), {0.08f, 0.06f, 0.05f}, len(0.038f * s, 0.085f, 0.108f),
                 {}, 8);
            box(h, side + "Brow", len(0.042f, 0.01f, 0.015f), brow, len(0.04f * s, 0.108f, 0.1f), {0, 0, -6.0f * s});
            blob(h, side + "Ear", len(0.022f, 0.05f, 0.035f), skin(0.95f), len(0.091f * s, 0.07f, 0.0f), {}, 10);
        }
        if (look_.facialHair == FacialHair::Beard)
            blob(h, "Beard", len(0.155f, 0.105f, 0.145f), look_.hair, len(0.0f, -0.005f, 0.04f));
        if (look_.facialHair == FacialHair::Goatee)
            blob(h, "Goatee", len(0.05f, 0.05f, 0.04f), look_.hair, len(0.0f, -0.015f, 0.097f), {}, 12);
        // Every style except None gets the moustache, so a beard or a goatee comes with one, and
        // the Moustache style is this part alone.
        if (look_.facialHair != FacialHair::None)
            box(h, "Moustache", len(0.065f, 0.014f, 0.016f), look_.hair, len(0.0f, 0.037f, 0.106f));
        if (karateka() && look_.headband) {
            std::vector<glm::mat4> tails = {
                placed(len(-0.02f, -0.06f, -0.12f), len(0.025f, 0.12f, 0.008f), {0.0f, 0.0f, -15.0f}),
                placed(len(0.02f, -0.065f, -0.12f), len(0.025f, 0.12f, 0.008f), {0.0f, 0.0f, 15.0f}),
            };
            // The band's radii are 0.0085 more than half the hair cap's width and depth (0.094 and
            // 0.109), so it lies outside the hair. The tails are placed relative to the band's
            // centre and hang at the back.
            part(h, band({0.1025f * h_, 0.1175f * h_}, 0.03f * h_, tails), look_.secondary,
                 len(0.0f, 0.13f, 0.005f));
        }
    }

    void hair() {
        GameObject& h = *head_;
        const glm::vec3 c = look_.hair;
        // The base layer for most styles. It is a little larger than the skull but set further
        // back: its front is at 0.097 against the skull's 0.115, so the face stays clear while the
        // top and back are covered.
        auto cap = [&](glm::vec3 color) { blob(h, "Hair", len(0.188f, 0.215f, 0.218f), color, len(0.0f, 0.08f, -0.012f), {}, 22); };
        switch (look_.hairStyle) {
            case HairStyle::Bald: break;
            case HairStyle::Buzz: cap(c); break;
            case HairStyle::Short:
                cap(c);
                blob(h, "Fringe", len(0.16f, 0.05f, 0.07f), c, len(0.0f, 0.158f, 0.068f), {-20.0f, 0.0f, 0.0f});
                break;
            case HairStyle::Mohawk:
                // The cap here is 70 percent skin and 30 percent hair colour, and only the three
                // boxes of the crest get the full colour. They are tilted to follow the curve of
                // the head.
                cap(glm::mix(look_.skin, c, 0.3f));  // shaved sides
                box(h, "MohawkFront", len(0.03f, 0.07f, 0.09f), c, len(0.0f, 0.17f, 0.07f), {30.0f, 0.0f, 0.0f});
                box(h, "MohawkTop", len(0.03f, 0.07f, 0.09f), c, len(0.0f, 0.2f, -0.005f));
                box(h, "MohawkBack", len(0.03f, 0.07f, 0.09f), c, len(0.0f, 0.17f, -0.08f), {-30.0f, 0.0f, 0.0f});
                break;
            case HairStyle::Ponytail:
                cap(c);
                blob(h, "HairTie", len(0.04f, 0.04f, 0.04f), scaledColour(c, 0.7f), len(0.0f, 0.11f, -0.11f), {}, 10);
                limb(h, "Ponytail", len(0.0f, 0.10f, -0.125f), len(0.0f, -0.04f, -0.15f), 0.028f * h_, c);
                break;
            case HairStyle::Afro:
                // No cap is needed, as this ball is larger than one. Set back by 0.04, it ends at
                // 0.095 in front and leaves the face free.
                blob(h, "Afro", len(0.27f, 0.25f, 0.27f), c, len(0.0f, 0.115f, -0.04f), {}, 22);
                break;
            case HairStyle::Topknot:
                cap(c);
                blob(h, "Topknot", len(0.07f, 0.07f, 0.07f), c, len(0.0f, 0.2f, -0.035f), {}, 12);
                break;
        }
    }

    // Builds one arm; s is -1 for the left and 1 for the right, and multiplying an x offset by it
    // mirrors the part.
    void arm(float s) {
        Side& side = s < 0 ? left_ : right_;
        const std::string name = s < 0 ? "Left" : "Right";
        const glm::vec3 sleeve = look_.primary;
        blob(*side.arm, name + "Deltoid", girth(0.12f, 0.12f, 0.115f), karateka() ? sleeve : skin(),
             len(-0.005f * s, -0.01f, 0.0f));
        // The limb ends at -0.29, which is where skeleton() puts the forearm bone, so it meets the
        // elbow at any height.
        limb(*side.arm, name + "UpperArm", {}, len(0.0f, -0.29f, 0.0f), thick(0.047f), skin());
        limb(*side.foreArm, name + "ForeArm", {}, len(0.0f, -0.26f, 0.0f), thick(0.04f), skin());
        if (karateka()) {
            // The sleeve is a wider capsule round the bare arm, 0.058 against 0.047. The cuff
            // stops at -0.15 of the forearm's -0.26, so the skin below it has to be there.
            limb(*side.arm, name + "Sleeve", {}, len(0.0f, -0.29f, 0.0f), thick(0.058f), sleeve);
            limb(*side.foreArm, name + "Cuff", {}, len(0.0f, -0.15f, 0.0f), thick(0.052f), sleeve);
            blob(*side.hand, name + "Fist", girth(0.08f, 0.08f, 0.085f), skin(), len(0.0f, -0.04f, 0.008f), {}, 14);
            return;
        }
        // Gloves: a padded fist, the thumb on the inside, a cuff at the wrist.
        const float pad = 0.9f + 0.1f * b_;
        blob(*side.hand, name + "Glove", len(0.10f, 0.12f, 0.115f) * pad, look_.primary, len(0.0f, -0.06f, 0.012f));
        // The sign is turned round against s, which puts the thumb on the side towards the body on
        // either hand.
        blob(*side.hand, name + "Thumb", len(0.04f, 0.06f, 0.045f) * pad, scaledColour(look_.primary, 0.88f),
             len(-0.045f * s, -0.05f, 0.035f), {}, 12);
        part(*side.hand, Mesh::cylinder(0.048f * h_ * pad, 0.07f * h_, 20), look_.secondary,
             len(0.0f, 0.01f, 0.0f));
    }

    void leg(float s) {
        Side& side = s < 0 ? left_ : right_;
        const std::string name = s < 0 ? "Left" : "Right";
        // The same lengths as the shin and foot offsets in skeleton(), so the limbs end at their
        // joints.
        const glm::vec3 knee = len(0.0f, -0.45f, 0.0f), ankle = len(0.0f, -0.42f, 0.0f);
        if (karateka()) {
            limb(*side.upLeg, name + "Trouser", {}, knee, thick(0.085f), look_.primary);
            // The trouser leg ends at -0.33 and the bare ankle begins at -0.3, so the two overlap
            // and no gap shows at the hem.
            limb(*side.leg, name + "TrouserLeg", len(0.0f, 0.02f, 0.0f), len(0.0f, -0.33f, 0.0f), thick(0.066f),
                 look_.primary);
            limb(*side.leg, name + "Ankle", len(0.0f, -0.3f, 0.0f), ankle, thick(0.042f), skin());
            // The sole is at 0.0475 + 0.0325 = 0.08 below the ankle. Standing, the ankle is at 1 -
            // 0.05 - 0.45 - 0.42 = 0.08, so the foot just touches the floor. The toes and the
            // boxer's sole reach the same level.
            box(*side.foot, name + "Foot", len(0.09f * b_, 0.065f, 0.19f), skin(), len(0.0f, -0.0475f, 0.035f));
            box(*side.toe, name + "Toes", len(0.085f * b_, 0.04f, 0.07f), skin(0.97f), len(0.0f, -0.01f, 0.025f));
            return;
        }
        limb(*side.upLeg, name + "Thigh", {}, knee, thick(0.075f), skin());
        limb(*side.upLeg, name + "ShortsLeg", len(0.0f, 0.04f, 0.0f), len(0.0f, -0.22f, 0.0f), thick(0.09f), look_.primary);
        // The stripe lies just beyond the shorts' radius of 0.09, and s puts it on the outer side
        // of each leg.
        box(*side.upLeg, name + "ShortsStripe", len(0.008f, 0.24f, 0.05f), look_.secondary,
            {(0.09f * b_ * h_ + 0.003f * h_) * s, -0.09f * h_, 0.0f});
        limb(*side.leg, name + "Shin", {}, ankle, thick(0.056f), skin());
        part(*side.leg, Mesh::cylinder(thick(0.064f), 0.18f * h_, 20), look_.secondary,
             len(0.0f, -0.33f, 0.0f));
        box(*side.foot, name + "Boot", len(0.105f * b_, 0.09f, 0.25f), look_.secondary, len(0.0f, -0.035f, 0.055f));
        box(*side.foot, name + "Sole", len(0.11f * b_, 0.02f, 0.255f), {0.12f, 0.12f, 0.13f}, len(0.0f, -0.07f, 0.055f));
    }

    engine::World& world_;
    const FighterLook& look_;
    float h_, b_, w_;
    GameObject* hips_ = nullptr;
    GameObject* spine_ = nullptr;
    GameObject* spine1_ = nullptr;
    GameObject* spine2_ = nullptr;
    GameObject* neck_ = nullptr;
    GameObject* head_ = nullptr;
    Side left_{}, right_{};
    // All bones including the hips, in the order they were made; boneNamed() searches it.
    std::vector<GameObject*> bones_;
    ModelMaker* model_ = nullptr;  // while making the look's model
};

// ---- the roster -------------------------------------------------------------

namespace palette {
constexpr glm::vec3 kPale{0.96f, 0.80f, 0.69f}, kFair{0.93f, 0.73f, 0.60f}, kLight{0.87f, 0.65f, 0.50f},
    kTan{0.78f, 0.56f, 0.40f}, kOlive{0.70f, 0.52f, 0.36f}, kBrown{0.55f, 0.37f, 0.25f}, kDark{0.38f, 0.24f, 0.16f},
    kDeep{0.26f, 0.16f, 0.11f};
constexpr glm::vec3 kBlackHair{0.05f, 0.04f, 0.04f}, kDarkBrownHair{0.20f, 0.12f, 0.07f},
    kBrownHair{0.38f, 0.24f, 0.13f}, kBlond{0.85f, 0.70f, 0.40f}, kGinger{0.62f, 0.22f, 0.08f},
    kGrey{0.62f, 0.62f, 0.62f}, kWhiteHair{0.90f, 0.90f, 0.88f}, kBlueHair{0.15f, 0.35f, 0.85f};
constexpr glm::vec3 kRed{0.80f, 0.08f, 0.08f}, kBlue{0.10f, 0.25f, 0.80f}, kBlack{0.07f, 0.07f, 0.08f},
    kWhite{0.95f, 0.95f, 0.93f}, kGold{0.90f, 0.70f, 0.15f}, kGreen{0.10f, 0.55f, 0.20f}, kPurple{0.45f, 0.15f, 0.60f},
    kOrange{0.95f, 0.45f, 0.08f}, kTeal{0.05f, 0.55f, 0.55f}, kPink{0.90f, 0.35f, 0.55f}, kSilver{0.75f, 0.75f, 0.78f},
    kNavy{0.08f, 0.10f, 0.35f}, kMaroon{0.45f, 0.05f, 0.10f}, kYellow{0.95f, 0.85f, 0.15f},
    kBrownBelt{0.40f, 0.22f, 0.10f};
}  // namespace palette

struct Build {
    float height = 1.0f, bulk = 1.0f;
};

// What every fighter has, whatever the outfit.
FighterLook person(Build build, glm::vec3 skin, HairStyle hair, glm::vec3 hairColor, FacialHair facial, Outfit outfit) {
    // Fields not set here or by the two functions below keep the defaults of FighterLook, such as
    // the belt colour of a boxer.
    FighterLook l;
    l.height = build.height;
    l.bulk = build.bulk;
    l.skin = skin;
    l.hairStyle = hair;
    l.hair = hairColor;
    l.facialHair = facial;
    l.outfit = outfit;
    return l;
}

FighterLook boxer(Build build, glm::vec3 skin, HairStyle hair, glm::vec3 hairColor, glm::vec3 gloves, glm::vec3 trim,
                  bool tankTop = false, FacialHair facial = FacialHair::None) {
    FighterLook l = person(build, skin, hair, hairColor, facial, Outfit::Boxer);
    // The primary colour is worn on the gloves and the shorts; the trim goes to the waistband,
    // stripes, boots and cuffs, and to the tank top if there is one.
    l.primary = gloves;
    l.secondary = trim;
    l.tankTop = tankTop;
    return l;
}

// Takes the belt before the trim. Both are plain colours, so swapping them would compile and
// merely look wrong: the belt colours the belt alone, the trim the lapels and the headband.
FighterLook karateka(Build build, glm::vec3 skin, HairStyle hair, glm::vec3 hairColor, glm::vec3 gi, glm::vec3 belt,
                     glm::vec3 trim, bool headband = false, FacialHair facial = FacialHair::None) {
    FighterLook l = person(build, skin, hair, hairColor, facial, Outfit::Karateka);
    l.primary = gi;
    l.secondary = trim;
    l.belt = belt;
    l.headband = headband;
    return l;
}

}  // namespace

// Looks are compared by value, so an equal look finds the model even if it is another object. Null
// means the caller has to make the model and keep it.
std::shared_ptr<const FighterModel> FighterModels::find(const FighterLook& look) const {
    for (const auto& [l, model] : models_)
        if (l == look) return model;
    return nullptr;
}

// Does not check for a look already held, so call find() first, as dress() does.
void FighterModels::keep(const FighterLook& look, std::shared_ptr<const FighterModel> model) {
    ++built_;
    // When full, the model kept longest goes, even if it was asked for a moment ago. Fighters
    // wearing it are not harmed, since their skins share ownership of it.
    if (models_.size() >= kCapacity) models_.erase(models_.begin());
    models_.emplace_back(look, std::move(model));
}

namespace {

// Every live skin of a run, posed together at the end of each frame.
class FighterSkins {
public:
    // The hook is added once, when the service is first made. Without a screen there is none, and
    // skins are then posed only when they are bound or enabled.
    explicit FighterSkins(engine::Engine& e) {
        if (e.options().device.headless) return;  // nothing is drawn
        // At the end of the frame the bones have their final places, so the body does not lag
        // behind the animation. The hook holds this object by pointer and walks its list, so
        // pose() must not add or remove skins.
        e.addEndOfFrameHook([this] {
            for (FighterSkin* skin : skins_) skin->pose();
        });
    }
    // Enabling a skin again does not list it twice, and remove() below does nothing for one that
    // is not listed. The callers depend on both.
    void add(FighterSkin* s) {
        if (std::find(skins_.begin(), skins_.end(), s) == skins_.end()) skins_.push_back(s);
    }
    void remove(FighterSkin* s) { skins_.erase(std::remove(skins_.begin(), skins_.end(), s), skins_.end()); }

private:
    std::vector<FighterSkin*> skins_;
};

}  // namespace

// Ties the skin to a model and to one bone for each of its pieces, in the same order. It can be
// called again to change the model, since it replaces all that was held before.
void FighterSkin::bind(std::shared_ptr<const FighterModel> model, std::vector<engine::GameObject*> bones) {
    model_ = std::move(model);
    bones_.clear();
    // A missing bone becomes an empty reference instead of being left out, which would shift the
    // later bones onto the wrong pieces.
    for (GameObject* b : bones) bones_.push_back(b ? b->ref() : engine::Ref<GameObject>());
    // A real placement has a 1 in its last corner, so it never equals this zero matrix. The first
    // pose() therefore writes every piece that has its bone.
    placed_.assign(bones_.size(), glm::mat4(0.0f));
    auto* r = getComponent<render::MeshRenderer>();
    if (!r || !model_ || !model_->body) return;
    // Each fighter gets a copy of its own, because posing writes into the mesh and the model is
    // shared.
    r->mesh = std::make_shared<Mesh>(*model_->body);
    r->mesh->name = "Body";
    pose();
}

// Moves the pieces of the body to where their bones are now and tells whether anything changed.
// Before bind() there is no model, and it returns false without touching the mesh.
bool FighterSkin::pose() {
    auto* r = getComponent<render::MeshRenderer>();
    if (!r || !r->mesh || !model_ || !model_->body) return false;
    // Places are worked out relative to the body's own object, as the renderer applies that
    // object's transform again when it draws.
    const glm::mat4 toBody = glm::inverse(transform().localToWorld());
    Mesh& out = *r->mesh;
    // Guards the writes below: a mesh of another size put on the renderer would be written past
    // its end.
    if (out.vertices.size() != model_->body->vertices.size()) return false;
    bool moved = false;
    for (std::size_t p = 0; p < model_->pieces.size(); ++p) {
        GameObject* bone = bones_[p].get();
        const glm::mat4 place = bone ? toBody * bone->transform().localToWorld() : glm::mat4(0.0f);  // a lost bone hides its piece
        // The comparison is exact, so a bone that stands still costs one matrix product and no
        // vertex work.
        if (place == placed_[p]) continue;
        placed_[p] = place;
        moved = true;
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(place)));
        // The source is the model's piece in bone space, never the last pose, so rounding errors
        // do not build up from frame to frame.
        const Mesh& from = *model_->pieces[p].mesh;
        const std::size_t first = model_->pieces[p].firstVertex;
        for (std::size_t v = 0; v < from.vertices.size(); ++v) {
            // Only position and normal are written; colours and triangles stay as copied in
            // bind().
            render::Vertex& to = out.vertices[first + v];
            to.position = glm::vec3(place * glm::vec4(from.vertices[v].position, 1.0f));
            to.normal = normals * from.vertices[v].normal;
        }
    }
    if (moved) {
        // The mesh is marked as changed only when some piece moved, so a still fighter causes no
        // needless update.
        out.touch();
        ++poses_;
    }
    return moved;
}

void FighterSkin::onEnable() {
    engine().service<FighterSkins>().add(this);
    // Bones may have moved while the skin was off, so it is brought up to date at once instead of
    // at the end of the frame. On a skin not yet bound this does nothing.
    pose();
}
void FighterSkin::onDisable() {
    // Asks for the service without insisting on it: when it is absent there is no list to leave.
    if (auto* skins = engine().findService<FighterSkins>()) skins->remove(this);
}
// Removing again after onDisable() is harmless, and it makes sure that the list never keeps a
// pointer to a destroyed skin.
void FighterSkin::onDestroy() {
    if (auto* skins = engine().findService<FighterSkins>()) skins->remove(this);
}

// The builder lives only for this call; the bones and the body it made belong to the world. The
// returned root is the object to move, with the hips as its child.
engine::GameObject& buildFighter(engine::World& world, const FighterLook& look, engine::GameObject* parent) {
    return Builder(world, look).build(parent);
}

// For a hips object that already exists: the skeleton and the body go under it, and its own
// position is left as the caller set it.
void buildFighterBody(engine::World& world, const FighterLook& look, engine::GameObject& hips) {
    Builder(world, look).buildBody(hips);
}

std::vector<FighterLook> rosterLooks() {
    // Declared here, so they win over the UI kit's colours of the same names.
    using palette::kPale, palette::kFair, palette::kLight, palette::kTan, palette::kOlive, palette::kBrown,
              palette::kDark, palette::kDeep, palette::kBlackHair, palette::kDarkBrownHair, palette::kBrownHair,
              palette::kBlond, palette::kGinger, palette::kGrey, palette::kWhiteHair, palette::kBlueHair,
              palette::kRed, palette::kBlue, palette::kBlack, palette::kWhite, palette::kGold, palette::kGreen,
              palette::kPurple, palette::kOrange, palette::kTeal, palette::kPink, palette::kSilver, palette::kNavy,
              palette::kMaroon, palette::kYellow, palette::kBrownBelt;
    using H = HairStyle;
    using F = FacialHair;
    // The slots are filled by index, so the size must cover the highest one used below, 33.
    std::vector<FighterLook> r(kRosterSize);
    // Computer-only opponents: the sparring partner who opens the ladder and the champion who ends it.
    r[0] = boxer({1.0f, 1.05f}, kTan, H::Short, kDarkBrownHair, kSilver, kNavy, true);
    r[13] = karateka({1.08f, 1.25f}, kOlive, H::Bald, kBlackHair, kBlack, kRed, kRed, true, F::Beard);
    // The player's fighters.
    r[14] = boxer({1.0f, 1.0f}, kLight, H::Short, kBrownHair, kRed, kWhite);
    r[15] = karateka({1.0f, 0.95f}, kTan, H::Topknot, kBlackHair, kWhite, kBlack, kWhite);
    r[16] = boxer({1.03f, 1.15f}, kDark, H::Bald, kBlackHair, kBlue, kWhite);
    // The hair colour matters for a bald fighter too, because the brows and any beard take it.
    r[17] = karateka({0.97f, 0.9f}, kPale, H::Ponytail, kBlond, kBlack, kRed, kRed, true);
    r[18] = boxer({0.98f, 0.9f}, kOlive, H::Mohawk, kBlackHair, kGreen, kGold, true);
    r[19] = karateka({1.02f, 1.05f}, kBrown, H::Buzz, kBlackHair, kBlue, kBrownBelt, kWhite, true);
    r[20] = boxer({1.06f, 1.25f}, kFair, H::Short, kGinger, kBlack, kGold, false, F::Beard);
    r[21] = karateka({0.96f, 1.0f}, kLight, H::Bald, kGrey, kWhite, kBlack, kRed, true, F::Moustache);
    r[22] = boxer({1.02f, 1.05f}, kDeep, H::Afro, kBlackHair, kGold, kBlack, true);
    r[23] = karateka({1.0f, 1.0f}, kOlive, H::Short, kBlackHair, kRed, kBlack, kBlack, true);
    r[24] = boxer({1.0f, 1.1f}, kTan, H::Buzz, kDarkBrownHair, kPurple, kSilver, false, F::Goatee);
    r[25] = karateka({1.04f, 0.95f}, kDark, H::Short, kBlackHair, kWhite, kGreen, kGreen, true);
    r[26] = boxer({0.95f, 0.88f}, kPale, H::Ponytail, kBlond, kPink, kWhite, true);
    r[27] = karateka({0.99f, 0.92f}, kFair, H::Mohawk, kGinger, kBlack, kOrange, kOrange, true);
    r[28] = boxer({1.04f, 1.2f}, kBrown, H::Short, kBlackHair, kOrange, kBlack, false, F::Beard);
    r[29] = karateka({0.98f, 0.95f}, kTan, H::Ponytail, kBlackHair, kNavy, kYellow, kWhite);
    r[30] = boxer({1.01f, 1.1f}, kLight, H::Buzz, kGrey, kMaroon, kGold, false, F::Moustache);
    r[31] = karateka({1.05f, 1.15f}, kDeep, H::Bald, kBlackHair, kPurple, kBlack, kWhite, false, F::Goatee);
    r[32] = boxer({0.99f, 0.95f}, kOlive, H::Mohawk, kBlueHair, kTeal, kBlack, true);
    r[33] = karateka({0.94f, 0.9f}, kPale, H::Short, kWhiteHair, kWhite, kRed, kWhite, false, F::Beard);
    // Opponents 1..12 are the player's first twelve fighters met in the ring.
    for (int k = 1; k <= 12; ++k) r[static_cast<std::size_t>(k)] = r[static_cast<std::size_t>(k + 13)];
    // By now slots 1 to 12 are copies of 14 to 25, which is why the copying comes last: a look set
    // after it would not reach its opponent.
    return r;
}

// Opponents 1 to 12 share the path of the fighter they copy, so 3 gives "Models/Fighter16", while
// 0, 13 and everything from 14 up use their own number. An index outside the roster gives an empty
// string. The offset of 13 must match the copying in rosterLooks().
std::string modelPathFor(int characterIndex) {
    if (characterIndex < 0 || characterIndex >= kRosterSize) return {};
    const int model = characterIndex >= 1 && characterIndex <= 12 ? characterIndex + 13 : characterIndex;
    return "Models/Fighter" + std::to_string(model);
}

}  // namespace content
