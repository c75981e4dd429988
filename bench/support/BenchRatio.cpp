#include "BenchRatio.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Collects the median aggregate of every benchmark while still printing the usual report.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !medians.count(run.run_name.function_name))
                single[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double timeOf(const std::string& name) const {
        if (auto it = medians.find(name); it != medians.end()) return it->second;
        if (auto it = single.find(name); it != single.end()) return it->second;
        return 0;
    }

private:
    std::map<std::string, double> single;
};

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
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    MedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& c : comparisons) {
        const double cand = reporter.timeOf(c.candidate);
        const double base = reporter.timeOf(c.baseline);
        if (cand > 0 && base > 0)
            std::printf("ratio %s %.3f\n", c.name.c_str(), cand / base);
        else
            std::printf("ratio %s unmeasured\n", c.name.c_str());
    }
    std::fflush(stdout);
    return 0;
}
