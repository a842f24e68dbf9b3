/*
 * Turns the performance counter into seconds and reduces a run of samples to its mean, minimum and
 * median; with no samples each of these is 0.
 */
#include "bench/BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <numeric>

double Seconds()
{
    // The counter's frequency is fixed while the system runs, so it is queried once, on the first
    // call.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Samples::Mean() const
{
    if (m_samples.empty())
        return 0;
    return std::accumulate(m_samples.begin(), m_samples.end(), 0.0) /
           static_cast<double>(m_samples.size());
}

double Samples::Min() const
{
    return m_samples.empty() ? 0 : *std::min_element(m_samples.begin(), m_samples.end());
}

double Samples::Median() const
{
    if (m_samples.empty())
        return 0;
    // Sorts a copy, so the samples keep their order; 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
    std::vector<double> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}
