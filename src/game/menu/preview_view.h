#pragma once
// What a picker asks of one of its preview cameras: show a level's miniature, or nothing.
// The scenes implement it (the miniature is built there); the pickers only hold the interface.

class PreviewView {
public:
    /// Shows `level` of the current theme, marked when it is `locked`; −1 (or a level with no
    /// layout) shows nothing.
    virtual void ShowLevel(int level, bool locked) = 0;
    virtual void ClearLevel() = 0;

protected:
    ~PreviewView() = default;
};
