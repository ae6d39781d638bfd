#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"

namespace {

// The benchmarks run in the artwork's folder; a relative --benchmark_out still means
// the folder they were started in, so it is made absolute before the change.
std::vector<std::string> AnchoredArguments(int argc, char** argv) {
  constexpr std::string_view kOut = "--benchmark_out=";
  std::vector<std::string> args(argv, argv + argc);
  for (std::string& arg : args) {
    if (arg.rfind(kOut, 0) != 0 || arg.size() == kOut.size()) continue;
    const std::filesystem::path file(arg.substr(kOut.size()));
    if (file.is_relative()) arg = std::string(kOut) + std::filesystem::absolute(file).string();
  }
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = AnchoredArguments(argc, argv);
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  int count = argc;
  try {
    PrepareGameFiles();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "burgerstand_bench: %s\n", e.what());
    return 1;
  }
  benchmark::Initialize(&count, pointers.data());
  if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
