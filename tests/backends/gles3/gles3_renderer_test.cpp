// The GLES 3 renderer drawing real scenes into an offscreen EGL framebuffer (Mesa's surfaceless
// platform, so it runs in CI without a display).

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/gles3/offscreen_context.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "game/rules/cell_name.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// Draws small scenes into an offscreen framebuffer of this size, reads the pixels back and judges
// them by counts, averages or an exact comparison. The suite makes one GL context that its tests
// share, while each test starts with a new engine and renderer; without a context the tests are
// skipped. A test builds its nodes, ticks the engine, calls Draw and then looks at `pixels`. Rows
// there count from the top, whereas widget and camera positions count from the bottom, so the
// checks subtract from kSurfaceHeight.
constexpr int kSurfaceWidth = 270;
constexpr int kSurfaceHeight = 480;

// Channels run from 0 to 255 but are kept as int, so that differences may go below zero and sums
// above 255.
struct Rgb {
    int r, g, b;
};

class Gles3RendererTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    static void SetUpTestSuite() {
        std::string error;
        // Failing here is not an error: the reason is kept and SetUp skips each test with it. The
        // released pointer belongs to the suite until TearDownTestSuite deletes it.
        context_ = OffscreenContext::Create(kSurfaceWidth, kSurfaceHeight, &error).release();
        if (context_ == nullptr) skipReason_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
        delete skipReason_;
        skipReason_ = nullptr;
    }
    void SetUp() override {
        // The skip leaves SetUp at once, so no renderer is made without a context. The reason can
        // be dereferenced because it is set whenever the context is null.
        if (context_ == nullptr) GTEST_SKIP() << "no EGL display for offscreen drawing: " << *skipReason_;
        Screen::width = kSurfaceWidth;
        Screen::height = kSurfaceHeight;
        renderer = CreateGles3Renderer();
    }
    // The renderer goes at the end of each test, while the context it drew with still exists.
    void TearDown() override { renderer.reset(); }
    ScreenRestorer screen;

    // Draws the engine's present state without advancing it, so a test ticks first where its nodes
    // need it. Each call replaces `pixels`; copy them to compare two frames.
    void Draw() {
        renderer->Draw(eng, kSurfaceWidth, kSurfaceHeight);
        pixels = renderer->ReadPixels(kSurfaceWidth, kSurfaceHeight);
    }
    // Pixel (x, y), y from the top.
    Rgb At(int x, int y) const {
        // Four bytes per pixel, row after row: pixel (3, 2) starts at (2 * 270 + 3) * 4 = 2172.
        // The alpha byte is left out. Draw must have run before, and x and y must lie inside the
        // surface.
        const size_t i = (static_cast<size_t>(y) * kSurfaceWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    template <class Pred>
    int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        // The right and bottom edges are excluded, so (0, 0, kSurfaceWidth, kSurfaceHeight) covers
        // the whole picture.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    Rgb Average(int x0, int y0, int x1, int y1) const {
        // The box must hold at least one pixel, because n is the divisor below.
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const Rgb c = At(x, y);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }

    // A camera at the origin looking along +z over a black background.
    Camera* AddCamera() {
        Node* cam = CreateNode("MainCamera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddPart<Camera>();
        camera->fieldOfView = 40.0f;
        camera->clearColor = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        return camera;
    }
    // A cube at `position` whose card face (slot 1) looks at the camera.
    Node* AddCube(const Vector3& position, std::shared_ptr<Material> face) {
        // The camera looks along +z, so the face towards it is the one at -z. The cube is 0.5
        // wide, which puts that face 0.25 nearer than the cube's position.
        static const auto mesh = Mesh::Cube(0.5f, CubeFace::NegZ);
        Node* o = CreateNode("Cube");
        o->GetTransform().SetPosition(position);
        auto* r = o->AddPart<MeshRenderer>();
        r->mesh = mesh;
        r->SetMaterial(0, std::make_shared<Material>("body", Vector4(0.2f, 0.3f, 0.8f, 1.0f)));
        r->SetMaterial(1, std::move(face));
        return o;
    }

    // A canvas holding one 200 x 50 label that says `words`.
    struct CanvasWithLabel {
        Node* canvas;
        Text* text;
    };
    CanvasWithLabel AddCanvasWithLabel(const char* words) {
        Node* canvas = CreateNode("Canvas");
        canvas->AddPart<Canvas>();
        Node* label = CreateNode("Label", canvas);
        label->AddPart<RectTransform>()->size = Vector2(200.0f, 50.0f);
        auto* text = label->AddPart<Text>();
        text->text = words;
        return {canvas, text};
    }

    static inline OffscreenContext* context_ = nullptr;
    static inline std::string* skipReason_ = nullptr;
    Engine eng;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::uint8_t> pixels;
};

// A null picture gives a face without a texture. The rect is x, y, width and height in fractions
// of the picture: {0.5, 0, 0.5, 1} is its right half.
std::shared_ptr<Material> FaceMaterial(const std::shared_ptr<Texture>& picture, const Rect& uv = {0, 0, 1, 1}) {
    auto m = std::make_shared<Material>("face");
    m->texture = picture;
    m->uvRect = uv;
    return m;
}

TEST_F(Gles3RendererTest, PlaySceneShowsTheBoardWithItsFacesInTheMiddle) {
    NullAudio audio;
    AudioBackend::SetCurrent(&audio);
    PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
    // A fixed seed, so that random choices repeat from run to run.
    Random::Seed(5);
    RegisterScenes(context);
    // Every face picture a vivid magenta, so face pixels are easy to tell from the rest.
    const auto magenta = Texture::Solid("magenta", 8, 8, Vector4(1.0f, 0.0f, 1.0f, 1.0f));
    std::vector<std::pair<std::shared_ptr<Material>, std::shared_ptr<Texture>>> saved;
    for (int k = 0; k < 52; ++k)
        if (auto m = Resources::Load<Material>("CellMaterials/Poker/" + FaceName(k))) {
            // Loaded materials are shared through Resources, so each one is remembered with its
            // own texture, which is put back after the drawing.
            saved.emplace_back(m, m->texture);
            m->texture = magenta;
            m->color = Vector4(1.0f);
        }
    context.selection.theme = 0;
    context.selection.level = 0;
    ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
    const Board* board = Board::Of(Find("Scripts"));
    ASSERT_NE(board, nullptr);
    // Waits for the cards to land, at most 900 ticks or 15 seconds of game time, then runs one
    // more second. If they never land the loop still ends, and the pixel counts decide.
    for (int i = 0; i < 900 && !board->State().flyInDone; ++i) eng.Tick(1.0f / 60.0f);
    eng.Run(60, 1.0f / 60.0f);
    Draw();
    for (auto& [m, t] : saved) m->texture = t;
    // The backend is a local of this test, so the pointer to it is cleared before it goes out of
    // scope.
    AudioBackend::SetCurrent(nullptr);

    const Vector4 clear = Camera::Primary()->clearColor;
    // Adding 0.5 before the cast rounds to the nearest step: 0.3 * 255 = 76.5 becomes 77.
    const Rgb bg{static_cast<int>(clear.r * 255.0f + 0.5f), static_cast<int>(clear.g * 255.0f + 0.5f),
                 static_cast<int>(clear.b * 255.0f + 0.5f)};
    // The three channel differences are summed, and only a sum above 24 counts as drawn, so slight
    // rounding in the clear colour doesn't.
    const int notBackground = Count(0, 0, kSurfaceWidth, kSurfaceHeight, [&](Rgb c) {
        return std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 24;
    });
    // One twentieth of the surface: 270 * 480 / 20 = 6480 pixels.
    EXPECT_GT(notBackground, kSurfaceWidth * kSurfaceHeight / 20) << "the picture is (nearly) blank";
    // The bounds leave room for faces that come out darker than pure magenta.
    const auto isFace = [](Rgb c) { return c.r > 130 && c.b > 130 && c.g < 60; };
    // The middle is x from 67 to 202 and y from 120 to 360.
    EXPECT_GT(Count(kSurfaceWidth / 4, kSurfaceHeight / 4, kSurfaceWidth * 3 / 4, kSurfaceHeight * 3 / 4, isFace), 200)
        << "no card faces in the middle";
}

TEST_F(Gles3RendererTest, DifferentFacesAndAtlasRegionsDrawDifferently) {
    AddCamera();
    // Two faces from one atlas (left half red, right half blue) and one of its own (green).
    auto atlas = Texture::Solid("atlas", 32, 16, Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) atlas->SetPixel(x, y, Vector4(0.0f, 0.0f, 1.0f, 1.0f));
    AddCube({-0.7f, 0.0f, 6.0f}, FaceMaterial(atlas, {0.0f, 0.0f, 0.5f, 1.0f}));
    AddCube({0.0f, 0.0f, 6.0f}, FaceMaterial(atlas, {0.5f, 0.0f, 0.5f, 1.0f}));
    AddCube({0.7f, 0.0f, 6.0f}, FaceMaterial(Texture::Solid("green", 4, 4, Vector4(0.0f, 1.0f, 0.0f, 1.0f))));
    eng.Tick(1.0f / 60.0f);
    Draw();

    // Camera::WorldToPixel gives each face's centre (origin bottom left).
    const Camera* cam = Camera::Primary();
    std::vector<Rgb> faces;
    for (const float x : {-0.7f, 0.0f, 0.7f}) {
        // The cubes stand at z = 6, so their near faces are at 6 - 0.25 = 5.75. Projecting the
        // cube's centre instead would miss the middle of the face for the outer two.
        const Vector3 p = cam->WorldToPixel({x, 0.0f, 5.75f});
        const int px = static_cast<int>(p.x);
        // Turns a height from the bottom into a row from the top: 240 becomes 479 - 240 = 239.
        const int py = kSurfaceHeight - 1 - static_cast<int>(p.y);
        faces.push_back(Average(px - 4, py - 4, px + 4, py + 4));
    }
    // The low limit on the other channel matters most: it fails if a face takes in the other half
    // of the atlas or another cube's texture.
    EXPECT_GT(faces[0].r, 150);
    EXPECT_LT(faces[0].b, 40);
    EXPECT_GT(faces[1].b, 150);
    EXPECT_LT(faces[1].r, 40);
    EXPECT_GT(faces[2].g, 150);
    EXPECT_LT(faces[2].r, 40);
}

TEST_F(Gles3RendererTest, UiTextButtonsAndScrollClipping) {
    AddCamera();
    Node* canvas = CreateNode("Canvas");
    canvas->AddPart<Canvas>();
    const auto widget = [&](const char* name, Node* parent, Vector2 centre, Vector2 size) {
        Node* o = CreateNode(name, parent);
        // Positions are absolute pixels even for a child: Content gets the same centre as its
        // parent View and so lies right over it.
        o->GetTransform().SetPosition(Vector3(centre, 0.0f));
        o->AddPart<RectTransform>()->size = size;
        return o;
    };
    // A white text in the top half.
    auto* text = widget("Label", canvas, {135.0f, 400.0f}, {260.0f, 60.0f})->AddPart<Text>();
    text->text = "Orbit Pairs";
    text->fontSize = 40;
    text->color = Vector4(1.0f);
    text->alignment = TextAnchor::MiddleCenter;
    // Two equal buttons, the right one disabled.
    for (const bool on : {true, false}) {
        // The buttons span x from 20 to 120 and from 150 to 250, so the patches averaged below lie
        // well inside them.
        Node* b = widget(on ? "On" : "Off", canvas, {on ? 70.0f : 200.0f, 250.0f}, {100.0f, 60.0f});
        b->AddPart<Image>()->color = Vector4(1.0f, 0.8f, 0.2f, 1.0f);
        b->AddPart<Button>()->interactable = on;
    }
    // A scroll window 100 px high whose content is 300 px high: only the window shows.
    Node* view = widget("View", canvas, {135.0f, 100.0f}, {200.0f, 100.0f});
    auto* scroll = view->AddPart<ScrollRect>();
    // The content spans y from -50 to 250 and the window only 50 to 150, so it sticks out by 100
    // pixels at both ends.
    Node* content = widget("Content", view, {135.0f, 100.0f}, {200.0f, 300.0f});
    content->AddPart<Image>()->color = Vector4(0.0f, 1.0f, 0.0f, 1.0f);
    scroll->content = NodeRef(content);
    eng.Tick(1.0f / 60.0f);
    Draw();

    const auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // Rows from the top: the label's rect spans y 370..430 from the bottom.
    EXPECT_GT(Count(5, kSurfaceHeight - 430, kSurfaceWidth - 5, kSurfaceHeight - 370, bright), 150) << "no text drawn";
    // Covers the top 40 rows, 10 pixels clear of the label's rect.
    EXPECT_EQ(Count(0, 0, kSurfaceWidth, kSurfaceHeight - 440, bright), 0) << "text outside its rect";

    const Rgb enabled = Average(40, kSurfaceHeight - 260, 100, kSurfaceHeight - 240);
    const Rgb disabled = Average(170, kSurfaceHeight - 260, 230, kSurfaceHeight - 240);
    EXPECT_GT(enabled.r, 230);
    EXPECT_LT(disabled.r + disabled.g + disabled.b, enabled.r + enabled.g + enabled.b - 60) << "disabled looks enabled";

    const auto green = [](Rgb c) { return c.g > 200 && c.r < 40; };
    // The box is 190 x 90 = 17100 pixels, 5 inside the window at each side, and more than 16150 of
    // them must be green, so the content has to fill the window.
    EXPECT_GT(Count(40, kSurfaceHeight - 145, 230, kSurfaceHeight - 55, green), 190 * 85);
    // These rows are 160 to 240 from the bottom. Unclipped content would reach up to 250 and show
    // here.
    EXPECT_EQ(Count(0, kSurfaceHeight - 240, kSurfaceWidth, kSurfaceHeight - 160, green), 0)
        << "scroll content drawn outside its window";
}

// A picture its owner paints again is kept by the renderer only; a second renderer (a new
// context) still gets every pixel.
TEST_F(Gles3RendererTest, APaintedPictureLivesOnlyInTheRendererYetEveryRendererDrawsIt) {
    AddCamera();
    auto picture = std::make_shared<Texture>("painted", 8, 8);
    const auto paint = [](Texture& t) {
        const auto px = t.EditPixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = 250;
            px[i + 1] = 20;
            px[i + 2] = 20;
            px[i + 3] = 255;
        }
    };
    paint(*picture);
    // The painter is what allows the pixels to be dropped after the upload: whoever needs them
    // later can have them painted again.
    picture->SetPainter(paint);
    AddCube({0.0f, 0.0f, 3.0f}, FaceMaterial(picture));
    const auto red = [](const Rgb& c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    eng.Tick(1.0f / 60.0f);
    Draw();
    EXPECT_TRUE(picture->PixelsDropped()) << "uploaded, then dropped";
    const int shown = Count(0, 0, kSurfaceWidth, kSurfaceHeight, red);
    EXPECT_GT(shown, 100);

    // The new renderer has uploaded nothing yet and the texture no longer holds its pixels, so an
    // equal count shows that the painter ran again.
    renderer = CreateGles3Renderer();
    Draw();
    EXPECT_EQ(Count(0, 0, kSurfaceWidth, kSurfaceHeight, red), shown) << "painted again for the new renderer";
    EXPECT_TRUE(picture->PixelsDropped());
}

// Each Draw makes the present state the one that Changed compares with. Apart from the first two
// checks, the edits are followed by no tick, so Changed must see them in the nodes, texts and
// materials themselves.
TEST_F(Gles3RendererTest, ChangedTellsWhenTheNextFrameDiffers) {
    AddCamera();
    Node* cube = AddCube({0.0f, 0.0f, 6.0f}, FaceMaterial(nullptr));
    auto [canvas, text] = AddCanvasWithLabel("a");
    eng.Tick(1.0f / 60.0f);
    EXPECT_TRUE(renderer->Changed(eng)) << "nothing drawn yet";
    Draw();
    eng.Tick(1.0f / 60.0f);
    EXPECT_FALSE(renderer->Changed(eng));
    cube->GetTransform().SetPosition({0.1f, 0.0f, 6.0f});
    EXPECT_TRUE(renderer->Changed(eng)) << "a moved cube";
    Draw();
    text->text = "b";
    EXPECT_TRUE(renderer->Changed(eng)) << "a new text";
    Draw();
    // Only the material is edited and the node stays as it was, so comparing transforms alone
    // would miss this.
    cube->GetPart<MeshRenderer>()->GetMaterial(0)->color = Vector4(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(renderer->Changed(eng)) << "a new colour";
    Draw();
    EXPECT_FALSE(renderer->Changed(eng));
    // Live particles move every frame, whatever else stands still.
    Node* sparks = CreateNode("Sparks");
    sparks->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    sparks->AddPart<ParticleBurst>()->Play();
    // Nothing is touched between this Draw and the check, so only the live particles can make
    // Changed return true.
    Draw();
    EXPECT_TRUE(renderer->Changed(eng)) << "particles alive";
}

// How many pixels two pictures of kSurfaceWidth x kSurfaceHeight differ in.
int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // Pictures of unequal size count as different in every pixel, 270 * 480 = 129600, which also
    // keeps the loop from reading past the shorter one.
    if (a.size() != b.size()) return kSurfaceWidth * kSurfaceHeight;
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0 ? 1 : 0;
    return n;
}

// A frame drawn again only where it changed looks exactly like the same frame drawn whole by a
// renderer that never drew before, into a framebuffer of its own or straight into the target.
TEST_F(Gles3RendererTest, AFrameDrawnOnlyWhereItChangedEqualsTheWholeFrame) {
    Camera* camera = AddCamera();
    Node* moving = AddCube({-0.6f, 0.4f, 6.0f}, FaceMaterial(nullptr));
    Node* removed = AddCube({0.6f, -0.4f, 6.0f}, FaceMaterial(nullptr));
    auto picture = std::make_shared<Texture>("painted", 4, 4);
    AddCube({0.0f, -1.2f, 6.0f}, FaceMaterial(picture));
    // A small second view in a corner, drawn over the first, that turns on its own.
    Node* corner = CreateNode("CornerCamera");
    auto* cornerCamera = corner->AddPart<Camera>();
    // In pixels this is x from 148.5 to 256.5 and y from 288 to 432, so its sides fall between
    // whole pixels, where a damaged box and the view could round differently.
    cornerCamera->viewport = Rect{0.55f, 0.6f, 0.4f, 0.3f};
    // Keeps the main view's colours behind the corner view, so a change in either view can alter
    // the same pixels.
    cornerCamera->clearFlags = CameraClear::DepthOnly;
    cornerCamera->depth = 1.0f;
    auto [canvas, text] = AddCanvasWithLabel("a");
    Node* patch = CreateNode("Patch", canvas);
    patch->AddPart<RectTransform>()->size = Vector2(40.0f, 40.0f);
    auto* patchImage = patch->AddPart<Image>();
    patchImage->color = Vector4(0.9f, 0.8f, 0.1f, 1.0f);

    const auto paint = [&](std::uint8_t red) {
        const auto px = picture->EditPixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = red;
            px[i + 1] = 90;
            px[i + 2] = 40;
            px[i + 3] = 255;
        }
    };
    // The steps build on each other and their order matters: the cube hidden in one step comes
    // back in the last. The step that changes nothing checks that an undamaged frame keeps its
    // picture.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"the first frame", [] {}},
        {"nothing", [] {}},
        {"a cube moved",
         [&] {
             moving->GetTransform().SetPosition({-0.4f, 0.5f, 6.0f});
         }},
        {"a longer text", [&] { text->text = "a longer line"; }},
        {"a cube gone", [&] { removed->SetActive(false); }},
        {"the corner view turned",
         [&] {
             corner->GetTransform().RotateAround({0, 0, 6}, {0, 1, 0}, 25.0f);
         }},
        {"a picture painted again", [&] { paint(240); }},
        {"a widget's colour", [&] { patchImage->color = Vector4(0.1f, 0.5f, 0.9f, 1.0f); }},
        {"a shorter text", [&] { text->text = "b"; }},
        {"the main view turned",
         [&] {
             camera->GetTransform().SetEulerAngles({0.0f, 4.0f, 0.0f});
         }},
        {"a cube back", [&] { removed->SetActive(true); }},
    };
    for (const bool intoTarget : {false, true}) {
        SCOPED_TRACE(intoTarget ? "into the target" : "into a framebuffer of its own");
        const RendererOptions options{.targetKeepsPixels = intoTarget};
        // Sets the picture back before each round; otherwise the step that paints it with 240
        // would change nothing in the second one.
        paint(40);
        // This renderer lives through all the steps of a round, so an error in one partial frame
        // may carry on into the next. The fresh one made in each step has no earlier frame and
        // must draw everything.
        renderer = CreateGles3Renderer(options);
        for (const auto& step : steps) {
            step.apply();
            eng.Tick(1.0f / 60.0f);
            Draw();
            // Draw has already read these pixels back, before the fresh renderer draws over the
            // same surface. When drawing straight into the target, that leaves a whole frame there
            // for the next step to build on.
            const std::vector<std::uint8_t> partial = pixels;
            auto fresh = CreateGles3Renderer(options);
            fresh->Draw(eng, kSurfaceWidth, kSurfaceHeight);
            // No pixel may differ, not even in alpha, so redrawing a part must round and blend
            // exactly as a whole frame does.
            EXPECT_EQ(Differing(partial, fresh->ReadPixels(kSurfaceWidth, kSurfaceHeight)), 0)
                << "after " << step.change;
        }
    }
}

}  // namespace
