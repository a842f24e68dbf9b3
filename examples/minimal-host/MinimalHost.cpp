// A minimal host for Ostvane.dll: the least a host client does to show the
// upgrade notice, in one file to copy. It is built against the host kit
// alone (the contract's headers and helpers, the class library's headers
// and import library; CMakeLists.txt does it with the kit's CMake package)
// and loads the module with LoadLibrary; see "Building a host" in the
// reference page (docs/host-reference.md, the kit's doc/host-reference.md).
//
// The road: WinMain hands over to the class library (AfxWinMain), whose
// application object sets up a frame window, loads and links the module,
// and creates, moves and shows the notice (the version query runs inside
// "_ShowWindow"). A real host then leaves the notice to its user; this one
// presses the two buttons itself, hides the notice, closes the frame and
// unloads the module, so that it runs unattended. Each step is printed.
//
// It is a DPI-aware host: it says so before its first window, scales its
// own pixel figures (given at 96 DPI) by the DPI of the window they are for,
// and places the notice again when its frame moves to a monitor of another
// DPI. The module scales its own figures itself.
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Ostvane.h"
#include "afx/WinApp.h"

namespace {

void Say(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::vprintf(pszFormat, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

// A text into a fixed field, cut to fit and always terminated.
template <size_t N>
void Put(char (&field)[N], const char* pszText)
{
    lstrcpynA(field, pszText, static_cast<int>(N));
}

// This client's version, and the newest one its server names: the host
// learns it from the server (at login, say), as the server below answers.
constexpr const char* kRunningVersion = "6.2.0.100";
constexpr const char* kServerVersion = "6.2.0.118";

// ---- The host's memory --------------------------------------------------
// The module builds its requests in blocks from "_AllocGlobalMemory" and
// gives every block back through "_FreeGlobalMemory", the answer lines that
// the host hangs on a request included: both come from here.

int g_nLiveBlocks = 0;

void* AllocateBlock(size_t nBytes)
{
    void* p = GlobalAlloc(GMEM_FIXED, nBytes);
    if (p)
        ++g_nLiveBlocks;
    return p;
}

void FreeBlock(void* p)
{
    if (p && !GlobalFree(p))
        --g_nLiveBlocks;
}

// ---- The host's services ------------------------------------------------
// One function per service the module asks for, found by module key and
// function name. Arguments are those of the bus call after the two names.

struct BusCall {
    CParamList* pParams;   // may be null
    char* pReply;
    int nValue;
    char* pszError;   // null for every service but "_DoFunction"
    int nErrorSize;

    const char* Param(int i) const { return pParams ? pParams->GetAt(i) : nullptr; }
    // The 4-byte cell that some services answer in.
    void SetCell(uint32_t nValueToSet) const { std::memcpy(pReply, &nValueToSet, 4); }
};

int AllocGlobalMemory(const BusCall& call)
{
    void* p = AllocateBlock(static_cast<size_t>(call.nValue));
    if (!p)
        return 0;
    call.SetCell(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)));
    return 1;
}

int FreeGlobalMemory(const BusCall& call)
{
    uint32_t nAddress = 0;
    std::memcpy(&nAddress, call.pReply, 4);
    FreeBlock(reinterpret_cast<void*>(static_cast<uintptr_t>(nAddress)));
    return 1;
}

int SelectMenuItem(const BusCall& call)
{
    Say("frame: select the menu item %s", call.Param(0));
    return 1;
}

// Called each time the notice is created. Write your own fields only: the
// record ends in a live class-library CString, which clearing the whole
// record would break. iVersionState decides what the notice offers; it is
// set here, before the query that runs when the notice is shown.
int GetUpdateData(const BusCall& call)
{
    UpdateRecord* pRecord = ParseAddress<UpdateRecord>(call.Param(0));
    if (!pRecord)
        return 0;
    pRecord->iVersionState = kVersionStateOffered;
    Put(pRecord->szDisplayText, kRunningVersion);
    // 最新版本 (control 1069) shows this field as it stands now: the query
    // that runs when the notice is shown updates the record, not the
    // control. So it is the newest version the host knows from its server,
    // never the running version.
    Put(pRecord->szAnswerField7, kServerVersion);
    Put(pRecord->szUpgradeNotes, "正在查询新版本……");
    Put(pRecord->szUpgradePath, "D:\\Halverin\\Upgrade\\");
    Put(pRecord->szToolArg2, "upgrade.halverin.example");
    Put(pRecord->szToolArg3, "7708");
    Put(pRecord->szToolArg4, "D:\\Halverin");
    Put(pRecord->szToolArg5, "D:\\Halverin\\Backup");
    pRecord->iToolArg8 = 1;
    Put(pRecord->szToolArg9, "D:\\Halverin\\Halverin.exe");
    Put(pRecord->szToolArg10, "Halverin.exe;Ostvane.dll");
    Put(pRecord->szToolArg11, kRunningVersion);
    return 1;
}

int GetLoginInfo(const BusCall& call)
{
    LoginInfo* pLogin = ParseAddress<LoginInfo>(call.Param(0));
    if (!pLogin)
        return 0;
    Put(pLogin->szLoginField1, "310012345678");   // the account
    Put(pLogin->szLoginField2, "江城营业部");     // the branch's name
    Put(pLogin->szLoginField3, "8801");           // the branch's code
    Put(pLogin->szLoginField4, "张三");           // the customer's name
    return 1;
}

int GetLocalMacAddress(const BusCall& call)
{
    lstrcpynA(call.pReply, "00-1A-2B-3C-4D-5E", call.nValue);
    return 1;
}

int MakeRequestNo(const BusCall& call)
{
    static uint32_t s_nLast = 0;
    call.SetCell(++s_nLast);
    return 1;
}

// Field n (from 1) of a "|"-separated line: every field is followed by "|".
void GetField(const char* pszLine, int n, char* pszField, size_t nSize)
{
    for (; n > 1 && pszLine; --n) {
        pszLine = std::strchr(pszLine, '|');
        if (pszLine)
            ++pszLine;
    }
    const char* pszEnd = pszLine ? std::strchr(pszLine, '|') : nullptr;
    size_t nLength = pszEnd ? static_cast<size_t>(pszEnd - pszLine) : 0;
    if (nLength >= nSize)
        nLength = nSize - 1;
    std::memcpy(pszField, pszLine ? pszLine : "", nLength);
    pszField[nLength] = '\0';
}

// An answer line, hung at the end of the request's answer chain, in a
// block from the host's memory (the module frees it with the request).
bool AddAnswer(RequestCommand& command, const char* pszLine)
{
    auto* pItem = static_cast<RequestItem*>(AllocateBlock(sizeof(RequestItem)));
    if (!pItem)
        return false;
    std::memset(pItem, 0, sizeof *pItem);
    pItem->nItemWord1 = 1;
    pItem->nItemWord2 = 1;
    Put(pItem->szText, pszLine);
    RequestItem** ppLink = &command.pAnswer;
    while (*ppLink) {
        pItem->pPrev = *ppLink;
        ppLink = &(*ppLink)->pNext;
    }
    *ppLink = pItem;
    return true;
}

// The trading server's part, answered here at once. The module reads the
// first answer line (field 4 "Y", then the new version, its date, size and
// notes in fields 7, 8, 9 and 14) and the package's path from field 8 of the
// second. It waits for this call without a time limit.
int DoFunction(const BusCall& call)
{
    RequestCommand* pCommand = ParseAddress<RequestCommand>(call.Param(0));
    const RequestItem* pRequest = pCommand ? pCommand->pRequest : nullptr;
    char szNumber[16];
    char szFunction[16];
    GetField(pRequest ? pRequest->szText : "", 3, szNumber, sizeof szNumber);
    GetField(pRequest ? pRequest->szText : "", 4, szFunction, sizeof szFunction);
    if (std::strcmp(szFunction, "3001") != 0) {
        CopyErrorText("不支持的请求！", call.pszError, call.nErrorSize);
        return 0;
    }
    char szVersion[512];
    std::snprintf(szVersion, sizeof szVersion,
                  "A|%s|3001|Y|0||%s|20240601|35.6MB|||||"
                  "1. 新增条件单。\n2. 修正行情刷新偶尔停顿的问题。|",
                  szNumber, kServerVersion);
    char szPath[512];
    std::snprintf(szPath, sizeof szPath, "A|%s|3001|Y|0||%s|D:\\Halverin\\Upgrade\\%s\\|", szNumber,
                  kServerVersion, kServerVersion);
    if (!AddAnswer(*pCommand, szVersion) || !AddAnswer(*pCommand, szPath)) {
        CopyErrorText("内存不足！", call.pszError, call.nErrorSize);
        return 0;
    }
    Say("communication: request %s (function 3001) answered with version %s", szNumber,
        kServerVersion);
    return 1;
}

struct Service {
    const char* pszModule;
    const char* pszFunction;
    int (*pfnCall)(const BusCall& call);
};

const Service kServices[] = {
    {"_FrameWindow", "_AllocGlobalMemory", AllocGlobalMemory},
    {"_FrameWindow", "_FreeGlobalMemory", FreeGlobalMemory},
    {"_FrameWindow", "_SelectMenuItem", SelectMenuItem},
    {"_MainProgram", "_GetUpdateData", GetUpdateData},
    {"_GlobalData", "_GetLoginInfo", GetLoginInfo},
    {"_Communication", "_GetLocalMacAddress", GetLocalMacAddress},
    {"_Communication", "_MakeRequestNo", MakeRequestNo},
    {"_Communication", "_DoFunction", DoFunction},
};

// ---- The host's bus -----------------------------------------------------
// The module calls the first of these two for every service; their
// addresses go to the module in "_CreateDllLink".

int WINAPI HostDoDataTransfer(const char* pszModule, const char* pszFunction, CParamList* pParams,
                              char* pReply, int nValue, char* pszError, int nErrorSize)
{
    if (pszModule && pszFunction) {
        // The memory services come many times a showing: not printed.
        if (std::strcmp(pszModule, "_FrameWindow") != 0 || !std::strstr(pszFunction, "Memory"))
            Say("host service: %s/%s", pszModule, pszFunction);
        for (const Service& service : kServices) {
            if (std::strcmp(service.pszModule, pszModule) == 0 &&
                std::strcmp(service.pszFunction, pszFunction) == 0)
                return service.pfnCall(BusCall{pParams, pReply, nValue, pszError, nErrorSize});
        }
    }
    CopyErrorText("主程序没有这个功能！", pszError, nErrorSize);
    return 0;
}

// The module never calls the host's second entry point itself; it only
// forwards to it what reaches its own second entry point for other keys.
int WINAPI HostSADoDataTransfer(const char*, const char*, CParamList*, char*, int, char* pszError,
                                int nErrorSize)
{
    CopyErrorText("主程序没有这个功能！", pszError, nErrorSize);
    return 0;
}

// ---- DPI -----------------------------------------------------------------
// The calls that Windows has from 10 (1607) on, and Wine too, are looked
// up: the host still runs where they are missing.

template <typename Proc>
Proc UserCall(const char* pszName)
{
    return reinterpret_cast<Proc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), pszName)));
}

