// The pooled allocator against the C library's malloc in the same run. Each workload keeps a
// working set of live blocks in which every step frees one block at random and allocates another
// of a random size in its place:
// - small: 1-512 bytes, 100,000 live blocks, one thread;
// - small/threads:4: the same 100,000 blocks split over four threads, each on its own blocks;
// - handover: two pairs of threads, one of each allocating and the other freeing what it gets;
// - mixed: 1 byte to 1 MB, most of them short, 100,000 live blocks.
// The last lines give the medians of each workload's repetitions as ratios, pool / malloc.
//
// Beside them, a heap grown the way a design's load grows it: 50,000, 200,000 and 800,000 blocks
// of a few sizes from 16 to 300 bytes, one in eight freed again along the way, all freed at the
// end; printed as ratios to malloc and as the growth of each from one size to the next. The load
// runs on the default pool and on a pool of its geometry without the caches (pages/).
#include "foundation/allocator/heap.h"
#include "foundation/allocator/pool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kLiveBlocks = 100000;
constexpr size_t kPlanSteps = 1 << 20;

struct Plan {
    std::vector<uint32_t> sizes;
    std::vector<uint32_t> slots;
};

uint32_t LogUniform(std::mt19937& random, double low, double high) {
    std::uniform_real_distribution<double> exponent(std::log(low), std::log(high));
    return uint32_t(std::exp(exponent(random)));
}

// Sizes from 1 byte to 1 MB the way an editor asks for them: nine in ten are short texts and
// nodes, most of the rest a few kilobytes, one in a thousand a large buffer.
uint32_t MixedSize(std::mt19937& random) {
    unsigned kind = random() % 1000;
    if (kind < 900) {
        return 1 + random() % 512;
    }
    if (kind < 999) {
        return LogUniform(random, 513, 16384);
    }
    return LogUniform(random, 16385, 1 << 20);
}

Plan MakePlan(bool mixed, size_t slots, unsigned seed) {
    std::mt19937 random(seed);
    Plan plan;
    plan.sizes.reserve(kPlanSteps);
    plan.slots.reserve(kPlanSteps);
    for (size_t i = 0; i < kPlanSteps; ++i) {
        plan.sizes.push_back(mixed ? MixedSize(random) : 1 + random() % 512);
        plan.slots.push_back(uint32_t(random() % slots));
    }
    return plan;
}

struct PoolCalls {
    static void* Alloc(size_t size) { return heap::malloc(size); }
    static void Free(void* block) { heap::free(block); }
};

// A pool of the default pool's geometry without the caches in front of its pages, so that every
// call reaches the pages.
struct PageCalls {
    static HeapPool* Pool() {
        static HeapPool* s_pool = [] {
            HeapPool* pool = PoolCreate(16, 0, POOL_SERIALIZE);
            PoolSetPageSize(pool, 0xffff);
            PoolSetBlockSize(pool, 32);
            return pool;
        }();
        return s_pool;
    }
    static void* Alloc(size_t size) { return PoolAlloc(Pool(), size + 2, 0); }
    static void Free(void* block) {
        if (block) {
            PoolFree(block);
        }
    }
};

struct LibcCalls {
    static void* Alloc(size_t size) { return std::malloc(size); }
    static void Free(void* block) { std::free(block); }
};

void Touch(void* block, size_t size, size_t step) {
    std::memset(block, int(step), size < 64 ? size : 64);
    benchmark::DoNotOptimize(block);
}

