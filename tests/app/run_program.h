#pragma once
// Runs the built program with arguments, as a player or a maintainer would from a shell.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

struct RunResult {
    int status = -1;
    std::string output;  ///< stdout and stderr together
};

/// `prefix` goes before the binary in the shell command (an environment, a wrapper).
inline RunResult RunProgram(const std::string& args, const std::string& prefix = "") {
    const std::string command = prefix + std::string(ORBIT_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe) != nullptr) r.output += buf.data();
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}
