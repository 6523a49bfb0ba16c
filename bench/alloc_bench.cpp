// The pooled allocator against the C library's malloc, single-threaded: a working set of live
// blocks in which each step frees one block and allocates another of a random size.
#include "foundation/allocator/heap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kSlots = 4096;
constexpr size_t kSteps = 1 << 16;

// Sizes by the default pool's classes: small requests fit its fixed blocks (32 bytes, 30 of them
// for the C-style calls), medium ones its variable pages (up to 16 KB), large ones a page each.
struct Workload {
    const char* name;
    unsigned smallShare;  // per mille: 1-30 bytes
    unsigned mediumShare; // per mille: 31-16000 bytes, most of them short; the rest 16001-256000
};

const Workload kWorkloads[] = {
    {"small", 1000, 0},
    {"medium", 0, 1000},
    {"large", 0, 0},
    {"mixed", 800, 180},
};

struct Plan {
    std::vector<size_t> sizes;
    std::vector<uint32_t> slots;
};

Plan MakePlan(const Workload& workload) {
    std::mt19937 random(4711);
    Plan plan;
    for (size_t i = 0; i < kSteps; ++i) {
        unsigned kind = random() % 1000;
        size_t size;
        if (kind < workload.smallShare) {
            size = 1 + random() % 30;
        } else if (kind < workload.smallShare + workload.mediumShare) {
            size = random() % 4 ? 31 + random() % 226 : 31 + random() % 15970;
        } else {
            size = 16001 + random() % 240000;
        }
        plan.sizes.push_back(size);
        plan.slots.push_back(uint32_t(random() % kSlots));
    }
    return plan;
}

struct PoolCalls {
    static void* Alloc(size_t size) { return heap::malloc(size); }
    static void Free(void* block) { heap::free(block); }
};

struct LibcCalls {
    static void* Alloc(size_t size) { return std::malloc(size); }
    static void Free(void* block) { std::free(block); }
};

template <typename Calls>
void RunWorkload(benchmark::State& state, const Workload& workload) {
    Plan plan = MakePlan(workload);
    std::vector<void*> live(kSlots, nullptr);
    for (size_t i = 0; i < kSlots; ++i) {
        live[i] = Calls::Alloc(plan.sizes[i]);
    }
    size_t step = 0;
    for (auto _ : state) {
        size_t at = step++ & (kSteps - 1);
        void*& slot = live[plan.slots[at]];
        Calls::Free(slot);
        size_t size = plan.sizes[at];
        slot = Calls::Alloc(size);
        std::memset(slot, int(at), size < 64 ? size : 64);
        benchmark::DoNotOptimize(slot);
    }
    for (void* block : live) {
        Calls::Free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

// Keeps each run's time per step so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            m_nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_nanoseconds;
};

} // namespace

int main(int argc, char** argv) {
    for (const Workload& workload : kWorkloads) {
        benchmark::RegisterBenchmark(
            (std::string("pool/") + workload.name).c_str(),
            [&workload](benchmark::State& state) { RunWorkload<PoolCalls>(state, workload); });
        benchmark::RegisterBenchmark(
            (std::string("malloc/") + workload.name).c_str(),
            [&workload](benchmark::State& state) { RunWorkload<LibcCalls>(state, workload); });
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\ntime per step, pool / malloc (below 1 means the pool is faster):\n");
    for (const Workload& workload : kWorkloads) {
        double pool = reporter.m_nanoseconds[std::string("pool/") + workload.name];
        double libc = reporter.m_nanoseconds[std::string("malloc/") + workload.name];
        if (pool > 0 && libc > 0) {
            std::printf("  %-8s %.2f\n", workload.name, pool / libc);
        }
    }
    benchmark::Shutdown();
    return 0;
}