// Per-monitor aware (version 2, else 1), or else aware of the system's DPI.
void DeclareDpiAware()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    auto pfnSetContext = UserCall<SetContext>("SetProcessDpiAwarenessContext");
    if (pfnSetContext && (pfnSetContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||
                          pfnSetContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)))))
        return;
    SetProcessDPIAware();
}

// The window's DPI, or the screen's where the system keeps none per window.
UINT WindowDpi(HWND hWnd)
{
    using DpiForWindow = UINT(WINAPI*)(HWND);
    auto pfnDpiForWindow = UserCall<DpiForWindow>("GetDpiForWindow");
    if (UINT nDpi = pfnDpiForWindow && hWnd ? pfnDpiForWindow(hWnd) : 0)
        return nDpi;
    HDC hScreen = GetDC(nullptr);
    int nDpi = GetDeviceCaps(hScreen, LOGPIXELSY);
    ReleaseDC(nullptr, hScreen);
    return nDpi > 0 ? static_cast<UINT>(nDpi) : 96;
}

// A figure at 96 DPI, at nDpi.
int Scale(int nPixels, UINT nDpi)
{
    return MulDiv(nPixels, static_cast<int>(nDpi), 96);
}

// ---- The host's windows -------------------------------------------------

// The main frame: the notice's parent is this object, passed by address.
class CMainFrame : public CWnd {
public:
    BOOL Create()
    {
        const char* pszClass =
            AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW),
                                reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
        const UINT nDpi = WindowDpi(nullptr);
        return CreateEx(0, pszClass, "Minimal host", WS_OVERLAPPEDWINDOW, Scale(40, nDpi),
                        Scale(40, nDpi), Scale(680, nDpi), Scale(520, nDpi), nullptr, nullptr);
    }

    // The frame moved to a monitor of another DPI (a per-monitor host on
    // Windows): it has taken the place the system suggests.
    std::function<void(UINT nDpi)> m_onDpiChanged;

