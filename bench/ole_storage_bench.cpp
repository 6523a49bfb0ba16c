// Compound files: writing and reading many streams through our storage, through libgsf, and as
// plain write()/read() of the same bytes to one file (the ceiling). Prints our time against both:
// the median of the repetitions. Goals for reading: at most 1.2x the plain file for streams of
// 64 KB and more, at most 2.5x for 1 KB streams.
#include "platform/ole/storage.h"

#include <benchmark/benchmark.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Used for the file and for each stream in it. STGM_CREATE replaces what is already there, so
// every iteration can write to the same path again. Without STGM_TRANSACTED the storage is in
// direct mode, which needs no Commit.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
// Caps the streams of a workload and is also the length of both name tables, so an index into a
// size list is valid for Name and Name16 too.
constexpr size_t kMaxStreams = 1000;

// The workloads: 1,000 streams from 1 KB to about 200 KB (100 MB in all), and fixed sizes.
std::vector<size_t> Sizes(int64_t kind) {
    std::vector<size_t> sizes;
    if (kind == 0) {
        // Grows evenly from 1024 bytes at i = 0 to 1024 + 203776 = 204800 bytes, or 200 KB, at i =
        // 999.
        for (size_t i = 0; i < kMaxStreams; ++i)
            sizes.push_back(1024 + i * 203776 / 999);
    } else {
        const size_t size = static_cast<size_t>(kind) * 1024;
        // Limits a workload to 100 MB or kMaxStreams, whichever is reached first: 1 KB and 64 KB
        // would allow 102400 and 1600 streams and are cut to 1000, while 1024 KB gives 100.
        const size_t count = std::min<size_t>(kMaxStreams, (100u << 20) / size);
        sizes.assign(count, size);
    }
    return sizes;
}

// The stream names, made once, so that the loops time the storage and not the names.
const std::string& Name(size_t i) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (size_t k = 0; k < kMaxStreams; ++k) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "stream%04zu", k);
            all.emplace_back(buf);
        }
        return all;
    }();
    return names[i];
}

const std::u16string& Name16(size_t i) {
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> all;
        // Copies char by char, which is a correct widening because the names hold ASCII only. Both
        // tables thus name stream i alike.
        for (size_t k = 0; k < kMaxStreams; ++k)
            all.emplace_back(Name(k).begin(), Name(k).end());
        return all;
    }();
    return names[i];
}

// One shared block of 1 MB from which every stream is written, starting at its first byte. No size
// in a workload may exceed it; the largest, 1024 KB, uses it to the last byte.
const std::vector<uint8_t>& Payload() {
    static std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(1 << 20);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
        return b;
    }();
    return bytes;
}

// The process id keeps two runs of the benchmark at the same time from sharing a file, and the
// implementation's name keeps the three formats apart.
std::string FilePath(const char* what) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/wd_bench_" + what + "_" + std::to_string(getpid());
}

size_t Total(const std::vector<size_t>& sizes) {
    size_t total = 0;
    for (size_t s : sizes)
        total += s;
    return total;
}

void WriteOurs(const std::string& path, const std::vector<size_t>& sizes) {
    IStorage* root = nullptr;
    if (StgCreateDocfile(path.c_str(), kCreate, 0, &root) != S_OK)
        std::abort();
    for (size_t i = 0; i < sizes.size(); ++i) {
        IStream* s = nullptr;
        root->CreateStream(Name16(i).c_str(), kCreate, 0, 0, &s);
        ULONG put = 0;
        s->Write(Payload().data(), static_cast<ULONG>(sizes[i]), &put);
        s->Release();
    }
    // Releasing the root closes the file, so the cost of finishing it counts in the measured time.
    root->Release();
}

void ReadOurs(const std::string& path, const std::vector<size_t>& sizes, std::vector<uint8_t>& buffer) {
    IStorage* root = nullptr;
    if (StgOpenStorage(path.c_str(), nullptr, kRead, nullptr, 0, &root) != S_OK)
        std::abort();
    for (size_t i = 0; i < sizes.size(); ++i) {
        IStream* s = nullptr;
        root->OpenStream(Name16(i).c_str(), nullptr, kRead, 0, &s);
        ULONG got = 0;
        s->Read(buffer.data(), static_cast<ULONG>(sizes[i]), &got);
        // A short read ends the program, so that incomplete work can't show up as a good time.
        if (got != sizes[i])
            std::abort();
        s->Release();
    }
    root->Release();
}

