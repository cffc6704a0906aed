#pragma once
// Counts every global operator new on the calling thread, so a test or benchmark can assert that a loop
// allocates nothing:
//   AllocationCounter c;  loop();  EXPECT_EQ(c.count(), 0);
#include <cstdint>

namespace testsupport {

int64_t allocationsOnThisThread();

class AllocationCounter {
 public:
  AllocationCounter() : start_(allocationsOnThisThread()) {}
  int64_t count() const { return allocationsOnThisThread() - start_; }
  void reset() { start_ = allocationsOnThisThread(); }

 private:
  int64_t start_;
};

}  // namespace testsupport
