#pragma once
// The fighters' procedural models: a humanoid skeleton of bone objects with
// Mixamo-style names, dressed in simple shapes per look (a boxer in gloves,
// shorts and boots, or a karateka in a gi and belt), and the game's roster of
// looks. Models stand on their origin, face +z and are about 1.8 units tall.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Engine;
class GameObject;
class World;
}  // namespace engine

namespace render {
struct Material;
struct Mesh;
}  // namespace render

namespace content {

enum class Outfit { Boxer, Karateka };
enum class HairStyle { Bald, Buzz, Short, Mohawk, Ponytail, Afro, Topknot };
enum class FacialHair { None, Moustache, Goatee, Beard };

struct FighterLook {
    float height = 1.0f;  // 1 stands 1.8 units tall
    float bulk = 1.0f;    // girth of torso and limbs, about 0.85 (lean) to 1.25 (heavy)
    glm::vec3 skin{0.86f, 0.64f, 0.50f};
    HairStyle hairStyle = HairStyle::Short;
    glm::vec3 hair{0.16f, 0.10f, 0.07f};  // hair, brows and facial hair colour
    FacialHair facialHair = FacialHair::None;
    Outfit outfit = Outfit::Boxer;
    glm::vec3 primary{0.80f, 0.10f, 0.10f};  // boxer: gloves and shorts; karateka: the gi
    glm::vec3 secondary{0.95f, 0.95f, 0.95f};  // boxer: trim, boots, tank top; karateka: lapels, headband
    glm::vec3 belt{0.08f, 0.08f, 0.08f};      // karateka only
    bool tankTop = false;   // boxer only
    bool headband = false;  // karateka only

    bool operator==(const FighterLook&) const = default;
};

// The meshes one look is drawn with. Each bone that carries body parts has
// one piece: its parts baked together in the bone's space and coloured
// through a small palette texture. The body is every piece one after
// another, posed per fighter by its FighterSkin, so that a whole fighter is
// one draw. The karateka's belt is a piece of its own with a plain colour,
// so that the menus can recolour it. Built once per look and shared by every
// fighter that wears it.
struct FighterModel {
    struct Piece {
        std::string bone;
        std::shared_ptr<render::Mesh> mesh;
        std::size_t firstVertex = 0;  // in `body`
    };
    std::vector<Piece> pieces;
    std::shared_ptr<const render::Mesh> body;   // the pieces in their bones' spaces
    std::shared_ptr<render::Material> palette;  // shared by every fighter of the look
    std::shared_ptr<render::Mesh> belt;         // none for a boxer
    std::string beltBone;
    glm::vec3 beltPosition{0.0f};
};

// The looks' models of one run (an engine service): a bout, the menus and
// the warm-up reuse what an earlier screen built. Holds the latest kCapacity
// looks.
class FighterModels {
public:
    static constexpr std::size_t kCapacity = 64;
    explicit FighterModels(engine::Engine&) {}
    std::shared_ptr<const FighterModel> find(const FighterLook& look) const;  // none when not built yet
    void keep(const FighterLook& look, std::shared_ptr<const FighterModel> model);
    int built() const { return built_; }  // models kept so far; a reused one does not count

private:
    std::vector<std::pair<FighterLook, std::shared_ptr<const FighterModel>>> models_;
    int built_ = 0;
};

// One fighter's body: a mesh of its own that follows the bones, each piece
// placed as if it were a child of its bone. It is posed when built and at the
// end of every frame in which a bone moved (after the animations), except in
// headless runs, which draw nothing.
class FighterSkin : public engine::Component {
    IR_COMPONENT(FighterSkin)
public:
    // `bones`: the object each of the model's pieces follows, in the model's order.
    void bind(std::shared_ptr<const FighterModel> model, std::vector<engine::GameObject*> bones);
    // Places the pieces at their bones; false when no bone moved since the last time.
    bool pose();
    const FighterModel* model() const { return model_.get(); }
    int poses() const { return poses_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::shared_ptr<const FighterModel> model_;
    std::vector<engine::Ref<engine::GameObject>> bones_;
    std::vector<glm::mat4> placed_;
    int poses_ = 0;
};

// Builds the model under `parent` (a scene root when none) and returns its
// root object, named "Fighter". Bones are plain objects named
// "mixamorig:Hips" … with the hips as the skeleton's root. The body is one
// MeshRenderer, "Mesh Body" under the hips, with its FighterSkin and the
// look's shared palette material. The karateka's belt, "Mesh Belt" under the
// hips, is tagged "Belt" so the menus can recolour it.
engine::GameObject& buildFighter(engine::World& world, const FighterLook& look, engine::GameObject* parent);
// The same body without its root: `hips` becomes the hips bone and the rest
// of the skeleton and the clothes are built below it, sized for a fighter
// whose hips stand 1.0 × look.height above the floor.
void buildFighterBody(engine::World& world, const FighterLook& look, engine::GameObject& hips);

// 34 looks by character index: 0..13 the computer opponents, 14..33 the
// player's fighters. Opponents 1..12 wear exactly the looks of characters 14..25.
std::vector<FighterLook> rosterLooks();
inline constexpr int kRosterSize = 34;

// The model resource a character uses: opponents 1..12 share the model of
// character index + 13; every other character has its own. Empty when the
// index is outside the roster.
std::string modelPathFor(int characterIndex);

}  // namespace content
