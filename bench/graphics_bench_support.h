// What the graphics benchmarks share: the graphics host they install (the cache they measure and
// plain GDI font metrics) and the reporter that keeps each run's real time, the median where runs
// are repeated, under its benchmark name for the ratios printed after the run.
#pragma once

#include "graphics/host.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace wd_bench {

class BenchHost : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return m_pCache; }
    BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) override {
        CGraphicsHost* pSelf = SetGraphicsHost(nullptr);
        const BOOL bOk = ::GetFontMetrics(logFont, pMetrics);
        SetGraphicsHost(pSelf);
        return bOk;
    }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}
    CGdiCache* m_pCache = nullptr;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::map<std::string, double>& seconds) : m_seconds(seconds) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double>& m_seconds;
};

} // namespace wd_bench
