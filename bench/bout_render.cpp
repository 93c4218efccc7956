// A bout's 3D view — the arena and both fighters — drawn by the game's
// renderer against a bare OpenGL program that draws the same meshes with the
// same shader and state: every mesh and texture uploaded once, then plain
// glUniform and glDrawElements calls in the same order. Both run in one
// benchmark, frame for frame in turn, on the same offscreen context (Mesa's
// llvmpipe), each frame ending with glFinish. The world stands still while
// they draw, so both see the same scene.
//
//   game_ms / bare_ms   wall time of one frame's 3D view
//   ratio               game_ms / bare_ms (the renderer's own overhead; aim ≤ 1.25)
//   draw_calls          the game renderer's draw calls for the frame
//   fighter_draws       the share of those that draw the two fighters
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/Game.h"
#include "menus/VersusMenuListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/fighting/BattleController.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "state/GameSettings.h"
#include "OffscreenScreen.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::screen;

// The career's first bout as a player reaches it: the versus menu of level 1,
// Next match, the warm-up in the ring arena, then the bout (a boxer against
// the champion, a karateka).
std::unique_ptr<engine::Engine> boutEngine(std::string* why) {
    // Builds the engine and drives it frame by frame, leaving a line in *why before each null
    // return, so the caller can report which stage failed.
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions::inMemory(11));
    content::registerGame(*e);
    e->prefs().setString("tempPlayerName", "Rocco");
    e->prefs().setString("playerName", "Rocco");
    e->service<GameSettings>().developerVersusMenu = DeveloperVersusMenu{5, 1};
    if (!e->start()) {
        *why = "the game did not start";
        return nullptr;
    }
    // Steps at most n frames of 1/60 s. The condition is tested before each step, so one that
    // already holds costs no frame, and a null one means all n frames run. Running out of frames
    // is not reported, which is why the callers look for the component again afterwards. The
    // limits are simulated time: 1200 frames are 20 s, 1800 are 30 s.
    auto frames = [&](int n, const std::function<bool()>& until) {
        for (int i = 0; i < n && !(until && until()); ++i) e->step(1.0f / 60.0f);
    };
    frames(1200, [&] { return e->world().findComponent<VersusMenuListener>() != nullptr; });
    auto* menu = e->world().findComponent<VersusMenuListener>();
    if (!menu) {
        *why = "no versus menu after 20 s";
        return nullptr;
    }
    // Half a second of simulated time between the menu's appearance and the button press.
    frames(30, nullptr);
    menu->nextMatchButtonClicked();
    frames(1800, [&] { return e->world().findComponent<fighting::BattleController>() != nullptr; });
    if (!e->world().findComponent<fighting::BattleController>()) {
        *why = "no bout 30 s after Next match";
        return nullptr;
    }
    // Past the scene's fade-in and the round's opening.
    frames(180, nullptr);
    return e;
}

// The same vertex layout, shader source and state as the game's scene pass.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vec2 uv = aUv * uUvTransform.xy + uUvTransform.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    gl_Position = uViewProjection * world;
}
)";

// Light falls off softly past the edge of the lit side: at ndl = 0 the plain term is 0 and the
// wrapped one 0.5 * 0.5 = 0.25, so diffuse is 0.6 * 0.25 = 0.15, and it reaches 0 at ndl = -1. The
// smoothstep removes highlights from surfaces turned away from the light. Fog keeps the share f of
// the surface colour: with a range of 10 to 50, a point 30 away keeps half. The 0.0001 avoids
// dividing by zero when both ends of the range are equal.
const char* kFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    vec3 color = albedo.rgb;
    vec3 toCamera = uCameraPosition - vWorldPosition;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = normalize(-uLightDirection);
        float ndl = dot(n, l);
        float wrap = ndl * 0.5 + 0.5;
        float diffuse = mix(max(ndl, 0.0), wrap * wrap, 0.6);
        vec3 h = normalize(l + normalize(toCamera));
        float specular = pow(max(dot(n, h), 0.0), 24.0) * 0.18 * smoothstep(0.0, 0.25, ndl);
        color = albedo.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular;
    }
    if (uFog != 0) {
        float f = clamp((uFogRange.y - length(toCamera)) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, albedo.a);
}
)";

