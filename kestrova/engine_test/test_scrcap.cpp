// The capture filter as an object: interfaces and counts, media types, the area
// and its fixed size, stream time without a clock.
#include <gtest/gtest.h>

#include "QVScrCap.h"
#include "ScrCapPin.h"
#include "peers.h"

namespace
{

// Both pointers lead to the same filter, but only base carries a counted reference; filter gives
// access to the methods of the class and is never released by itself.
class ScrCapObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HRESULT hr = E_FAIL;
        filter = CQVScrCap::CreateInstance(&hr);
        ASSERT_EQ(S_OK, hr);
        // The object's own, non-delegating query adds the first reference, which is why the count
        // is 1 when a test begins.
        ASSERT_EQ(S_OK, filter->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&base)));
    }
    // This must be the last reference. A test that forgets to release an interface it was given
    // fails here.
    void TearDown() override { EXPECT_EQ(0u, base->Release()); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it outlasts the
    // filter.
    ComScope com;
    CQVScrCap* filter = nullptr;
    IBaseFilter* base = nullptr;
};

} // namespace

TEST_F(ScrCapObject, InterfacesAndOnePin)
{
    EXPECT_EQ(1u, RefCount(base));
    IQVScrCapControl* control = nullptr;
    ASSERT_EQ(S_OK, base->QueryInterface(IID_QVScrCapControl, reinterpret_cast<void**>(&control)));
    EXPECT_EQ(2u, RefCount(base));
    control->Release();
    CLSID clsid;
    base->GetClassID(&clsid);
    EXPECT_TRUE(IsEqualCLSID(CLSID_QVScrCap, clsid));

    IEnumPins* pins = nullptr;
    base->EnumPins(&pins);
    IPin* got[2] = {};
    ULONG fetched = 0;
    // Two pins are asked for and one exists: S_FALSE means fewer were delivered than requested.
    EXPECT_EQ(S_FALSE, pins->Next(2, got, &fetched));
    ASSERT_EQ(1u, fetched);
    PIN_INFO info;
    got[0]->QueryPinInfo(&info);
    EXPECT_STREQ(L"Out", info.achName);
    EXPECT_EQ(PINDIR_OUTPUT, info.dir);
    // QueryPinInfo hands out a counted reference to the filter, which would otherwise keep the
    // count above 0 in TearDown.
    info.pFilter->Release();
    got[0]->Release();
    pins->Release();

    FILTER_STATE state;
    EXPECT_EQ(E_POINTER, base->GetState(0, nullptr));
    EXPECT_EQ(S_OK, base->GetState(0, &state));
    EXPECT_EQ(State_Stopped, state);
    // Stopping a stopped filter changes nothing.
    EXPECT_EQ(S_OK, base->Stop());
}

