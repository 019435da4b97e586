// Pixel pictures built of cubes: words in a blocky capital font and the four card suits.
//
// Index:
//   the font and the suits
//   pictures and plinths
//   shapes
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "families.h"

namespace levelgen {
// [SECTION] the font and the suits
namespace {

using Glyph = std::vector<std::string_view>;  // rows from the top, '#' is a cube

// Looks a capital up and returns a pointer to its static picture, which stays valid for the whole
// run, so callers can collect pointers without copying. Each letter is seven rows of five
// characters. A character with no case here, such as Q, X, a lowercase letter or a space, gives
// null, so text has to pass Spellable before it goes to Word.
const Glyph* Letter(char c) {
    static const Glyph kA = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const Glyph kB = {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
    static const Glyph kC = {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."};
    static const Glyph kD = {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
    static const Glyph kE = {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
    static const Glyph kF = {"#####", "#....", "#....", "####.", "#....", "#....", "#...."};
    static const Glyph kG = {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."};
    static const Glyph kH = {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const Glyph kI = {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."};
    static const Glyph kJ = {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."};
    static const Glyph kK = {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"};
    static const Glyph kL = {"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
    static const Glyph kM = {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};
    static const Glyph kN = {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"};
    static const Glyph kO = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    static const Glyph kP = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
    static const Glyph kR = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
    static const Glyph kS = {".####", "#....", "#....", ".###.", "....#", "....#", "####."};
    static const Glyph kT = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
    static const Glyph kU = {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    static const Glyph kV = {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."};
    static const Glyph kW = {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."};
    static const Glyph kY = {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."};
    static const Glyph kZ = {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"};
    switch (c) {
        case 'A':
            return &kA;
        case 'B':
            return &kB;
        case 'C':
            return &kC;
        case 'D':
            return &kD;
        case 'E':
            return &kE;
        case 'F':
            return &kF;
        case 'G':
            return &kG;
        case 'H':
            return &kH;
        case 'I':
            return &kI;
        case 'J':
            return &kJ;
        case 'K':
            return &kK;
        case 'L':
            return &kL;
        case 'M':
            return &kM;
        case 'N':
            return &kN;
        case 'O':
            return &kO;
        case 'P':
            return &kP;
        case 'R':
            return &kR;
        case 'S':
            return &kS;
        case 'T':
            return &kT;
        case 'U':
            return &kU;
        case 'V':
            return &kV;
        case 'W':
            return &kW;
        case 'Y':
            return &kY;
        case 'Z':
            return &kZ;
        default:
            return nullptr;
    }
}

// All four are seven columns wide; the third has eight rows, the others seven. They hold 34, 25,
// 30 and 27 cubes, 116 together, and these counts decide which n MakeSuits can hit, so changing a
// single pixel shifts the sizes it can build.
const std::vector<Glyph>& Suits() {
    static const std::vector<Glyph> suits = {
        {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."},
        {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
        {"...#...", "..###..", ".#####.", "#######", "#######", ".#.#.#.", "...#...", "..###.."},
        {"..###..", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###.."},
    };
    return suits;
}

int Pixels(const Glyph& g) {
    int n = 0;
    for (std::string_view row : g) n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    return n;
}

// The first row stands for the whole picture, so the rows of a glyph must be equally long.
int Width(const Glyph& g) {
    return g.empty() ? 0 : static_cast<int>(g[0].size());
}

// A line of glyphs as one picture, a blank column between neighbours.
Glyph Line(const std::vector<const Glyph*>& glyphs, std::vector<std::string>& storage) {
    std::size_t rows = 0;
    for (const Glyph* g : glyphs) rows = std::max(rows, g->size());
    storage.assign(rows, "");
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = *glyphs[i];
        for (std::size_t r = 0; r < rows; ++r) {
            // Shorter glyphs stand on the same baseline.
            const std::size_t off = rows - g.size();
            // Next to the eight-row suit, off is 1 for a seven-row glyph, which gets a blank top
            // row of its own width. Without that filler, whatever follows in the row would slide
            // left.
            storage[r] += r < off ? std::string(static_cast<std::size_t>(Width(g)), '.') : std::string(g[r - off]);
            if (i + 1 < glyphs.size()) storage[r] += '.';
        }
    }
    // The returned rows are views into storage, so the caller must keep storage alive and
    // unchanged while it uses the picture.
    return Glyph(storage.begin(), storage.end());
}

Glyph Word(std::string_view text, std::vector<std::string>& storage) {
    std::vector<const Glyph*> glyphs;
    // Line dereferences these pointers unchecked, hence the need for a glyph behind every
    // character of text.
    for (char c : text) glyphs.push_back(Letter(c));
    return Line(glyphs, storage);
}

// [SECTION] pictures and plinths
// The picture upright in the plane z, pixel (c, r) at (c * pitch, (rows - 1 - r + lift) * pitch),
// bent round a circle of `radius` if that is above 0.
void AddPicture(Sculpture& s, const Glyph& g, int64_t pitch, int lift, int64_t z, int64_t radius = 0, int scale = 1) {
    // With scale 2 each '#' becomes a block of two by two cubes; the divisions below map a cube
    // back to its pixel.
    const int rows = static_cast<int>(g.size()) * scale;
    const int cols = Width(g) * scale;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (g[static_cast<std::size_t>(r / scale)][static_cast<std::size_t>(c / scale)] != '#') continue;
            // Row 0 is the top while y grows upward, so the row number is flipped. With 7 rows,
            // lift 1 and pitch 38 the bottom row lands at 38 and the top one at 266, leaving y = 0
            // free for a plinth.
            const int64_t y = (rows - 1 - r + lift) * pitch;
            // On the circle a column takes up one pitch of arc, so its angle is c * pitch over the
            // circumference. Both sides are scaled by 1000 to stay in integers: 2 * 314159 *
            // radius / 100 is 1000 times 2 pi radius. z plays no part in this branch.
            if (radius > 0) {
                // Columns run round the circle so the text reads from outside.
                const Turn a = TurnOf(-static_cast<int64_t>(c) * pitch * 1000, RDiv(2 * 314159 * radius, 100));
                s.AddFacing(MulQ(radius, Cos(a)), y, MulQ(radius, Sin(a)), a);
            } else {
                // Centres odd and even widths alike: at pitch 38, four columns land at -57, -19,
                // 19 and 57.
                s.Add((2 * c - (cols - 1)) * pitch / 2, y, z);
            }
        }
    }
}

// A plinth row of `count` under the picture, centred, one or two deep.
void AddPlinth(Sculpture& s, int count, int64_t pitch, int depth) {
    // count is the length of one row, so the plinth takes count * depth cubes. It lies at y = 0,
    // so the picture above it needs a lift of 1.
    for (int d = 0; d < depth; ++d) {
        for (int i = 0; i < count; ++i) {
            s.Add((2 * i - (count - 1)) * pitch / 2, 0, depth == 1 ? 0 : (d == 0 ? -pitch / 2 : pitch / 2));
        }
    }
}

const std::vector<std::string_view>& Words() {
    static const std::vector<std::string_view> words = {
        "HI",   "GO",    "OK",    "YES",   "WOW",   "FUN",   "JOY",   "ACE",   "WIN",   "ZEN",   "SKY",
        "SUN",  "TOP",   "PLAY",  "STAR",  "CUBE",  "CARD",  "LUCK",  "COOL",  "GAME",  "HERO",  "KING",
        "MOON", "WAVE",  "JOKER", "ORBIT", "PAIRS", "MAGIC", "HAPPY", "SMILE", "HELLO", "BRAVO", "SUPER",
        "LOVE", "DREAM", "QUEEN", "SPADE", "HEART", "CLUB",  "WELL",  "DONE",  "GOOD",  "NICE",
    };
    return words;
}

bool Spellable(std::string_view w) {
    return std::all_of(w.begin(), w.end(), [](char c) { return Letter(c) != nullptr; });
}

}  // namespace

// [SECTION] shapes
Sculpture MakeWord(int n, Rng& rng) {
    const int64_t pitch = 38;
    std::vector<std::string_view> words;
    for (std::string_view w : Words()) {
        // A word with a letter the font lacks, such as the Q of QUEEN, drops out here, before Word
        // could pass on a null glyph.
        if (Spellable(w)) words.push_back(w);
    }
    // The first word that fits n is taken, so this order decides which one is built.
    rng.Shuffle(words);
    const int style = static_cast<int>(rng.Below(3));  // straight, thick, round
    for (std::string_view w : words) {
        std::vector<std::string> storage;
        const Glyph g = Word(w, storage);
        const int px = Pixels(g), cols = Width(g);
        if (style == 2) {
            // Round a circle: the word, a gap of two letters' width, then the loop closes.
            const int around = cols + 1 + static_cast<int>(rng.Range(0, 6));
            // The radius at which `around` columns of one pitch close the circle. A three-letter
            // word has 17 columns and needs around to reach 22, which gives radius 133; 21 would
            // give 127 and be turned down below.
            const int64_t radius = RDiv(static_cast<int64_t>(around) * pitch * 100000, 2 * 314159);
            if (radius < 130 || radius > 390) continue;
            // Tries the word alone, then on a sparse ring, then on a denser one. The ring is
            // evenly spaced and never trimmed, so the sum has to equal n exactly.
            for (int base = 0; base <= 2; ++base) {
                const int ring = base == 0 ? 0 : RingCount(radius, base == 1 ? 76 : 40);
                if (px + ring != n) continue;
                Sculpture s;
                AddPicture(s, g, pitch, base > 0 ? 1 : 0, 0, radius);
                for (int i = 0; i < ring; ++i) {
                    const Turn a = TurnOf(i, ring);
                    s.AddFacing(MulQ(radius, Cos(a)), 0, MulQ(radius, Sin(a)), a);
                }
                return s;
            }
            // The style is rolled once for the whole search, so a word that fails on the circle is
            // not tried flat.
            continue;
        }
        const int layers = style == 1 ? 2 : 1;
        const int rest = n - layers * px;
        if (rest < 0) continue;
        for (int depth = 1; depth <= 2; ++depth) {
            if (rest % depth != 0) continue;
            const int plinth = rest / depth;
            // The plinth is either absent or about as long as the word. HI has 28 cubes in 11
            // columns, so a row may hold 9 to 15: in the straight style n = 40 gives one row of
            // 12, while n = 52 leaves 24, too long for one row, and becomes two rows of 12.
            if (plinth != 0 && (plinth < cols - 2 || plinth > cols + 4)) continue;
            Sculpture s;
            for (int l = 0; l < layers; ++l)
                AddPicture(s, g, pitch, plinth > 0 ? 1 : 0, layers == 1 ? 0 : (l == 0 ? -19 : 19));
            if (plinth > 0) AddPlinth(s, plinth, pitch, depth);
            return s;
        }
    }
    // Empty means that no word comes to n cubes in the rolled style.
    return {};
}

Sculpture MakeTwoWords(int n, Rng& rng) {
    struct Pair {
        std::string_view top, bottom;
    };
    std::vector<Pair> pairs = {
        {"GOOD", "LUCK"},  {"WELL", "DONE"}, {"NICE", "PLAY"},  {"HAVE", "FUN"},   {"BIG", "WIN"},
        {"TOP", "CARD"},   {"GAME", "ON"},   {"YOU", "WIN"},    {"LUCKY", "STAR"}, {"ORBIT", "PAIRS"},
        {"HIGH", "FIVE"},  {"NICE", "MOVE"}, {"ROCK", "STAR"},  {"FAIR", "PLAY"},  {"BIG", "SMILE"},
        {"MAGIC", "CUBE"}, {"TOP", "SCORE"}, {"PLAY", "AGAIN"}, {"YOU", "ROCK"},   {"SO", "COOL"},
    };
    rng.Shuffle(pairs);
    const int64_t pitch = 38;
    for (const Pair& p : pairs) {
        if (!Spellable(p.top) || !Spellable(p.bottom)) continue;
        // Both pictures are in use at once and each views its own strings, so the two words cannot
        // share one storage.
        std::vector<std::string> a, b;
        const Glyph top = Word(p.top, a), bottom = Word(p.bottom, b);
        const int px = Pixels(top) + Pixels(bottom);
        const int cols = std::max(Width(top), Width(bottom));
        const int rest = n - px;
        if (rest < 0) continue;
        for (int depth = 1; depth <= 2; ++depth) {
            if (rest % depth != 0) continue;
            const int plinth = rest / depth;
            if (plinth != 0 && (plinth < cols - 2 || plinth > cols + 4)) continue;
            const int lift = plinth > 0 ? 1 : 0;
            Sculpture s;
            AddPicture(s, bottom, pitch, lift, 0);
            // The top word starts one blank row above the bottom one. On a plinth the bottom word
            // fills rows 1 to 7, row 8 stays empty and the top word fills rows 9 to 15.
            AddPicture(s, top, pitch, lift + static_cast<int>(bottom.size()) + 1, 0);
            if (plinth > 0) AddPlinth(s, plinth, pitch, depth);
            return s;
        }
    }
    return {};
}

Sculpture MakeSuits(int n, Rng& rng) {
    const int64_t pitch = 38;
    const std::vector<Glyph>& suits = Suits();
    const int style = static_cast<int>(rng.Below(3));
    if (style == 0) {
        // One big suit, each pixel two by two, on a plinth.
        std::vector<int> order = {0, 1, 2, 3};
        rng.Shuffle(order);
        for (int i : order) {
            const Glyph& g = suits[static_cast<std::size_t>(i)];
            for (int layers = 1; layers <= 2; ++layers) {
                // At scale 2 a pixel costs four cubes per layer. The suit with 25 pixels thus
                // serves n from 100 to 118 in one layer and from 200 to 218 in two, the excess
                // going into the plinth.
                const int rest = n - 4 * Pixels(g) * layers;
                if (rest < 0 || rest > 18) continue;
                Sculpture s;
                for (int l = 0; l < layers; ++l)
                    AddPicture(s, g, pitch, rest > 0 ? 1 : 0, layers == 1 ? 0 : (l == 0 ? -19 : 19), 0, 2);
                if (rest > 0) AddPlinth(s, rest, pitch, 1);
                return s;
            }
        }
        return {};
    }
    if (style == 1) {
        // Some suits side by side on a plinth.
        for (int count = 4; count >= 1; --count) {
            std::vector<const Glyph*> glyphs;
            // A fresh number is drawn for each place, so a suit can appear more than once in the
            // line, and the cube total changes with the draw.
            for (int i = 0; i < count; ++i) glyphs.push_back(&suits[static_cast<std::size_t>((i + rng.Below(4)) % 4)]);
            std::vector<std::string> storage;
            const Glyph g = Line(glyphs, storage);
            for (int layers = 1; layers <= 2; ++layers) {
                const int r = n - layers * Pixels(g);
                if (r < 0) continue;
                if (r != 0 && (r < Width(g) - 2 || r > Width(g) + 4)) continue;
                Sculpture s;
                for (int l = 0; l < layers; ++l)
                    AddPicture(s, g, pitch, r > 0 ? 1 : 0, layers == 1 ? 0 : (l == 0 ? -19 : 19));
                if (r > 0) AddPlinth(s, r, pitch, 1);
                return s;
            }
        }
        return {};
    }
    // Four suits facing out from the sides of a square, a post in the middle.
    const int64_t half = rng.Range(150, 190);
    int px = 0;
    for (const Glyph& g : suits) px += Pixels(g);
    const int post = n - px;
    // The suits take 116 cubes, so this style serves n from 116 to 133.
    if (post < 0 || post > 17) return {};
    Sculpture s;
    for (int k = 0; k < 4; ++k) {
        Sculpture one;
        AddPicture(one, suits[static_cast<std::size_t>(k)], pitch, 0, 0);
        // Each suit is built flat around the origin, then turned by k quarter turns, given in
        // tenths of a degree, and moved out by half in the same direction: k = 0 goes to +z, k = 1
        // to +x.
        s.Append(one, 0, 900 * k, 0, {MulQ(half, Sin(TurnOf(k, 4))), 0, MulQ(half, Cos(TurnOf(k, 4)))});
    }
    for (int i = 0; i < post; ++i) s.Add(0, i * 40, 0);
    return s;
}

}  // namespace levelgen
