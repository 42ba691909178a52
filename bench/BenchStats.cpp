/*
 * Computes summary figures over sorted copies of the collected samples, leaving their stored order
 * untouched, and reads the process's peak memory.
 */
#include "bench/BenchStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

double BenchStats::Percentile(double fraction) const
{
    if (samples.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: 20 samples at 0.95 give rank ceil(19) = 19, so sorted[18].
    size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // A fraction of 0 would give rank 0; the smallest sample is returned instead.
    rank = std::max<size_t>(rank, 1);
    return sorted[std::min(rank, sorted.size()) - 1];
}

double BenchStats::Median() const
{
    if (samples.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    // An even count averages the two middle samples: {1, 2, 3, 4} gives 2.5.
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

double BenchStats::Percentile95() const
{
    return Percentile(0.95);
}

double BenchStats::PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

std::string BenchStats::Format(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.3f", value);
    return text;
}
