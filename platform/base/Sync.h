#pragma once

// Critical sections (re-entrant, usable with std::scoped_lock) and events.
// Any thread.

#include "platform/base/WinTypes.h"

#include <condition_variable>
#include <mutex>

struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
    void lock() { mutex.lock(); }
    void unlock() { mutex.unlock(); }
    bool try_lock() { return mutex.try_lock(); }
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// A kernel object behind a HANDLE (an event or a thread); CloseHandle deletes it.
class KernelObject {
public:
    virtual ~KernelObject() = default;
    // What WaitForSingleObject gives for this object.
    virtual DWORD wait(DWORD milliseconds) = 0;
};
using HANDLE = KernelObject*;

// attributes and name are accepted and ignored (events are never shared by name here).
HANDLE CreateEventA(void* attributes, BOOL manualReset, BOOL initialState, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// An auto-reset event is reset by the wait that it releases; a thread
// (platform/base/Thread.h) is signalled once it has ended.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL CloseHandle(HANDLE object);
