#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// A primitive that cannot be set up leaves the process without a lock it depends on; Windows
// raises a structured exception there, the stand-in stops.
void Pruefe(int rc, const char* was) {
    if (rc != 0) {
        std::fprintf(stderr, "windows stand-in: %s failed (%d)\n", was, rc);
        std::abort();
    }
}

}  // namespace

extern "C" {

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    pthread_mutexattr_t attr;
    Pruefe(pthread_mutexattr_init(&attr), "pthread_mutexattr_init");
    Pruefe(pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE), "pthread_mutexattr_settype");
    Pruefe(pthread_mutex_init(&cs->mutex, &attr), "pthread_mutex_init");
    pthread_mutexattr_destroy(&attr);
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) { Pruefe(pthread_mutex_destroy(&cs->mutex), "DeleteCriticalSection"); }

void EnterCriticalSection(LPCRITICAL_SECTION cs) { Pruefe(pthread_mutex_lock(&cs->mutex), "EnterCriticalSection"); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
    const int rc = pthread_mutex_trylock(&cs->mutex);
    if (rc == EBUSY) return FALSE;
    Pruefe(rc, "TryEnterCriticalSection");
    return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { Pruefe(pthread_mutex_unlock(&cs->mutex), "LeaveCriticalSection"); }

}