protected:
    // The frame gone (its owned windows, the notice among them, went
    // first), the application's message loop ends.
    void PostNcDestroy() override { PostQuitMessage(0); }

    void OnDpiChanged(UINT nDpi, const RECT* pSuggested)
    {
        SetWindowPos(nullptr, pSuggested->left, pSuggested->top,
                     pSuggested->right - pSuggested->left, pSuggested->bottom - pSuggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_onDpiChanged)
            m_onDpiChanged(nDpi);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainFrame, CWnd)
    AFX_MSG_ENTRY(WM_DPICHANGED, p->OnDpiChanged(HIWORD(w), reinterpret_cast<const RECT*>(l)))
END_MESSAGE_MAP()

// The module moves the list to its line (NOTES_LIST_TOP at 96 DPI, scaled by
// the notice's DPI); a control of the template that reaches below it would
// lie under the list.
int ListLine(HWND hNotice)
{
    return Scale(NOTES_LIST_TOP, WindowDpi(hNotice));
}

bool EveryControlAboveTheList(HWND hNotice)
{
    RECT window;
    GetWindowRect(hNotice, &window);
    bool bAbove = true;
    for (HWND hChild = GetWindow(hNotice, GW_CHILD); hChild;
         hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        RECT control;
        GetWindowRect(hChild, &control);
        if (GetDlgCtrlID(hChild) != IDC_NOTES_LIST &&
            control.bottom > window.top + ListLine(hNotice)) {
            Say("template 261: control %d ends %ld px below the window's top edge, under the list",
                GetDlgCtrlID(hChild), control.bottom - window.top);
            bAbove = false;
        }
    }
    return bAbove;
}

