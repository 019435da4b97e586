#pragma once
// Counts of the frames a backend drew and skipped, and the wall time of the drawn ones from
// the start of their tick to the buffer swap, for `--stats` and the page's stats().

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    /// One pass of the loop: drawn in `ms` milliseconds, or skipped.
    void Add(bool drawn, double ms);
    int Drawn() const { return drawn_; }
    int Skipped() const { return skipped_; }
    /// The q-quantile (0..1) of the drawn frames' times, nearest rank; 0 with none drawn.
    double Quantile(double q) const;
    /// {"frames_drawn", "frames_skipped", "frame_ms": {"median", "p95", "p99", "max"}}.
    std::string ToJson() const;

private:
    std::vector<float> ms_;  // drawn frames only
    int drawn_ = 0;
    int skipped_ = 0;
    mutable std::vector<float> sorted_;
    mutable bool sortedValid_ = false;
};

}  // namespace engine
