#pragma once
// Where every part of the play HUD goes on the current screen, and so what is left for the
// board: one set of metrics that the HUD's arrangement and PlayArea() both read.
//
// Sizes are in layout units, one unit being `unit` pixels: the smaller of width / 1080 and
// height / 1920 on a portrait screen (width / 1920 and height / 1080 on a landscape one), of the
// safe area, and never more than one density-independent pixel (dpi / 160).
//   Portrait: a top bar of two text lines; below it the tray, the message line and the combo
//   badge side by side, then the bonus row; the board; the buttons in a row at the bottom.
//   Landscape (wider than tall): one slim line of texts at the top; the buttons down both
//   sides, the message line and the tray under the left ones, the combo badge under the right
//   ones, the bonus frames stacked beside the right column; the board in the middle.
// Rects are window pixels, origin bottom left.

#include <vector>

#include "engine/render/screen.h"

struct HudLayout {
    // metrics, layout units
    static constexpr float kMargin = 20.0f;
    static constexpr float kButton = 150.0f;
    static constexpr float kButtonGap = 24.0f;
    /// Buttons are this much wider than tall where there is room, for their labels.
    static constexpr float kButtonAspect = 1.25f;
    /// Smallest side of a button in density-independent pixels, where the screen has room.
    static constexpr float kSmallestButtonDp = 44.0f;
    static constexpr float kTrayItem = 120.0f;
    static constexpr float kTrayGap = 16.0f;
    static constexpr float kBonusFrame = 120.0f;
    static constexpr float kBonusGap = 12.0f;
    /// The combo badge's holder; smaller areas take it scaled down.
    static constexpr engine::Vector2 kComboSize{280.0f, 160.0f};

    float unit = 1.0f;    ///< pixels per layout unit
    float button = 0.0f;  ///< height of a button, pixels (before a crowded row narrows it)
    bool landscape = false;
    engine::Rect window;
    engine::Rect safe;    ///< the window less the safe-area insets
    engine::Rect topBar;  ///< the band behind the top texts, up to the window's top edge
    engine::Rect levelText, bestText, cardsText, scoreText;
    engine::Rect tray;     ///< the selected card and the removed pairs
    engine::Rect message;  ///< warnings and notes ("Saved game damaged: ...")
    engine::Rect combo;    ///< the combo badge
    engine::Rect bonus;    ///< the bonus row: its label and five frames
    engine::Rect bonusLabel;
    bool bonusStacked = false;  ///< the frames one above another (landscape) or in a row
    engine::Rect playArea;

    /// For the current Screen size, insets and density.
    static HudLayout ForScreen();
    static HudLayout For(int width, int height, const engine::ScreenInsets& insets, float dpi);

    /// Where the two tray places are (0: the selected card, also the first of a removed pair).
    engine::Rect TrayPlace(int place) const;
    /// Where bonus frame `frame` (0..4) is, and where the "+points" of a run show.
    engine::Rect BonusFrame(int frame) const;
    engine::Rect BonusPoints() const;
    /// The buttons' places: `left` buttons then `right` buttons. Portrait puts them all in the
    /// bottom row, left ones first; landscape down the left and the right side.
    std::vector<engine::Rect> ButtonPlaces(int left, int right) const;
    /// The most buttons a side takes; the landscape columns keep room for them.
    static constexpr int kButtonsPerSide = 3;

    float Units(float pixels) const { return pixels / unit; }
    float Pixels(float units) const { return units * unit; }
};
