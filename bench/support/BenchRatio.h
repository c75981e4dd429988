#pragma once

#include <benchmark/benchmark.h>
#include <QString>
#include <utility>
#include <vector>

// Runs the registered benchmarks with repetitions and prints, after Google Benchmark's own
// report, one line per comparison: "ratio NAME VALUE (C ms against B ms)", the candidate's
// median real time divided by the baseline's, both measured in this run, and the two medians.
// `comparisons` pairs a name with (candidate benchmark name, baseline benchmark name).
struct BenchComparison {
    std::string name;
    std::string candidate;
    std::string baseline;
};

int runBenchmarksWithRatios(int argc, char** argv, const std::vector<BenchComparison>& comparisons);
