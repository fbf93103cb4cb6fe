#pragma once

#include <benchmark/benchmark.h>

// Runs the benchmarks of a program that needs a Qt application object (fonts, widgets) on the
// offscreen platform: nothing is shown. `beforeShutdown` lets go of what must die before Qt.
template <class Application, class BeforeShutdown>
int RunOffscreenBenchmarks(int argc, char** argv, BeforeShutdown beforeShutdown) {
  char platformOption[] = "-platform";
  char platformName[] = "offscreen";
  char* qtArguments[] = {argv[0], platformOption, platformName, nullptr};
  int qtCount = 3;
  const Application application(qtCount, qtArguments);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  beforeShutdown();
  benchmark::Shutdown();
  return 0;
}

template <class Application>
int RunOffscreenBenchmarks(int argc, char** argv) {
  return RunOffscreenBenchmarks<Application>(argc, argv, [] {});
}
