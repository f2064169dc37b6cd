#include <windows.h>

#include <unistd.h>

extern "C" {

// The kernel's thread id: unique among live threads and never 0, as on Windows.
DWORD GetCurrentThreadId(void) {
    thread_local const DWORD id = static_cast<DWORD>(gettid());
    return id;
}

}
