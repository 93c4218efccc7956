#include "content/Game.h"

#include <cmath>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AdListeners.h"
#include "analytics/FirebaseManager.h"
#include "content/CardPictures.h"
#include "content/Clips.h"
#include "content/DeveloperScene.h"
#include "content/Fighters.h"
#include "content/Menus.h"
#include "content/Pictures.h"
#include "content/Roster.h"
#include "fight/BrawlixBridgeScript.h"
#include "fight/ComboManager.h"
#include "fight/CutSceneCamera.h"
#include "fight/DefaultPauseScreen.h"
#include "fight/InGameEffectsMenuManager.h"
#include "fight/DefaultVersusModeAfterBattleScreen.h"
#include "fight/FighterSetup.h"
#include "fight/MiniWarmUpMenuListener.h"
#include "fight/PinUpDialogListener.h"
#include "fight/WarmUpPlayersMenuListener.h"
#include "menus/AlertDialogManager.h"
#include "menus/CardAlert.h"
#include "menus/CardsUnlockMenuListner.h"
#include "menus/CoinsAlertDialog.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MagicMenu.h"
#include "menus/MainMenuListener.h"
#include "menus/MenuManager.h"
#include "menus/NativeAndroidRateDialogListener.h"
#include "menus/SettingsMenuListener.h"
#include "menus/Notices.h"
#include "menus/GiveStarDialogManager.h"
#include "menus/WatchAddAlertDialogEditePlayer.h"
#include "menus/UnlockCharacterReward.h"
#include "menus/UserProfileData.h"
#include "menus/VersusMenuListener.h"
#include "modes/BridgeMapListener.h"
#include "modes/CareerProgress.h"
#include "modes/KnockoutSummaryManager.h"
#include "modes/SuddenDeathTournamentScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "state/GameSettings.h"
#include "platform/fighting/Framework.h"
#include "platform/levelmap/LevelProgress.h"
#include "platform/levelmap/MapArt.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/ButtonSounds.h"
#include "presentation/GroundTextures.h"
#include "presentation/UVScrollForCrowd.h"
#include "presentation/BackgroundMusicController.h"
#include "presentation/SoundEffectManager.h"
#include "promotion/MoreGamesSlidingMenuManager.h"
#include "promotion/AdloadPlistJsonData.h"
#include "promotion/InventoryPanel.h"
#include "promotion/StartUpLoader.h"
#include "promotion/UILoadTexture.h"
#include "promotion/VideoDownloader.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"
#include "training/TutorialManager.h"

