#include "scenes/play_scene.h"

#include <string>

#include "board/make_cube.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/world.h"
#include "play/play_script.h"

using namespace engine;

namespace {

GameObject* Widget(const std::string& name, GameObject* parent, const Vector3& pixels, const Vector2& size) {
    GameObject* o = CreateGameObject(name, parent);
    o->GetTransform().SetLocalPosition(pixels);
    o->AddComponent<RectTransform>()->size = size;
    return o;
}

void BuildCameraRig() {
    GameObject* cameras = CreateGameObject("Cameras");
    GameObject* rig = CreateGameObject("FreeLookCameraRig", cameras);
    rig->GetTransform().SetPosition({100.0f, -3.0f, 100.0f});
    GameObject* pivot = CreateGameObject("Pivot", rig);
    pivot->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    pivot->GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    GameObject* cam = CreateGameObject("MainCamera", pivot);
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -12.0f});
    cam->AddComponent<Camera>();
}

void BuildBoardObjects() {
    GameObject* mast = CreateGameObject("MastObjs");
    for (int g = 0; g < 10; ++g) CreateGameObject("Group" + std::to_string(g), mast);
    CreateGameObject("MastTargetObj")->GetTransform().SetPosition({100.0f, -3.0f, 100.0f});
    CreateGameObject("PathObjs");
}

// Holders of the selection tray and the bonus frames, laid out for a 1080 × 1920 screen.
void BuildHud() {
    GameObject* panel = CreateGameObject("Panel");
    GameObject* menuPanel = CreateGameObject("MenuPanel", panel);
    GameObject* canvas = CreateGameObject("Canvas", menuPanel);
    canvas->AddComponent<Canvas>();

    GameObject* seled = Widget("SeledObjects", canvas, {540.0f, 1560.0f, 0.0f}, {1000.0f, 120.0f});
    Widget("SeledObj0", seled, {-420.0f, 0.0f, 0.0f}, {100.0f, 140.0f});
    Widget("SeledObj1", seled, {-300.0f, 0.0f, 0.0f}, {100.0f, 140.0f});

    GameObject* bonus = Widget("BonusObjects", canvas, {540.0f, 1400.0f, 0.0f}, {1000.0f, 120.0f});
    for (int i = 0; i < MakeCube::BonusFrameAboveMax; ++i)
        Widget("BonusHintFrame" + std::to_string(i), bonus, {-300.0f + 150.0f * static_cast<float>(i), 0.0f, 0.0f},
               {120.0f, 160.0f});
    Widget("TextBonusDefAddText", bonus, {0.0f, -120.0f, 0.0f}, {600.0f, 80.0f});
}

}  // namespace

void BuildBoardScene() {
    BuildCameraRig();
    BuildBoardObjects();
    BuildHud();
    CreateGameObject("Scripts")->AddComponent<MakeCube>();
}

void BuildPlayScene() {
    BuildBoardScene();
    CreateGameObject("PlayControl")->AddComponent<PlayScript>();
}