// The file version in a DLL's version resource ("1.1.0.0"); false
// without one.
bool ReadFileVersion(const char* pszPath, char* pszVersion, size_t nSize)
{
    DWORD dwIgnored = 0;
    DWORD nBytes = GetFileVersionInfoSizeA(pszPath, &dwIgnored);
    if (nBytes == 0)
        return false;
    void* pInfo = std::malloc(nBytes);
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nFixed = 0;
    bool bRead = pInfo && GetFileVersionInfoA(pszPath, 0, nBytes, pInfo) &&
                 VerQueryValueA(pInfo, "\\", reinterpret_cast<void**>(&pFixed), &nFixed) &&
                 nFixed >= sizeof(VS_FIXEDFILEINFO);
    if (bRead)
        std::snprintf(pszVersion, nSize, "%u.%u.%u.%u", HIWORD(pFixed->dwFileVersionMS),
                      LOWORD(pFixed->dwFileVersionMS), HIWORD(pFixed->dwFileVersionLS),
                      LOWORD(pFixed->dwFileVersionLS));
    std::free(pInfo);
    return bRead;
}

// ---- The application ----------------------------------------------------

class CMinimalHostApp : public CWinApp {
public:
    CMinimalHostApp() : CWinApp("MinimalHost") {}

    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    // The module's message boxes (the upgrade tool's reason for failing)
    // arrive here, inside the click that started the tool. A host normally
    // lets CWinApp::DoMessageBox show them; this one runs unattended and
    // prints them instead.
    int DoMessageBox(LPCSTR lpszPrompt, UINT, UINT) override
    {
        Say("message box: %s", lpszPrompt);
        return IDOK;
    }

private:
    bool LoadModule();
    int Command(const char* pszFunction, CParamList* pParams);
    // "_MoveWindow" into the frame's client area, at the frame's DPI.
    void PlaceNotice(UINT nDpi);
    void Press(int nId);

