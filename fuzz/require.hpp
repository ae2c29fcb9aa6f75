#pragma once
// Stops a fuzz target when an invariant breaks: abort() makes libFuzzer save
// the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void require(bool holds, const char* invariant) {
  if (!holds) {
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
  }
}

}  // namespace fuzz
