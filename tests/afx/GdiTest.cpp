// The GDI and DC wrappers on real GDI objects.
#include <gtest/gtest.h>

#include "afx/WindowLibrary.h"
#include "tests/afx/WindowTestKit.h"

namespace {

TEST(GdiObject, OwnsItsHandleUntilDetached)
{
    // The raw handles live outside the block, so they can be examined after the wrappers'
    // destructors have run.
    HGDIOBJ hKept = nullptr;
    HGDIOBJ hDeleted = nullptr;
    {
        CBrush kept;
        ASSERT_TRUE(kept.CreateSolidBrush(RGB(1, 2, 3)));
        // A refused creation or attachment leaves the first brush in place, which Detach then
        // hands out.
        EXPECT_FALSE(kept.CreateSolidBrush(RGB(4, 5, 6)));   // one handle at a time
        EXPECT_FALSE(kept.Attach(GetStockObject(WHITE_BRUSH)));
        hKept = kept.Detach();
        EXPECT_EQ(kept.m_hObject, nullptr);
        CBrush deleted(RGB(7, 8, 9));
        hDeleted = deleted.m_hObject;
        EXPECT_EQ(GetObjectType(hDeleted), static_cast<DWORD>(OBJ_BRUSH));
    }
    // GetObjectType gives 0 for a handle that is no longer valid: one brush died with its wrapper,
    // the detached one lives on.
    EXPECT_EQ(GetObjectType(hDeleted), 0u);
    EXPECT_EQ(GetObjectType(hKept), static_cast<DWORD>(OBJ_BRUSH));
    CBrush owner;
    EXPECT_FALSE(owner.Attach(nullptr));
    // Attaching takes over ownership, and this is how the detached brush gets deleted in the end.
    EXPECT_TRUE(owner.Attach(hKept));
    EXPECT_TRUE(owner.DeleteObject());
    EXPECT_EQ(GetObjectType(hKept), 0u);
    // The wrapper was emptied by the first deletion, so there is nothing left to delete.
    EXPECT_FALSE(owner.DeleteObject());
    EXPECT_EQ(AfxSafeHandle(nullptr), nullptr);
}

TEST(GdiObject, TheLiveCountSeesCreationAndDeletion)
{
    // Made before the baseline, so that anything allocated on first use is not counted as a
    // difference later.
    CBrush warm(RGB(1, 1, 1));
    const int nBefore = LiveGdiObjects();
    ASSERT_GT(nBefore, 0);
    {
        CBrush brush(RGB(1, 2, 3));
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 5, 5);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The three are the brush, the region and the memory DC; all go at the end of the block.
        EXPECT_EQ(LiveGdiObjects(), nBefore + 3);
    }
    EXPECT_EQ(LiveGdiObjects(), nBefore);
}

TEST(GdiObject, TemporaryWrappersHaveTheHandlesKind)
{
    CBrush brush(RGB(1, 2, 3));
    LOGFONTA lf = {};
    lf.lfHeight = -17;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    LOGFONTA back = {};
    EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -17);

    // The wrapper's class follows from the kind of the GDI object, although the call goes through
    // the base class. Asking again for the same handle gives the same wrapper.
    CGdiObject* pBrush = CGdiObject::FromHandle(brush.m_hObject);
    EXPECT_TRUE(pBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    EXPECT_EQ(CGdiObject::FromHandle(brush.m_hObject), pBrush);
    EXPECT_TRUE(CFont::FromHandle(font)->IsKindOf(RUNTIME_CLASS(CFont)));
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    AfxDeleteTempMaps();   // the temporaries go, the handles stay
    // Checked through the raw handles, as a wrapper obtained from FromHandle must not be used once
    // the temporary maps are cleared.
    EXPECT_EQ(GetObjectType(brush.m_hObject), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(font.m_hObject), static_cast<DWORD>(OBJ_FONT));
}

TEST(DeviceContext, CreatedDCsAreDeletedAttachedOnesHandedBack)
{
    HDC hCreated = nullptr;
    HDC hScreen = GetDC(nullptr);
    {
        CDC created;
        ASSERT_TRUE(created.CreateCompatibleDC(nullptr));
        EXPECT_FALSE(created.CreateCompatibleDC(nullptr));
        hCreated = created.m_hDC;
        CDC borrowed;
        borrowed.Attach(hScreen);
        // A DC from GetDC has to go back through ReleaseDC, so it is detached before the
        // destructor could delete it.
        EXPECT_EQ(borrowed.Detach(), hScreen);
    }
    EXPECT_EQ(GetObjectType(hCreated), 0u);
    EXPECT_NE(GetObjectType(hScreen), 0u);
    ReleaseDC(nullptr, hScreen);
    EXPECT_EQ(AfxSafeHdc(nullptr), nullptr);
}

