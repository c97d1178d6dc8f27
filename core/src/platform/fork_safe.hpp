#pragma once
// A process-wide object that a fork() leaves usable in the copy. Header only.
#include <pthread.h>

namespace trelvik {

// The process's one `T`, built on first use and never destroyed: threads may still use it
// while static destructors run. Its lock is held across fork (T::lock_for_fork before,
// T::unlock_after_fork after, in the parent), so that the copy never sees it half-changed;
// in the copy, where only the forking thread lives on, T::renew_in_child() makes it usable
// again (fresh locks, and nothing that belongs to the parent's threads or connections).
template <class T>
T& fork_safe_instance() {
  static T* instance = [] {
    auto* t = new T;
    ::pthread_atfork([] { fork_safe_instance<T>().lock_for_fork(); },
                     [] { fork_safe_instance<T>().unlock_after_fork(); },
                     [] { fork_safe_instance<T>().renew_in_child(); });
    return t;
  }();
  return *instance;
}

}  // namespace trelvik
