/*
 * Tallies drawn and skipped frames and reports quantiles of the drawn times from a sorted copy,
 * rebuilt only when a drawn frame came in since.
 */
#include "engine/runtime/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::Add(bool drawn, double ms) {
    if (!drawn) {
        ++skipped_;
        return;
    }
    ++drawn_;
    // A NaN, infinite or negative time is stored as 0, so the sort never meets a NaN.
    ms_.push_back(static_cast<float>(std::isfinite(ms) && ms > 0.0 ? ms : 0.0));
    sortedValid_ = false;
}

double FrameStats::Quantile(double q) const {
    if (ms_.empty()) return 0.0;
    if (!sortedValid_) {
        sorted_ = ms_;
        std::sort(sorted_.begin(), sorted_.end());
        sortedValid_ = true;
    }
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted_.size()));
    // Ten times at q 0.95 give rank 10, index 9; q 0 is raised to rank 1.
    const auto index = static_cast<size_t>(std::max(rank, 1.0)) - 1;
    return static_cast<double>(sorted_[std::min(index, sorted_.size() - 1)]);
}

std::string FrameStats::ToJson() const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"frames_drawn\": %d, \"frames_skipped\": %d, \"frame_ms\": {\"median\": %.3f, \"p95\": %.3f, "
                  "\"p99\": %.3f, \"max\": %.3f}}",
                  drawn_, skipped_, Quantile(0.5), Quantile(0.95), Quantile(0.99), Quantile(1.0));
    return text;
}

}  // namespace engine
