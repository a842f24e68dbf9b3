#include "afx/TempMaps.h"

#include <map>
#include <new>
#include <unordered_map>
#include <vector>

#include "afx/Dc.h"
#include "afx/GdiObject.h"
#include "afx/NoThrow.h"
#include "afx/Wnd.h"

namespace {

// The maps hold plain pointers: dropping an entry does not free its wrapper, which
// AfxDeleteTempMaps deletes explicitly.
struct ThreadTemps {
    std::unordered_map<HWND, CWnd*> windows;
    std::unordered_map<HDC, CDC*> dcs;
    std::unordered_map<HGDIOBJ, CGdiObject*> objects;
};

struct HandleMaps {
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> permanent;
    std::map<DWORD, ThreadTemps> temps;
};

HandleMaps& Maps()
{
    // Built on first use, so the maps are ready even when another file's static initialisation
    // asks for them.
    static HandleMaps maps;
    return maps;
}

// The lock is not recursive: a thread holding it must not call a function here that takes it
// again.
class MapLock {
public:
    MapLock() { AcquireSRWLockExclusive(&Maps().lock); }
    ~MapLock() { ReleaseSRWLockExclusive(&Maps().lock); }
    MapLock(const MapLock&) = delete;
    MapLock& operator=(const MapLock&) = delete;
};

// Call with MapLock held: the lookup inserts an empty set of maps the first time a thread asks.
ThreadTemps& Mine()
{
    return Maps().temps[GetCurrentThreadId()];
}

// The wrapper comes back without its handle, which the caller sets. Kinds not listed, such as
// pens, get a plain CGdiObject.
CGdiObject* NewWrapperOfKind(HGDIOBJ hObject)
{
    switch (GetObjectType(hObject)) {
    case OBJ_BRUSH:
        return new (std::nothrow) CBrush;
    case OBJ_FONT:
        return new (std::nothrow) CFont;
    case OBJ_BITMAP:
        return new (std::nothrow) CBitmap;
    case OBJ_REGION:
        return new (std::nothrow) CRgn;
    default:
        return new (std::nothrow) CGdiObject;
    }
}

}   // namespace

bool AfxAddPermanentWnd(HWND hWnd, CWnd* pWnd)
{
    MapLock lock;
    // emplace never replaces: a window that already has an object keeps it, and the answer is
    // false.
    return AfxCallGuarded([&] { return Maps().permanent.emplace(hWnd, pWnd).second; },
                          [] { return false; });
}

void AfxRemovePermanentWnd(HWND hWnd, CWnd* pWnd)
{
    MapLock lock;
    auto it = Maps().permanent.find(hWnd);
    // Both handle and object must match, so an object that was refused by AfxAddPermanentWnd
    // cannot remove the entry of the one that holds the window.
    if (it != Maps().permanent.end() && it->second == pWnd)
        Maps().permanent.erase(it);
}

CWnd* AfxLookupPermanentWnd(HWND hWnd)
{
    MapLock lock;
    auto it = Maps().permanent.find(hWnd);
    return it == Maps().permanent.end() ? nullptr : it->second;
}

// The calling thread's wrapper of the handle, made by make() on first use;
// null when memory runs out. The map's entry is made before the wrapper, so
// that a failure leaves nothing to undo.
template <typename Handle, typename Wrapper, typename Make>
Wrapper* TempWrapper(std::unordered_map<Handle, Wrapper*> ThreadTemps::*pMap, Handle h, Make make)
{
    MapLock lock;
    return AfxCallGuarded(
        [&]() -> Wrapper* {
            std::unordered_map<Handle, Wrapper*>& map = Mine().*pMap;
            // One lookup either finds the existing wrapper or reserves an empty entry for a new
            // one.
            auto placed = map.try_emplace(h, nullptr);
            if (!placed.second)
                return placed.first->second;
            // Runs under MapLock, so make must not enter these maps.
            Wrapper* pWrapper = make();
            // A null left in the map would be returned for this handle on later calls instead of a
            // new attempt.
            if (pWrapper)
                placed.first->second = pWrapper;
            else
                map.erase(placed.first);
            return pWrapper;
        },
        []() -> Wrapper* { return nullptr; });
}

CWnd* AfxTempWnd(HWND hWnd)
{
    return TempWrapper(&ThreadTemps::windows, hWnd, [hWnd]() -> CWnd* {
        CWnd* pWnd = new (std::nothrow) CWnd;
        if (pWnd)
            pWnd->m_hWnd = hWnd;
        return pWnd;
    });
}

CDC* AfxTempDC(HDC hDC)
{
    return TempWrapper(&ThreadTemps::dcs, hDC, [hDC]() -> CDC* {
        CDC* pDC = new (std::nothrow) CDC;
        if (pDC)
            pDC->m_hDC = hDC;
        return pDC;
    });
}

CGdiObject* AfxTempGdiObject(HGDIOBJ hObject)
{
    return TempWrapper(&ThreadTemps::objects, hObject, [hObject]() -> CGdiObject* {
        CGdiObject* pObject = NewWrapperOfKind(hObject);
        if (pObject)
            pObject->m_hObject = hObject;
        return pObject;
    });
}

void AfxDeleteTempMaps()
{
    // The wrappers are moved out under the lock but deleted after its release; a destructor that
    // enters these maps would otherwise wait for a lock its own thread holds.
    ThreadTemps mine;
    {
        MapLock lock;
        auto it = Maps().temps.find(GetCurrentThreadId());
        if (it == Maps().temps.end())
            return;
        mine = std::move(it->second);
        Maps().temps.erase(it);
    }
    // The handles belong to others: forget them before the wrappers go.
    for (auto& entry : mine.windows) {
        entry.second->m_hWnd = nullptr;
        delete entry.second;
    }
    for (auto& entry : mine.dcs) {
        entry.second->m_hDC = nullptr;
        delete entry.second;
    }
    for (auto& entry : mine.objects) {
        entry.second->m_hObject = nullptr;
        delete entry.second;
    }
}
