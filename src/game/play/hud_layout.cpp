/*
 * Works out where the parts of the play screen go, as pixel rects with y counted up from the
 * bottom. For settles the safe area, orientation, unit and button size first, because Portrait and
 * Landscape build on them. Those two fill the fixed rects, and TrayPlace, BonusFrame, BonusPoints
 * and ButtonPlaces later derive single places from the finished layout. ButtonPlaces repeats the
 * margins and column width of the two placing functions, so a change to either side must be made
 * in both.
 */
#include "game/play/hud_layout.h"

#include <algorithm>

#include "game/board/bonus_frames.h"
#include "game/board/selection_tray.h"

using engine::Rect;
using engine::Screen;
using engine::ScreenInsets;

namespace {

// portrait, layout units
constexpr float kTopBar = 170.0f;
constexpr float kTextLine = 70.0f;
constexpr float kTextTop = 12.0f;  // from the safe top to the first line
// The two portrait lines end 12 + 76 + 70 = 158 units down, inside the 170 of the top bar, with 6
// units between them.
constexpr float kLineStep = 76.0f;
constexpr float kStrip = HudLayout::kTrayItem + SelectionTray::kRise;  // tray, message, combo
constexpr float kTrayWidth = 2.0f * HudLayout::kTrayItem + HudLayout::kTrayGap;
constexpr float kComboWidth = HudLayout::kComboSize.x;
constexpr float kBonusRow = HudLayout::kBonusFrame + BonusFrames::kRise;
constexpr float kBonusLabelWidth = 170.0f;
// landscape, layout units
constexpr float kTopLine = 96.0f;
constexpr float kColumn = 280.0f;
constexpr float kBonusColumn = 150.0f;
constexpr float kBonusLabelHeight = 60.0f;

constexpr int kFrames = BonusFrames::kFrameCount;
// There is one gap fewer than there are frames.
constexpr float kFramesLength = kFrames * HudLayout::kBonusFrame + (kFrames - 1) * HudLayout::kBonusGap;

float Top(const Rect& r) {
    return r.y + r.h;
}
float Right(const Rect& r) {
    return r.x + r.w;
}
// The rect between two x and two y values.
Rect Span(float left, float bottom, float right, float top) {
    // Edges that cross give a size of 0, never a negative one, so parts without room collapse.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}
Rect Centred(float cx, float cy, float w, float h) {
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

void Portrait(HudLayout& l) {
    const Rect& s = l.safe;
    const auto u = [&l](float units) { return l.Pixels(units); };
    const float m = u(HudLayout::kMargin);
    const float top = Top(s);

    // The bar reaches across the whole window and up to its top edge, while the texts on it keep
    // inside the safe area.
    l.topBar = Span(0.0f, top - u(kTopBar), l.window.w, l.window.h);
    const float middle = s.x + s.w * 0.5f;
    const float line1 = top - u(kTextTop);
    const float line2 = line1 - u(kLineStep);
    // Each half stops half a margin short of the middle, which leaves one full margin between the
    // columns.
    l.levelText = Span(s.x + m, line1 - u(kTextLine), middle - m * 0.5f, line1);
    l.bestText = Span(s.x + m, line2 - u(kTextLine), middle - m * 0.5f, line2);
    l.cardsText = Span(middle + m * 0.5f, line1 - u(kTextLine), Right(s) - m, line1);
    l.scoreText = Span(middle + m * 0.5f, line2 - u(kTextLine), Right(s) - m, line2);

    const float stripTop = top - u(kTopBar);
    const float stripBottom = stripTop - u(kStrip);
    l.tray = Span(s.x + m, stripBottom, s.x + m + u(kTrayWidth), stripTop);
    l.combo = Span(Right(s) - m - u(kComboWidth), stripBottom, Right(s) - m, stripTop);
    // The message gets what the tray and the combo leave over, possibly no width.
    l.message = Span(Right(l.tray) + m, stripBottom, l.combo.x - m, stripTop);

    const float bonusWidth = u(kBonusLabelWidth + HudLayout::kMargin + kFramesLength);
    const float bonusBottom = stripBottom - u(kBonusRow);
    l.bonus = Span(middle - bonusWidth * 0.5f, bonusBottom, middle + bonusWidth * 0.5f, stripBottom);
    // The label is as high as a frame, not as the row; the rest of the row is the room for
    // BonusFrames::kRise.
    l.bonusLabel =
        Span(l.bonus.x, bonusBottom, l.bonus.x + u(kBonusLabelWidth), bonusBottom + u(HudLayout::kBonusFrame));
    l.bonusStacked = false;

    // One margin below and one above the buttons, matching the centre line that ButtonPlaces uses.
    const float buttonBand = l.button + 2.0f * m;
    l.playArea = Span(s.x, s.y + buttonBand, Right(s), bonusBottom);
}

void Landscape(HudLayout& l) {
    const Rect& s = l.safe;
    const auto u = [&l](float units) { return l.Pixels(units); };
    const float m = u(HudLayout::kMargin);
    const float top = Top(s);

    l.topBar = Span(0.0f, top - u(kTopLine), l.window.w, l.window.h);
    // Four cells share the width left by two outer margins and three gaps: 1920 wide with a margin
    // of 20 gives (1920 - 100) / 4 = 455.
    const float cell = (s.w - 2.0f * m - 3.0f * m) / 4.0f;
    // Centres the 70-unit line in the 96-unit bar, with 13 units above and below.
    const float lineTop = top - u(kTopLine - kTextLine) * 0.5f;
    Rect* texts[] = {&l.levelText, &l.bestText, &l.cardsText, &l.scoreText};
    for (int i = 0; i < 4; ++i) {
        const float left = s.x + m + static_cast<float>(i) * (cell + m);
        *texts[i] = Span(left, lineTop - u(kTextLine), left + cell, lineTop);
    }

    const float below = top - u(kTopLine);
    // Must stay the same as the column in ButtonPlaces, or the buttons would run into the play
    // area.
    const float column = std::max(u(kColumn), l.button + 2.0f * m);
    const float leftColumn = s.x + column;
    const float rightColumn = Right(s) - column;
    // Reckons with a full column of buttons, so the message keeps its place when fewer are shown.
    const float buttonsBottom =
        below - m - HudLayout::kButtonsPerSide * l.button - (HudLayout::kButtonsPerSide - 1) * u(HudLayout::kButtonGap);
    l.tray = Centred(s.x + column * 0.5f, s.y + m + u(kStrip) * 0.5f, u(kTrayWidth), u(kStrip));
    l.message = Span(s.x + m, Top(l.tray) + m, leftColumn - m, buttonsBottom - m);
    l.combo = Span(rightColumn + m, s.y + m, Right(s) - m, s.y + m + u(kStrip));

    const float bonusLength = u(kBonusLabelHeight + HudLayout::kBonusGap + kFramesLength);
    const float bonusLeft = rightColumn - u(kBonusColumn);
    l.bonus = Span(bonusLeft, below - m - bonusLength, rightColumn, below - m);
    l.bonusLabel = Span(bonusLeft, Top(l.bonus) - u(kBonusLabelHeight), rightColumn, Top(l.bonus));
    l.bonusStacked = true;

    // Takes what remains between the left column and the bonus column, below the top bar.
    l.playArea = Span(leftColumn, s.y, bonusLeft, below);
}

}  // namespace

HudLayout HudLayout::ForScreen() {
    return For(Screen::width, Screen::height, Screen::safeArea, Screen::dpi);
}

HudLayout HudLayout::For(int width, int height, const ScreenInsets& insets, float dpi) {
    HudLayout l;
    const float w = static_cast<float>(std::max(1, width));
    const float h = static_cast<float>(std::max(1, height));
    l.window = {0.0f, 0.0f, w, h};
    // Each inset is held to 40% of its side, so at least a fifth of the window remains between two
    // opposite ones.
    const float left = std::clamp(insets.left, 0.0f, w * 0.4f);
    const float right = std::clamp(insets.right, 0.0f, w * 0.4f);
    const float bottom = std::clamp(insets.bottom, 0.0f, h * 0.4f);
    const float top = std::clamp(insets.top, 0.0f, h * 0.4f);
    l.safe = Span(left, bottom, w - right, h - top);
    // A square window counts as portrait.
    l.landscape = w > h;
    // An unknown density (0 or less) counts as 160, which gives 1; 320 gives 2.
    const float dp = (dpi > 0.0f ? dpi : 160.0f) / 160.0f;
    const float fit = l.landscape ? std::min(l.safe.w / 1920.0f, l.safe.h / 1080.0f)
                                  : std::min(l.safe.w / 1080.0f, l.safe.h / 1920.0f);
    // The layout shrinks to fit but does not grow past the density: a portrait safe area of 2160
    // by 3840 at 160 dpi has fit 2 and dp 1, so the unit is 1. The lower bound keeps it above
    // zero.
    l.unit = std::max(1e-3f, std::min(fit, dp));
    // A finger's width where the screen has room for it; never more than the layout's own share.
    const float roomy = l.landscape ? l.safe.h / 7.0f : l.safe.w / 7.0f;
    l.button = std::max(l.Pixels(kButton), std::min(kSmallestButtonDp * dp, roomy));
    if (l.landscape)
        Landscape(l);
    else
        Portrait(l);
    return l;
}

Rect HudLayout::TrayPlace(int place) const {
    const float item = Pixels(kTrayItem);
    // Place 0 is the left end; any other value is the right end.
    const float x = place == 0 ? tray.x : Right(tray) - item;
    return {x, tray.y, item, item};
}

Rect HudLayout::BonusFrame(int frame) const {
    const float side = Pixels(kBonusFrame);
    const float step = Pixels(kBonusFrame + kBonusGap);
    // A frame number out of range gives the nearest end frame.
    const float i = static_cast<float>(std::clamp(frame, 0, kFrames - 1));
    if (bonusStacked) {
        // Stacked frames run downwards from the label, so frame 0 is the highest.
        const float firstTop = bonusLabel.y - Pixels(kBonusGap);
        return Centred(bonus.x + bonus.w * 0.5f, firstTop - side * 0.5f - i * step, side, side);
    }
    // In a row the frames sit against the right end, after the label.
    const float firstLeft = Right(bonus) - Pixels(kFramesLength);
    return {firstLeft + i * step, bonus.y, side, side};
}

// Low enough that the points end their rise inside the row.
Rect HudLayout::BonusPoints() const {
    const float rise = Pixels(BonusFrames::kRise);
    if (bonusStacked) return Span(bonus.x, BonusFrame(kFrames - 1).y, Right(bonus), bonusLabel.y - rise);
    return Span(Right(bonus) - Pixels(kFramesLength), bonus.y, Right(bonus), Top(bonus) - rise);
}

std::vector<Rect> HudLayout::ButtonPlaces(int left, int right) const {
    std::vector<Rect> places;
    left = std::max(left, 0);
    right = std::max(right, 0);
    const float m = Pixels(kMargin);
    const float gap = Pixels(kButtonGap);
    if (!landscape) {
        const int n = left + right;
        if (n == 0) return places;
        // All buttons share one row, left ones first: four in a safe width of 1080 have a pitch of
        // 270 and centres at 135, 405, 675 and 945.
        const float pitch = safe.w / static_cast<float>(n);
        // Many buttons shrink to their share of the row, less half a gap, so that neighbours do
        // not touch.
        const float room = pitch - gap * 0.5f;
        const float width = std::min(button * kButtonAspect, room);
        const float height = std::min(button, room);
        const float cy = safe.y + m + button * 0.5f;
        for (int i = 0; i < n; ++i)
            places.push_back(Centred(safe.x + pitch * (static_cast<float>(i) + 0.5f), cy, width, height));
        return places;
    }
    const float column = std::max(Pixels(kColumn), button + 2.0f * m);
    const float width = std::min(button * kButtonAspect, column - 2.0f * m);
    const float below = Top(safe) - Pixels(kTopLine);
    const auto down = [&](float cx, int count) {
        for (int i = 0; i < count; ++i)
            places.push_back(
                Centred(cx, below - m - button * 0.5f - static_cast<float>(i) * (button + gap), width, button));
    };
    // Each side takes at most kButtonsPerSide, so in landscape the result can hold fewer places
    // than were asked for. The left column comes first, each from the top down.
    down(safe.x + column * 0.5f, std::min(left, kButtonsPerSide));
    down(Right(safe) - column * 0.5f, std::min(right, kButtonsPerSide));
    return places;
}
