// The few Windows synchronisation primitives the runtime uses, on POSIX.
//
// Only the subset and the semantics the runtime relies on are offered; names and argument
// shapes follow the Windows API so that the runtime reads as it does on Windows.
#pragma once

#include <pthread.h>

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using LPLONG = LONG*;
using LPCSTR = const char*;
using HANDLE = void*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// There is no security model behind the stand-in: the attributes are never filled in, callers
// pass null for the default security.
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// A critical section is recursive: the owning thread may enter it again, and must leave it as
// often as it entered.
struct CRITICAL_SECTION {
    pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

// The system clock in 100-nanosecond ticks, split in two halves as on Windows.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

extern "C" {
void InitializeCriticalSection(LPCRITICAL_SECTION cs);
void DeleteCriticalSection(LPCRITICAL_SECTION cs);
void EnterCriticalSection(LPCRITICAL_SECTION cs);
// Enters without waiting: TRUE when the section was free or is the caller's already, FALSE
// when another thread holds it.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
void LeaveCriticalSection(LPCRITICAL_SECTION cs);

// Semaphores, events and mutexes are handles. Named objects (shared between processes) do not
// exist here: a name makes the creation fail with null, as do counts Windows rejects. A handle
// must not be closed while a thread waits on it. A mutex whose owner ends without releasing it
// stays owned; waits never report it abandoned.
HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES attribute, LONG lInitialCount, LONG lMaximumCount, LPCSTR lpName);
// Fails, changing nothing, when the count would rise above the maximum.
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

// An auto-reset event lets one waiter through per signal and is non-signalled again once it
// did; a manual-reset event lets every waiter through until it is reset.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attribute, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);

// A mutex belongs to the thread whose wait took it; its owner may take it again and must
// release it as often. Only the owner can release it.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attribute, BOOL bInitialOwner, LPCSTR lpName);
BOOL ReleaseMutex(HANDLE hMutex);

// Takes a semaphore count, an event's signal or a mutex for the calling thread; dwMilliseconds
// bounds the wait, INFINITE waits for good.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
BOOL CloseHandle(HANDLE hObject);

DWORD GetCurrentThreadId(void);

// Unlike Windows, which counts from 1601, the stand-in counts from 1970: the runtime reads the
// ticks as time since 1970.
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);
}