void WriteGsf(const std::string& path, const std::vector<size_t>& sizes) {
    GError* err = nullptr;
    GsfOutput* out = gsf_output_stdio_new(path.c_str(), &err);
    GsfOutfile* ole = gsf_outfile_msole_new(out);
    // The outfile holds its own reference to the output, so this one can go at once.
    g_object_unref(out);
    for (size_t i = 0; i < sizes.size(); ++i) {
        GsfOutput* child = gsf_outfile_new_child(ole, Name(i).c_str(), FALSE);
        gsf_output_write(child, sizes[i], Payload().data());
        // A child is closed before the next is made, and the outfile after all of them, as closing
        // it writes the directory and allocation tables.
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
}

void ReadGsf(const std::string& path, const std::vector<size_t>& sizes, std::vector<uint8_t>& buffer) {
    GError* err = nullptr;
    GsfInput* in = gsf_input_stdio_new(path.c_str(), &err);
    GsfInfile* ole = gsf_infile_msole_new(in, &err);
    g_object_unref(in);
    if (!ole)
        std::abort();
    for (size_t i = 0; i < sizes.size(); ++i) {
        GsfInput* child = gsf_infile_child_by_name(ole, Name(i).c_str());
        // gsf_input_read returns null when it can't deliver the full count. Giving it a buffer
        // makes it copy the bytes there, the same work the other readers do.
        if (!child || !gsf_input_read(child, sizes[i], buffer.data()))
            std::abort();
        g_object_unref(child);
    }
    g_object_unref(ole);
}

// The streams follow each other without names or boundaries, so ReadPlain finds them only by using
// the same sizes in the same order.
void WritePlain(const std::string& path, const std::vector<size_t>& sizes) {
    const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    for (size_t s : sizes)
        if (write(fd, Payload().data(), s) != static_cast<ssize_t>(s))
            std::abort();
    close(fd);
}

void ReadPlain(const std::string& path, const std::vector<size_t>& sizes, std::vector<uint8_t>& buffer) {
    const int fd = open(path.c_str(), O_RDONLY);
    for (size_t s : sizes)
        if (read(fd, buffer.data(), s) != static_cast<ssize_t>(s))
            std::abort();
    close(fd);
}

using Writer = void (*)(const std::string&, const std::vector<size_t>&);
using Reader = void (*)(const std::string&, const std::vector<size_t>&, std::vector<uint8_t>&);
// The name ends up in the benchmark names, the file path and the keys that PrintRatios looks up,
// so renaming an entry means changing the lookup there as well.
struct Impl {
    const char* name;
    Writer write;
    Reader read;
};
const Impl kImpls[] = {
    {"ours", WriteOurs, ReadOurs}, {"gsf", WriteGsf, ReadGsf}, {"plain", WritePlain, ReadPlain}};

void RunWrite(benchmark::State& state, const Impl& impl) {
    const auto sizes = Sizes(state.range(0));
    const std::string path = FilePath(impl.name);
    // Creating, filling and closing the whole file is one iteration. The unlink comes after the
    // loop and is not timed.
    for (auto _ : state)
        impl.write(path, sizes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Total(sizes)));
    unlink(path.c_str());
}

void RunRead(benchmark::State& state, const Impl& impl) {
    const auto sizes = Sizes(state.range(0));
    const std::string path = FilePath(impl.name);
    // Writes its own input before the timing starts, with the writer of the same implementation,
    // so it doesn't depend on RunWrite having run, whatever the order or filter.
    impl.write(path, sizes);
    // Holds the largest stream of the workloads, 1024 KB, exactly. A bigger argument needs a
    // bigger buffer here and a bigger Payload.
    std::vector<uint8_t> buffer(1 << 20);
    for (auto _ : state)
        impl.read(path, sizes, buffer);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Total(sizes)));
    unlink(path.c_str());
}

// Arguments: 0 is the mixed workload, any other number a fixed stream size in KB.
void Workloads(benchmark::internal::Benchmark* b) {
    // PrintRatios lists the same four arguments as text; a value added only here is measured but
    // gets no ratio.
    b->Arg(0)->Arg(1)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);
}

// Keeps each run's time so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // One time per benchmark: the median when repetitions give one, else the single run.
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            // run_name leaves out the "_median" suffix that benchmark_name() adds to an aggregate,
            // so both branches store under the same kind of key, such as "read/ours/64".
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_times[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\nour time / other time (below 1 is faster):\n");
        for (const char* op : {"write", "read"})
            for (const char* arg : {"0", "1", "64", "1024"}) {
                auto find = [&](const char* impl) {
                    const std::string key = std::string(op) + "/" + impl + "/" + arg;
                    // Also accepts names that the library extends with further parts after the
                    // argument. The slash in the prefix matters: "read/ours/1" must not match
                    // "read/ours/1024".
                    for (const auto& [name, time] : m_times)
                        if (name == key || name.rfind(key + "/", 0) == 0)
                            return time;
                    return 0.0;
                };
                const double ours = find("ours"), gsf = find("gsf"), plain = find("plain");
                // find returns 0 for a benchmark that was filtered out or failed, and the line is
                // then skipped. With 12 ms for ours, 24 for gsf and 10 for plain it prints 0.50
                // and 1.20.
                if (ours > 0 && gsf > 0 && plain > 0)
                    std::printf("  %-6s %-8s vs libgsf %5.2f   vs plain file %5.2f\n", op,
                                std::string(arg) == "0" ? "mixed" : (std::string(arg) + " KB").c_str(),
                                ours / gsf, ours / plain);
            }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    gsf_init();
    // Repetitions in random order by default, so that ours and the others are timed under the
    // same load of a shared machine and the ratios compare medians; flags given later override.
    std::vector<char*> args{argv[0]};
    // These are arrays because Initialize takes char**, not pointers to const. They live in main,
    // as args only points to them.
    char repetitions[] = "--benchmark_repetitions=9";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {repetitions, interleave, aggregates});
    // The user's flags come last, so they win over the defaults. With --benchmark_repetitions=1
    // there is no median, and ReportRuns takes the single run instead.
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Builds names such as "write/gsf", to which Apply adds the argument, giving "write/gsf/64".
    // PrintRatios puts its keys together in the same order.
    for (const Impl& impl : kImpls) {
        benchmark::RegisterBenchmark((std::string("write/") + impl.name).c_str(), RunWrite, impl)
            ->Apply(Workloads);
        benchmark::RegisterBenchmark((std::string("read/") + impl.name).c_str(), RunRead, impl)
            ->Apply(Workloads);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    gsf_shutdown();
    return 0;
}
