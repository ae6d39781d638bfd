#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

#include "bench_support.h"

int main(int argc, char** argv) {
  try {
    PrepareGameFiles();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "burgerstand_bench: %s\n", e.what());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