// Errors are not read here. A shader that fails to compile makes the program fail to link, which
// linked() reports.
GLuint compile(GLenum kind, const char* body) {
    // The version line has to stand first, since GLSL allows nothing but blanks and comments
    // before it; the precision lines follow it and hold for the whole body.
    const std::string source = std::string(render::glslVersionLine()) +
                               "\nprecision highp float;\nprecision mediump sampler2D;\n" + body;
    // Points into source, which must stay alive until glShaderSource has copied the text.
    const char* text = source.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

// The scene frozen into GL objects: one buffer set per distinct mesh, one
// texture per distinct picture, and the draw list with its uniforms worked out.
class BareScene {
public:
    // Takes the snapshot that draw() replays: matrices, colours and settings are copied and worked
    // out here, so later changes in the world do not show. It needs a current GL context and a
    // size with a non-zero height, because the aspect ratio divides by it.
    BareScene(engine::World& world, const render::Camera& camera, glm::ivec2 size) : size_(size) {
        const GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        // The program keeps attached shaders alive, so these calls just mark them to go when the
        // program does.
        glDeleteShader(vs);
        glDeleteShader(fs);
        // A uniform the linker dropped gets location -1, which the glUniform calls ignore, so no
        // name needs a check of its own.
        for (const char* name : {"uModel", "uViewProjection", "uNormalMatrix", "uUvTransform", "uTexture", "uColor",
                                 "uUnlit", "uLightDirection", "uLightColor", "uAmbient", "uCameraPosition", "uFog",
                                 "uFogColor", "uFogRange"})
            loc_[name] = glGetUniformLocation(program_, name);
        // All four bytes are equal, so the pixel is opaque white whatever the byte order.
        const std::uint32_t whitePixel = 0xffffffffu;
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);
        // The default minifying filter expects mipmaps. This texture has none and would count as
        // incomplete without this line.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        const engine::Transform& eye = camera.transform();
        const glm::mat4 view = render::viewMatrix(eye);
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        viewProjection_ = render::projectionMatrix(camera, aspect) * view;
        eye_ = eye.position();
        clear_ = camera.clearColor;
        settings_ = world.engine().service<render::Environment>().settings;

        // Kept apart from the opaque items because the two groups are sorted in opposite
        // directions and drawn under different blend and depth state.
        std::vector<Item> transparent;
        for (render::MeshRenderer* r : world.findComponents<render::MeshRenderer>()) {
            if (!r->enabled() || !r->visible || !r->mesh || r->mesh->indices.empty()) continue;
            const glm::mat4 model = r->transform().localToWorld();
            // The determinant's sign tells whether the transform mirrors the mesh: a scale of (1,
            // 1, -1) gives -1, so the item is drawn with its winding reversed.
            const float det = glm::determinant(glm::mat3(model));
            // A flattened object, such as one with scale (0, 1, 1), has no inverse for the normal
            // matrix and is left out. A uniform scale of 0.001 gives about 1e-9 and still passes.
            if (std::abs(det) < 1e-12f) continue;
            // A renderer without a material is drawn with the default one.
            render::Material m = r->sharedMaterial ? *r->sharedMaterial : render::Material{};
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
            // a stretch of (2, 1, 1) scales normals by (0.5, 1, 1), and the shader normalises the
            // result.
            Item item{model, glm::transpose(glm::inverse(glm::mat3(model))), mesh(*r->mesh), texture(m.mainTexture),
                      glm::vec4(m.mainTextureScale, m.mainTextureOffset), m.color, m.unlit, det < 0.0f,
                      (view * model[3]).z};
            (m.transparent ? transparent : opaque_).push_back(item);
        }
        // Opaque items go by rising view-space z, transparent ones by falling z. The sorts are
        // stable, so items of equal depth keep the order in which the world listed them.
        std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
        std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        transparent_ = std::move(transparent);
    }
    // Needs the same context current as the constructor did, since the names mean nothing in
    // another one.
    ~BareScene() {
        for (auto& [p, g] : meshes_) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ebo);
        }
        for (auto& [p, t] : textures_) glDeleteTextures(1, &t);
        glDeleteTextures(1, &white_);
        glDeleteProgram(program_);
    }
    // A copy would delete the same GL names twice, and its items would point into the other
    // object's meshes_.
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;

    bool linked() const {
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        return ok == GL_TRUE;
    }
    std::size_t draws() const { return opaque_.size() + transparent_.size(); }

    void draw() {
        // Sets the state it depends on anew each time, because the game's renderer draws on the
        // same context in between.
        glViewport(0, 0, size_.x, size_.y);
        // glClear obeys both the scissor box and the depth mask, so these two lines must come
        // before it or part of the old frame could survive.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glUniformMatrix4fv(loc_["uViewProjection"], 1, GL_FALSE, &viewProjection_[0][0]);
        glUniform1i(loc_["uTexture"], 0);
        // The direction must not be zero, as it is normalised here. The shader negates it to get
        // the vector towards the light.
        const glm::vec3 light = glm::normalize(settings_.lightDirection);
        const glm::vec3 lightColor = settings_.lightColor * settings_.lightIntensity;
        glUniform3fv(loc_["uLightDirection"], 1, &light[0]);
        glUniform3fv(loc_["uLightColor"], 1, &lightColor[0]);
        glUniform3fv(loc_["uAmbient"], 1, &settings_.ambientColor[0]);
        glUniform3fv(loc_["uCameraPosition"], 1, &eye_[0]);
        glUniform1i(loc_["uFog"], settings_.fog ? 1 : 0);
        glUniform3f(loc_["uFogColor"], settings_.fogColor.r, settings_.fogColor.g, settings_.fogColor.b);
        glUniform2f(loc_["uFogRange"], settings_.fogStart, settings_.fogEnd);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        for (const Item& i : opaque_) drawItem(i);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that drawing over an opaque target leaves it opaque:
        // source alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still tested against the opaque depth but write none, so one does
        // not hide another drawn after it.
        glDepthMask(GL_FALSE);
        for (const Item& i : transparent_) drawItem(i);
        glDepthMask(GL_TRUE);
        // The last item may have been mirrored and left clockwise winding set.
        glFrontFace(GL_CCW);
        glBindVertexArray(0);
    }

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    struct Item {
        glm::mat4 model;
        glm::mat3 normals;
        // Points into meshes_, whose elements stay in place when the map grows, so pointers taken
        // while loading remain valid.
        const Gpu* gpu;
        GLuint texture;
        glm::vec4 uv;
        glm::vec4 color;
        bool unlit, mirrored;
        // View-space z of the object's origin, not of its mesh's centre or nearest point.
        float depth;
    };

    void drawItem(const Item& i) {
        // Mirroring turns the triangles' winding round; without the switch, back-face culling
        // would remove the sides that should be seen.
        glFrontFace(i.mirrored ? GL_CW : GL_CCW);
        glUniformMatrix4fv(loc_["uModel"], 1, GL_FALSE, &i.model[0][0]);
        glUniformMatrix3fv(loc_["uNormalMatrix"], 1, GL_FALSE, &i.normals[0][0]);
        glUniform4fv(loc_["uUvTransform"], 1, &i.uv[0]);
        glUniform4fv(loc_["uColor"], 1, &i.color[0]);
        glUniform1i(loc_["uUnlit"], i.unlit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, i.texture);
        glBindVertexArray(i.gpu->vao);
        // The null pointer is an offset of 0 into the index buffer recorded in the vertex array.
        glDrawElements(GL_TRIANGLES, i.gpu->count, GL_UNSIGNED_INT, nullptr);
    }

    // Uploads a mesh on first sight and hands out the same buffers afterwards, keyed by address,
    // so two renderers sharing a mesh share one upload.
    const Gpu* mesh(const render::Mesh& m) {
        auto [it, fresh] = meshes_.try_emplace(&m);
        Gpu& g = it->second;
        if (!fresh) return &g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        // Bound before the buffers because the vertex array records the index buffer and the
        // attribute pointers set while it is bound.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(render::Vertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(render::Vertex));
        // Locations 0, 1 and 2 must match the layout lines in kVertex: position, normal and uv.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(render::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(render::Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(render::Vertex, uv)));
        // Unbound so that later buffer calls cannot alter this vertex array's index buffer.
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(m.indices.size());
        return &g;
    }

    GLuint texture(const std::shared_ptr<render::Texture>& t) {
        // A missing picture, or one whose byte count does not fit its size, becomes the white
        // pixel, which leaves the material's colour as it is. A 64 by 64 picture needs 64 * 64 * 4
        // = 16384 bytes; with fewer, glTexImage2D would read past the end.
        if (!t || t->width <= 0 || t->height <= 0 ||
            t->rgba.size() != static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4)
            return white_;
        auto [it, fresh] = textures_.try_emplace(t.get(), 0);
        if (!fresh) return it->second;
        glGenTextures(1, &it->second);
        glBindTexture(GL_TEXTURE_2D, it->second);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
        // Mipmaps are built just for smooth textures, and the minifying filter below follows the
        // same flag, so a mipmap filter is never set on a texture without levels.
        const bool mip = t->smooth && t->mipmaps;
        if (mip) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mip ? GL_LINEAR_MIPMAP_LINEAR : t->smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->smooth ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return it->second;
    }

    glm::ivec2 size_;
    GLuint program_ = 0, white_ = 0;
    std::unordered_map<std::string, GLint> loc_;
    std::unordered_map<const render::Mesh*, Gpu> meshes_;
    std::unordered_map<const render::Texture*, GLuint> textures_;
    std::vector<Item> opaque_, transparent_;
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 eye_{0.0f};
    glm::vec4 clear_{0.0f};
    render::RenderSettings settings_;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Draw calls of the renderers under the two fighters' objects.
