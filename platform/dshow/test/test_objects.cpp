// Object plumbing without a graph: interfaces, reference counts after each call,
// pin and media type enumeration.
#include <gtest/gtest.h>

#include "peers.h"

namespace
{

// Drives objects, filters and pins through their COM interfaces and checks the reference count
// after the calls that hand out or give back a pointer. A test creates an object, gets its first
// interface through NonDelegatingQueryInterface, and from then on works through that pointer.
// Filters, their pins and their enumerators all count on the filter, so its count shows whether
// each reference was returned. Counted reports its own destruction through a flag that must
// outlive it.
struct Counted : CUnknown {
    explicit Counted(bool* gone) : CUnknown(TEXT("counted"), nullptr), m_gone(gone) {}
    ~Counted() override { *m_gone = true; }
    bool* m_gone;
};

} // namespace

TEST(DShowUnknown, CreatedWithNewStartsAtZeroAndLastReleaseDeletes)
{
    bool gone = false;
    Counted* object = new Counted(&gone);
    // Read after the object is built, so it is already included; its deletion must bring the
    // number to before - 1.
    LONG before = CBaseObject::ObjectsActive();
    IUnknown* unknown = nullptr;
    // This query takes the count from 0 to 1, which makes the single Release further down the last
    // one.
    ASSERT_EQ(S_OK, object->NonDelegatingQueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    EXPECT_EQ(1u, RefCount(unknown));
    void* other = nullptr;
    // A refused query must add no reference, or the Release below would not reach 0.
    EXPECT_EQ(E_NOINTERFACE, unknown->QueryInterface(IID_IPin, &other));
    EXPECT_EQ(nullptr, other);
    EXPECT_EQ(0u, unknown->Release());
    EXPECT_TRUE(gone);
    EXPECT_EQ(before - 1, CBaseObject::ObjectsActive());
}

TEST(DShowFilter, InterfacesShareOneCount)
{
    ComScope com;
    CTestSource* source = CTestSource::Create();
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, source->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
    EXPECT_EQ(1u, RefCount(filter));

    IMediaFilter* media = nullptr;
    IPersist* persist = nullptr;
    IAMovieSetup* setup = nullptr;
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&media)));
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)));
    ASSERT_EQ(S_OK, filter->QueryInterface(IID_IAMovieSetup, reinterpret_cast<void**>(&setup)));
    // One reference from the first query and three from these: 1 + 3 = 4, whichever interface was
    // asked for.
    EXPECT_EQ(4u, RefCount(filter));
    CLSID clsid;
    EXPECT_EQ(S_OK, persist->GetClassID(&clsid));
    EXPECT_TRUE(IsEqualCLSID(CLSID_TestSource, clsid));
    media->Release();
    persist->Release();
    setup->Release();

    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    filter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
    source->Pin()->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
    EXPECT_NE(a, b);                 // a pin is an object of its own ...
    EXPECT_EQ(3u, RefCount(filter)); // ... that counts on its filter
    a->Release();
    b->Release();
    EXPECT_EQ(0u, filter->Release());
}

TEST(DShowFilter, EnumPinsAndFindPin)
{
    ComScope com;
    CTestInvert* invert = CTestInvert::Create();
    IBaseFilter* filter = nullptr;
    invert->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter));

    IEnumPins* pins = nullptr;
    ASSERT_EQ(S_OK, filter->EnumPins(&pins));
    EXPECT_EQ(2u, RefCount(filter)); // the enumerator holds the filter
    IPin* got[3] = {};
    ULONG fetched = 0;
    // Three are asked for and the filter has two pins, so the call hands out both and answers
    // S_FALSE rather than an error.
    EXPECT_EQ(S_FALSE, pins->Next(3, got, &fetched));
    EXPECT_EQ(2u, fetched);
    // The test's own reference, the enumerator and the two pins make 4.
    EXPECT_EQ(4u, RefCount(filter));
    PIN_DIRECTION direction;
    got[0]->QueryDirection(&direction);
    EXPECT_EQ(PINDIR_INPUT, direction);
    got[1]->QueryDirection(&direction);
    EXPECT_EQ(PINDIR_OUTPUT, direction);
    got[0]->Release();
    got[1]->Release();

    // Without a fetched count the caller could not learn how many pointers it got, so more than
    // one may not be asked for.
    EXPECT_EQ(E_INVALIDARG, pins->Next(2, got, nullptr));
    EXPECT_EQ(S_OK, pins->Reset());
    EXPECT_EQ(S_OK, pins->Skip(1));
    IEnumPins* clone = nullptr;
    // A clone starts at the place of its original: after Reset and Skip(1) that is the second pin,
    // the output.
    ASSERT_EQ(S_OK, pins->Clone(&clone));
    EXPECT_EQ(S_OK, clone->Next(1, got, nullptr));
    got[0]->QueryDirection(&direction);
    EXPECT_EQ(PINDIR_OUTPUT, direction);
    got[0]->Release();
    EXPECT_EQ(S_FALSE, clone->Skip(1));
    clone->Release();

    // A changed pin version makes the enumerator refuse both Next and Skip until Reset takes up
    // the new version.
    invert->IncrementPinVersion();
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, pins->Next(1, got, nullptr));
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, pins->Skip(1));
    pins->Reset();
    EXPECT_EQ(S_OK, pins->Next(1, got, nullptr));
    got[0]->Release();
    pins->Release();

    IPin* found = nullptr;
    EXPECT_EQ(S_OK, filter->FindPin(L"Out", &found));
    EXPECT_EQ(static_cast<IPin*>(invert->OutputPin()), found);
    found->Release();
    EXPECT_EQ(VFW_E_NOT_FOUND, filter->FindPin(L"Nope", &found));
    // Back to 1 only if the pins, both enumerators and the failed search left nothing behind.
    EXPECT_EQ(1u, RefCount(filter));
    filter->Release();
}