    CMainFrame m_frame;
    HMODULE m_hModule = nullptr;
    DataTransferProc m_pfnModule = nullptr;   // the module's DoDataTransfer
    char m_szKey[64] = {};                    // the module's key, from the link
    HWND m_hNotice = nullptr;
    bool m_bPressed = false;
    int m_nExitCode = 0;
};

// The module beside the executable, linked to the host's bus.
bool CMinimalHostApp::LoadModule()
{
    char szPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::strcpy(std::strrchr(szPath, '\\') + 1, "Ostvane.dll");
    m_hModule = LoadLibraryA(szPath);
    if (!m_hModule) {
        Say("cannot load %s (error %lu)", szPath, GetLastError());
        return false;
    }
    m_pfnModule = reinterpret_cast<DataTransferProc>(
        reinterpret_cast<void*>(GetProcAddress(m_hModule, "DoDataTransfer")));
    if (!m_pfnModule) {
        Say("%s has no DoDataTransfer", szPath);
        return false;
    }

    // The link: a number, the addresses of the host's two entry points as
    // decimal text, a text. The module answers with its key.
    CParamList params(kParamGrowBy);
    params.AddLong(0);
    params.AddLong(AddressValue(reinterpret_cast<const void*>(&HostDoDataTransfer)));
    params.AddLong(AddressValue(reinterpret_cast<const void*>(&HostSADoDataTransfer)));
    params.AddString("MinimalHost");
    char szError[256] = {};
    if (!m_pfnModule("", "_CreateDllLink", &params, m_szKey, sizeof m_szKey, szError,
                     sizeof szError)) {
        Say("the link failed: %s", szError);
        return false;
    }
    Say("linked %s: the module's key is %s", szPath, m_szKey);

    // The module's version, from its file, beside the one of the kit this
    // host was compiled against: a host that needs a feature of a later
    // version compares them here.
    char szVersion[32] = "none";
    ReadFileVersion(szPath, szVersion, sizeof szVersion);
    Say("Ostvane.dll version %s, built against the kit's headers %s", szVersion,
        OSTVANE_VERSION_TEXT);
    return true;
}

// A window command, sent from this thread: the one that runs the host's
// windows and message loop.
int CMinimalHostApp::Command(const char* pszFunction, CParamList* pParams)
{
    char szError[256] = {};
    int nResult = m_pfnModule(m_szKey, pszFunction, pParams, nullptr, 0, szError, sizeof szError);
    Say("%s: %d%s%s", pszFunction, nResult, szError[0] ? " " : "", szError);
    return nResult;
}

