#pragma once
// Runs the built program with arguments, as a player or a maintainer would from a shell.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

/// Starts the program with `args` in a child process, its stdout and stderr written to the file
/// `output` ("/dev/null" drops them), without waiting; the child's pid, or -1.
inline pid_t StartProgram(const std::vector<std::string>& args, const std::string& output) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        static const std::string binary = ORBIT_BINARY;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}