TEST(DShowPin, InfoIdAndUnconnectedAnswers)
{
    ComScope com;
    CTestSource* source = CTestSource::Create();
    IBaseFilter* filter = nullptr;
    source->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter));
    IPin* pin = source->Pin();

    PIN_INFO info;
    ASSERT_EQ(S_OK, pin->QueryPinInfo(&info));
    EXPECT_EQ(filter, info.pFilter);
    EXPECT_STREQ(L"Out", info.achName);
    EXPECT_EQ(PINDIR_OUTPUT, info.dir);
    EXPECT_EQ(2u, RefCount(filter));
    // QueryPinInfo returns the filter with a reference added, which the caller has to give back.
    info.pFilter->Release();

    LPWSTR id = nullptr;
    // The id is the pin's number, not its name "Out", and FindPin must lead back from it to the
    // same pin. The string is task memory that the caller frees.
    ASSERT_EQ(S_OK, pin->QueryId(&id));
    EXPECT_STREQ(L"1", id);
    CoTaskMemFree(id);
    IPin* byId = nullptr;
    EXPECT_EQ(S_OK, filter->FindPin(L"1", &byId));
    EXPECT_EQ(pin, byId);
    byId->Release();

    // A non-null start value shows that ConnectedTo itself clears the result when it fails; the
    // pointer must never be followed.
    IPin* peer = reinterpret_cast<IPin*>(1);
    EXPECT_EQ(VFW_E_NOT_CONNECTED, pin->ConnectedTo(&peer));
    EXPECT_EQ(nullptr, peer);
    AM_MEDIA_TYPE type;
    EXPECT_EQ(VFW_E_NOT_CONNECTED, pin->ConnectionMediaType(&type));
    // S_FALSE is a success code: there was nothing to disconnect.
    EXPECT_EQ(S_FALSE, pin->Disconnect());
    EXPECT_EQ(E_UNEXPECTED, pin->EndOfStream());

    CMediaType good, other;
    MakeTestType(&good);
    MakeTestType(&other, 32, 4);
    EXPECT_EQ(S_OK, pin->QueryAccept(&good));
    // Refusal is S_FALSE too, so a caller must compare with S_OK; SUCCEEDED would take it for a
    // yes.
    EXPECT_EQ(S_FALSE, pin->QueryAccept(&other));
    EXPECT_EQ(1u, RefCount(filter));
    filter->Release();
}

TEST(DShowPin, EnumMediaTypes)
{
    ComScope com;
    CTestSource* source = CTestSource::Create();
    IBaseFilter* filter = nullptr;
    source->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter));

    IEnumMediaTypes* types = nullptr;
    ASSERT_EQ(S_OK, source->Pin()->EnumMediaTypes(&types));
    EXPECT_EQ(2u, RefCount(filter));
    AM_MEDIA_TYPE* got[2] = {};
    ULONG fetched = 0;
    // Two are asked for and the pin offers one type, hence S_FALSE with a count of 1.
    EXPECT_EQ(S_FALSE, types->Next(2, got, &fetched));
    ASSERT_EQ(1u, fetched);
    CMediaType expected;
    MakeTestType(&expected);
    EXPECT_TRUE(*reinterpret_cast<CMediaType*>(got[0]) == expected);
    DeleteMediaType(got[0]);
    EXPECT_EQ(S_FALSE, types->Next(1, got, nullptr));
    EXPECT_EQ(S_OK, types->Reset());
    EXPECT_EQ(S_OK, types->Skip(1));
    // The first Skip used up the only type, so this one has nothing left to pass.
    EXPECT_EQ(S_FALSE, types->Skip(1));
    source->Pin()->IncrementTypeVersion();
    EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, types->Next(1, got, nullptr));
    types->Release();
    EXPECT_EQ(1u, RefCount(filter));
    filter->Release();
}
