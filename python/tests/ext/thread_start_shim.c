/* A test-only preload library: while the file named by TRELVIK_TEST_THREAD_START_FAILS
 * exists, pthread_create fails with EAGAIN, as it does when a process has reached its
 * thread or memory limit. Loaded with LD_PRELOAD into a child interpreter only. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

typedef int (*create_fn)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
  static create_fn real = NULL;
  if (real == NULL) real = (create_fn)dlsym(RTLD_NEXT, "pthread_create");
  const char* switch_file = getenv("TRELVIK_TEST_THREAD_START_FAILS");
  if (switch_file != NULL && *switch_file != '\0' && access(switch_file, F_OK) == 0) return EAGAIN;
  return real(thread, attr, start, arg);
}
