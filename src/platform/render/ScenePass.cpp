/*
 * Draws the meshes of a world through one camera with a single lit, fogged shader program, which
 * init must build first. draw clears the target, gathers visible renderers into two lists, sorts
 * them by view depth, sets the uniforms shared by the frame and then draws the opaque list before
 * the transparent one. drawItem resolves the GPU mesh, material and texture of an item, and
 * drawMesh sets the uniforms of that object and issues the call. warmUp goes through the same
 * useLayer and drawMesh, so it exercises the same program and GL state as a real frame.
 */
#include "platform/render/ScenePass.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureCache.h"

namespace render {
namespace {

// No version line here: Shader puts it in front when compiling. uUvTransform holds scale in xy and
// offset in zw, applied before the vertical flip: v = 0.25 with scale 2 and offset 0.1 becomes
// 0.6, then 0.4.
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
    vUv = vec2(uv.x, 1.0 - uv.y);  // texture rows are stored top first
    gl_Position = uViewProjection * world;
}
)";

// Half-Lambert wrap mixed with plain Lambert keeps the shadow side of faces
// and skin from going flat, and a broad, faint highlight gives form.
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

}  // namespace

bool ScenePass::init(std::string* error) { return shader_.build("mesh", kVertex, kFragment, error); }

void ScenePass::draw(engine::World& world, const Camera& camera, glm::ivec2 size, const RenderSettings& settings,
                     MeshCache& meshes, TextureCache& textures) {
    drawCalls_ = 0;
    // The scissor test and the depth mask both limit glClear, so they are reset before it;
    // otherwise a leftover scissor box or a closed depth mask would keep old pixels or depths.
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const engine::Transform& eye = camera.transform();
    const glm::mat4 view = viewMatrix(eye);
    // A target of zero height gets aspect 1 instead of a division by zero.
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    const glm::mat4 viewProjection = projectionMatrix(camera, aspect) * view;

    // The lists are members so that their storage is reused from frame to frame. The renderer
    // pointers in them are filled in and used within this one call.
    opaque_.clear();
    transparent_.clear();
    world.forEachTracked<MeshRenderer>([&](MeshRenderer& r) {
        // drawItem takes the mesh pointer as it is, so renderers without a mesh or without indices
        // have to drop out here.
        if (!r.visible || !r.mesh || r.mesh->indices.empty()) return;
        const glm::mat4 model = r.transform().localToWorld();
        // model[3] is the object's origin in the world, so a mesh is sorted by its origin and not
        // by its nearest point. Both sorts below read a larger z as farther away.
        const float depth = (view * model[3]).z;
        const Material& m = r.sharedMaterial ? *r.sharedMaterial : fallback_;
        (m.transparent ? transparent_ : opaque_).push_back({&r, model, depth});
    });
    // Solid meshes nearest first, so the depth test turns away the hidden
    // floor and backdrop behind the ring before they are shaded (a bout
    // covered each pixel about three and a half times drawn in creation
    // order); blended ones farthest first, over them.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // The stable sort keeps items of equal depth in the order they were gathered, so blending
    // between them does not depend on the sorting algorithm.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    shader_.use();
    shader_.set("uViewProjection", viewProjection);
    shader_.set("uTexture", 0);
    // Normalizing a zero vector would give NaN and spoil the lighting, so straight down stands in.
    // The vector points the way the light travels; the fragment shader negates it.
    shader_.set("uLightDirection", glm::length(settings.lightDirection) > 0.0f ? glm::normalize(settings.lightDirection)
                                                                              : glm::vec3(0, -1, 0));
    shader_.set("uLightColor", settings.lightColor * settings.lightIntensity);
    shader_.set("uAmbient", settings.ambientColor);
    shader_.set("uCameraPosition", eye.position());
    shader_.set("uFog", settings.fog ? 1 : 0);
    shader_.set("uFogColor", glm::vec3(settings.fogColor));
    // Fog blends linearly over this range: with start 10 and end 50, a point 20 away keeps (50 -
    // 20) / 40 = 0.75 of its own colour.
    shader_.set("uFogRange", glm::vec2(settings.fogStart, settings.fogEnd));
    glActiveTexture(GL_TEXTURE0);

    useLayer(false);
    for (const Item& item : opaque_) drawItem(item, meshes, textures);
    useLayer(true);
    for (const Item& item : transparent_) drawItem(item, meshes, textures);
    // The transparent layer leaves depth writes off and a mirrored item leaves clockwise front
    // faces, so both are put back for whatever draws next.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

// Sets the whole depth, cull and blend state on each call, so neither layer relies on what ran
// before it.
void ScenePass::useLayer(bool transparent) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that blending over an opaque target keeps it opaque: source
        // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against the opaque depths but do not write their own,
        // so one cannot cut away another drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Sets the shared uniforms itself since no draw need have run, and uses a default material with
// only the layer changed. The call counts in drawCalls_ until the next draw resets it.
void ScenePass::warmUp(const GpuMesh& mesh, GLuint texture, bool transparent) {
    shader_.use();
    // The mesh as it is, in front of the eye: the whole of a 1 x 1 viewport.
    shader_.set("uViewProjection", glm::mat4(1.0f));
    shader_.set("uTexture", 0);
    shader_.set("uLightDirection", glm::vec3(0, -1, 0));
    shader_.set("uLightColor", glm::vec3(1.0f));
    shader_.set("uAmbient", glm::vec3(0.0f));
    shader_.set("uCameraPosition", glm::vec3(0, 0, -1));
    shader_.set("uFog", 0);
    glActiveTexture(GL_TEXTURE0);
    useLayer(transparent);
    Material m;
    m.transparent = transparent;
    drawMesh(mesh, glm::mat4(1.0f), glm::mat3(1.0f), 1.0f, m, texture);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void ScenePass::drawItem(const Item& item, MeshCache& meshes, TextureCache& textures) {
    const glm::mat3 linear(item.model);
    // The determinant is the signed volume scale of the model. Near zero the inverse in drawMesh
    // would blow up, so such items and non-finite ones are skipped: a uniform scale of 0.001 gives
    // 1e-9 and is drawn, 0.00001 gives 1e-15 and is not.
    const float det = glm::determinant(linear);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return;  // squashed flat: nothing to see
    const GpuMesh* gpu = meshes.get(item.renderer->mesh);
    if (!gpu) return;
    // Must pick the material the same way as draw does when it sorts items into layers, or an item
    // could be drawn with the wrong blend state.
    const Material& m = item.renderer->sharedMaterial ? *item.renderer->sharedMaterial : fallback_;
    drawMesh(*gpu, item.model, linear, det, m, textures.get(m.mainTexture));
}

void ScenePass::drawMesh(const GpuMesh& gpu, const glm::mat4& model, const glm::mat3& linear, float det, const Material& m,
                         GLuint texture) {
    // A mirrored object (negative scale) turns its triangles inside out.
    glFrontFace(det < 0.0f ? GL_CW : GL_CCW);
    shader_.set("uModel", model);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // multiplies the normal's x by 0.5. Lengths change, so the fragment shader normalizes again.
    shader_.set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
    shader_.set("uUvTransform", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
    shader_.set("uColor", m.color);
    shader_.set("uUnlit", m.unlit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(gpu.vao);
    // The null pointer means offset zero in the index buffer that the vertex array has bound;
    // indices are 32 bits wide.
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

}  // namespace render
