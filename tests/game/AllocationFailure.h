#pragma once

namespace gametest {
/// Makes the next allocation on this thread through operator new fail with std::bad_alloc, once: how a
/// test makes formatting inside the game fail. This test program replaces the global operator new for it.
void refuseNextAllocation();
} // namespace gametest
