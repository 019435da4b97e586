// The authoring mode: layouts loaded into editable groups of plain cells, looked at group by
// group, nudged with the keyboard and written back as layout files.
//
// In this file: file names and panel helpers; the set-up; taps and editing (selecting a cell,
// nudging it, the keys); the groups; loading; the panel's buttons; saving.

#include "game/board/authoring.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/board/board.h"
#include "game/rules/authoring_file_name.h"
#include "game/rules/layout_records.h"

using namespace engine;

namespace {

constexpr const char* kContainer = "DemoMastObjs";
constexpr const char* kInputField = "Panel/UiPanel/Canvas/DebugPanel/InputField";
constexpr const char* kTogglePrefix = "Canvas/UiPanel/Toggle/Toggle";
constexpr const char* kFolder = "mjdef";
constexpr const char* kStatusText = "Panel/UiPanel/Canvas/DebugPanel/Status";
constexpr int kToggleCount = 16;
constexpr int kSavedGroupMax = 50;
constexpr float kNudgeStep = 0.05f;  // world units per key press
constexpr float kTurnStep = 15.0f;   // degrees per key press
const Vector3 kEmptyCentre{100.0f, 1.0f, 100.0f};
const Vector3 kStartCentre{100.0f, 0.0f, 100.0f};

std::string Digits(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

/// "mjdefs0" + n + ".txt" below 10, "mjdefs" + n + ".txt" above.
std::string GroupFile(int n) {
    return (n < 10 ? "mjdefs0" : "mjdefs") + std::to_string(n) + ".txt";
}

bool IsGroupObject(const Node& o) {
    return o.Name().size() == 7 && o.Name()[0] == 'G';
}

int GroupNumber(const Node& o) {
    const std::string& n = o.Name();
    return (n[5] - '0') * 10 + (n[6] - '0');
}

/// One saved line: quoted record of group g, serial s at the cell's world place and turn.
std::string SavedLine(int g, int s, const Node& cell) {
    const Transform& t = cell.GetTransform();
    return "\"" + Digits(g, 3) + "," + Digits(s, 4) + "," + PositionFields(t.Position()) +
           AngleFields(t.EulerAngles()) + "*\"+\n";
}

std::string SavedGroupLines(int g, const Node& group, int& serial) {
    std::string out;
    for (int i = 0; i < group.ChildCount(); ++i) {
        const Node* cell = group.GetChild(i);
        if (cell == nullptr || cell->Name().empty() || cell->Name()[0] != 'C') continue;
        out += SavedLine(g, serial++, *cell);
    }
    return out;
}

/// The tapped cell is shown in gold so the author sees what the keys will move.
void PaintAuthoringCell(Node* cell, const char* material) {
    if (cell == nullptr) return;
    if (auto* r = cell->GetPart<MeshRenderer>()) r->SetMaterial(0, Resources::Load<Material>(material));
}

/// The panel's status line: what the last load or save did.
void ShowAuthoringStatus(const std::string& text) {
    if (Node* o = Find(kStatusText))
        if (auto* t = o->GetPart<Text>()) t->text = text;
}

/// Angles kept in [0, 360), as the scene reports them.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

Authoring::Authoring(Board& board) : board_(board) {}

void Authoring::SetUp() {
    FindGroups();
    ClearAllGroups();
    // A fresh panel has no name yet: nothing to load, and nothing to complain about.
    const Node* field = Find(kInputField);
    const auto* input = field != nullptr ? field->GetPart<InputField>() : nullptr;
    if (input != nullptr && !input->text.empty()) LoadFile(99);
    board_.Groups().AimAtPoint(kStartCentre);
    // Cells do not fly in: the play scene may take taps on them at once. A dealt board (an
    // adventure level) is still flying in and says so itself once it has landed, and not before:
    // the overlap check opens then, and cubes passing one another in the air are no overlaps.
    if (board_.Cubes().flyInLeft <= 0.0f) board_.State().flyInDone = true;
}

// ---- taps and editing ----

void Authoring::SelectCell(const std::string& name) {
    Node* o = FindByName(name);
    if (o == nullptr) return;
    const Vector3 p = o->GetTransform().Position();
    Log::Debug("author", "tapped " + o->Name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                             std::to_string(p.z) + ")");
    if (board_.Select().Locked() || o->Parent() == nullptr) return;
    PaintAuthoringCell(selectedCell_.Get(), "DemoPoker/CellMaterial");
    selectedCell_ = o;
    PaintAuthoringCell(o, "DemoPoker/CellSeledMaterial");
    board_.Groups().AimAtPoint(GroupCentre(o->Parent()));
}

void Authoring::Nudge(const Vector3& move, float turnY) {
    Node* cell = selectedCell_.Get();
    if (cell == nullptr) return;
    Transform& t = cell->GetTransform();
    t.SetPosition(t.Position() + move);
    Vector3 e = t.EulerAngles();
    e.y = Wrap360(e.y + turnY);
    t.SetEulerAngles(e);
}

void Authoring::UpdateKeys() {
    if (!selectedCell_.Get()) return;
    // Keys typed into the file name are the author's text, not edits.
    if (Node* field = Find(kInputField))
        if (const auto* input = field->GetPart<InputField>(); input != nullptr && input->isFocused) return;
    const struct {
        KeyCode key;
        Vector3 move;
        float turn;
    } keys[] = {
        {KeyCode::LeftArrow, {-kNudgeStep, 0.0f, 0.0f}, 0.0f},
        {KeyCode::RightArrow, {kNudgeStep, 0.0f, 0.0f}, 0.0f},
        {KeyCode::UpArrow, {0.0f, 0.0f, kNudgeStep}, 0.0f},
        {KeyCode::DownArrow, {0.0f, 0.0f, -kNudgeStep}, 0.0f},
        {KeyCode::PageUp, {0.0f, kNudgeStep, 0.0f}, 0.0f},
        {KeyCode::PageDown, {0.0f, -kNudgeStep, 0.0f}, 0.0f},
        {KeyCode::R, Vector3(0.0f), kTurnStep},
        {KeyCode::F, Vector3(0.0f), -kTurnStep},
    };
    for (const auto& k : keys)
        if (Input::KeyPressed(k.key)) Nudge(k.move, k.turn);
}

// ---- groups ----

void Authoring::FindGroups() {
    container_ = Find(kContainer);
    RecordGroups();
}

void Authoring::ClearAllGroups() {
    for (int n : RecordGroups()) ClearGroup(n);
}

// Takes every numbered group under the container into groups_; returns the numbers found.
std::vector<int> Authoring::RecordGroups() {
    std::vector<int> found;
    Node* container = container_.Get();
    if (container == nullptr) return found;
    for (int i = 0; i < container->ChildCount(); ++i) {
        Node* group = container->GetChild(i);
        if (group == nullptr || !IsGroupObject(*group)) continue;
        const int n = GroupNumber(*group);
        if (n < 0 || n >= static_cast<int>(groups_.size())) continue;
        groups_[static_cast<size_t>(n)] = group;
        found.push_back(n);
    }
    return found;
}

void Authoring::ClearGroup(int n) {
    if (n < 0 || n >= static_cast<int>(groups_.size())) return;
    Node* group = groups_[static_cast<size_t>(n)].Get();
    if (group == nullptr) return;
    // Out of the group at once (destruction waits for the frame's end), so a load and a save in
    // the same frame see only the new cells.
    while (group->ChildCount() > 0) {
        Node* cell = group->GetChild(group->ChildCount() - 1);
        cell->SetName("zzz0");
        cell->SetParent(nullptr);
        Destroy(cell);
    }
}

Vector3 Authoring::GroupCentre(const Node* group) {
    if (group == nullptr || group->ChildCount() == 0) return kEmptyCentre;
    Vector3 sum(0.0f);
    for (int i = 0; i < group->ChildCount(); ++i) sum += group->GetChild(i)->GetTransform().Position();
    return sum / static_cast<float>(group->ChildCount());
}

// ---- loading ----

std::string Authoring::NamedFile() {
    std::string name;
    if (Node* field = Find(kInputField))
        if (const auto* input = field->GetPart<InputField>()) name = input->text;
    if (!IsAuthoringFileName(name)) {
        Log::Warning("author", "Layout name refused: '" + name + "'");
        board_.Context().play.alertText += "\nLayout name refused (letters, digits, - and _, 1 to 64)";
        ShowAuthoringStatus("Name refused: use letters, digits, - and _ (1 to 64)");
        return "";
    }
    return std::string(kFolder) + "/" + name + ".txt";
}

void Authoring::LoadFile(int n) {
    const std::string file = n < 99 ? GroupFile(n) : NamedFile();
    if (file.empty()) return;
    if (n == 99) {
        loadedFile_.clear();
        loadedCells_ = 0;
    }
    Log::Info("author", "loading " + file);
    if (!Files::Exists(file)) {
        ShowAuthoringStatus("No file " + file);
        return;
    }
    int r = 0;
    int cells = 0;
    const std::vector<std::string> lines = Files::ReadLines(file);
    for (const std::string& line : lines) {
        const auto record = ReadLayoutLine(line, true);
        if (!record) continue;
        const int g = n < 99 ? n : ReadDigits(SplitFields(*record, ',')[0]);
        if ((n < 99 || g < board_.GroupCount()) && LoadCell(g, r, *record)) ++cells;
        ++r;
    }
    if (n == 99) {
        loadedFile_ = file;
        loadedCells_ = cells;
    }
    const int left = LayoutContentLines(lines) - cells;
    ShowAuthoringStatus(
        "Loaded " + std::to_string(cells) + " cells from " + file +
        (left > 0 ? " (" + std::to_string(left) + (left == 1 ? " line" : " lines") + " not loaded)" : ""));
}

bool Authoring::LoadCell(int group, int r, const std::string& record) {
    const auto fields = SplitFields(record, ',');
    if (fields.size() < 8 || ReadDigits(fields[1]) >= 8000) return false;
    if (group < 0 || group >= static_cast<int>(groups_.size())) return false;
    Node* parent = groups_[static_cast<size_t>(group)].Get();
    const auto cell = Resources::Load<NodeTemplate>("DemoPoker/Cell");
    if (parent == nullptr || cell == nullptr) return false;
    Node* o = Spawn(*cell, Vector3(0.0f), ReadAngles(fields, 5));
    if (o == nullptr) return false;
    o->SetParent(parent);
    o->GetTransform().SetLocalPosition(ReadPosition(fields, 2));
    o->SetName("Cell_" + Digits(r, 4));
    return true;
}

// ---- buttons ----

void Authoring::LoadLayout() {
    if (!board_.Context().play.authoring) return;
    FindGroups();
    ClearAllGroups();
    selectedCell_ = {};
    LoadFile(99);
    if (board_.Groups().Object(0) != nullptr) board_.Groups().ComputeAllCentres();
}

void Authoring::SaveLayout() {
    if (!board_.Context().play.authoring) return;
    // A refused name, or a save that would lose something, writes nothing at all.
    const std::string file = NamedFile();
    if (file.empty() || !SaveNamedLayout(file)) return;
    SaveLayoutCopy();
}

void Authoring::LoadCheckedGroups() {
    if (!board_.Context().play.authoring) return;
    for (int i = 0; i < kToggleCount; ++i) {
        Node* o = Find(kTogglePrefix + std::to_string(i));
        const auto* toggle = o != nullptr ? o->GetPart<Toggle>() : nullptr;
        if (toggle == nullptr || !toggle->isOn) continue;
        FindGroups();
        ClearGroup(i);
        LoadFile(i);
    }
}

void Authoring::SaveCheckedGroups() {
    if (!board_.Context().play.authoring) return;
    for (int i = 0; i < kToggleCount; ++i) {
        Node* o = Find(kTogglePrefix + std::to_string(i));
        const auto* toggle = o != nullptr ? o->GetPart<Toggle>() : nullptr;
        if (toggle != nullptr && toggle->isOn) SaveGroupFile(i);
    }
}

// ---- saving ----

namespace {

// The whole layout's lines, and in `cells` how many cells they are.
std::string AllGroupLines(int& cells) {
    Node* container = Find(kContainer);
    if (container == nullptr) return "";
    std::string out;
    int serial = 1;
    for (int i = 0; i < container->ChildCount(); ++i) {
        const Node* group = container->GetChild(i);
        if (group != nullptr && IsGroupObject(*group)) out += SavedGroupLines(GroupNumber(*group), *group, serial);
    }
    cells = serial - 1;
    return out;
}

// Lines of a file on disk that a save over it would replace (see LayoutContentLines); 0 when
// there is no such file.
int ContentLinesOnDisk(const std::string& file) {
    return Files::Exists(file) ? LayoutContentLines(Files::ReadLines(file)) : 0;
}

}  // namespace

void Authoring::RefuseSave(const std::string& why) {
    Log::Warning("author", "not saved: " + why);
    board_.Context().play.alertText += "\nLayout not saved";  // why, on the panel: the alert line is short
    ShowAuthoringStatus("Not saved: " + why);
}

bool Authoring::SaveNamedLayout(const std::string& file) {
    int cells = 0;
    const std::string text = AllGroupLines(cells);
    if (cells == 0) {
        RefuseSave("no cells are loaded, " + file + " is left as it is");
        return false;
    }
    // Replacing a layout is for the one loaded, whole: anything else would lose lines of it.
    if (const int onDisk = ContentLinesOnDisk(file); onDisk > 0) {
        if (file != loadedFile_) {
            RefuseSave(file + " exists and was not loaded: load it first, or use another name");
            return false;
        }
        if (loadedCells_ != onDisk) {
            const int lost = onDisk - loadedCells_;
            RefuseSave(file + " holds " + std::to_string(lost) + (lost == 1 ? " line that was" : " lines that were") +
                       " not loaded, which a save would lose");
            return false;
        }
    }
    std::string error;
    if (!Files::Replace(file, text, error)) {
        RefuseSave(error);
        return false;
    }
    loadedFile_ = file;  // it now holds exactly what is loaded
    loadedCells_ = cells;
    Log::Info("author", "saved " + file);
    ShowAuthoringStatus("Saved " + file);
    return true;
}

void Authoring::SaveLayoutCopy() {
    int cells = 0;
    const std::string text = AllGroupLines(cells);
    const std::string copy = std::string(kFolder) + "/mjdefs.txt";
    std::string error;
    if (Files::Replace(copy, text, error)) return;
    Log::Warning("author", "the copy is not saved: " + error);
    board_.Context().play.alertText += "\nLayout copy not saved";
}

void Authoring::SaveGroupFile(int n) {
    if (n < 0 || n > kSavedGroupMax) return;
    Node* group = Find(std::string(kContainer) + (n < 10 ? "/Group0" : "/Group") + std::to_string(n));
    if (group == nullptr) return;
    int serial = 1;
    const std::string text = SavedGroupLines(n, *group, serial);
    const std::string file = GroupFile(n);
    if (serial == 1 && ContentLinesOnDisk(file) > 0) {
        RefuseSave("group " + std::to_string(n) + " has no cells, " + file + " is left as it is");
        return;
    }
    std::string error;
    if (!Files::Replace(file, text, error)) RefuseSave(error);
}

const Node* Authoring::SelectedCell() const {
    return selectedCell_.Get();
}
