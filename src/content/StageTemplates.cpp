// The bout's sceneries, "Patch/Stage1".."Patch/Stage3": a boxing ring in a
// packed arena, a dojo, and a warehouse gym. Each stands around the bout's
// floor (the fighters walk on y = -1.6 along z = 0, the fight camera looks
// in along +z), leaves the side the menus look in from open, and keeps walls
// on the left and at the back, where the warm-up's face camera looks past the
// fighters. The root is tagged "Stage" so the next screen can replace it.
#include <string>
#include <vector>

#include "content/ArenaPictures.h"
#include "content/StaticBatch.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/FogColorChanger.h"
#include "presentation/RandomCageManagement.h"
#include "presentation/UVScrollForCrowd.h"
#include "presentation/lightschangeManger.h"

namespace content {

namespace {

using engine::GameObject;
using render::Mesh;

constexpr float kFloor = fighting::BattleController::kFloorY;
// How far the canvas runs on past the ring's near edge, under the fight
// camera: beyond the camera's farthest framing.
constexpr float kRingNearRun = 24.0f;

// Builds the pieces of one stage under its root.
class Set {
public:
    explicit Set(GameObject& root) : root_(root) {}

    render::Material& piece(const std::string& name, std::shared_ptr<Mesh> mesh, glm::vec3 color, glm::vec3 position,
                            glm::vec3 degrees = glm::vec3(0.0f), GameObject* parent = nullptr) {
        auto& o = root_.world().create(name, parent ? parent : &root_);
        o.transform().localPosition = position;
        o.transform().setLocalEulerAngles(degrees);
        auto& r = o.addComponent<render::MeshRenderer>();
        r.mesh = std::move(mesh);
        auto& m = r.material();
        m.name = name;
        m.color = glm::vec4(color, 1.0f);
        last_ = &o;
        return m;
    }
    render::Material& box(const std::string& name, glm::vec3 size, glm::vec3 color, glm::vec3 position,
                          glm::vec3 degrees = glm::vec3(0.0f)) {
        return piece(name, Mesh::box(size), color, position, degrees);
    }
    // A flat surface facing up, textured and tiled.
    render::Material& floor(const std::string& name, glm::vec2 size, const char* texture, glm::vec2 tiles, glm::vec3 tint,
                            glm::vec3 position) {
        auto& m = piece(name, Mesh::plane(size), tint, position);
        m.mainTexture = load(texture);
        m.mainTextureScale = tiles;
        return m;
    }
    // A wall facing the middle: yaw 0 faces -z (the back wall), -90 faces +x (the left wall).
    render::Material& wall(const std::string& name, glm::vec2 size, const char* texture, glm::vec2 tiles, glm::vec3 tint,
                           glm::vec3 position, float yaw, bool unlit = false) {
        auto& m = piece(name, Mesh::quad(size), tint, position, {0.0f, yaw, 0.0f});
        m.mainTexture = load(texture);
        m.mainTextureScale = tiles;
        m.unlit = unlit;
        return m;
    }
    // A lamp: a dark housing and a glowing face. Its light is the pool on the
    // canvas; a see-through shaft under each lamp would stand between the
    // camera and the fighters and show as a hard-edged pale band down the
    // whole picture, so there is none.
    void lamp(const std::string& name, glm::vec3 at, glm::vec3 glow, float radius = 0.45f, GameObject* parent = nullptr) {
        piece(name + "Housing", Mesh::cylinder(radius * 1.25f, 0.35f, 20), {0.12f, 0.12f, 0.14f}, at, {}, parent);
        auto& face = piece(name + "Glow", Mesh::cylinder(radius, 0.05f, 20), glow, at - glm::vec3(0, 0.2f, 0), {}, parent);
        face.unlit = true;
    }
    GameObject& last() { return *last_; }
    GameObject& group(const std::string& name, glm::vec3 position, glm::vec3 degrees = glm::vec3(0.0f),
                      GameObject* parent = nullptr) {
        auto& o = root_.world().create(name, parent ? parent : &root_);
        o.transform().localPosition = position;
        o.transform().setLocalEulerAngles(degrees);
        return o;
    }
    // A flat panel that shares its material with others (the crowd's sheets).
    void sharedQuad(const std::string& name, glm::vec2 size, std::shared_ptr<render::Material> material, glm::vec3 position,
                    GameObject& parent) {
        auto& o = root_.world().create(name, &parent);
        o.transform().localPosition = position;
        auto& r = o.addComponent<render::MeshRenderer>();
        r.mesh = Mesh::quad(size);
        r.sharedMaterial = std::move(material);
    }
    std::shared_ptr<render::Texture> load(const char* path) {
        return path ? root_.world().engine().resources().load<render::Texture>(path) : nullptr;
    }

private:
    GameObject& root_;
    GameObject* last_ = nullptr;
};

// Walls around the venue: left, right and back, far enough out that the
// fight camera's widest framing stays inside.
void venueWalls(Set& s, const char* texture, glm::vec2 tiles, glm::vec3 tint) {
    s.wall("BackWall", {90, 32}, texture, tiles, tint, {0, kFloor + 16, 30}, 0.0f);
    s.wall("LeftWall", {70, 32}, texture, {tiles.x * 0.78f, tiles.y}, tint, {-32, kFloor + 16, 0}, -90.0f);
    s.wall("RightWall", {70, 32}, texture, {tiles.x * 0.78f, tiles.y}, tint, {32, kFloor + 16, 0}, 90.0f);
}

// The stands: tiers of spectators tilted back from the floor, drawn as a grid
// of panels that take turns among the crowd's animated sheets so that
// neighbours do not cheer in step.
void stands(Set& s, const std::string& name, glm::vec2 size, glm::vec3 at, float yaw,
            const std::vector<std::shared_ptr<render::Material>>& crowds) {
    auto& tier = s.group(name, at, {-32.0f, yaw, 0.0f});
    const int columns = static_cast<int>(size.x / 7.0f), rows = static_cast<int>(size.y / 3.6f);
    const glm::vec2 panel{size.x / columns, size.y / rows};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const auto& m = crowds[static_cast<std::size_t>((c * 2 + r) % static_cast<int>(crowds.size()))];
            s.sharedQuad(name + "_" + std::to_string(r) + "_" + std::to_string(c), panel, m,
                         {-size.x * 0.5f + panel.x * (c + 0.5f), -size.y * 0.5f + panel.y * (r + 0.5f), 0.0f}, tier);
        }
}

// The ring's look: its canvas, the skirt round the apron, the ropes from the
// lowest up, the posts and the four corners' pads (red, blue, two neutral).
struct RingStyle {
    const char* canvas;
    // The canvas running on under the fight camera, in the same texel size;
    // none: the canvas's own picture tiles on (a pattern of mats).
    const char* nearCanvas;
    glm::vec3 canvasTint;
    glm::vec2 canvasTiles;
    glm::vec3 skirt;
    glm::vec3 trim;
    glm::vec3 ropes[3];
    glm::vec3 post;
    glm::vec3 corners[4];
};

// A ring round the bout's floor: apron and canvas, corner posts with a pad at
// every rope, three ropes on the far sides (the near side stays open to the
// fight camera), and the steps up to the red corner.
//
// On the near side the canvas and the apron run on under the fight camera
// (kRingNearRun beyond the ring's near edge): however far back the camera
// stands, with the fighters at the ropes and one in the air, the floor at
// the bottom of the picture is the ring's, at every screen shape, never a
// strip of the apron's trim and the hall's floor beyond it.
void ring(Set& s, const RingStyle& st) {
    constexpr float kHalfDepth = 4.75f;  // the canvas inside the ropes, either side of the fighters' line
    const float nearEdge = -kHalfDepth - kRingNearRun;
    const float apronFar = kHalfDepth + 0.75f;
    // The apron shows only round the canvas: a strip behind it and one down
    // each side. Under the canvas it would be drawn and painted over on every
    // frame, a third of the picture.
    constexpr float kApronHalfWidth = 9.3f, kCanvasHalfWidth = 8.5f;
    const float sideWidth = kApronHalfWidth - kCanvasHalfWidth;
    s.floor("Apron", {2 * kCanvasHalfWidth, apronFar - kHalfDepth}, nullptr, {1, 1}, st.skirt,
            {0, kFloor + 0.008f, (apronFar + kHalfDepth) * 0.5f});
    for (const float side : {-1.0f, 1.0f})
        s.floor(side < 0 ? "ApronSideLeft" : "ApronSideRight", {sideWidth, apronFar - nearEdge}, nullptr, {1, 1}, st.skirt,
                {side * (kCanvasHalfWidth + sideWidth * 0.5f), kFloor + 0.008f, (apronFar + nearEdge) * 0.5f});
    s.floor("Canvas", {17, 2 * kHalfDepth}, st.canvas, st.canvasTiles, st.canvasTint, {0, kFloor + 0.012f, 0});
    // Its texels as large as the canvas's; tiled on from the canvas's near
    // edge (v = 0 there), so a pattern carries on across the seam.
    const float runTiles = st.canvasTiles.y * kRingNearRun / (2 * kHalfDepth);
    auto& run = s.floor("CanvasNear", {17, kRingNearRun}, st.nearCanvas ? st.nearCanvas : st.canvas,
                        {st.canvasTiles.x, runTiles}, st.canvasTint, {0, kFloor + 0.012f, -kHalfDepth - kRingNearRun * 0.5f});
    run.mainTextureOffset = {0.0f, -runTiles};
    s.box("ApronBack", {17.4f, 0.08f, 0.2f}, st.trim, {0, kFloor + 0.04f, 4.85f});
    const float trimNear = -4.95f - kRingNearRun;
    s.box("ApronLeft", {0.2f, 0.08f, 4.95f - trimNear}, st.trim, {-8.6f, kFloor + 0.04f, (4.95f + trimNear) * 0.5f});
    s.box("ApronRight", {0.2f, 0.08f, 4.95f - trimNear}, st.trim, {8.6f, kFloor + 0.04f, (4.95f + trimNear) * 0.5f});
    auto ropeHeight = [](int i) { return kFloor + 0.75f + 0.42f * i; };
    struct Corner { const char* name; float x, z; };
    const Corner corners[] = {{"RedCorner", -8.3f, 4.6f}, {"BlueCorner", 8.3f, 4.6f},
                              {"NeutralLeft", -8.3f, -4.6f}, {"NeutralRight", 8.3f, -4.6f}};
    for (int k = 0; k < 4; ++k) {
        const Corner& c = corners[k];
        const std::string n = c.name;
        s.piece(n + "Post", Mesh::cylinder(0.12f, 2.0f, 16), st.post, {c.x, kFloor + 1.0f, c.z});
        s.piece(n + "Cap", Mesh::cylinder(0.16f, 0.08f, 16), st.post * 0.7f, {c.x, kFloor + 2.02f, c.z});
        for (int i = 0; i < 3; ++i)
            s.piece(n + "Pad" + std::to_string(i + 1), Mesh::capsule(0.2f, 0.36f, 14), st.corners[k], {c.x, ropeHeight(i), c.z});
        s.box(n + "Cover", {0.3f, 1.2f, 0.3f}, st.corners[k] * 0.8f, {c.x, kFloor + 1.17f, c.z});
    }
    for (int i = 0; i < 3; ++i) {
        const float y = ropeHeight(i);
        const std::string n = std::to_string(i + 1);
        s.piece("BackRope" + n, Mesh::cylinder(0.045f, 16.6f, 10), st.ropes[i], {0, y, 4.6f}, {0, 0, 90});
        s.piece("LeftRope" + n, Mesh::cylinder(0.045f, 9.2f, 10), st.ropes[i], {-8.3f, y, 0}, {90, 0, 0});
        s.piece("RightRope" + n, Mesh::cylinder(0.045f, 9.2f, 10), st.ropes[i], {8.3f, y, 0}, {90, 0, 0});
    }
    for (int i = 0; i < 3; ++i)
        s.box("Step" + std::to_string(i), {1.6f, 0.3f, 0.6f}, {0.2f, 0.2f, 0.24f}, {-10.0f, kFloor + 0.15f + 0.3f * i, 5.4f - 0.6f * i});
}

// The crowd's animated sheets, each cheering at its own pace, driven from one
// "Crowd" object.
std::vector<std::shared_ptr<render::Material>> crowdSheets(Set& s, engine::Resources& resources, glm::vec3 tint) {
    std::vector<std::shared_ptr<render::Material>> crowds;
    auto& crowd = s.group("Crowd", {0, 0, 0});
    for (const int fps : {10, 8, 12}) {
        auto m = std::make_shared<render::Material>();
        m->name = "CrowdSheet" + std::to_string(fps);
        m->mainTexture = resources.load<render::Texture>(kCrowdSheet);
        m->color = {tint, 1.0f};
        m->unlit = true;
        auto& scroll = crowd.addComponent<UVScrollForCrowd>();
        scroll.spriteSheetMaterial = m;
        scroll.spriteCount = kCrowdFrames;
        scroll.uvAnimationTileX = kCrowdSheetColumns;
        scroll.uvAnimationTileY = kCrowdSheetRows;
        scroll.framesPerSecond = fps;
        scroll.TextureSwitchAt(0.0f);  // the first frame, before the first update
        crowds.push_back(m);
    }
    return crowds;
}

// The light over the ring: a pool on the canvas whose gel changes every few seconds.
void lightPool(Set& s, GameObject& root) {
    auto& resources = root.world().engine().resources();
    auto& pool = s.floor("LightPool", {16, 9.5f}, "Textures/Stage/Light0", {1, 1}, {1, 1, 1}, {0, kFloor + 0.02f, 0});
    pool.transparent = true;
    pool.unlit = true;
    auto& gels = root.addComponent<lightschangeManger>();
    gels.light = s.last().getComponent<render::MeshRenderer>()->sharedMaterial;
    for (int n = 0; n < kLightGels; ++n)
        gels.lightmaterial.push_back(resources.load<render::Texture>("Textures/Stage/Light" + std::to_string(n)));
}

// The lighting rig: a steel cage of trusses with its lamps, hanging over the
// ring at its resting height. The cage is the one piece that moves, so its
// lamps and beams hang from it.
void lightingCage(Set& s, glm::vec3 steel, glm::vec3 glow) {
    auto& cage = s.group("Cage", {0, RandomCageManagement::kRestHeight, 0});
    cage.addComponent<RandomCageManagement>();
    auto bar = [&](const std::string& name, glm::vec3 size, glm::vec3 at) {
        s.piece(name, Mesh::box(size), steel, at, {}, &cage);
    };
    bar("TrussFront", {18, 0.4f, 0.4f}, {0, 0, -5});
    bar("TrussBack", {18, 0.4f, 0.4f}, {0, 0, 5});
    bar("TrussLeft", {0.4f, 0.4f, 10.4f}, {-9, 0, 0});
    bar("TrussRight", {0.4f, 0.4f, 10.4f}, {9, 0, 0});
    for (int i = 0; i < 4; ++i) {
        const float x = -6.0f + 4.0f * i;
        s.lamp("LampBack" + std::to_string(i), {x, -0.4f, 5}, glow, 0.45f, &cage);
        s.lamp("LampFront" + std::to_string(i), {x, -0.4f, -5}, glow, 0.45f, &cage);
    }
}

// The haze over the far stands changes colour every few seconds.
void haze(GameObject& root, float start, float end) {
    auto& h = root.addComponent<FogColorChanger>();
    h.fogStart = start;
    h.fogEnd = end;
}

// Stage 1: a boxing ring under a lighting rig, the crowd on three sides.
void ringArena(GameObject& root) {
    Set s(root);
    auto& resources = root.world().engine().resources();
    s.floor("Floor", {90, 80}, "Textures/Stage/Concrete", {12, 10}, {0.30f, 0.28f, 0.30f}, {0, kFloor + 0.005f, 8});
    venueWalls(s, nullptr, {1, 1}, {0.06f, 0.06f, 0.09f});

    const glm::vec3 red{0.75f, 0.08f, 0.08f}, blue{0.10f, 0.22f, 0.72f}, white{0.9f, 0.9f, 0.92f};
    ring(s, RingStyle{"Textures/Stage/RingCanvas", "Textures/Stage/RingCanvasPlain", {1, 1, 1}, {1, 1}, {0.07f, 0.08f, 0.16f},
                      {0.85f, 0.85f, 0.9f},
                      {red, white, blue}, {0.72f, 0.72f, 0.76f}, {red, blue, white, white}});
    // The judges' table at ringside.
    s.box("JudgesTable", {7, 1.0f, 1.2f}, {0.08f, 0.08f, 0.1f}, {0, kFloor + 0.5f, 8.2f});
    s.box("JudgesCloth", {7.05f, 0.35f, 1.25f}, red, {0, kFloor + 0.75f, 8.2f});
    for (int i = 0; i < 3; ++i) s.box("JudgeScreen" + std::to_string(i), {0.7f, 0.45f, 0.05f}, {0.2f, 0.5f, 0.9f},
                                      {-2.2f + 2.2f * i, kFloor + 1.25f, 8.0f}, {-15, 0, 0});
    lightPool(s, root);

    // Ringside barrier and the crowd rising behind it, moving on three sheets.
    s.box("BarrierBack", {40, 1.2f, 0.3f}, {0.08f, 0.08f, 0.1f}, {0, kFloor + 0.6f, 11});
    s.box("BarrierStripe", {40, 0.18f, 0.32f}, red, {0, kFloor + 1.05f, 11});
    const auto crowds = crowdSheets(s, resources, {0.95f, 0.9f, 0.85f});
    stands(s, "StandsBack", {70, 16}, {0, kFloor + 6.5f, 20}, 0.0f, crowds);
    stands(s, "StandsLeft", {49, 16}, {-24, kFloor + 6.5f, 2}, -90.0f, crowds);
    stands(s, "StandsRight", {49, 16}, {24, kFloor + 6.5f, 2}, 90.0f, crowds);

    // The lighting rig over the ring, and a big screen at the back.
    lightingCage(s, {0.2f, 0.2f, 0.23f}, {1.0f, 0.96f, 0.85f});
    s.box("Screen", {14, 6, 0.4f}, {0.05f, 0.05f, 0.07f}, {0, kFloor + 17, 28});
    s.wall("ScreenGlow", {13, 5}, nullptr, {1, 1}, {0.85f, 0.35f, 0.08f}, {0, kFloor + 17, 27.7f}, 0.0f, true);
    s.wall("ScreenBand", {13, 1.2f}, nullptr, {1, 1}, {1.0f, 0.82f, 0.25f}, {0, kFloor + 15.6f, 27.6f}, 0.0f, true);
    haze(root, 18.0f, 95.0f);
}

// Stage 2: a karate tournament in a dojo hall: a roped tatami ring on a
// wooden floor, spectators on low stands, paper walls between dark pillars,
// banners and lanterns.
void dojo(GameObject& root) {
    Set s(root);
    auto& resources = root.world().engine().resources();
    s.floor("Floor", {90, 80}, "Textures/g2", {14, 12}, {0.85f, 0.72f, 0.6f}, {0, kFloor + 0.005f, 8});
    venueWalls(s, "Textures/Stage/Shoji", {14, 4}, {1.0f, 0.97f, 0.9f});
    const glm::vec3 wood{0.26f, 0.15f, 0.08f};
    const glm::vec3 red{0.78f, 0.1f, 0.08f}, white{0.95f, 0.93f, 0.88f}, green{0.1f, 0.12f, 0.08f};
    ring(s, RingStyle{"Textures/Stage/Tatami", nullptr, {1, 1, 1}, {9, 2.5f}, green, {0.75f, 0.62f, 0.3f},
                      {red, white, red}, wood * 1.6f, {red, white, wood * 2.0f, wood * 2.0f}});
    lightPool(s, root);
    const auto crowds = crowdSheets(s, resources, {1.0f, 0.92f, 0.82f});
    s.box("RailBack", {40, 0.9f, 0.3f}, wood, {0, kFloor + 0.45f, 11});
    stands(s, "StandsBack", {56, 10}, {0, kFloor + 4.5f, 19}, 0.0f, crowds);
    stands(s, "StandsLeft", {35, 10}, {-22, kFloor + 4.5f, 4}, -90.0f, crowds);
    stands(s, "StandsRight", {35, 10}, {22, kFloor + 4.5f, 4}, 90.0f, crowds);
    lightingCage(s, wood, {1.0f, 0.9f, 0.75f});
    haze(root, 24.0f, 110.0f);
    for (int i = -4; i <= 4; ++i) {
        const std::string n = std::to_string(i + 4);
        s.box("BackPillar" + n, {0.8f, 32, 0.8f}, wood, {i * 10.0f, kFloor + 16, 29.6f});
    }
    for (int i = -3; i <= 3; ++i) {
        const std::string n = std::to_string(i + 3);
        s.box("LeftPillar" + n, {0.8f, 32, 0.8f}, wood, {-31.6f, kFloor + 16, i * 10.0f});
        s.box("RightPillar" + n, {0.8f, 32, 0.8f}, wood, {31.6f, kFloor + 16, i * 10.0f});
    }
    s.box("BackBeam", {90, 1.2f, 1.0f}, wood, {0, kFloor + 9, 29.4f});
    s.box("LeftBeam", {1.0f, 1.2f, 70}, wood, {-31.4f, kFloor + 9, 0});
    s.box("RightBeam", {1.0f, 1.2f, 70}, wood, {31.4f, kFloor + 9, 0});
    // The shrine shelf and banners on the back wall, a low bench along the left.
    s.box("Shelf", {6, 0.3f, 1.2f}, wood, {0, kFloor + 19.5f, 29});
    s.box("ShrineRoof", {4, 0.8f, 1.0f}, {0.15f, 0.08f, 0.05f}, {0, kFloor + 20.2f, 29});
    const glm::vec3 bannerRed{0.72f, 0.08f, 0.06f}, bannerWhite{0.95f, 0.93f, 0.88f};
    for (int i = 0; i < 4; ++i) {
        const float x = -15.0f + 10.0f * i;
        s.wall("Banner" + std::to_string(i), {2.6f, 8}, nullptr, {1, 1}, i % 2 ? bannerWhite : bannerRed,
               {x, kFloor + 14.5f, 29.2f}, 0.0f);
        s.wall("BannerSun" + std::to_string(i), {1.4f, 1.4f}, nullptr, {1, 1}, i % 2 ? bannerRed : bannerWhite,
               {x, kFloor + 16.0f, 29.1f}, 0.0f);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = -12.5f + 5.0f * i;
        const std::string n = std::to_string(i);
        s.box("LanternCord" + n, {0.05f, 4, 0.05f}, {0.1f, 0.1f, 0.1f}, {x, 11.5f, 6});
        auto& glow = s.piece("Lantern" + n, Mesh::sphere(0.6f, 16, 12), {1.0f, 0.72f, 0.35f}, {x, 9.3f, 6});
        glow.unlit = true;
        s.last().transform().localScale = {1.0f, 1.3f, 1.0f};
    }
}

// Stage 3: a warehouse fight night: concrete and brick, a ring with hazard
// ropes under a rig of work lamps, a crowd on scaffold stands, heavy bags and crates.
void warehouseGym(GameObject& root) {
    Set s(root);
    auto& resources = root.world().engine().resources();
    s.floor("Floor", {90, 80}, "Textures/Stage/Concrete", {14, 12}, {0.9f, 0.9f, 0.92f}, {0, kFloor + 0.005f, 8});
    venueWalls(s, "Textures/Stage/Brick", {18, 6}, {0.9f, 0.85f, 0.82f});
    const glm::vec3 paint{0.95f, 0.78f, 0.1f}, black{0.06f, 0.06f, 0.07f};
    ring(s, RingStyle{"Textures/Stage/RingCanvas", "Textures/Stage/RingCanvasPlain", {0.8f, 0.8f, 0.78f}, {1, 1}, black, paint,
                      {paint, black * 2.0f, paint}, {0.35f, 0.36f, 0.4f}, {paint, paint, black, black}});
    lightPool(s, root);
    const auto crowds = crowdSheets(s, resources, {0.85f, 0.82f, 0.8f});
    s.box("BarrierBack", {36, 1.1f, 0.3f}, {0.4f, 0.42f, 0.45f}, {0, kFloor + 0.55f, 10});
    stands(s, "StandsBack", {60, 11}, {0, kFloor + 4.8f, 20}, 0.0f, crowds);
    stands(s, "StandsLeft", {35, 11}, {-23, kFloor + 4.8f, 3}, -90.0f, crowds);
    stands(s, "StandsRight", {35, 11}, {23, kFloor + 4.8f, 3}, 90.0f, crowds);
    lightingCage(s, {0.3f, 0.3f, 0.32f}, {1.0f, 0.9f, 0.7f});
    haze(root, 20.0f, 100.0f);
    // A roller door and girders at the back.
    s.box("RollerDoor", {16, 11, 0.3f}, {0.42f, 0.45f, 0.48f}, {0, kFloor + 5.5f, 29.7f});
    for (int i = 0; i < 10; ++i)
        s.box("DoorSlat" + std::to_string(i), {16, 0.12f, 0.35f}, {0.3f, 0.32f, 0.35f}, {0, kFloor + 0.6f + 1.05f * i, 29.6f});
    const glm::vec3 girder{0.25f, 0.18f, 0.12f};
    for (int i = -2; i <= 2; ++i) s.box("Girder" + std::to_string(i + 2), {0.6f, 0.8f, 70}, girder, {i * 12.0f, 13, 0});
    // Heavy bags on chains.
    struct Bag { float x, z; };
    for (const Bag b : {Bag{-20, 8}, {-14, 16}, {15, 14}, {21, 6}, {-27, 12}}) {
        const std::string n = std::to_string(static_cast<int>(b.x)) + "_" + std::to_string(static_cast<int>(b.z));
        s.box("Chain" + n, {0.06f, 6.5f, 0.06f}, {0.5f, 0.5f, 0.52f}, {b.x, kFloor + 9.8f, b.z});
        s.piece("Bag" + n, Mesh::capsule(0.55f, 3.4f, 18), {0.5f, 0.08f, 0.07f}, {b.x, kFloor + 4.9f, b.z});
    }
    // Crates and a stack of tyres by the walls.
    const glm::vec3 crate{0.55f, 0.40f, 0.22f};
    s.box("CrateA", {2.4f, 2.4f, 2.4f}, crate, {-27, kFloor + 1.2f, 20});
    s.box("CrateB", {2.4f, 2.4f, 2.4f}, crate * 0.85f, {-24.2f, kFloor + 1.2f, 21}, {0, 18, 0});
    s.box("CrateC", {2.0f, 2.0f, 2.0f}, crate * 0.95f, {-25.8f, kFloor + 3.4f, 20.5f}, {0, -10, 0});
    for (int i = 0; i < 4; ++i)
        s.piece("Tyre" + std::to_string(i), Mesh::cylinder(1.0f, 0.5f, 20), {0.08f, 0.08f, 0.09f},
                {26, kFloor + 0.25f + 0.5f * i, 18});
}

}  // namespace

void registerStages(engine::Resources& r) {
    registerArenaPictures(r);
    const std::pair<const char*, void (*)(GameObject&)> stages[] = {
        {"Patch/Stage1", ringArena}, {"Patch/Stage2", dojo}, {"Patch/Stage3", warehouseGym}};
    for (const auto& [path, build] : stages)
        r.addTemplate(path, [build](GameObject& root) {
            root.setTag("Stage");
            build(root);
            // The venue stands still but for the lighting rig's cage, which its script moves.
            batchStaticPieces(root, {root.findInDescendants("Cage")});
        });
}

}  // namespace content
