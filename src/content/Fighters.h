#pragma once
// The fighters' procedural models: a humanoid skeleton of bone objects with
// Mixamo-style names, dressed in simple shapes per look (a boxer in gloves,
// shorts and boots, or a karateka in a gi and belt), and the game's roster of
// looks. Models stand on their origin, face +z and are about 1.8 units tall.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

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

// Builds the model under `parent` (a scene root when none) and returns its
// root object, named "Fighter". Bones are plain objects named
// "mixamorig:Hips" … with the hips as the skeleton's root; every body part is
// a MeshRenderer child of a bone with its own material. The karateka's belt
// is tagged "Belt" so the menus can recolour it.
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
