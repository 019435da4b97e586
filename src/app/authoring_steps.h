#pragma once
// Authoring steps run unattended, one every few frames once the authoring groups are ready:
// "name N" types the file name, "load" and "save" press the panel buttons, "tap CELL" taps a
// cell, "key K" presses a key, "wait N" waits N frames. Steps are separated by ";".

#include <string>
#include <vector>

namespace engine {
class Engine;
}

class AuthoringSteps {
public:
    explicit AuthoringSteps(const std::string& text);

    /// Empty when every step was understood.
    const std::string& Error() const { return error_; }
    /// Called once a frame; runs the next step when its time has come.
    void Frame(engine::Engine& eng);
    bool Done() const { return next_ >= steps_.size(); }

private:
    struct Step {
        std::string verb;
        std::string argument;
    };
    bool Run(engine::Engine& eng, const Step& step);

    std::vector<Step> steps_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    std::string error_;
};
