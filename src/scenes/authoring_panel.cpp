/*
 * Registers the authoring mode's cell template with its materials, and builds the mode's scene
 * content: the group nodes, the file panel and the group toggles. Registration hands over
 * BuildDemoCell as a builder, which looks its material up by path. The panel's buttons reach the
 * board's authoring mode through OnAuthoring, which finds the Board anew at each click.
 */
#include "scenes/authoring_panel.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game/board/authoring.h"
#include "game/board/board.h"
#include "scenes/board_templates.h"
#include "scenes/ui_kit.h"

using namespace engine;
using ui::Palette;

namespace {

// An authoring cell: a plain light cube whose collider sits on the cell itself, so a tap names it.
Node* BuildDemoCell(World& world) {
    // Built on the first call and shared by all cells after that.
    static const auto mesh = Mesh::Cube(kCellEdge);
    Node* cell = world.Create("Cell");
    auto* renderer = cell->AddPart<MeshRenderer>();
    renderer->mesh = mesh;
    // The path must match the one used in RegisterAuthoringTemplates, which has to run before a
    // cell is built.
    renderer->SetMaterial(0, Resources::Load<Material>("DemoPoker/CellMaterial"));
    cell->AddPart<BoxCollider>()->size = Vector3(kCellEdge);
    return cell;
}

// A panel button's call: `action` of the authoring mode of the board on `board`, while it is there.
std::function<void()> OnAuthoring(Node* board, void (Authoring::*action)()) {
    // Holds a NodeRef rather than a raw pointer, because the button may outlive the board; if no
    // Board is found, the click does nothing. `action` must be an Authoring method without
    // arguments.
    return [board = NodeRef(board), action] {
        if (Board* b = Board::Of(board.Get())) (b->AuthoringMode().*action)();
    };
}

std::string TwoDigits(int n) {
    char buf[8];
    // Pads to two digits, 7 to "07" and 12 to "12". The size limit cuts a longer number to seven
    // characters instead of writing past the buffer.
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

void RegisterAuthoringTemplates() {
    Resources::Add<Material>("DemoPoker/CellMaterial",
                             std::make_shared<Material>("DemoCell", Vector4(0.93f, 0.90f, 0.80f, 1.0f)));
    // Only registered here: BuildDemoCell gives each new cell the plain material.
    Resources::Add<Material>("DemoPoker/CellSeledMaterial",
                             std::make_shared<Material>("DemoCellSeled", Vector4(0.97f, 0.70f, 0.20f, 1.0f)));
    Resources::Add<NodeTemplate>("DemoPoker/Cell", std::make_shared<NodeTemplate>(BuildDemoCell));
}

void BuildAuthoringScene(Node* board) {
    Node* container = CreateNode("DemoMastObjs");
    // Creates "Group00" to "Group15" in order, so a child's position under the container equals
    // its group number.
    for (int g = 0; g < kAuthoringGroupCount; ++g) CreateNode("Group" + TwoDigits(g), container);

    const ui::ScreenLayout layout = ui::ScreenLayout::ForScreen();
    // This panel takes the place of the HUD's plain authoring box.
    if (Node* plain = Find("Panel/MenuPanel/Canvas/DebugPanel")) plain->SetActive(false);
    // The file row and the four buttons, above the play scene's bottom row.
    Node* panel = CreateNode("UiPanel", Find("Panel"));
    // This canvas hangs below "UiPanel", while the one for the toggles has "UiPanel" below it. A
    // look-up by path must follow each nesting: "UiPanel/Canvas/DebugPanel" here,
    // "Canvas/UiPanel/Toggle" there.
    Node* canvas = ui::CanvasRoot("Canvas", layout, 5, panel);
    Node* debug =
        ui::Panel("DebugPanel", canvas, layout.FromBottom(0.0f, 425.0f), {1040.0f, 360.0f}, Palette::Shade, true);
    Node* fieldObject =
        ui::Panel("InputField", debug, {-230.0f, 50.0f, 0.0f}, {540.0f, 100.0f}, Palette::Light, false, 20.0f);
    auto* field = fieldObject->AddPart<InputField>();
    field->placeholder = "layout name";
    field->characterLimit = 64;
    const Vector2 button{230.0f, 100.0f};
    // The two columns of buttons are 400 - 160 = 240 apart and a button is 230 wide, which leaves
    // a gap of 10. A wider button needs new x values too.
    ui::ButtonWidget("ButtonLoad", debug, {160.0f, 50.0f, 0.0f}, button, OnAuthoring(board, &Authoring::LoadLayout),
                     "Load", Palette::Secondary);
    ui::ButtonWidget("ButtonSave", debug, {400.0f, 50.0f, 0.0f}, button, OnAuthoring(board, &Authoring::SaveLayout),
                     "Save", Palette::Primary);
    // The second row works on the checked groups and lies 135 below the first, which leaves 35
    // between buttons 100 high.
    ui::ButtonWidget("ButtonLoad31", debug, {160.0f, -85.0f, 0.0f}, button,
                     OnAuthoring(board, &Authoring::LoadCheckedGroups), "Load #", Palette::Secondary);
    ui::ButtonWidget("ButtonSave31", debug, {400.0f, -85.0f, 0.0f}, button,
                     OnAuthoring(board, &Authoring::SaveCheckedGroups), "Save #", Palette::Primary);
    ui::Label("Status", debug, {0.0f, 140.0f, 0.0f}, {1000.0f, 56.0f}, "Type a layout name, then Load", 32,
              Palette::Accent);
    ui::Label("Help", debug, {-230.0f, -85.0f, 0.0f}, {540.0f, 110.0f},
              "Tap a cell. Arrows move x/z, PgUp/PgDn y, R/F turn", 30, Palette::Light);

    // One toggle per group for the group-file buttons ("Load #", "Save #").
    Node* root = ui::CanvasRoot("Canvas", layout, 5);
    Node* uiPanel = CreateNode("UiPanel", root);
    Node* toggles =
        ui::Panel("Toggle", uiPanel, layout.FromBottom(0.0f, 710.0f), {1040.0f, 170.0f}, Palette::Shade, true);
    // The layout holds exactly two rows of eight. With a count above 16, toggle 16 would land on
    // toggle 8, so kAuthoringGroupCount cannot grow without a new rule for y.
    for (int i = 0; i < kAuthoringGroupCount; ++i) {
        // Columns run from -455 to 455 in steps of 130, evenly about the middle: toggle 9 is in
        // column 1, at x = -325 and y = -40.
        const float x = -455.0f + 130.0f * static_cast<float>(i % 8);
        const float y = i < 8 ? 40.0f : -40.0f;
        // The node name has no padding ("Toggle7"), unlike the label ("07") and the group node
        // ("Group07"), so the names cannot be swapped in a look-up.
        Node* o = ui::Widget("Toggle" + std::to_string(i), toggles, {x, y, 0.0f}, {120.0f, 64.0f});
        // No binding is added here, so a change of value sends no message unless one is added
        // later.
        o->AddPart<Toggle>();
        ui::Label("Label", o, {24.0f, 0.0f, 0.0f}, {70.0f, 64.0f}, TwoDigits(i), 34, Palette::Light);
    }
}
