#pragma once
// Mean, 95th percentile and worst of a run's frame times.
#include <algorithm>
#include <vector>

namespace replay {

struct FrameTimes {
    double mean = 0.0;
    double p95 = 0.0;
    double worst = 0.0;
};

inline FrameTimes MeasureFrames(std::vector<double> ms) {
    FrameTimes t;
    if (ms.empty()) {
        return t;
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (double v : ms) {
        sum += v;
    }
    t.mean = sum / static_cast<double>(ms.size());
    t.p95 = ms[ms.size() * 95 / 100];
    t.worst = ms.back();
    return t;
}

}  // namespace replay
