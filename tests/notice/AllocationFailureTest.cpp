// Memory that runs out inside the module or inside the class library while
// the host drives the notice: for every allocation that the road makes, the
// road is run again with that one refused. Each time every bus call comes
// back as usual, nothing of the road stays behind (heap blocks, GDI
// objects, windows, host memory) and the next road works as if nothing had
// happened. Without the catches at the window procedures and the bus
// entries the first refusal ends the test process: an exception cannot
// travel through the system's message dispatch nor another binary's frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "afx/Wnd.h"
#include "tests/afx/WindowTestKit.h"
#include "tests/notice/ImportedHeap.h"
#include "tests/notice/NoticeFixture.h"
#include "tests/support/GbkText.h"

namespace {

// Every window of this thread, children included.
int ThreadWindows()
{
    struct Count {
        static BOOL CALLBACK Child(HWND, LPARAM lParam)
        {
            ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND hWnd, LPARAM lParam)
        {
            ++*reinterpret_cast<int*>(lParam);
            EnumChildWindows(hWnd, Child, lParam);
            return TRUE;
        }
    };
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), Count::Top, reinterpret_cast<LPARAM>(&n));
    return n;
}

struct FailureCase {
    const char* pszBinary;   // whose allocations are refused
    bool bOpening;           // create, move, show; otherwise hide and show an open notice
    bool bMustAllocate;      // the road is known to allocate there
};

// The class library's window creation always allocates (the handle map's
// entries); the module's own roads need not, and are checked all the same.
const FailureCase kCases[] = {
    {"Ostvane.dll", true, false},
    {"Ostvane.dll", false, false},
    {"afx.dll", true, true},
    {"afx.dll", false, false},
};

int Failures()
{
    const ::testing::TestResult* pResult =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < pResult->total_part_count(); ++i)
        n += pResult->GetTestPartResult(i).failed() ? 1 : 0;
    return n;
}

constexpr int kMostAllocations = 2000;   // a road that allocates more is a fault of its own

class AllocationFailure : public NoticeFixture {
protected:
    // The bus calls of the road, each expected to answer 1 and write nothing.
    void RunRoad(bool bOpening, const std::string& label)
    {
        std::vector<CommandResult> results;
        if (bOpening) {
            results.push_back(host.CreateNotice(&frame));
            results.push_back(host.MoveNotice(100, 80, 600, 420));
        } else {
            results.push_back(host.HideNotice());
        }
        results.push_back(host.ShowNotice());
        for (const CommandResult& r : results) {
            EXPECT_EQ(r.nResult, 1) << label;
            EXPECT_EQ(r.error, "") << label;
        }
    }

    // After an opening the notice goes again; a showing leaves it shown.
    void EndRoad(bool bOpening)
    {
        if (bOpening) {
            host.HideNotice();
            if (Notice())
                DestroyWindow(Notice());
        }
        PumpPending();
        AfxDeleteTempMaps();
    }

    // A plain road: the notice shows the rows it showed before.
    void CheckNextRoad(bool bOpening, const GbkTexts& rows, const std::string& label)
    {
        if (bOpening) {
            ASSERT_NO_FATAL_FAILURE(OpenNotice()) << label;
        } else {
            RunRoad(false, label);
        }
        PumpPending();
        EXPECT_TRUE(IsWindowVisible(Notice())) << label;
        EXPECT_EQ(ListRows(), rows) << label;
        if (bOpening) {
            ASSERT_NO_FATAL_FAILURE(CloseNotice()) << label;
        }
        AfxDeleteTempMaps();
    }
};

TEST_F(AllocationFailure, EveryRefusedAllocationOfAShowingLeavesTheHostGoingAndNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(StartHost());
    ASSERT_NO_FATAL_FAILURE(OpenNotice());   // every cache of the road is made once
    const GbkTexts rows = ListRows();
    ASSERT_FALSE(rows.empty());
    ASSERT_NO_FATAL_FAILURE(CloseNotice());
    AfxDeleteTempMaps();

    for (const FailureCase& c : kCases) {
        const std::string road = std::string(c.pszBinary) +
                                 (c.bOpening ? ", opening" : ", showing");
        HMODULE hBinary = GetModuleHandleA(c.pszBinary);
        ASSERT_NE(hBinary, nullptr) << road;
        {
            // The first exception in a binary makes what its unwinder keeps
            // for the process's life (its sorted frame tables, the thread's
            // exception globals). The first allocation of an opening throws
            // in either binary: made once here, not counted below.
            ImportedHeap heap(hBinary);
            heap.RefuseAllocation(1);
            RunRoad(true, road + ", first refusal");
            EndRoad(true);
        }
        ASSERT_NO_FATAL_FAILURE(CheckNextRoad(true, rows, road));
        if (!c.bOpening) {
            ASSERT_NO_FATAL_FAILURE(OpenNotice()) << road;
            PumpPending();
            AfxDeleteTempMaps();
        }
        const int nGdi = LiveGdiObjects();
        const int nWindows = ThreadWindows();
        const size_t nHostBlocks = session->Allocator().LiveBlocks();
        ASSERT_GE(nGdi, 0);

        const int nFailuresBefore = Failures();
        int nRefused = 0;
        int n = 1;
        for (; n <= kMostAllocations; ++n) {
            const std::string label = road + ", allocation " + std::to_string(n) + " refused";
            bool bReached = false;
            {
                ImportedHeap heap(hBinary);
                ASSERT_TRUE(heap.Installed()) << road;
                heap.RefuseAllocation(n);
                RunRoad(c.bOpening, label);
                heap.RefuseAllocation(0);
                bReached = heap.Refusals() > 0;
                EndRoad(c.bOpening);
                EXPECT_EQ(heap.LiveBlocks(), 0u) << label << ": heap blocks left";
            }
            EXPECT_EQ(LiveGdiObjects(), nGdi) << label;
            EXPECT_EQ(ThreadWindows(), nWindows) << label;
            EXPECT_EQ(session->Allocator().LiveBlocks(), nHostBlocks) << label;
            EXPECT_EQ(session->Allocator().Counts().nGuardViolations, 0) << label;
            ASSERT_NO_FATAL_FAILURE(CheckNextRoad(c.bOpening, rows, label));
            EXPECT_EQ(LiveGdiObjects(), nGdi) << label << ", then a plain road";
            EXPECT_EQ(ThreadWindows(), nWindows) << label << ", then a plain road";
            if (Failures() > nFailuresBefore)
                break;   // one refusal's report is enough
            if (!bReached)
                break;   // the road ended before the n-th allocation
            ++nRefused;
        }
        EXPECT_LE(n, kMostAllocations) << road;
        if (c.bMustAllocate) {
            EXPECT_GT(nRefused, 0) << road << ": the road allocated nothing there";
        }
        std::printf("%s: %d allocation(s) on the road, each refused once\n", road.c_str(),
                    nRefused);
        if (!c.bOpening) {
            ASSERT_NO_FATAL_FAILURE(CloseNotice()) << road;
        }
    }
}

}   // namespace
