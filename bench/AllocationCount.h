#pragma once
// Counts heap allocations (operator new) in a benchmark program, to show a loop allocates nothing.
// Add bench/AllocationCount.cpp to the program's sources.

namespace bench {

// Allocations made so far by the whole program.
long AllocationCount();

}  // namespace bench
