/*
 * Tests the camera's conversions between world and pixels, then the data handed to rendering: mesh
 * winding, materials, textures, sprites and particle bursts. Projection is followed along two
 * routes, the camera's own pixel methods and the view and projection matrices, so that the two
 * cannot drift apart unnoticed. The render data tests reuse the camera fixture under another name,
 * and some use its camera to judge which way triangles and card faces appear. Tests that expect a
 * logged refusal open a log capture before the bad call and then look for the message.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/expect_near.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"

namespace engine {
namespace {

constexpr float kCameraTolerance = 1e-3f;

// Distance from a point to the half-line of a ray (to the origin when the point lies behind it).
float DistanceToRay(const Ray& ray, const Vector3& p) {
    // Clamping at zero makes the origin the nearest point for anything behind the ray. The dot
    // product is a length only if direction has unit length.
    const float along = std::max(0.0f, glm::dot(p - ray.origin, ray.direction));
    return glm::length(ray.origin + ray.direction * along - p);
}

// Pixel of a world point through the matrices the renderer will use.
Vector2 PixelThroughMatrices(const Camera& cam, const Vector3& p) {
    const Vector4 clip = cam.ProjectionMatrix() * cam.ViewMatrix() * Vector4(p, 1.0f);
    // Dividing by w gives -1 to 1 across the viewport; x of 0.5 in a rect starting at 100 and 400
    // wide lands at 100 + 1.5 * 0.5 * 400 = 400. In a perspective view w is zero for a point in
    // the camera plane, so callers pass points ahead of it.
    const Vector2 ndc = Vector2(clip) / clip.w;
    const Rect r = cam.PixelRect();
    return {r.x + (ndc.x + 1.0f) * 0.5f * r.w, r.y + (ndc.y + 1.0f) * 0.5f * r.h};
}

class CameraTest : public ::testing::Test {
protected:
    ScreenRestorer screen;

    // Adds another camera at every call and leaves earlier ones in the world, so loops over cases
    // must measure through the returned pointer.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler, const Rect& viewport = {0, 0, 1, 1},
                       const Vector2& lensShift = Vector2(0.0f)) {
        Node* o = eng.GetWorld().Create("Camera");
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles(euler);
        auto* cam = o->AddPart<Camera>();
        cam->viewport = viewport;
        cam->lensShift = lensShift;
        return cam;
    }

    Engine eng;
};

struct CameraCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
    Vector2 lensShift{0.0f};
};

const std::vector<CameraCase> kCameras = {
    {"default", {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
    {"board camera", {0, 1, -10}, {10, 0, 0}, {0, 0, 1, 1}},
    {"turned, rolled, part of the screen", {3, -2, 5}, {25, 140, 30}, {0.1f, 0.2f, 0.5f, 0.6f}},
    {"wide strip at the top", {-4, 7, 2}, {-60, 300, 0}, {0.0f, 0.75f, 1.0f, 0.25f}},
    {"lens shifted down and right", {0, 1, -10}, {10, 0, 0}, {0, 0, 1, 1}, {0.3f, -0.12f}},
    {"shifted lens on part of the screen", {3, -2, 5}, {25, 140, 30}, {0.1f, 0.2f, 0.5f, 0.6f}, {-0.5f, 0.4f}},
};

// The camera's axis meets the viewport at its lens shift: the middle without one.
TEST_F(CameraTest, RayThroughTheAxisPixelIsTheCameraForward) {
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        const Camera* cam = MakeCamera(c.position, c.euler, c.viewport, c.lensShift);
        const Rect r = cam->PixelRect();
        // A shift of 1 would move the axis from the middle to the viewport edge, hence the half.
        // At 0.3 on a viewport 1000 pixels wide the axis sits 150 pixels right of the middle.
        const Vector2 axis = r.Center() + Vector2(c.lensShift.x * r.w, c.lensShift.y * r.h) * 0.5f;
        const Ray ray = cam->RayThroughPixel(axis);
        ExpectVecNear(ray.origin, c.position, kCameraTolerance);
        ExpectVecNear(ray.direction, cam->GetTransform().Forward(), kCameraTolerance);
        const Vector3 ahead = cam->WorldToPixel(c.position + cam->GetTransform().Forward() * 7.0f);
        EXPECT_NEAR(ahead.x, axis.x, 0.01f);
        EXPECT_NEAR(ahead.y, axis.y, 0.01f);
    }
}

TEST_F(CameraTest, ProjectedPointsCastBackThroughThemselvesAndMatchTheMatrices) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1.5f, -2, 0.5f}, {-3, 4, 8}, {10, 0, -3}, {0.2f, 0.1f, 20}};
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        const Camera* cam = MakeCamera(c.position, c.euler, c.viewport, c.lensShift);
        const Transform& t = cam->GetTransform();
        for (const Vector3& p : points) {
            // Depth is measured along forward, not straight to the point, and WorldToPixel must
            // return this same value in z.
            const float depth = glm::dot(p - c.position, t.Forward());
            if (depth < 0.5f) continue;  // behind or beside the camera: no pixel to come back through
            SCOPED_TRACE(testing::Message() << "point " << p.x << ", " << p.y << ", " << p.z);
            const Vector3 screen = cam->WorldToPixel(p);
            EXPECT_NEAR(screen.z, depth, kCameraTolerance);
            const Ray ray = cam->RayThroughPixel(Vector2(screen));
            // A small angular error grows with distance, so the allowance grows with depth: 0.02
            // at a depth of 20.
            EXPECT_NEAR(DistanceToRay(ray, p), 0.0f, kCameraTolerance * depth);
            // The projected x and y plus the depth in z are fed back unchanged, so the two methods
            // must be inverses.
            ExpectVecNear(cam->PixelToWorld(screen), p, kCameraTolerance * depth);
            const Vector2 viaMatrices = PixelThroughMatrices(*cam, p);
            EXPECT_NEAR(viaMatrices.x, screen.x, 0.05f);
            EXPECT_NEAR(viaMatrices.y, screen.y, 0.05f);
        }
    }
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
    // A mirrored view would still round-trip; this pins which way the picture faces.
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        // The lens shift of the case is left out, so the axis falls on the viewport centre and
        // that centre serves as the reference for every case.
        const Camera* cam = MakeCamera(c.position, c.euler, c.viewport);
        const Transform& t = cam->GetTransform();
        const Vector3 ahead = c.position + t.Forward() * 5.0f;
        const Vector2 centre = cam->PixelRect().Center();
        EXPECT_GT(PixelThroughMatrices(*cam, ahead + t.Right()).x, centre.x + 1.0f);
        EXPECT_GT(PixelThroughMatrices(*cam, ahead + t.Up()).y, centre.y + 1.0f);
        EXPECT_GT(cam->WorldToPixel(ahead + t.Right()).x, centre.x + 1.0f);
        EXPECT_GT(cam->WorldToPixel(ahead + t.Up()).y, centre.y + 1.0f);
    }
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndAspectComesFromScreenAndViewport) {
    Screen::width = 1080;
    Screen::height = 1920;
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, {0.25f, 0.5f, 0.5f, 0.25f});  // 540 x 480 pixels at (270, 960)
    cam->fieldOfView = 60.0f;
    EXPECT_NEAR(cam->Aspect(), 540.0f / 480.0f, 1e-5f);
    const float t = std::tan(30.0f * Scalar::kDegToRad);
    // At depth 2 the view's top edge is tan(30°) * 2 above the axis, so the point must land on the
    // viewport's upper edge at 960 + 480 = 1440, in the middle column at 540.
    const Vector3 top = cam->WorldToPixel({0, t * 2, 2});
    EXPECT_NEAR(top.x, 270.0f + 270.0f, 0.01f);
    EXPECT_NEAR(top.y, 960.0f + 480.0f, 0.01f);
    // Half the width at depth 3 is half the height times the aspect, which puts this point on the
    // right edge at 810.
    const Vector3 right = cam->WorldToPixel({t * cam->Aspect() * 3, 0, 3});
    EXPECT_NEAR(right.x, 270.0f + 540.0f, 0.01f);
    // The same camera on a landscape screen.
    Screen::width = 1920;
    Screen::height = 1080;
    // No camera setting changed, so the aspect has to be worked out from the current screen size:
    // half of 1920 over a quarter of 1080.
    EXPECT_NEAR(cam->Aspect(), 960.0f / 270.0f, 1e-5f);
}

TEST_F(CameraTest, BadSettingsStayFinite) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0});
    cam->fieldOfView = 0.0f;
    cam->nearClip = -1.0f;
    cam->farClip = -5.0f;
    cam->lensShift = Vector2(std::nanf(""), 0.5f);
    const Ray ray = cam->RayThroughPixel({10, 10});
    // The point lies in the camera's own plane at depth 0, where an unguarded perspective divide
    // would not give a finite result.
    const Vector3 onPlane = cam->WorldToPixel({1, 1, 0});
    const Matrix4 m = cam->ProjectionMatrix() * cam->ViewMatrix();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(ray.direction[i]));
        EXPECT_TRUE(std::isfinite(onPlane[i]));
    }
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(m[col][row]));
}

TEST_F(CameraTest, PrimaryPrefersTheActiveTaggedCamera) {
    EXPECT_EQ(Camera::Primary(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    tagged->Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Primary(), tagged);
    tagged->Owner().SetActive(false);
    EXPECT_EQ(Camera::Primary(), first);
    tagged->Owner().SetActive(true);
    tagged->enabled = false;
    EXPECT_EQ(Camera::Primary(), first);
    tagged->enabled = true;
    Destroy(&tagged->Owner());
    eng.Tick(0.016f);
    EXPECT_EQ(Camera::Primary(), first);
    first->depth = 2.0f;
    Camera* overlay = MakeCamera({0, 0, 0}, {0, 0, 0});
    overlay->depth = 1.0f;
    // Ascending depth, so the camera created last comes first here.
    EXPECT_EQ(Camera::AllActive(), (std::vector<Camera*>{overlay, first}));
}

// ---- render data: meshes as the camera sees them, materials, pictures, particles ------------------

using RenderDataTest = CameraTest;

// Signed area in NDC of a triangle through the camera: positive is counter-clockwise on screen.
float ScreenArea(const Camera& cam, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Matrix4 m = cam.ProjectionMatrix() * cam.ViewMatrix();
    const auto ndc = [&m](const Vector3& p) {
        const Vector4 clip = m * Vector4(p, 1.0f);
        return Vector2(clip) / clip.w;
    };
    const Vector2 pa = ndc(a), pb = ndc(b), pc = ndc(c);
    // The cross product of two edges, twice the triangle's area; the caller uses its sign. For
    // (0,0), (1,0), (0,1) it is 1, counter-clockwise with y up.
    return (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
}

TEST_F(RenderDataTest, MeshFacesTowardTheCameraAreCounterClockwiseOnScreen) {
    const std::vector<std::pair<const char*, std::shared_ptr<Mesh>>> meshes = {
        {"cube", Mesh::Cube(1.0f)}, {"quad", Mesh::Quad(2.0f, 1.0f)}, {"sphere", Mesh::Sphere(0.5f, 12)}};
    const std::vector<Vector3> eyes = {{0, 0, -6}, {0, 0, 6},     {5, 1, 0}, {-5, 2, 1},
                                       {1, 6, -1}, {0.5f, -6, 1}, {3, 3, -3}};
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    for (const auto& [name, mesh] : meshes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(mesh->Valid());
        ASSERT_FALSE(mesh->indices.empty());
        for (const Vector3& eye : eyes) {
            cam->GetTransform().SetPosition(eye);
            cam->GetTransform().LookAt({0, 0, 0});
            int seen = 0;
            for (size_t i = 0; i < mesh->indices.size(); i += 3) {
                const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
                const Vector3 centroid = (mesh->positions[a] + mesh->positions[b] + mesh->positions[c]) / 3.0f;
                // The flat triangle's plane, turned outward by the vertex normals (not by the winding under test).
                const Vector3 smooth = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
                Vector3 normal = glm::normalize(
                    glm::cross(mesh->positions[b] - mesh->positions[a], mesh->positions[c] - mesh->positions[a]));
                if (glm::dot(normal, smooth) < 0.0f) normal = -normal;
                // The cosine between the outward normal and the direction to the eye, so the
                // cut-off of 0.1 below drops triangles within about 6 degrees of edge-on.
                const float facing = glm::dot(normal, glm::normalize(eye - centroid));
                if (std::fabs(facing) < 0.1f) continue;  // edge-on: sign of the area is noise
                const float area = ScreenArea(*cam, mesh->positions[a], mesh->positions[b], mesh->positions[c]);
                if (facing > 0.0f) {
                    ++seen;
                    EXPECT_GT(area, 0.0f) << "triangle " << i / 3 << " faces the eye but is clockwise";
                } else {
                    EXPECT_LT(area, 0.0f) << "triangle " << i / 3 << " faces away but is counter-clockwise";
                }
            }
            // A closed shape shows some triangle from every eye, which proves the loop tested
            // something; the flat quad may show just its back.
            if (std::string(name) != "quad") {
                EXPECT_GT(seen, 0);
            }
        }
    }
}

TEST_F(RenderDataTest, CubeCardFaceIsSubMeshOneAndReadsUprightToTheCamera) {
    const Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    const auto cube = Mesh::Cube(2.0f);
    ASSERT_EQ(cube->SubMeshCount(), 2);
    // Six faces of two triangles make 36 indices: 30 for the body and 6 for the card face.
    EXPECT_EQ(cube->SubMeshIndices(Mesh::kBodySubMesh).size(), 30u);
    const auto face = cube->SubMeshIndices(Mesh::kCardFaceSubMesh);
    ASSERT_EQ(face.size(), 6u);
    for (const uint32_t i : face) {
        ExpectVecNear(cube->normals[i], {0, 0, -1}, kCameraTolerance);
        EXPECT_NEAR(cube->positions[i].z, -1.0f, 1e-6f);
        // The picture's left-bottom corner shows at the face's left-bottom on screen, and so on.
        const Vector3 screen = cam->WorldToPixel(cube->positions[i]);
        const Vector2 centre = cam->PixelRect().Center();
        // The corners lie one unit off the axis, so neither side of the comparison sits on the
        // middle, and a mirrored or flipped picture fails.
        EXPECT_EQ(cube->uvs[i].x > 0.5f, screen.x > centre.x);
        EXPECT_EQ(cube->uvs[i].y > 0.5f, screen.y > centre.y);
    }
    for (const uint32_t i : cube->SubMeshIndices(Mesh::kBodySubMesh)) EXPECT_GT(cube->normals[i].z, -0.5f);

    const auto sideways = Mesh::Cube(1.0f, CubeFace::PosX);
    for (const uint32_t i : sideways->SubMeshIndices(Mesh::kCardFaceSubMesh))
        ExpectVecNear(sideways->normals[i], {1, 0, 0}, kCameraTolerance);
}

TEST_F(RenderDataTest, BadMeshSizesLogAndGiveEmptyMeshes) {
    LogCapture cap;
    EXPECT_TRUE(Mesh::Cube(0.0f)->positions.empty());
    EXPECT_TRUE(Mesh::Quad(1.0f, -1.0f)->positions.empty());
    EXPECT_TRUE(Mesh::Sphere(std::nanf(""), 8)->positions.empty());
    // One warning for each of the three refused sizes, counted before the sphere below, which must
    // still come out valid.
    EXPECT_EQ(cap.Count("warning"), 3);
    EXPECT_TRUE(Mesh::Sphere(1.0f, 1)->Valid());
}

TEST_F(RenderDataTest, OneMaterialPaintsEverySubMeshAndSlotsGrowOnDemand) {
    auto* renderer = eng.GetWorld().Create("Card")->AddPart<MeshRenderer>();
    renderer->mesh = Mesh::Cube(1.0f);
    EXPECT_EQ(renderer->MaterialForSubMesh(0), nullptr);
    const auto body = std::make_shared<Material>("Body");
    const auto face = std::make_shared<Material>("Face");
    renderer->SetMaterial(0, body);
    // With a single slot filled, the second sub-mesh falls back to it.
    EXPECT_EQ(renderer->MaterialForSubMesh(Mesh::kCardFaceSubMesh), body);
    renderer->SetMaterial(1, face);
    EXPECT_EQ(renderer->MaterialForSubMesh(Mesh::kBodySubMesh), body);
    EXPECT_EQ(renderer->MaterialForSubMesh(Mesh::kCardFaceSubMesh), face);
    // Filling slot 3 grows the list to four and leaves slot 2 empty. Reading an empty slot or one
    // past the end gives null.
    renderer->SetMaterial(3, face);
    EXPECT_EQ(renderer->materials.size(), 4u);
    EXPECT_EQ(renderer->GetMaterial(2), nullptr);
    EXPECT_EQ(renderer->GetMaterial(9), nullptr);
    LogCapture cap;
    renderer->SetMaterial(-1, body);
    EXPECT_EQ(renderer->materials.size(), 4u);
    EXPECT_TRUE(cap.Contains("negative slot"));
}

TEST_F(RenderDataTest, TexturePixelsAndSpriteRectsCountFromTheBottomLeft) {
    LogCapture cap;
    Texture wrong("Wrong", 2, 2, std::vector<std::uint8_t>(5, 255));
    EXPECT_TRUE(cap.Contains("5 bytes"));
    // A 2 by 2 picture at four bytes a pixel needs 16 bytes, so the five given are reported and
    // the buffer still ends up full size.
    EXPECT_EQ(wrong.Pixels().size(), 16u);

    const auto atlas = Texture::Solid("Atlas", 4, 2, {1, 0, 0, 1});
    const std::uint32_t revision = atlas->Revision();
    atlas->SetPixel(3, 1, {0, 0, 1, 0.5f});  // top-right corner: the last pixel of the last row
    EXPECT_GT(atlas->Revision(), revision);
    // Row 1 of a picture 4 wide starts at pixel 4, so (3, 1) is pixel 7; byte 2 of its four is
    // blue.
    EXPECT_EQ(atlas->Pixels()[7 * 4 + 2], 255);
    // Half does not fall on an 8-bit level (0.5 * 255 = 127.5), so one level of error is allowed.
    EXPECT_NEAR(atlas->GetPixel(3, 1).a, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(atlas->GetPixel(0, 0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(atlas->GetPixel(4, 0), Vector4(0.0f));

    const Sprite rightHalf(atlas, {2, 0, 2, 2}, "Right");
    // The rect is divided by the texture size: 2/4, 0/2, 2/4 and 2/2.
    EXPECT_EQ(rightHalf.UvRect(), (Rect{0.5f, 0.0f, 0.5f, 1.0f}));
    // Two pixels become 0.02 units, 100 pixels to the unit.
    EXPECT_EQ(rightHalf.WorldSize(), Vector2(0.02f, 0.02f));
    EXPECT_EQ(Sprite::FromTexture(atlas)->rect, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(Sprite::FromTexture(nullptr)->UvRect(), Rect{});
}

// ---- particle bursts -----------------------------------------------------------------------------

TEST_F(RenderDataTest, ParticleBurstLivesForItsLifetimeAndRepeatsUnderASeed) {
    Node* o = eng.GetWorld().Create("Sparkles");
    o->GetTransform().SetPosition({1, 2, 3});
    auto* burst = o->AddPart<ParticleBurst>();
    burst->count = 12;
    burst->lifetime = 0.5f;
    burst->speed = 4.0f;

    Random::Seed(7);
    burst->Play();
    ASSERT_EQ(burst->AliveCount(), 12);
    // A copy, since these first velocities are compared with those of the second Play below, after
    // the burst's own particles have changed.
    const std::vector<ParticleBurst::Particle> born = burst->Particles();
    for (const auto& p : born) {
        ExpectVecNear(p.position, {1, 2, 3}, kCameraTolerance);
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
    }

    eng.Tick(0.2f);
    ASSERT_EQ(burst->AliveCount(), 12);
    for (const auto& p : burst->Particles()) {
        // Straight flight at constant speed: 4 * 0.2 = 0.8 units from the start.
        EXPECT_NEAR(Distance(p.position, {1, 2, 3}), 4.0f * 0.2f, 1e-4f);
        EXPECT_LT(p.color.a, 1.0f) << "fades towards the end colour";
    }
    eng.Tick(0.2f);
    EXPECT_TRUE(burst->IsAlive());
    // The three ticks reach 0.2, 0.4 and 0.6 s, so the lifetime of 0.5 runs out in the third.
    eng.Tick(0.2f);
    EXPECT_FALSE(burst->IsAlive());

    Random::Seed(7);
    burst->Play();
    ASSERT_EQ(burst->AliveCount(), 12);
    // The same seed must give the same draws in the same order, hence a tolerance of zero.
    for (size_t i = 0; i < born.size(); ++i) ExpectVecNear(burst->Particles()[i].velocity, born[i].velocity, 0.0f);
}

TEST_F(RenderDataTest, ParticleBurstRefusesBadSettingsAndCanPlayOnStart) {
    LogCapture cap;
    auto* broken = eng.GetWorld().Create("Broken")->AddPart<ParticleBurst>();
    broken->lifetime = 0.0f;
    broken->Play();
    EXPECT_FALSE(broken->IsAlive());
    EXPECT_TRUE(cap.Contains("lifetime"));

    auto* autoBurst = eng.GetWorld().Create("Auto")->AddPart<ParticleBurst>();
    autoBurst->playOnStart = true;
    autoBurst->count = 3;
    // Setting playOnStart does not start the burst by itself; the particles must appear with the
    // first tick.
    EXPECT_FALSE(autoBurst->IsAlive());
    eng.Tick(0.01f);
    EXPECT_EQ(autoBurst->AliveCount(), 3);
}

}  // namespace
}  // namespace engine
