// The thread calls of the statically linked C++ runtime, on the platform's
// own primitives, for a DLL that the host loads and unloads again.
//
// The runtime's unwinder, its exception allocator and its emulated
// thread_local storage call pthread_once, pthread_mutex_*, pthread_cond_*
// and pthread_key_*. Left to the toolchain's thread library (linked into
// each binary), the first of those calls in every load made a thread record
// with an event, a duplicated thread handle and a TLS index for the calling
// thread, none of which that library gives back when the DLL unloads.
// Defined here, these calls hold nothing that outlives the DLL: locks and
// condition variables come from a fixed table in the image, keys are TLS
// indexes freed when the DLL unloads, and each key's destructor runs for a
// thread when it ends and for the unloading thread at the end. The
// runtime's emergency exception pool, allocated at load, goes back too.
//
// Only the calls the runtime makes are here; a call of any other brings
// the thread library back. Its objects nearly all define these names too
// and fail the link; the test runtime_threads_link finds the rest in the
// DLLs' symbol tables. What to check when the compiler is upgraded:
// base/UpgradingTheToolchain.md.
#include <windows.h>

#include <pthread.h>

#include <cstdlib>

namespace __gnu_cxx {
// The runtime's own release of its emergency exception pool.
void __freeres() noexcept;   // NOLINT(bugprone-reserved-identifier): the runtime's name
}   // namespace __gnu_cxx

namespace {

static_assert(sizeof(pthread_once_t) == sizeof(INIT_ONCE), "a once flag is an INIT_ONCE");
static_assert(PTHREAD_ONCE_INIT == 0, "INIT_ONCE_STATIC_INIT is zero");
// What IsUnassigned below takes for a cell that no call has used yet.
static_assert(PTHREAD_MUTEX_INITIALIZER == -1 && PTHREAD_ERRORCHECK_MUTEX_INITIALIZER == -2 &&
                  PTHREAD_RECURSIVE_MUTEX_INITIALIZER == -3 && PTHREAD_COND_INITIALIZER == -1,
              "the static initializers are -1, -2 and -3");
static_assert(sizeof(pthread_key_t) == sizeof(DWORD), "a key is a TLS index");

// A lock of the table: recursive, so that one serves both kinds of mutex.
struct Lock {
    volatile LONG bTaken;
    SRWLOCK srw;
    volatile DWORD dwOwner;
    int nDepth;
};

struct Condition {
    volatile LONG bTaken;
    CONDITION_VARIABLE cv;
};

// The runtime holds a handful of locks and one condition variable; the
// tables leave room for more.
constexpr int kLocks = 32;
constexpr int kConditions = 8;
constexpr int kKeys = 16;

Lock g_locks[kLocks];
Condition g_conditions[kConditions];

struct Key {
    DWORD dwIndex;
    void (*pfnDestructor)(void*);
};
SRWLOCK g_keysLock = SRWLOCK_INIT;
Key g_keys[kKeys];
int g_nKeys = 0;

// A mutex or a condition variable is a pointer-sized cell: the static
// initializers leave -1, -2 or -3 in it, pthread_mutex_init a zero; from
// its first use on it holds the address of its entry in a table.
bool IsUnassigned(intptr_t nCell)
{
    return nCell >= -3 && nCell <= 0;
}

template <typename T, int n>
T* EntryOf(void* pCellAddress, T (&table)[n])
{
    auto* pCell = static_cast<volatile LONG*>(pCellAddress);
    static_assert(sizeof(LONG) == sizeof(intptr_t), "a cell is one LONG");
    LONG nCell = *pCell;
    if (!IsUnassigned(nCell))
        return reinterpret_cast<T*>(nCell);
    T* pEntry = nullptr;
    for (T& entry : table) {
        if (InterlockedCompareExchange(&entry.bTaken, 1, 0) == 0) {
            pEntry = &entry;
            break;
        }
    }
    if (!pEntry)
        std::abort();   // far more than the runtime ever makes
    LONG nMine = static_cast<LONG>(reinterpret_cast<intptr_t>(pEntry));
    LONG nWas = InterlockedCompareExchange(pCell, nMine, nCell);
    if (nWas == nCell)
        return pEntry;
    // Another thread assigned the cell first: its entry is the one.
    pEntry->bTaken = 0;
    return reinterpret_cast<T*>(nWas);
}

BOOL CALLBACK RunOnce(PINIT_ONCE, PVOID pParameter, PVOID*)
{
    reinterpret_cast<void (*)()>(pParameter)();
    return TRUE;
}

// Each key's destructor for this thread's value, as the thread ends.
void RunDestructors()
{
    Key keys[kKeys];
    int n;
    AcquireSRWLockShared(&g_keysLock);
    n = g_nKeys;
    for (int i = 0; i < n; ++i)
        keys[i] = g_keys[i];
    ReleaseSRWLockShared(&g_keysLock);
    for (int i = 0; i < n; ++i) {
        void* pValue = TlsGetValue(keys[i].dwIndex);
        if (pValue && keys[i].pfnDestructor) {
            TlsSetValue(keys[i].dwIndex, nullptr);
            keys[i].pfnDestructor(pValue);
        }
    }
}

void NTAPI ThreadCallback(PVOID, DWORD dwReason, PVOID)
{
    if (dwReason == DLL_THREAD_DETACH)
        RunDestructors();
}

// After every other destructor of the DLL: registered first, run last.
void ReleaseAtUnload()
{
    RunDestructors();
    for (int i = 0; i < g_nKeys; ++i)
        TlsFree(g_keys[i].dwIndex);
    g_nKeys = 0;
    __gnu_cxx::__freeres();
}

__attribute__((constructor(101))) void RegisterRelease()
{
    std::atexit(ReleaseAtUnload);
}

}   // namespace

