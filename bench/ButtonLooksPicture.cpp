// A picture of the family button's five looks, painted by CxButton itself
// at the notice's size (75 x 23) and enlarged six times, nearest neighbour,
// so that the glow and the frames show pixel by pixel; the looks at their
// real size beside them. Written as PNG and read back to check every pixel.
// Regenerate (after a build):
//   ./scripts/wine-run.sh build/bin/button_looks_picture.exe docs/pictures/button-looks.png
#include <cstdio>
#include <string>
#include <vector>

#include "bench/NoticeFont.h"
#include "controls/CxButton.h"
#include "controls/PixelBlock.h"
#include "host/instruments/WindowPicture.h"
#include "tests/controls/ButtonLooks.h"

namespace {

const int kWidth = 75;
const int kHeight = 23;
// A whole factor, so that each pixel becomes an even 6 x 6 square: a look of 75 x 23 fills 450 x
// 138.
const int kScale = 6;
const int kGap = 16;
const int kLabel = 22;
const COLORREF kBackground = RGB(255, 255, 255);

// Cell and the picture's size allow for six cells, one of them the real sizes. A sixth look would
// push those to Cell(6), whose top of 16 + 3 * 176 = 544 is already the picture's height.
const int kLooksCount = sizeof kButtonLooks / sizeof kButtonLooks[0];

// The cell of look i in a grid of two columns; the sixth holds the real sizes.
POINT Cell(int i)
{
    // A cell is a label strip with the enlarged look under it, and gaps separate the cells. For i
    // = 4, column 0 and row 2: x = 16, y = 16 + 2 * (138 + 22 + 16) = 368.
    return {kGap + (i % 2) * (kWidth * kScale + kGap),
            kGap + (i / 2) * (kHeight * kScale + kLabel + kGap)};
}

void Label(HDC hDC, POINT at, const char* pszText)
{
    RECT rc = {at.x, at.y, at.x + kWidth * kScale, at.y + kLabel};
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextA(hDC, pszText, -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hDC, hOld);
}

// Returns the exit status, so that main can report and leave in one statement.
int Fail(const std::string& why)
{
    std::fprintf(stderr, "button_looks_picture: %s\n", why.c_str());
    return 1;
}

}   // namespace