// A white 12 by 10 canvas with a DC wrapper on it. The canvas must stay declared first: members
// are initialised in that order, and pDC is made from the canvas's DC. The wrapper is borrowed,
// not owned.
struct Pixels {
    Pixels() : canvas(12, 10, RGB(255, 255, 255)), pDC(CDC::FromHandle(canvas.DC())) {}
    Canvas canvas;
    CDC* pDC;
};

TEST(DeviceContext, FillsAndFramesLandOnTheRightPixels)
{
    Pixels p;
    p.pDC->SetBkColor(RGB(7, 7, 7));
    p.pDC->FillSolidRect(1, 1, 3, 2, RGB(10, 20, 30));
    EXPECT_EQ(p.canvas.Pixel(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(p.canvas.Pixel(3, 2), RGB(10, 20, 30));
    EXPECT_EQ(p.canvas.Pixel(4, 2), RGB(255, 255, 255));
    EXPECT_EQ(p.canvas.Pixel(1, 3), RGB(255, 255, 255));
    EXPECT_EQ(p.pDC->GetBkColor(), RGB(7, 7, 7));   // put back

    const COLORREF kTL = RGB(200, 0, 0);
    const COLORREF kBR = RGB(0, 0, 200);
    CRect rc(2, 2, 10, 8);   // x 2..9, y 2..7
    p.pDC->Draw3dRect(&rc, kTL, kBR);
    struct {
        int x, y;
        COLORREF cr;
    } expected[] = {{2, 2, kTL},
                    {8, 2, kTL},
                    {2, 6, kTL},
                    {9, 2, kBR},
                    {2, 7, kBR},
                    {9, 7, kBR},
                    {9, 5, kBR},
                    {5, 7, kBR},
                    {3, 3, RGB(255, 255, 255)},
                    {10, 8, RGB(255, 255, 255)}};
    for (const auto& e : expected)
        EXPECT_EQ(p.canvas.Pixel(e.x, e.y), e.cr) << e.x << "," << e.y;
}

TEST(DeviceContext, ClipBoxRegionsBlocksAndPixels)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    HDC hScreen = GetDC(nullptr);
    // Made to match the screen, because a new memory DC holds a monochrome bitmap and a bitmap
    // made to match it would have no colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(CDC::FromHandle(hScreen), 30, 20));
    ReleaseDC(nullptr, hScreen);
    BITMAP bm = {};
    EXPECT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 30);
    CBitmap* pOld = memory.SelectObject(&bitmap);
    ASSERT_NE(pOld, nullptr);
    CRect box;
    memory.GetClipBox(&box);
    // The clip box of a memory DC is the size of the bitmap selected into it.
    EXPECT_EQ(box, CRect(0, 0, 30, 20));

    memory.FillSolidRect(0, 0, 30, 20, RGB(0, 0, 0));
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 4, 4);
    // Right and bottom edges are exclusive: the region covers 0..3, so (3, 3) turns white and (4,
    // 4) stays black.
    EXPECT_TRUE(memory.PaintRgn(&rgn));   // the new DC's brush: stock white
    EXPECT_EQ(memory.GetPixel(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(memory.GetPixel(4, 4), RGB(0, 0, 0));
    CBrush red(RGB(255, 0, 0));
    CRect rcRed(5, 5, 7, 7);
    memory.FillRect(&rcRed, &red);
    EXPECT_EQ(memory.GetPixel(6, 6), RGB(255, 0, 0));
    memory.SetPixel(20, 10, RGB(1, 2, 3));
    EXPECT_EQ(memory.GetPixel(20, 10), RGB(1, 2, 3));

    Pixels p;
    // Only x and y 0..7 are copied: (7, 7) brings the black background along, while (9, 9) keeps
    // the canvas's white.
    EXPECT_TRUE(p.pDC->BitBlt(0, 0, 8, 8, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(p.canvas.Pixel(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(p.canvas.Pixel(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(p.canvas.Pixel(7, 7), RGB(0, 0, 0));
    EXPECT_EQ(p.canvas.Pixel(9, 9), RGB(255, 255, 255));

    memory.SetTextColor(RGB(0, 0, 255));
    memory.SetBkMode(TRANSPARENT);
    CRect rcText(0, 0, 30, 20);
    // The result is the height of the text, and 0 would mean failure.
    EXPECT_GT(memory.DrawText("Hi", 2, &rcText, DT_SINGLELINE), 0);
    EXPECT_EQ(memory.GetBkMode(), TRANSPARENT);
    // The bitmap is declared after the DC and so destroyed before it; it has to be out of the DC
    // by then to be deleted.
    memory.SelectObject(pOld);
}

}   // namespace
