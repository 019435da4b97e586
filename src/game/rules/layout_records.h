#pragma once
// Readers and writers of layout records ("000,0001,09885,00000,10000,0000,2250,0000*"), level
// strings, header records and the quoted line form of layout files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

/// Digits of the field, left to right; every other character ("-", "*", " ") is skipped.
int ReadDigits(std::string_view field);
/// Level number of a table reference: characters 2..n as digits, unchecked; −1 below 3 characters.
int TableLevelNumber(std::string_view field);

/// Fields i, i+1, i+2 in hundredths of a unit. A missing field reads 0.
engine::Vector3 ReadPosition(const std::vector<std::string>& fields, int i);
/// Fields i, i+1, i+2 in tenths of a degree. A missing field reads 0.
engine::Vector3 ReadAngles(const std::vector<std::string>& fields, int i);
/// Three position fields, each followed by ",": "09885,00000,10000,".
std::string PositionFields(const engine::Vector3& v);
/// Three rotation fields separated by ",": "0000,2250,0000".
std::string AngleFields(const engine::Vector3& degrees);

/// Splits at `separator`; "a*b*" gives "a", "b", "".
std::vector<std::string> SplitFields(std::string_view text, char separator);
/// A level string without "+", carriage returns, line feeds and tabs.
std::string CleanLevelString(std::string_view text);
/// A header string: cleaned like a level string and without double quotes.
std::string CleanHeaderString(std::string_view text);

/// At least 30 characters, at least 8 fields and a serial number below 8000.
bool IsCardRecord(std::string_view record);
/// Number of card records in a level string.
int CountCardRecords(std::string_view levelString);

/// One line of a layout file: the trimmed record when the line is a card record. Comments
/// ("/..."), the closing line and short lines give nothing. `trimZ` also trims "z".
std::optional<std::string> ReadLayoutLine(std::string_view line, bool trimZ);
/// Lines of a layout file that hold something: all but blank lines, comments ("/...") and the
/// closing line. Records or not, a save over the file would replace them.
int LayoutContentLines(const std::vector<std::string>& lines);
/// A line trimmed of the quoted-line characters (double quote, space, "+", CR, tab, quote, and
/// "z" when asked).
std::string TrimLayoutLine(std::string_view line, bool trimZ);

/// The quoted line form of a layout or header file: every record of `records` (a level or
/// header string) as "\"record*\"+" on a line of its own, then the closing line "\"z\"".
std::string ToLayoutFileText(std::string_view records);

/// The header string of "Headdefs.txt": its trimmed non-empty lines joined; "" when missing.
std::string ReadHeaderFile(std::string_view path = "Headdefs.txt");