TEST_F(ScrCapObject, FiveTypesAndOnlyThoseThatConnect)
{
    // The offered types take their width and height from the area, so it is set first.
    ASSERT_EQ(S_OK, filter->SetScrRect(0, 0, 320, 240, 1.0, 8));
    CScrCapPin* pin = filter->OutputPin();
    const GUID* subtypes[] = {&MEDIASUBTYPE_RGB32, &MEDIASUBTYPE_RGB24, &MEDIASUBTYPE_RGB565, &MEDIASUBTYPE_RGB555,
                              &MEDIASUBTYPE_RGB8};
    const WORD bits[] = {32, 24, 16, 16, 8};
    for (int i = 0; i < 5; ++i) {
        CMediaType type;
        ASSERT_EQ(S_OK, pin->GetMediaType(i, &type));
        EXPECT_TRUE(IsEqualGUID(*subtypes[i], *type.Subtype()));
        // The format block is the longer VIDEOINFO, which has room after the header for the colour
        // masks read further down.
        EXPECT_EQ(sizeof(VIDEOINFO), type.FormatLength());
        const BITMAPINFOHEADER& h = reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->bmiHeader;
        EXPECT_EQ(320, h.biWidth);
        EXPECT_EQ(240, h.biHeight);
        EXPECT_EQ(bits[i], h.biBitCount);
        // For RGB24 this is 320 * 24 / 8 * 240 = 230400 bytes. Rows of 320 pixels fill whole
        // DWORDs at each of these depths, so no padding enters the sum.
        EXPECT_EQ(static_cast<DWORD>(320 * bits[i] / 8 * 240), h.biSizeImage);
        EXPECT_EQ(h.biSizeImage, type.GetSampleSize());
        // RGB32 is offered but refused.
        EXPECT_EQ(i == 0 ? S_FALSE : S_OK, pin->QueryAccept(&type));
    }
    CMediaType type;
    // The two ends differ: a position past the last type ends the enumeration, a negative one is
    // an error.
    EXPECT_EQ(VFW_S_NO_MORE_ITEMS, pin->GetMediaType(5, &type));
    EXPECT_EQ(E_INVALIDARG, pin->GetMediaType(-1, &type));

    ASSERT_EQ(S_OK, pin->GetMediaType(2, &type));
    // Type 2 is RGB565: five bits of red at the top, six of green, five of blue.
    const DWORD* masks = reinterpret_cast<VIDEOINFO*>(type.Format())->dwBitMasks;
    EXPECT_EQ(0xF800u, masks[0]);
    EXPECT_EQ(0x07E0u, masks[1]);
    EXPECT_EQ(0x001Fu, masks[2]);

    // One field is spoiled at a time and put back before the next, so each refusal has a single
    // cause.
    ASSERT_EQ(S_OK, pin->GetMediaType(1, &type));
    VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type.Format());
    vih->bmiHeader.biHeight = -240; // top-down
    EXPECT_EQ(E_INVALIDARG, pin->CheckMediaType(&type));
    vih->bmiHeader.biHeight = 240;
    // 328 is still a multiple of 8, so alignment cannot be the reason for the refusal; the width
    // merely differs from the area's 320.
    vih->bmiHeader.biWidth = 328;
    EXPECT_EQ(E_INVALIDARG, pin->CheckMediaType(&type));
    vih->bmiHeader.biWidth = 320;
    // Comes last, since vih points into the buffer that is cut here and must not be used
    // afterwards.
    type.ReallocFormatBuffer(40); // too short for the header
    EXPECT_EQ(E_INVALIDARG, pin->CheckMediaType(&type));
}

TEST_F(ScrCapObject, TheFirstAreaFixesThePictureSizeUntilReset)
{
    CScrCapPin* pin = filter->OutputPin();
    ASSERT_EQ(S_OK, filter->SetScrRect(10, 10, 210, 110, 1.0, 8));
    EXPECT_EQ(S_OK, filter->SetScrRect(50, 60, 250, 160, 1.0, 8)); // same size elsewhere
    // 210 pixels wide instead of 200. The refusal leaves the first size in force, as the width
    // read below shows.
    EXPECT_EQ(E_FAIL, filter->SetScrRect(50, 60, 260, 160, 1.0, 8));
    CMediaType type;
    pin->GetMediaType(1, &type);
    EXPECT_EQ(200, reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->bmiHeader.biWidth);
    EXPECT_EQ(S_OK, filter->Reset());
    EXPECT_EQ(S_OK, filter->SetScrRect(0, 0, 400, 300, 0.5, 8));
    pin->GetMediaType(1, &type);
    EXPECT_EQ(200, reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->bmiHeader.biWidth);
    // Half of 400 x 300 is 200 x 150, and 150 is cut to 144, the next lower multiple of 8. The
    // width equals the one before Reset, so it is the height that proves the new area was taken.
    EXPECT_EQ(144, reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->bmiHeader.biHeight);
    // An alignment of 0 cuts nothing.
    filter->Reset();
    // With an alignment of 8 the width would come out as 96.
    EXPECT_EQ(S_OK, filter->SetScrRect(0, 0, 101, 77, 1.0, 0));
    pin->GetMediaType(1, &type);
    EXPECT_EQ(101, reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->bmiHeader.biWidth);
}

TEST_F(ScrCapObject, StreamTimeWithoutAClockIsZeroAndRealRateStartsAtZero)
{
    // Starts at -1, as does the rate below, so that a zero can only come from the call.
    LONG ms = -1;
    EXPECT_EQ(S_OK, filter->GetStreamTimeMs(&ms));
    EXPECT_EQ(0, ms);
    EXPECT_EQ(E_FAIL, filter->GetStreamTimeMs(nullptr));
    double fps = -1;
    EXPECT_EQ(S_OK, filter->GetRealFPS(&fps));
    EXPECT_EQ(0.0, fps);
}
