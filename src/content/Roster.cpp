/*
 * Holds the character names in one table and builds the fighting framework's character list from
 * it. The table's order is the character index, opponents first, and the list is filled in that
 * same order, so one index serves both. Pictures, models, life points and poses are derived from
 * the index too, so moving a name gives it another character's looks and strength.
 */
#include "content/Roster.h"

#include <array>

#include "content/Fighters.h"
#include "content/Pictures.h"
#include "platform/engine/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/fighting/Framework.h"

namespace content {

namespace {

const std::array<std::string, kCharacters> kNames = {
    // The opponents.
    "Iron Mike", "Diego Ruiz", "Hans Keller", "Kenji Mori", "Pablo Sanz", "Ivan Volkov", "Marco Bellini",
    "Luc Moreau", "Arman Sadykov", "Yoel Castro", "Tomas Vidal", "Jack Turner", "Taras Bondar", "The Champion",
    // The player's fighters.
    "Rocky", "Bruno", "Ken", "Ryo", "Dante", "Viktor", "Sasha", "Leo", "Nico", "Hiro",
    "Marcus", "Omar", "Felix", "Axel", "Tariq", "Rafael", "Kai", "Jin", "Malik", "Zane"};

}  // namespace

// An index outside 0 to 33 yields a shared empty string, so the returned reference stays valid
// either way.
const std::string& characterName(int index) {
    static const std::string none;
    return index >= 0 && index < kCharacters ? kNames[static_cast<std::size_t>(index)] : none;
}

void registerRoster(engine::Engine& engine) {
    // Characters share the clips the animation controllers use.
    const auto clip = [&engine](const std::string& name) {
        return engine.resources().load<animation::AnimationClip>("Clips/" + name);
    };
    auto& config = engine.service<fighting::Framework>().config;
    // Clearing first lets a repeated call rebuild the list instead of doubling it.
    config.characters.clear();
    for (int i = 0; i < kCharacters; ++i) {
        auto c = std::make_shared<fighting::CharacterInfo>();
        c->characterName = kNames[static_cast<std::size_t>(i)];
        c->characterDescription = i < kOpponents ? (i == kOpponents - 1 ? "champion" : "opponent") : "me";
        // Opponents climb from 1000 to 1650 for the champion at index 13, just above the 1600 of
        // the player's fighters.
        c->lifePoints = i < kOpponents ? 1000.0f + 50.0f * i : 1600.0f;
        c->maxGaugePoints = 450.0f;
        c->modelPath = modelPathFor(i);
        c->moves.push_back({"Basic", clip(i % 3 == 0 ? "KarateIdle" : "Idle")});
        // A few opponents strike their own pose when shown; the rest pose with their idle.
        if (i < kOpponents && i % 4 == 2) c->selectionAnimation = clip("Victory");
        c->profilePictureSmall = smallPictureFor(i);
        c->profilePictureBig = bigPictureFor(i);
        config.characters.push_back(std::move(c));
    }
}

}  // namespace content
