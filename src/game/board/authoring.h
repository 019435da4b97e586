#pragma once
// The layout-authoring mode: layouts loaded into editable groups of plain cells, looked at group
// by group, nudged with the keyboard and written back as layout files.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Node;
}
class Board;

class Authoring {
public:
    explicit Authoring(Board& board);

    /// Finds the groups, empties them and loads the named layout, if the panel names one.
    void SetUp();
    /// A tap on a cell: it becomes the one the keys edit, and the view centres on its group.
    void SelectCell(const std::string& name);
    /// Arrow keys, Page Up / Page Down, R and F edit the tapped cell.
    void UpdateKeys();

    // the panel's buttons
    void LoadLayout();
    void SaveLayout();
    /// The group files of the groups whose toggles are on.
    void LoadCheckedGroups();
    void SaveCheckedGroups();

    /// Record number `r` of a layout file as a cell of `group`; cells from 8000 up are not cards.
    /// False when no cell was made.
    bool LoadCell(int group, int r, const std::string& record);
    /// The group file of group `n` (0..50). A group without cells does not empty a file that
    /// holds some.
    void SaveGroupFile(int n);
    const engine::Node* SelectedCell() const;

private:
    /// Moves the tapped cell by `move` (world units) and turns it by `turnY` degrees about y.
    void Nudge(const engine::Vector3& move, float turnY);
    void FindGroups();
    void ClearAllGroups();
    std::vector<int> RecordGroups();
    void ClearGroup(int n);
    static engine::Vector3 GroupCentre(const engine::Node* group);
    /// "mjdef/" + the panel's file name + ".txt", or "" (with a message) when the name is refused.
    std::string NamedFile();
    /// Group file `n`, or (99) the panel's named layout.
    void LoadFile(int n);
    /// Writes the whole layout as `file` (Files::Replace) unless that would lose something: no
    /// cells to save, or an existing file with lines that were not all loaded from it.
    bool SaveNamedLayout(const std::string& file);
    /// The whole layout again as "mjdef/mjdefs.txt".
    void SaveLayoutCopy();
    /// Says why a save did not happen, on the panel and in the log; the alert line says that it did not.
    void RefuseSave(const std::string& why);

    Board& board_;
    engine::NodeRef container_;
    std::array<engine::NodeRef, 32> groups_{};
    engine::NodeRef selectedCell_;
    // The named layout loaded last and how many cells came from it: a save may replace that
    // file only when every line of it was loaded (else the save would drop the rest).
    std::string loadedFile_;
    int loadedCells_ = 0;
};
