// Feeds arbitrary bytes to the command line parser, cut at NUL bytes into arguments. It never
// crashes, and every command line it accepts holds only values the program can run with.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    while (!in.empty()) {
        const size_t at = in.find('\0');
        args.emplace_back(in.substr(0, at));
        in.remove_prefix(at == std::string_view::npos ? in.size() : at + 1);
    }
    const ParseResult r = ParseCommandLine(args);
    if (!r.error.empty()) return 0;
    const CommandLine& o = r.options;
    Check(o.frames >= -1);
    Check(o.dt > 0.0f && o.dt <= 1.0f);
    Check(o.theme == 0 || o.theme == 1);
    Check(o.level >= 0 && o.level <= 179);
    Check(o.mode == 0 || o.mode == 1);
    Check(o.leaveAfter == -1 || o.leaveAfter >= 1);
    Check(o.ads == "none" || o.ads == "demo");
    return 0;
}
