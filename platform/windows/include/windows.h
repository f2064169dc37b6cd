// The few Windows synchronisation primitives the runtime uses, on POSIX.
//
// Only the subset and the semantics the runtime relies on are offered; names and argument
// shapes follow the Windows API so that the runtime reads as it does on Windows.
#pragma once

#include <pthread.h>

// A critical section is recursive: the owning thread may enter it again, and must leave it as
// often as it entered.
struct CRITICAL_SECTION {
    pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

extern "C" {
void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);
}
