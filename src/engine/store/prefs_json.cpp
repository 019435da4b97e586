#include "engine/store/prefs_json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/float_text.h"

namespace engine {
namespace {

using nlohmann::json;

// The shortest decimal that reads back as `value`, as a double (0.1f -> 0.1, not
// 0.100000001490116...). Falls back to the exact widening if reading it back through double
// would round differently.
double FloatForJson(float value) {
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

// Reads an entry of the file; false when its type is not one Prefs keeps.
bool ToPrefValue(const json& item, PrefValue& out) {
    switch (item.type()) {
        case json::value_t::number_integer: {
            const auto v = item.get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            out = static_cast<int>(v);
            return true;
        }
        case json::value_t::number_unsigned: {
            const auto v = item.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(v);
            return true;
        }
        case json::value_t::number_float: {
            const double v = item.get<double>();
            // Beyond this, a double rounds to infinity (and the conversion is undefined); such a
            // value was never ours. Just below it, e.g. the shortest spelling of FLT_MAX, it
            // rounds to the largest float.
            constexpr double kFloatOverflow = 0x1.ffffffp127;
            if (!std::isfinite(v) || std::fabs(v) >= kFloatOverflow) return false;
            out = static_cast<float>(v);
            return true;
        }
        case json::value_t::string:
            out = item.get<std::string>();
            return true;
        default:
            return false;
    }
}

// Builds the document like json::parse, but a syntax error is recorded, not thrown.
struct ErrorRecordingParser : nlohmann::detail::json_sax_dom_parser<json> {
    explicit ErrorRecordingParser(json& doc) : nlohmann::detail::json_sax_dom_parser<json>(doc, false) {}
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& /*error*/) {
        failed = true;
        errorByte = position;
        return false;
    }
    bool failed = false;
    std::size_t errorByte = 0;
};

}  // namespace

PrefsText EncodePrefs(const PrefMap& values) {
    PrefsText out;
    try {
        json doc = json::object();
        for (const auto& [key, value] : values) {
            if (const int* i = std::get_if<int>(&value)) {
                doc[key] = *i;
            } else if (const float* f = std::get_if<float>(&value)) {
                if (std::isfinite(*f)) {
                    doc[key] = FloatForJson(*f);
                } else if (out.notFinite++ == 0) {
                    out.firstNotFinite = key;
                }
            } else {
                doc[key] = std::get<std::string>(value);
            }
        }
        out.text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        out.error = std::string("cannot encode: ") + e.what();
        out.text.clear();
    }
    return out;
}

DecodedPrefs DecodePrefs(std::string_view text) {
    DecodedPrefs out;
    // Parsed without exceptions: the web build cannot catch them.
    json doc;
    ErrorRecordingParser parser(doc);
    json::sax_parse(text, &parser);
    if (parser.failed) {
        // nlohmann reports running out of input as one byte past the end.
        out.damage = text.empty()                     ? "empty"
                     : parser.errorByte > text.size() ? "truncated JSON"
                                                      : "not JSON, at byte " + std::to_string(parser.errorByte);
        return out;
    }
    if (!doc.is_object()) {
        out.damage = "not a JSON object";
        return out;
    }
    for (const auto& [key, item] : doc.items()) {
        PrefValue value;
        if (ToPrefValue(item, value)) {
            out.values.insert_or_assign(key, std::move(value));
        } else if (out.skipped++ == 0) {
            out.firstSkipped = key;
        }
    }
    return out;
}

}  // namespace engine
