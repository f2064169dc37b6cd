/*
 * Waits on and closes handles of every kind through their common base. The wait holds the object's
 * own lock and lets its Nimm decide, so events, mutexes and semaphores share one path.
 */
#include "kernel_object.h"

#include <chrono>

using zeptal_windows::Kernelobjekt;

extern "C" {

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    auto* objekt = static_cast<Kernelobjekt*>(hHandle);
    if (!objekt) {
        return WAIT_FAILED;
    }
    const DWORD ich = GetCurrentThreadId();
    std::unique_lock<std::mutex> sperre(objekt->schutz);
    auto genommen = [&] { return objekt->Nimm(ich); };
    // INFINITE is tested apart because, taken as a number, it would be a finite wait of about 49.7
    // days.
    if (dwMilliseconds == INFINITE) {
        objekt->geaendert.wait(sperre, genommen);
        return WAIT_OBJECT_0;
    }
    // The predicate takes the object at most once: wait_for stops at the first true.
    return objekt->geaendert.wait_for(sperre, std::chrono::milliseconds(dwMilliseconds), genommen) ? WAIT_OBJECT_0
                                                                                                 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE hObject) {
    auto* objekt = static_cast<Kernelobjekt*>(hObject);
    if (!objekt) {
        return FALSE;
    }
    delete objekt;
    return TRUE;
}

}