namespace content {

void registerMainMenu(engine::Resources&);
void registerProfileMenu(engine::Resources&);
void registerLoadingMenu(engine::Resources&);
void registerAlertDialog(engine::Resources&);
void registerDialogs(engine::Resources&);
void registerKnockoutTemplates(engine::Resources&);
void registerFrameworkTemplates(engine::Resources&);
void registerBattleTemplates(engine::Resources&);
void registerInFightTemplates(engine::Resources&);
void registerLevelMapPreview(engine::Resources&);
void registerStages(engine::Resources&);
void registerVersusMenu(engine::Resources&);
void registerCardsTemplates(engine::Resources&);
void registerMagicMenu(engine::Resources&);
void registerWarmUps(engine::Resources&);
void registerMoreGamesMenu(engine::Resources&);
void registerMapMenu(engine::Resources&);
void registerAdTemplates(engine::Resources&);

namespace {

// The opponent team's body: opponent 0's look, built from the hips down at
// the size the opponent rig expects (hips kBodyHeight above its floor once
// scaled by kBodyScale).
FighterLook opponentBodyLook() {
    FighterLook look = rosterLooks()[0];
    look.height = EnemyInstantiationScript::kBodyHeight / EnemyInstantiationScript::kBodyScale;
    return look;
}

// Opponent 0 has no body of its own: its rig takes the opponent team's body,
// scaled so that the fighter stands as tall as its look says.
void buildOpponentRig(engine::GameObject& root) {
    auto& world = root.world();
    auto& model = world.create("Fighter", &root);
    auto& rig = world.create("Rig", &model);
    rig.transform().localScale = glm::vec3(rosterLooks()[0].height / EnemyInstantiationScript::kBodyHeight);
    rig.addComponent<EnemyInstantiationScript>();
}

void registerModels(engine::Resources& r) {
    r.addTemplate(std::string(EnemyInstantiationScript::kBodyPrefix) + "0", [](engine::GameObject& hips) {
        buildFighterBody(hips.world(), opponentBodyLook(), hips);
    });
    // The framework's character models; the player's fighters (14..33) are
    // also the opponents 1..12 wear.
    for (int i = 0; i < kCharacters; ++i)
        if (!r.has<engine::Template>(modelPathFor(i)))
            r.addTemplate(modelPathFor(i), [i](engine::GameObject& root) {
                if (i == 0) buildOpponentRig(root);
                else buildFighter(root.world(), rosterLooks()[static_cast<std::size_t>(i)], &root);
                root.addComponent<KarattePlayerAnimation>();
                if (i >= kOpponents) {
                    root.addComponent<SetupMyPlayerValues>();
                    root.addComponent<SetMyPlayerUniform>();
                }
            });
    // The menus' fighter n. Its animator waits until SetupMyPlayerValues
    // switches it on; the menus give it its controller.
    for (int n = 1; n <= kFighters; ++n)
        r.addTemplate("Players/" + std::to_string(n), [n](engine::GameObject& root) {
            root.setTag("Player1");
            buildFighter(root.world(), rosterLooks()[static_cast<std::size_t>(n + 13)], &root);
            root.addComponent<animation::Animator>().setEnabled(false);
            root.addComponent<SetupMyPlayerValues>();
            root.addComponent<SetMyPlayerUniform>();
            root.addComponent<KarattePlayerAnimation>();
        });
}

// The arena the menus and bouts stand in. The menu scene's arena draws the
// visit's floor; the first scene keeps floor 1 until then.
void buildArena(engine::World& world, bool choosesFloor) {
    auto& arena = world.create("Arena");
    auto& floor = world.create("Floor", &arena);
    floor.transform().localPosition = {0.0f, -1.6f, 10.0f};
    auto& r = floor.addComponent<render::MeshRenderer>();
    r.mesh = render::Mesh::plane({200.0f, 200.0f});
    r.material().color = {0.10f, 0.11f, 0.15f, 1.0f};
    GroundTextures* chooser = choosesFloor ? &arena.addComponent<GroundTextures>() : nullptr;
    if (chooser) chooser->ground = r.sharedMaterial;
    auto& backdrop = world.create("Backdrop", &arena);
    backdrop.transform().localPosition = {0.0f, 10.0f, 30.0f};
    auto& b = backdrop.addComponent<render::MeshRenderer>();
    b.mesh = render::Mesh::quad({220.0f, 60.0f});
    b.material().color = {0.16f, 0.18f, 0.26f, 1.0f};
    b.material().unlit = true;
    if (chooser) chooser->bg = b.sharedMaterial;
}

// A music controller with the menu theme and the two menus it keeps loaded.
// The start scene's is the run's; the menu scene holds one too, which removes
// itself whenever the run's is already playing.
void buildMusicController(engine::World& world) {
    auto& engine = world.engine();
    auto& music = world.create("BackgroundMusicController");
    auto& source = music.addComponent<audio::AudioSource>();
    source.playOnAwake = false;
    source.music = true;
    source.loop = true;
    source.volume = 0.6f;
    auto* live = BackgroundMusicController::instance();
    auto& controller = music.addComponent<BackgroundMusicController>();
    if (live && live != &controller) return;  // on its way out
    controller.MapMenus = engine.resources().load<engine::Template>("Menus/MapMenu");
    controller.PlayerProfileMenu = engine.resources().load<engine::Template>("Menus/PlayerProfileMenu");
}

namespace {

// Every 3D view of the game (menus, warm-up, bout) is framed for a phone's
// 16:9. On a narrower window (a 4:3 tablet) the main camera opens its view
// upwards and downwards instead of losing the sides, so the fighters keep
// their place between the menus' panels and the bout's thumb controls. A
// field of view someone else sets is taken as the 16:9 one.
class PhoneFraming : public engine::Component {
    IR_COMPONENT(PhoneFraming)
public:
    void lateUpdate() override {
        auto* cam = getComponent<render::Camera>();
        if (!cam) return;
        if (cam->fieldOfView != written_) designed_ = cam->fieldOfView;
        const auto& device = engine().device();
        float fov = designed_;
        if (device.screenWidth() > 0 && device.screenHeight() > 0) {
            constexpr float kPhone = 16.0f / 9.0f;
            const float aspect = static_cast<float>(device.screenWidth()) / static_cast<float>(device.screenHeight());
            if (aspect < kPhone) {
                const float half = glm::radians(designed_) * 0.5f;
                fov = glm::degrees(2.0f * std::atan(std::tan(half) * kPhone / aspect));
            }
        }
        cam->fieldOfView = written_ = fov;
    }

private:
    float designed_ = 0.0f;
    float written_ = -1.0f;
};

}  // namespace

void buildStartScene(engine::World& world) {
    auto& camera = world.create("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<render::Camera>().isMain = true;
    buildStartUpLoader(world);
    // The first picture the player sees while the ad configuration arrives.
    world.instantiate("SubMenus/LoadingMenu");
    world.create("FirebaseManager").addComponent<FirebaseManager>();
    audio::makeClipsInBackground(world.engine());
    // The bout's painted pictures (the crowd's sheet above all) are made on a
    // worker while the start-up waits, so that no bout's set-up paints them.
    world.engine().resources().makeAhead<render::Texture>(
        {"Textures/Stage/CrowdSheet", "Textures/Stage/Light0", "Textures/Stage/Light1", "Textures/Stage/Light2",
         "Textures/Stage/Light3", "Textures/Stage/RingCanvas", "Textures/Stage/RingCanvasPlain", "Textures/Stage/Concrete", "Textures/Stage/Tatami",
         "Textures/Stage/Shoji", "Textures/Stage/Brick", "Textures/Stage/Crowd", "Textures/BloodSplash",
         "Textures/LowPowerVignette", "Textures/TouchRing", "Textures/TouchKnob", "Textures/g1", "Textures/g2",
         "Textures/g3", "Textures/g4", "Textures/g5"});
    buildMusicController(world);
}

void buildBridgeScene(engine::World& world) {
    buildArena(world, false);
    // The bridge's camera carries the header, so both survive scene loads.
    auto& camera = world.create("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().localPosition = {0.0f, 8.5f, -55.0f};
    camera.transform().setLocalEulerAngles({7.0f, 0.0f, 0.0f});
    auto& cam = camera.addComponent<render::Camera>();
    cam.isMain = true;
    cam.fieldOfView = 16.0f;
    camera.addComponent<PhoneFraming>();
    // The header stays hidden until a menu shows it; it wakes up then.
    auto& header = buildHeader(camera);
    header.setActive(false);
    // The warm-up's face camera; the warm-up switches it on. It frames the
    // warm-up's fighters (three times life size) from the chest up.
    auto& face = camera.addComponent<CutSceneCamera>();
    face.distance = 6.0f;
    face.height = 1.0f;
    face.setEnabled(false);
    auto& bridge = camera.addComponent<BrawlixBridgeScript>();
    bridge.HeaderMenu = header.ref();
}

void buildMenuScene(engine::World& world) {
    buildArena(world, true);
    buildMusicController(world);
    world.create("MenuManager").addComponent<MenuManager>();
}

// A fresh engine in the same process starts from the same state as a new process.
void resetRunState() {
    GameConstants::resetRunState();
    ControllerScript::resetRunState();
    BrawlixBridgeScript::resetRunState();
    CutSceneCamera::resetRunState();
    MenuManager::resetRunState();
    AdConstants::resetRunState();
    AdController::resetRunState();
    ads::resetNetworks();
    GroundTextures::TexturesNumber = 1;
    MainMenuListener::Share.reset();
    HeaderMenuListener::Share.reset();
    UserProfileData::Share.reset();
    VersusMenuListener::Share.reset();
    WarmUpPlayersMenuListener::Share.reset();
    MiniWarmUpMenuListener::Share.reset();
    CoinsAlertDialog::requiredCoins = 0;
    BackgroundMusicController::resetRunState();
    SoundEffectManager::resetRunState();
    MoreGamesSlidingMenuManager::Share.reset();
    ComboManager::Share.reset();
    KnockoutSummaryManager::resetRunState();
    levelmap::LevelProgress::playerNumber = 0;
    AlertDialogManager::resetRunState();
    SuddenDeathTournamentScript::resetRunState();
    CardsUnlockMenuListner::Share.reset();
    UnlockRewardAfterMatch::Share.reset();
    CareerProgress::resetRunState();
    WatchAddAlertDialogEditePlayer::Share.reset();
    notices::resetRunState();
    BridgeMapListener::resetRunState();
    PinUpDialogListener::Share.reset();
    InGameEffectsMenuManager::mInstance.reset();
    DefaultPauseScreen::hud.reset();
    AdloadPlistJsonData::resetRunState();
    UILoadTexture::resetRunState();
    VideoDownloader::resetRunState();
}

}  // namespace

void registerGame(engine::Engine& engine) {
    resetRunState();
    auto& r = engine.resources();
    audio::registerClips(engine);
    registerAnimation(r);
    registerPictures(r);
    registerCardPictures(r);
    registerModels(r);
    registerMainMenu(r);
    registerProfileMenu(r);
    registerLoadingMenu(r);
    registerAlertDialog(r);
    registerDialogs(r);
    registerKnockoutTemplates(r);
    registerCardsTemplates(r);
    registerMagicMenu(r);
    registerFrameworkTemplates(r);
    registerBattleTemplates(r);
    registerInFightTemplates(r);
    registerStages(r);
    registerVersusMenu(r);
    registerWarmUps(r);
    registerMoreGamesMenu(r);
    registerMapMenu(r);
    registerTouchControls(r);
    registerLevelMapPreview(r);
    // The career map's pictures are painted while the game starts, not when it opens.
    if (!engine.options().device.headless) levelmap::paintArtAhead(r, BridgeMapListener::kLevelCount);
    registerAdTemplates(r);
    registerRoster(engine);

    presentation::installButtonSounds();

    auto& scenes = engine.scenes();
    scenes.add("StartUp", buildStartScene);
    scenes.add(ControllerScript::kFightScene, buildBridgeScene);
    scenes.add(ControllerScript::kMenuScene, buildMenuScene);
    registerDeveloperScene(engine);  // last in the build order

    auto& inspector = engine.service<engine::Inspector>();
    // The screen the layout and the 3D view are fitted to, in pixels.
    inspector.add("Screen.size", [&engine] {
        return engine::Inspector::of(std::to_string(engine.device().screenWidth()) + "x" +
                                     std::to_string(engine.device().screenHeight()));
    });
    GameConstants::registerFields(inspector);
    BrawlixGameConstants::registerFields(inspector);
    ControllerScript::registerFields(inspector);
    SettingsMenuListener::registerFields(inspector);
    BackgroundMusicController::registerFields(inspector);
    SoundEffectManager::registerFields(inspector);
    UVScrollForCrowd::registerFields(inspector);
    GroundTextures::registerFields(inspector);
    presentation::registerAudioFields(inspector);
    MenuManager::registerFields(inspector);
    BrawlixBridgeScript::registerFields(inspector);
    ComboManager::registerFields(inspector);
    DefaultVersusModeAfterBattleScreen::registerFields(inspector);
    KnockoutSummaryManager::registerFields(inspector);
    CutSceneCamera::registerFields(inspector);
    VersusMenuListener::registerFields(inspector);
    CoinsAlertDialog::registerFields(inspector);
    AlertDialogManager::registerFields(inspector);
    WatchAddAlertDialogEditePlayer::registerFields(inspector);
    GiveStarDialogManager::registerFields(inspector);
    NativeAndroidRateDialogListener::registerFields(inspector);
    SuddenDeathTournamentScript::registerFields(inspector);
    CardsUnlockMenuListner::registerFields(inspector);
    CardsAlert::registerFields(inspector);
    UnlockRewardAfterMatch::registerFields(inspector);
    MagicBoxHandler::registerFields(inspector);
    WarmUpPlayersMenuListener::registerFields(inspector);
    MiniWarmUpMenuListener::registerFields(inspector);
    MoreGamesSlidingMenuManager::registerFields(inspector);
    BridgeMapListener::registerFields(inspector);
    TutorialManager::registerFields(inspector);
    AdController::registerFields(inspector);
    engine.service<fighting::Framework>().registerFields(inspector);
    AdloadPlistJsonData::registerFields(inspector);
    UILoadTexture::registerFields(inspector);
    VideoDownloader::registerFields(inspector);

    addInventoryPanel(engine);
}

}  // namespace content
