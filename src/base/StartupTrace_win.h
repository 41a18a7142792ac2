#pragma once
// Marks of the start-up steps for the start-up benchmark. When the environment variable
// ZANDOR_STARTUP_TRACE names a file, each mark appends a line to it: the performance counter in
// milliseconds (the same clock in every process, so the benchmark can subtract its own start),
// the working set in KB and the step's name. Without the variable a mark costs one test.
namespace zandor {

void TraceStartup(const char* step);

}  // namespace zandor