// Paints each look into a small block of its own and copies it twice into one large block,
// enlarged and at its real size. The large block is then shown in a window, taken from there and
// saved, and the file is loaded again and compared with the block, which stays the reference to
// the end.
int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: button_looks_picture.exe <picture.png>");
    const std::string path = argv[1];

    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), "looks", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                        nullptr, nullptr))
        return Fail("no window");
    ::SetActiveWindow(frame.m_hWnd);
    // The notice's button: its text, in the notice's font.
    HWND hButton = ::CreateWindowExA(0, "BUTTON", "开始升级", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                     10, 10, kWidth, kHeight, frame.m_hWnd, nullptr, nullptr,
                                     nullptr);
    LOGFONTA lf = NoticeTemplateFont();
    // WM_SETFONT hands over only the handle, so the font has to outlive the button's painting.
    CFont font;
    font.CreateFontIndirect(&lf);
    ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
    CxButton button;
    button.SubclassWindow(hButton);

    const int nPictureWidth = kGap + 2 * (kWidth * kScale + kGap);
    const int nPictureHeight = kGap + 3 * (kHeight * kScale + kLabel + kGap);
    PixelBlock picture(nPictureWidth, nPictureHeight);
    if (!picture.Pixels())
        return Fail("no bitmap for the picture");
    RECT all = {0, 0, nPictureWidth, nPictureHeight};
    HBRUSH hWhite = ::CreateSolidBrush(kBackground);
    ::FillRect(picture.DC(), &all, hWhite);
    ::DeleteObject(hWhite);

    const POINT real = Cell(kLooksCount);
    Label(picture.DC(), real, "the five looks at their real size");
    for (int i = 0; i < kLooksCount; ++i) {
        const ButtonLook& look = kButtonLooks[i];
        ApplyButtonLook(button, look, frame);
        PixelBlock image(kWidth, kHeight);
        if (!image.Pixels())
            return Fail("no bitmap for a look");
        // These fields are the same for each look, and the item state stays zero: what tells the
        // looks apart is what ApplyButtonLook set on the button beforehand.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = hButton;
        dis.hDC = image.DC();
        dis.rcItem = {0, 0, kWidth, kHeight};
        button.DrawItem(&dis);

        // The enlarged copy goes below its label; COLORONCOLOR repeats pixels without blending
        // them. The real-size copies stand three to a row, 8 pixels apart: look 4 lands in column
        // 1, row 1, at real.x + 83 and real.y + 22 + 31.
        const POINT at = Cell(i);
        Label(picture.DC(), at, look.name);
        ::SetStretchBltMode(picture.DC(), COLORONCOLOR);
        ::StretchBlt(picture.DC(), at.x, at.y + kLabel, kWidth * kScale, kHeight * kScale,
                     image.DC(), 0, 0, kWidth, kHeight, SRCCOPY);
        ::BitBlt(picture.DC(), real.x + (i % 3) * (kWidth + 8),
                 real.y + kLabel + (i / 3) * (kHeight + 8), kWidth, kHeight, image.DC(), 0, 0,
                 SRCCOPY);
    }
    ::GdiFlush();
    // The window gets its former procedure back and the CxButton lets go of the handle before the
    // window is destroyed.
    button.UnsubclassWindow();
    ::DestroyWindow(hButton);
    frame.DestroyWindow();

    // Shown in a window of its own, so that the host's picture writer can
    // take it as it takes the notice.
    HWND hShow = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_BITMAP,
                                   0, 0, nPictureWidth, nPictureHeight, nullptr, nullptr, nullptr,
                                   nullptr);
    // The window shows a copy, because the picture's own bitmap stays selected into its DC. The
    // copy is still ours to delete, once the window that uses it is gone.
    HBITMAP hCopy = static_cast<HBITMAP>(::CopyImage(::GetCurrentObject(picture.DC(), OBJ_BITMAP),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ::SendMessageA(hShow, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hCopy));
    ::SetWindowPos(hShow, HWND_TOPMOST, 0, 0, nPictureWidth, nPictureHeight, SWP_SHOWWINDOW);
    WindowPicture taken;
    // The result is kept so that the window and the copy are released on failure as well.
    const bool bTaken = taken.Take(hShow);
    ::DestroyWindow(hShow);
    ::DeleteObject(hCopy);
    if (!bTaken)
        return Fail(taken.Error());
    if (!taken.SavePng(path))
        return Fail(taken.Error());

    // A second object, so that the check reads what the file holds and not the pixels still in
    // memory.
    WindowPicture written;
    if (!written.LoadPng(path))
        return Fail(written.Error());
    // The sizes must agree first, since the loop below walks both images by the picture's own
    // dimensions.
    if (written.Width() != nPictureWidth || written.Height() != nPictureHeight)
        return Fail("the picture came out " + std::to_string(written.Width()) + " x " +
                    std::to_string(written.Height()));
    for (int y = 0; y < nPictureHeight; ++y) {
        for (int x = 0; x < nPictureWidth; ++x) {
            // The block's rows run from the top without padding, each pixel as 0x00RRGGBB, while a
            // COLORREF has red in the low byte: 0x00C8D0D4 becomes RGB(0xC8, 0xD0, 0xD4), which is
            // 0x00D4D0C8. The memory is read directly, which is why GdiFlush had to finish the
            // batched drawing before.
            const DWORD v = picture.Pixels()[y * nPictureWidth + x];
            if (written.Pixel(x, y) != RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF))
                return Fail("the written picture differs at " + std::to_string(x) + ", " +
                            std::to_string(y));
        }
    }
    std::printf("%s: %d x %d, the five looks of a %d x %d button enlarged %d times\n", path.c_str(),
                nPictureWidth, nPictureHeight, kWidth, kHeight, kScale);
    return 0;
}
