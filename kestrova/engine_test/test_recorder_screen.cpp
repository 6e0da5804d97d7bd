// The recorder on the shared screen: the recorded area follows the mouse by the distance it
// moved, at its size, while the properties keep the area of the start.
#include <gtest/gtest.h>

#include "QVScrRec.h"
#include "engine_support.h"

#include <string>

TEST(RecorderOnScreen, FollowMouseMovesTheAreaByTheMouseAtItsSize)
{
    CoInitialize(nullptr);
    CQVScrRec* rec = new CQVScrRec;
    rec->AddRef();
    const std::string file = TempFilePath("kv_follow.avi");
    BSTR bstr = CString(file.c_str()).AllocSysString();
    rec->put_VideoFile(bstr);
    SysFreeString(bstr);
    rec->put_Left(200);
    rec->put_Top(150);
    rec->put_Right(300);
    rec->put_Bottom(210);
    rec->put_FlashingBorder(TRUE);
    SetCursorPos(400, 400);
    ASSERT_EQ(S_OK, rec->Start());
    EXPECT_EQ(S_OK, rec->put_FollowMouse(TRUE));
    PumpFor(150);
    SetCursorPos(430, 390);
    PumpFor(450); // the border shows its plain look at least every second tick
    const RECT moved = rec->RecordedArea();
    EXPECT_EQ(230, moved.left);
    EXPECT_EQ(140, moved.top);
    EXPECT_EQ(330, moved.right);
    EXPECT_EQ(200, moved.bottom);
    LONG left = 0;
    rec->get_Left(&left);
    EXPECT_EQ(200, left);
    ASSERT_EQ(S_OK, rec->Stop());
    rec->Release();
    DeleteFileA(file.c_str());
    CoUninitialize();
}