BOOL CMinimalHostApp::InitInstance()
{
    m_nExitCode = 1;   // until the notice is up
    // The module's texts are GBK bytes, shown and converted through the
    // ANSI code page: under any other the notice shows other characters.
    if (GetACP() != 936)
        Say("code page %u, not 936: the notice's Chinese texts will show as other characters",
            GetACP());
    DeclareDpiAware();
    if (!m_frame.Create()) {
        Say("cannot create the frame window");
        return FALSE;
    }
    m_pMainWnd = &m_frame;
    m_frame.ShowWindow(SW_SHOW);
    if (!LoadModule())
        return FALSE;

    // While it is created the notice asks for the update data and the
    // login details.
    CParamList parent(kParamGrowBy);
    parent.AddLong(AddressValue(&m_frame));
    Command("_CreateWindow", &parent);
    // "_CreateWindow" gives no window handle: the kit's FindNoticeWindow
    // finds the dialog that this thread made under the frame.
    m_hNotice = FindNoticeWindow(m_frame.m_hWnd);
    if (!m_hNotice) {
        Say("no notice: is dialog template 261 in the executable's resources?");
        return FALSE;
    }
    if (EveryControlAboveTheList(m_hNotice))
        Say("template 261: every control ends above the list's line (%d px)", ListLine(m_hNotice));

    PlaceNotice(WindowDpi(m_frame.m_hWnd));
    m_frame.m_onDpiChanged = [this](UINT nDpi) { PlaceNotice(nDpi); };

    // The version query runs inside this call, before it returns.
    Command("_ShowWindow", nullptr);
    m_nExitCode = 0;
    return TRUE;
}

// A pop-up notice is placed in screen coordinates: here inside the frame's
// client area, 20 pixels in and 600 x 400 at 96 DPI.
void CMinimalHostApp::PlaceNotice(UINT nDpi)
{
    RECT place = {Scale(20, nDpi), Scale(20, nDpi), Scale(620, nDpi), Scale(420, nDpi)};
    m_frame.ClientToScreen(&place);
    CParamList move(kParamGrowBy);
    move.AddLong(place.left);
    move.AddLong(place.top);
    move.AddLong(place.right);
    move.AddLong(place.bottom);
    Command("_MoveWindow", &move);
}

// A user's click: the button tells the notice, and the notice's handler
// (the upgrade tool, its message box, the menu item) has run when
// SendMessage returns.
void CMinimalHostApp::Press(int nId)
{
    HWND hButton = GetDlgItem(m_hNotice, nId);
    char szText[64] = {};
    GetWindowTextA(hButton, szText, sizeof szText);
    if (!IsWindowEnabled(hButton)) {
        Say("%s (%d) is disabled", szText, nId);
        return;
    }
    Say("press %s (%d)", szText, nId);
    SendMessageA(hButton, BM_CLICK, 0, 0);
}

BOOL CMinimalHostApp::OnIdle(LONG lCount)
{
    // Idle for the first time: the notice has been painted.
    if (!m_bPressed) {
        m_bPressed = true;
        char szRunning[64] = {};
        char szNew[64] = {};
        GetDlgItemTextA(m_hNotice, IDC_RUNNING_VERSION, szRunning, sizeof szRunning);
        GetDlgItemTextA(m_hNotice, IDC_NEW_VERSION, szNew, sizeof szNew);
        Say("the notice shows 当前版本 %s, 最新版本 %s", szRunning, szNew);
        Press(IDC_START_UPGRADE);
        Press(IDC_NORMAL_ORDER);
        Command("_HideWindow", nullptr);
        m_frame.DestroyWindow();
    }
    return CWinApp::OnIdle(lCount);
}

// The notice's window must be gone before the module is unloaded: closing
// the frame destroyed it. FreeLibrary then tells the upgrade service that
// this client is going away (and waits for it, up to 5 s for another
// client's turn).
int CMinimalHostApp::ExitInstance()
{
    if (IsWindow(m_frame.m_hWnd))
        m_frame.DestroyWindow();
    if (m_hModule) {
        FreeLibrary(m_hModule);
        Say("unloaded Ostvane.dll");
    }
    Say("blocks still allocated: %d", g_nLiveBlocks);
    int nCode = CWinApp::ExitInstance();
    return m_nExitCode ? m_nExitCode : nCode;
}

// The one application object, constructed before WinMain runs.
CMinimalHostApp theApp;

}   // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return AfxWinMain();
}
