// The reporter the benchmarks share: it keeps each run's real time, the median where runs are
// repeated, under its benchmark name for the ratios printed after the run; and the start of runs
// whose repetitions take turns.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace wd_bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::map<std::string, double>& seconds) : m_seconds(seconds) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // Under the run's name without the aggregate's suffix, so that the median, reported after
        // the repetitions, is the figure kept.
        for (const Run& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                m_seconds[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double>& m_seconds;
};

// Initializes the library for repetitions that take turns in random order, so that a machine
// whose load changes weighs on every benchmark alike; flags of the command line come after and
// win.
inline void InitializeInTurns(int argc, char** argv, int nRepetitions) {
    static std::string s_repetitions;
    static char s_interleave[] = "--benchmark_enable_random_interleaving=true";
    s_repetitions = "--benchmark_repetitions=" + std::to_string(nRepetitions);
    static std::vector<char*> s_args;
    s_args = {argv[0], s_repetitions.data(), s_interleave};
    s_args.insert(s_args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(s_args.size());
    benchmark::Initialize(&count, s_args.data());
}

} // namespace wd_bench
