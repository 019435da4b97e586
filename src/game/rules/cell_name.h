#pragma once
// Card faces and cell names. A face code is suit × 100 + value (suits 1 clubs, 2 diamonds,
// 3 spades, 4 hearts; values 1..13). A cube is named "PK_" + index (4 digits) + "_" + code
// (3 digits): PK_0123_413 is cube 123 carrying the king of hearts.

#include <optional>
#include <string>
#include <string_view>

/// The faces of a deck: face indices run 0..kFaceCount - 1.
inline constexpr int kFaceCount = 52;

struct CellName {
    int index = 0;     ///< the cube's index in the board's table
    int suit = 0;      ///< 1..4
    int value = 0;     ///< 1..13
    int faceCode = 0;  ///< suit × 100 + value
};

std::string MakeCellName(int index, int faceCode);
/// Fields of a cell name, read digit by digit; nothing when shorter than 11 characters.
std::optional<CellName> ParseCellName(std::string_view name);
/// "PK_" + four digits + "_" + three digits, nothing else.
bool IsCellName(std::string_view name);
/// True for names of cubes still in play: starting with "P", 11 characters.
bool IsCubeInPlay(std::string_view name);
/// True for the names a removed cube carries while it shrinks away ("zzz0", "zzz1").
bool IsCubeLeavingPlay(std::string_view name);

/// Face code of face index 0..51, in the order 101..113, 201..213, 301..313, 401..413.
int FaceCodeOfIndex(int faceIndex);
/// Position of the code among the 52 faces, or −1.
int FaceIndexOfCode(int faceCode);
/// "pk_" + suit letter + value ("pk_c1", "pk_c10", "pk_hk"): material and picture name.
std::string FaceName(int faceIndex);
/// Bonus picture name of value 1..13 ("pk_tipa", "pk_tip7", "pk_tipk"); "" otherwise.
std::string BonusSpriteName(int value);
