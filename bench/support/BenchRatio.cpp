#include "BenchRatio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Collects the median aggregate of every benchmark while still printing the usual report.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    explicit MedianCollector(OutputOptions options) : ConsoleReporter(options) {}

    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = milliseconds(run);
            else if (run.run_type == Run::RT_Iteration && !medians.count(run.run_name.function_name))
                single[run.run_name.function_name] = milliseconds(run);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double timeOf(const std::string& name) const {
        if (auto it = medians.find(name); it != medians.end()) return it->second;
        if (auto it = single.find(name); it != single.end()) return it->second;
        return 0;
    }

private:
    // Each benchmark reports in its own unit: the times are compared and printed in ms.
    static double milliseconds(const Run& run) {
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }

    std::map<std::string, double> single;
};

bool stdoutIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    const char* term = std::getenv("TERM");
    return isatty(fileno(stdout)) != 0 && term && std::string(term) != "dumb";
#endif
}

// Google Benchmark applies --benchmark_color only to the reporter it makes itself, so a
// reporter of our own reads it the same way: colour on a terminal unless told otherwise.
// Piped output (and so the "ratio" lines after it) stays plain text for the scripts.
bool wantsColour(const std::vector<char*>& args) {
    std::string mode = "auto";
    if (const char* env = std::getenv("BENCHMARK_COLOR")) mode = env;
    const std::string flag = "--benchmark_color=";
    for (const char* a : args)
        if (std::string s(a); s.rfind(flag, 0) == 0) mode = s.substr(flag.size());
    std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (mode == "auto") return stdoutIsTerminal();
    return !mode.empty() && mode != "0" && mode != "f" && mode != "n" && mode != "false" && mode != "no" &&
           mode != "off";
}

}  // namespace

int runBenchmarksWithRatios(int argc, char** argv,
                            const std::vector<BenchComparison>& comparisons) {
    // Five repetitions unless the caller asks otherwise, so a median exists.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5";
    bool hasReps = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    });
    if (!hasReps) args.push_back(reps.data());
    const bool colour = wantsColour(args);
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    MedianCollector reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& c : comparisons) {
        const double cand = reporter.timeOf(c.candidate);
        const double base = reporter.timeOf(c.baseline);
        if (cand > 0 && base > 0)
            // The medians themselves beside the ratio, in milliseconds.
            std::printf("ratio %s %.3f (%.3f ms against %.3f ms)\n", c.name.c_str(), cand / base, cand, base);
        else
            std::printf("ratio %s unmeasured\n", c.name.c_str());
    }
    std::fflush(stdout);
    return 0;
}
