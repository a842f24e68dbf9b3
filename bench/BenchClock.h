// Time for the benchmarks: a high-resolution clock and the figures of a run
// of samples.
#pragma once

#include <cstddef>
#include <vector>

// Seconds since some fixed moment.
double Seconds();

// Samples in milliseconds.
class Samples {
public:
    void Add(double dMilliseconds) { m_samples.push_back(dMilliseconds); }
    size_t Count() const { return m_samples.size(); }
    double Mean() const;
    double Min() const;
    double Median() const;

private:
    std::vector<double> m_samples;
};
