#pragma once

#include <string>
#include <vector>

// Millisecond samples of one measured step and the figures the BENCH lines print.
class BenchStats {
public:
    void Add(double milliseconds) { samples.push_back(milliseconds); }
    void Clear() { samples.clear(); }
    size_t Count() const { return samples.size(); }
    // 0 without samples.
    double Median() const;
    // The smallest sample that at least 95 % of the samples do not exceed (nearest rank).
    double Percentile95() const;

    // Peak resident memory of the process so far, in megabytes.
    static double PeakRssMb();
    // A figure with three decimals, as the BENCH lines print them.
    static std::string Format(double value);

private:
    double Percentile(double fraction) const;
    std::vector<double> samples;
};