int fighterDraws(engine::World& world) {
    // Each test adds 0 or 1, and a fighter that is not found adds nothing.
    int n = 0;
    for (const char* name : {"Player1", "Player2"})
        if (auto* p = world.find(name))
            for (auto* r : p->getComponentsInChildren<render::MeshRenderer>())
                n += r->enabled() && r->visible && r->mesh && !r->mesh->indices.empty();
    return n;
}

void BM_BoutViewGameAgainstBareGl(benchmark::State& state) {
    bench::Screen& s = screen();
    // The window is made on first use and shared, so a failed start is reported here again on
    // every call.
    if (!s.renderer) return state.SkipWithError(s.error.c_str());
    std::string why;
    auto e = boutEngine(&why);
    if (!e) return state.SkipWithError(why.c_str());
    render::Camera* camera = render::screenCamera(e->world());
    if (!camera) return state.SkipWithError("the bout has no camera");
    const glm::ivec2 size = s.window->drawableSize();
    // Called once, ahead of the loop, so the timed frames hold no window work.
    s.window->beginFrame();
    // The world is not stepped after this point, which keeps the snapshot equal to what the game's
    // renderer sees.
    BareScene bare(e->world(), *camera, size);
    if (!bare.linked()) return state.SkipWithError("the bare shader did not link");
    // Warm both: first uploads happen here, not in the timed frames.
    for (int i = 0; i < 3; ++i) {
        s.renderer->renderCamera(e->world(), *camera, size);
        bare.draw();
        glFinish();
    }
    double gameMs = 0.0, bareMs = 0.0;
    int draws = 0;
    for (auto _ : state) {
        // The count is the difference of two readings, so warm-up frames stay out of it: 300
        // before and 345 after gives 45. The last iteration's figure is the one reported.
        const int before = s.renderer->stats().meshDraws;
        auto start = Clock::now();
        s.renderer->renderCamera(e->world(), *camera, size);
        // Waits until the drawing is done. Without it the calls could return with work still
        // queued, and the bare half would pay for it.
        glFinish();
        gameMs += msSince(start);
        draws = s.renderer->stats().meshDraws - before;
        // Restarted after the statistics are read, so that reading falls in neither half.
        start = Clock::now();
        bare.draw();
        glFinish();
        bareMs += msSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameMs / n;
    state.counters["bare_ms"] = bareMs / n;
    // Both sums cover the same frames, so their ratio is also the ratio of the means: 300 ms
    // against 250 ms gives 1.2.
    state.counters["ratio"] = bareMs > 0.0 ? gameMs / bareMs : 0.0;
    state.counters["draw_calls"] = draws;
    // Stands beside draw_calls to show whether both sides drew the same number of items; if they
    // differ, the ratio does not compare like with like.
    state.counters["bare_draw_calls"] = static_cast<double>(bare.draws());
    state.counters["fighter_draws"] = fighterDraws(e->world());
}
// Wall time is used because the software rasteriser works on threads of its own, which the calling
// thread's CPU time would miss. The library's own time per iteration covers both halves together;
// the split is in the counters.
BENCHMARK(BM_BoutViewGameAgainstBareGl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
