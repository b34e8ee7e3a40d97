#pragma once

// Console output of a benchmark run that keeps every run's real time by
// name, so that the ratios of ours against a reference can be printed at
// the end of the same run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& r : runs)
            m_seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        printRatios();
    }

protected:
    virtual void printRatios() = 0;

    // The adjusted real time of the named run in its unit; NaN when it did not run.
    double find(const std::string& name) const
    {
        auto it = m_seconds.find(name);
        return it == m_seconds.end() ? NAN : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};