// One thread's share of the live blocks; the plans are made once, before any timing.
template <typename Calls>
void RunWorkload(benchmark::State& state, bool mixed) {
    static const Plan s_small = MakePlan(false, kLiveBlocks, 4711);
    static const Plan s_mixed = MakePlan(true, kLiveBlocks, 4711);
    const Plan& plan = mixed ? s_mixed : s_small;
    size_t slots = kLiveBlocks / size_t(state.threads());
    size_t offset = size_t(state.thread_index()) * 7919;
    std::vector<void*> live(slots);
    for (size_t i = 0; i < slots; ++i) {
        live[i] = Calls::Alloc(plan.sizes[i]);
    }
    size_t step = offset;
    for (auto _ : state) {
        size_t at = step++ & (kPlanSteps - 1);
        void*& slot = live[plan.slots[at] % slots];
        Calls::Free(slot);
        slot = Calls::Alloc(plan.sizes[at]);
        Touch(slot, plan.sizes[at], at);
    }
    for (void* block : live) {
        Calls::Free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

// Blocks made on one thread and freed on another: each thread of even index allocates and hands
// its blocks, in order, through a ring to the odd thread after it, which frees them. Both run the
// same number of steps, so the ring drains at the end.
constexpr size_t kRingSize = 1024;

struct HandOver {
    std::atomic<void*> ring[kRingSize];
};

template <typename Calls>
void RunHandover(benchmark::State& state) {
    static HandOver s_pairs[8];
    HandOver& pair = s_pairs[state.thread_index() / 2];
    bool maker = state.thread_index() % 2 == 0;
    std::mt19937 random(unsigned(state.thread_index()));
    size_t at = 0;
    for (auto _ : state) {
        std::atomic<void*>& slot = pair.ring[at++ & (kRingSize - 1)];
        if (maker) {
            size_t size = 1 + random() % 512;
            void* block = Calls::Alloc(size);
            Touch(block, size, at);
            while (slot.load(std::memory_order_acquire)) {
            }
            slot.store(block, std::memory_order_release);
        } else {
            void* block;
            while (!(block = slot.exchange(nullptr, std::memory_order_acq_rel))) {
            }
            Calls::Free(block);
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The sizes of a load's objects: elements, their points and texts, list nodes.
constexpr uint32_t kLoadSizes[] = {16, 24, 40, 48, 72, 96, 120, 160, 200, 300};
constexpr size_t kLoadBase = 50000;
constexpr int kLoadScales[] = {1, 4, 16};

struct LoadPlan {
    std::vector<uint16_t> sizes;
    std::vector<uint32_t> frees; // a slot to free before each allocation, or ~0
};

const LoadPlan& MakeLoadPlan(size_t count) {
    static std::map<size_t, LoadPlan> s_plans;
    LoadPlan& plan = s_plans[count];
    if (plan.sizes.empty()) {
        std::mt19937 random(1234);
        for (size_t i = 0; i < count; ++i) {
            plan.sizes.push_back(uint16_t(kLoadSizes[random() % std::size(kLoadSizes)]));
            plan.frees.push_back(i > 0 && random() % 8 == 0 ? uint32_t(random() % i) : ~0u);
        }
    }
    return plan;
}

// Every allocation of one load, then its teardown.
template <typename Calls>
void RunLoad(benchmark::State& state, size_t count) {
    const LoadPlan& plan = MakeLoadPlan(count);
    std::vector<void*> live(count);
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            if (plan.frees[i] != ~0u) {
                Calls::Free(live[plan.frees[i]]);
                live[plan.frees[i]] = nullptr;
            }
            live[i] = Calls::Alloc(plan.sizes[i]);
            Touch(live[i], plan.sizes[i], i);
        }
        for (void* block : live) {
            Calls::Free(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}

// Keeps the median time per step of each benchmark (or its only run) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                m_single[name] = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                m_median[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) const {
        auto median = m_median.find(name);
        if (median != m_median.end()) {
            return median->second;
        }
        auto single = m_single.find(name);
        return single == m_single.end() ? 0 : single->second;
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, double> m_single;
};

struct Case {
    const char* name;
    bool mixed;
    int threads;
    bool handover;
};

const Case kCases[] = {
    {"small", false, 1, false},
    {"small4", false, 4, false},
    {"handover", false, 4, true},
    {"mixed", true, 1, false},
};

template <typename Calls>
void Register(const char* prefix, const Case& c) {
    auto* bench =
        benchmark::RegisterBenchmark((std::string(prefix) + c.name).c_str(), [c](benchmark::State& state) {
            if (c.handover) {
                RunHandover<Calls>(state);
            } else {
                RunWorkload<Calls>(state, c.mixed);
            }
        });
    bench->Threads(c.threads)->UseRealTime()->Repetitions(9)->MinTime(0.1);
}

std::string LoadName(const char* prefix, int scale) {
    return std::string(prefix) + "load" + std::to_string(scale) + "x";
}

template <typename Calls>
void RegisterLoad(const char* prefix, int scale) {
    size_t count = kLoadBase * size_t(scale);
    benchmark::RegisterBenchmark(LoadName(prefix, scale).c_str(),
                                 [count](benchmark::State& state) { RunLoad<Calls>(state, count); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(9)
        ->MinTime(0.1);
}

} // namespace

int main(int argc, char** argv) {
    for (const Case& c : kCases) {
        Register<PoolCalls>("pool/", c);
        Register<LibcCalls>("malloc/", c);
    }
    for (int scale : kLoadScales) {
        RegisterLoad<PoolCalls>("pool/", scale);
        RegisterLoad<PageCalls>("pages/", scale);
        RegisterLoad<LibcCalls>("malloc/", scale);
    }
    // Repetitions of the pool and of malloc take turns, so that the load of a shared machine
    // falls on both alike; a flag given on the command line still wins.
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\ntime per step, pool / malloc, medians (below 1 means the pool is faster):\n");
    for (const Case& c : kCases) {
        double pool = reporter.Time(std::string("pool/") + c.name);
        double libc = reporter.Time(std::string("malloc/") + c.name);
        if (pool > 0 && libc > 0) {
            std::printf("  %-9s %.2f\n", c.name, pool / libc);
        }
    }
    std::printf("\nloads, pool / malloc, and each one's growth from the size before:\n");
    for (const char* prefix : {"pool/", "pages/"}) {
        for (size_t i = 0; i < std::size(kLoadScales); ++i) {
            int scale = kLoadScales[i];
            double pool = reporter.Time(LoadName(prefix, scale));
            double libc = reporter.Time(LoadName("malloc/", scale));
            if (pool <= 0 || libc <= 0) {
                continue;
            }
            std::printf("  %-6s %2dx  %.2f", prefix, scale, pool / libc);
            double poolBefore = i ? reporter.Time(LoadName(prefix, kLoadScales[i - 1])) : 0;
            double libcBefore = i ? reporter.Time(LoadName("malloc/", kLoadScales[i - 1])) : 0;
            if (poolBefore > 0 && libcBefore > 0) {
                std::printf("   growth: pool %.1f, malloc %.1f (blocks %dx)", pool / poolBefore,
                            libc / libcBefore, scale / kLoadScales[i - 1]);
            }
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
