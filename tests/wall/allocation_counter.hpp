#pragma once
// Allocations made by the test program so far (plain operator new).

namespace quendo::test {

long long allocationCount();

}  // namespace quendo::test