// The loader calls it for every thread that ends while the DLL is loaded.
// The pointer itself is const: the loader reads it from the TLS callbacks'
// section, as it reads the runtime's own.
extern "C" __attribute__((section(".CRT$XLR"), used))
// NOLINTNEXTLINE(misc-misplaced-const)
const PIMAGE_TLS_CALLBACK ostvane_thread_callback = ThreadCallback;

extern "C" {

int pthread_once(pthread_once_t* pOnce, void (*pfnInit)())
{
    InitOnceExecuteOnce(reinterpret_cast<PINIT_ONCE>(pOnce), RunOnce,
                        reinterpret_cast<PVOID>(pfnInit), nullptr);
    return 0;
}

// The thread library's pthread_mutex_t is a one-word cell (an intptr_t)
// that these calls own, not an opaque structure.
// NOLINTBEGIN(misc-non-copyable-objects)
int pthread_mutex_init(pthread_mutex_t* pMutex, const pthread_mutexattr_t*)
{
    *pMutex = 0;
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t* pMutex)
{
    if (!IsUnassigned(*pMutex)) {
        Lock* pLock = reinterpret_cast<Lock*>(*pMutex);
        *pMutex = 0;
        pLock->bTaken = 0;
    }
    return 0;
}
// NOLINTEND(misc-non-copyable-objects)

int pthread_mutex_lock(pthread_mutex_t* pMutex)
{
    Lock* pLock = EntryOf(pMutex, g_locks);
    DWORD dwSelf = GetCurrentThreadId();
    if (pLock->dwOwner == dwSelf) {
        ++pLock->nDepth;
        return 0;
    }
    AcquireSRWLockExclusive(&pLock->srw);
    pLock->dwOwner = dwSelf;
    pLock->nDepth = 1;
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* pMutex)
{
    Lock* pLock = EntryOf(pMutex, g_locks);
    if (--pLock->nDepth > 0)
        return 0;
    pLock->dwOwner = 0;
    ReleaseSRWLockExclusive(&pLock->srw);
    return 0;
}

// The runtime waits only while it holds the mutex once.
int pthread_cond_wait(pthread_cond_t* pCond, pthread_mutex_t* pMutex)
{
    Lock* pLock = EntryOf(pMutex, g_locks);
    int nDepth = pLock->nDepth;
    pLock->dwOwner = 0;
    pLock->nDepth = 0;
    SleepConditionVariableSRW(&EntryOf(pCond, g_conditions)->cv, &pLock->srw, INFINITE, 0);
    pLock->dwOwner = GetCurrentThreadId();
    pLock->nDepth = nDepth;
    return 0;
}

int pthread_cond_broadcast(pthread_cond_t* pCond)
{
    WakeAllConditionVariable(&EntryOf(pCond, g_conditions)->cv);
    return 0;
}

int pthread_key_create(pthread_key_t* pKey, void (*pfnDestructor)(void*))
{
    DWORD dwIndex = TlsAlloc();
    if (dwIndex == TLS_OUT_OF_INDEXES)
        return EAGAIN;
    AcquireSRWLockExclusive(&g_keysLock);
    bool bRoom = g_nKeys < kKeys;
    if (bRoom)
        g_keys[g_nKeys++] = Key{dwIndex, pfnDestructor};
    ReleaseSRWLockExclusive(&g_keysLock);
    if (!bRoom) {
        TlsFree(dwIndex);
        return EAGAIN;
    }
    *pKey = dwIndex;
    return 0;
}

int pthread_key_delete(pthread_key_t key)
{
    AcquireSRWLockExclusive(&g_keysLock);
    for (int i = 0; i < g_nKeys; ++i) {
        if (g_keys[i].dwIndex == key) {
            g_keys[i] = g_keys[--g_nKeys];
            break;
        }
    }
    ReleaseSRWLockExclusive(&g_keysLock);
    TlsFree(key);
    return 0;
}

// Every thread_local access comes here: the caller's last error stays as
// the platform left it.
void* pthread_getspecific(pthread_key_t key)
{
    DWORD dwError = GetLastError();
    void* pValue = TlsGetValue(key);
    SetLastError(dwError);
    return pValue;
}

int pthread_setspecific(pthread_key_t key, const void* pValue)
{
    DWORD dwError = GetLastError();
    BOOL bSet = TlsSetValue(key, const_cast<void*>(pValue));
    SetLastError(dwError);
    return bSet ? 0 : EINVAL;
}

}   // extern "C"
