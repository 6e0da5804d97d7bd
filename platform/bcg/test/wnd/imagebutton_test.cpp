// The kit's button with a picture, on the screen: the normal image beside the text with the
// transparent grey showing the button's face, the hot image while the real mouse is over it,
// the disabled look, the picture above the text, the size that fits both, and bitmaps from the
// program's resources.
#include "BCGCB.h"
#include <gtest/gtest.h>

#include "kitinput.h"
#include "kitres.h"

namespace
{

const UINT IDC_IMAGE = 100;
const COLORREF RED = RGB(255, 0, 0), BLUE = RGB(0, 0, 255);

// A 16 x 16 square of one colour inside a 3-pixel frame of the transparent grey.
HBITMAP MakePicture(COLORREF clr)
{
    BITMAPINFO bmi = {{sizeof(BITMAPINFOHEADER), 16, -16, 1, 24, BI_RGB}};
    void* pBits = NULL;
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CSelectGuard sel(dc, hBitmap);
    dc.FillSolidRect(0, 0, 16, 16, BCG_TRANSPARENT_COLOR);
    dc.FillSolidRect(3, 3, 10, 10, clr);
    return hBitmap;
}

class CImageHost : public CWnd
{
public:
    CBCGButton m_button;
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), "Image host",
                        WS_POPUP | WS_VISIBLE, 300, 300, 260, 120, NULL, NULL) &&
               m_button.Create("Record", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 150, 60), this,
                               IDC_IMAGE);
    }
};

class ImageButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MouseTo(CPoint(5, 5)); // away from the button
        ASSERT_TRUE(m_host.Make());
        m_host.m_button.SetImage(MakePicture(RED), TRUE, MakePicture(BLUE));
        Refresh();
    }
    void TearDown() override { m_host.DestroyWindow(); }
    void Refresh()
    {
        m_host.m_button.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpFor(50);
    }
    // Where the picture is drawn on the screen, found by its colour.
    CRect FindColour(COLORREF clr) { return ButtonPixels().Find(clr); }
    CScreenPixels ButtonPixels()
    {
        CRect rectButton;
        m_host.m_button.GetWindowRect(&rectButton);
        return CScreenPixels(rectButton);
    }
    CImageHost m_host;
};

TEST_F(ImageButton, PictureBesideTheTextHotWhileTheMouseIsOver)
{
    CBCGButton& button = m_host.m_button;
    EXPECT_TRUE(button.HasImage());
    EXPECT_EQ(button.GetImageSize(), CSize(16, 16));
    CRect rectRed = FindColour(RED);
    ASSERT_EQ(rectRed.Size(), CSize(10, 10));
    CRect rectButton;
    button.GetWindowRect(&rectButton);
    // The frame of grey is transparent: the button's face shows there.
    COLORREF clrFace = ScreenPixel(CPoint(rectButton.left + 4, rectButton.top + 4));
    EXPECT_NE(clrFace, BCG_TRANSPARENT_COLOR);
    EXPECT_EQ(ScreenPixel(CPoint(rectRed.left - 2, rectRed.top - 2)), clrFace);
    // The picture and the text are centred together, the text right of the picture.
    int nLeftGap = rectRed.left - 3 - rectButton.left;
    EXPECT_GT(nLeftGap, 10);
    EXPECT_LT(nLeftGap, rectButton.Width() / 2 - 8);
    EXPECT_EQ(rectRed.CenterPoint().y, rectButton.CenterPoint().y);
    CRect rectText(rectRed.right + 5, rectButton.top + 5, rectButton.right - 5, rectButton.bottom - 5);
    EXPECT_GT(ButtonPixels().Count([](COLORREF clr) { return (BOOL)(GetRValue(clr) < 80); }, rectText), 20); // letters

    // The real mouse over the button: the hot picture; away again: the normal one.
    MouseTo(rectButton.CenterPoint());
    EXPECT_TRUE(PumpUntil([&] { return button.IsHighlighted(); }));
    PumpFor(50);
    EXPECT_EQ(FindColour(BLUE).Size(), CSize(10, 10));
    EXPECT_TRUE(FindColour(RED).IsRectEmpty());
    MouseTo(CPoint(5, 5));
    EXPECT_TRUE(PumpUntil([&] { return !button.IsHighlighted(); }));
    PumpFor(50);
    EXPECT_EQ(FindColour(RED).Size(), CSize(10, 10));

    // Disabled: the picture is greyed, neither of its colours shows.
    button.EnableWindow(FALSE);
    Refresh();
    EXPECT_TRUE(FindColour(RED).IsRectEmpty());
    EXPECT_TRUE(FindColour(BLUE).IsRectEmpty());
}

TEST_F(ImageButton, PictureAboveTheTextAndTheSizeThatFitsBoth)
{
    CBCGButton& button = m_host.m_button;
    CSize sizeBeside = button.SizeToContent(TRUE);
    button.m_bTopImage = TRUE;
    CSize sizeAbove = button.SizeToContent();
    EXPECT_LT(sizeAbove.cx, sizeBeside.cx);
    EXPECT_GT(sizeAbove.cy, sizeBeside.cy);
    EXPECT_GE(sizeAbove.cy, 16 + globalData.m_nTextHeight);
    CRect rectClient;
    button.GetClientRect(&rectClient);
    EXPECT_EQ(rectClient.Size(), sizeAbove);
    Refresh();
    CRect rectRed = FindColour(RED), rectButton;
    button.GetWindowRect(&rectButton);
    EXPECT_EQ(rectRed.CenterPoint().x, rectButton.CenterPoint().x);
    EXPECT_LT(rectRed.bottom, rectButton.CenterPoint().y);

    // No picture: the button is its text alone.
    button.SetImage((HBITMAP)NULL);
    EXPECT_FALSE(button.HasImage());
    EXPECT_LT(button.SizeToContent(TRUE).cx, sizeBeside.cx);
}

TEST_F(ImageButton, BitmapsFromTheProgramsResources)
{
    CBCGButton& button = m_host.m_button;
    button.SetImage(IDR_KITFRAME, IDR_KITFRAME);
    EXPECT_TRUE(button.HasImage());
    EXPECT_EQ(button.GetImageSize(), CSize(48, 15)); // the tool bar's strip of three images
    button.SetImage(IDD_KITDIALOG);                  // no such bitmap
    EXPECT_FALSE(button.HasImage());
}

} // namespace
