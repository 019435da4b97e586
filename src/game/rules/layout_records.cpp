/*
 * Turns layout text into numbers and back, and picks out the pieces that count as card records.
 * SplitFields and ReadDigits do the groundwork: ReadPosition and ReadAngles scale the digits,
 * while PositionFields and AngleFields scale back and pad with zeros. Quoted lines from
 * ToLayoutFileText go back through TrimLayoutLine, which strips the quotes and "+" but keeps the
 * "*" that separates records.
 */
#include "game/rules/layout_records.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/files/files.h"

// Digits accumulate without overflow checks, as the stored fields are short; unsigned
// arithmetic makes an overlong field wrap instead of being undefined.
int ReadDigits(std::string_view field) {
    std::uint32_t value = 0;
    for (const char c : field)
        if (c >= '0' && c <= '9') value = value * 10u + static_cast<std::uint32_t>(c - '0');
    return static_cast<int>(value);
}

int TableLevelNumber(std::string_view field) {
    if (field.size() < 3) return -1;
    std::uint32_t value = 0;
    // Starts at 1 because the first character is a prefix that is not checked: "x12" gives 12.
    for (size_t i = 1; i < field.size(); ++i) value = value * 10u + static_cast<std::uint32_t>(field[i] - '0');
    return static_cast<int>(value);
}

namespace {
float FieldAt(const std::vector<std::string>& fields, int i) {
    return i >= 0 && i < static_cast<int>(fields.size())
               ? static_cast<float>(ReadDigits(fields[static_cast<size_t>(i)]))
               : 0.0f;
}

std::string Padded(int n, int digits) {
    char buf[32];
    if (n < 0)
        std::snprintf(buf, sizeof buf, "-%0*d", digits, -n);
    else
        std::snprintf(buf, sizeof buf, "%0*d", digits, n);
    return buf;
}

bool IsTrimmed(char c, bool trimZ) {
    return c == '"' || c == ' ' || c == '+' || c == '\r' || c == '\t' || c == '\'' || (trimZ && c == 'z');
}
}  // namespace

engine::Vector3 ReadPosition(const std::vector<std::string>& fields, int i) {
    return {FieldAt(fields, i) * 0.01f, FieldAt(fields, i + 1) * 0.01f, FieldAt(fields, i + 2) * 0.01f};
}

engine::Vector3 ReadAngles(const std::vector<std::string>& fields, int i) {
    return {FieldAt(fields, i) * 0.1f, FieldAt(fields, i + 1) * 0.1f, FieldAt(fields, i + 2) * 0.1f};
}

std::string PositionFields(const engine::Vector3& v) {
    std::string out;
    for (int k = 0; k < 3; ++k) {
        // The cast below drops the fraction, so a float just under 98.85 would lose a hundredth.
        // With 0.004 added it scales to about 9885.4 and is written as "09885".
        const float scaled = (v[k] + 0.004f) * 100.0f;
        out += Padded(static_cast<int>(scaled), 5) + ",";
    }
    return out;
}

std::string AngleFields(const engine::Vector3& degrees) {
    std::string out;
    for (int k = 0; k < 3; ++k) {
        float a = degrees[k] + 0.01f;
        // Wraps after the nudge, so 359.995 becomes about 0.005 and is written "0000", not "3600".
        // One turn is taken off at most.
        if (a >= 360.0f) a -= 360.0f;
        out += Padded(static_cast<int>(a * 10.0f), 4);
        if (k < 2) out += ",";
    }
    return out;
}

std::vector<std::string> SplitFields(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest is added even when empty, so the result has at least one element.
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string CleanLevelString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '+' && c != '\r' && c != '\n' && c != '\t') out += c;
    return out;
}

std::string CleanHeaderString(std::string_view text) {
    std::string out = CleanLevelString(text);
    std::erase(out, '"');
    return out;
}

bool IsCardRecord(std::string_view record) {
    if (record.size() < 30) return false;
    const auto fields = SplitFields(record, ',');
    // The count is tested first, which guarantees that fields[1] exists.
    return fields.size() >= 8 && ReadDigits(fields[1]) < 8000;
}

int CountCardRecords(std::string_view levelString) {
    int n = 0;
    for (const auto& piece : SplitFields(levelString, '*'))
        if (IsCardRecord(piece)) ++n;
    return n;
}

std::string TrimLayoutLine(std::string_view line, bool trimZ) {
    while (!line.empty() && IsTrimmed(line.front(), trimZ)) line.remove_prefix(1);
    while (!line.empty() && IsTrimmed(line.back(), trimZ)) line.remove_suffix(1);
    return std::string(line);
}

std::optional<std::string> ReadLayoutLine(std::string_view line, bool trimZ) {
    // The slash is looked for before trimming, so it marks a comment only in the first column.
    if (line.empty() || line.front() == '/') return std::nullopt;
    std::string record = TrimLayoutLine(line, trimZ);
    if (record.size() < 30) return std::nullopt;
    const auto fields = SplitFields(record, ',');
    if (fields.size() < 8 || ReadDigits(fields[1]) >= 8000) return std::nullopt;
    return record;
}

int LayoutContentLines(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines)
        if (!line.empty() && line.front() != '/' && !TrimLayoutLine(line, true).empty()) ++n;
    return n;
}

std::string ToLayoutFileText(std::string_view records) {
    std::string out;
    for (const auto& piece : SplitFields(records, '*')) {
        // A level string ending in "*" splits into a last empty piece, which would otherwise be
        // written as a record of its own.
        if (piece.empty()) continue;
        out += "\"" + piece + "*\"+\n";
    }
    out += "\"z\"\n";
    return out;
}

std::string ReadHeaderFile(std::string_view path) {
    if (!engine::Files::Exists(path)) return "";
    std::string header;
    for (const auto& line : engine::Files::ReadLines(path)) {
        if (line.empty()) continue;
        // Trimming "z" reduces the closing line to nothing, so it adds nothing to the header.
        header += TrimLayoutLine(line, true);
    }
    return header;
}
