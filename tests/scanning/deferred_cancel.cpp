// The SANE test backend lets its reader thread be cancelled at any
// instruction. A cancel that lands inside malloc leaves an allocator lock
// held for good, and the next call that needs it waits for ever: under the
// sanitizers that is the leak check at exit, which then never ends. Defined
// here and exported from the test program, this takes the backend's call and
// keeps the cancel deferred, so it lands at the reader's next write or sleep.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

#include "deferred_cancel.h"

namespace {
std::atomic<int> deferred{0};
}

extern "C" int pthread_setcanceltype(int type, int* old_type) {
  using SetCancelType = int (*)(int, int*);
  static const auto next =
      reinterpret_cast<SetCancelType>(::dlsym(RTLD_NEXT, "pthread_setcanceltype"));
  if (type == PTHREAD_CANCEL_ASYNCHRONOUS) {
    type = PTHREAD_CANCEL_DEFERRED;
    ++deferred;
  }
  return next(type, old_type);
}

namespace vantry::scanning {
int asynchronous_cancels_deferred() { return deferred.load(); }
}  // namespace vantry::scanning
