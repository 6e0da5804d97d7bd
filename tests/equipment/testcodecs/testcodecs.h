// Test equipment: the compressors that the codec catalogue's tests find in the test prefix,
// where Wine has none of these kinds. Registered in the test prefix only.
//
//   "Kestrova Test Persist Codec"    video, IPersistStream (its quality) and a property page
//   "Kestrova Test VfW Codec"        video, IAMVfwCompressDialogs over the installed Video
//                                    for Windows driver "vidc.kvt1" (a 64-byte state)
//   "Kestrova Test VfW Codec Large"  the same over "vidc.kvt2" (a 1500-byte state)
//   "Kestrova Test Faulting Codec"   video, IAMVfwCompressDialogs whose SetState faults
//   "PCM"                            audio compressor category
//   "DivX Test Codec",               video, nothing beyond a filter: names that the settings'
//   "Lagarith Lossless Test Codec"   list of recommended screen codecs takes as its own
//
// Every compressor passes its samples through unchanged (uncompressed video, PCM sound), so
// a graph can record through it. The drivers are listed under their description, which is
// the name of the filter over them; Wine's device enumerator lists each driver a second
// time, after the DirectShow filters, as a compressor of the system's AVI compressor.
#pragma once

#include <windows.h>
#include <objbase.h>

// {6E0B6A10-3C1F-4E2A-9B41-7D2C5A8E1F01}
const CLSID CLSID_KvTestPersistCodec = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x01}};
// The persist codec's object under another class, in no category: a state naming it is
// the state of another class than the catalogued codec's.
const CLSID CLSID_KvTestPersistTwin = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x02}};
const CLSID CLSID_KvTestPersistPage = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x03}};
const CLSID CLSID_KvTestVfwCodec = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x04}};
const CLSID CLSID_KvTestVfwLargeCodec = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x05}};
const CLSID CLSID_KvTestFaultingCodec = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x06}};
const CLSID CLSID_KvTestPcmCodec = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x07}};
const CLSID CLSID_KvTestDivxCodec = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x08}};
const CLSID CLSID_KvTestLagarithCodec = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x09}};

#define KVTEST_PERSIST_CODEC "Kestrova Test Persist Codec"
#define KVTEST_VFW_CODEC "Kestrova Test VfW Codec"
#define KVTEST_VFW_LARGE_CODEC "Kestrova Test VfW Codec Large"
#define KVTEST_FAULTING_CODEC "Kestrova Test Faulting Codec"
#define KVTEST_PCM_CODEC "PCM"
#define KVTEST_DIVX_CODEC "DivX Test Codec"
#define KVTEST_LAGARITH_CODEC "Lagarith Lossless Test Codec"

// The persist codec's settings, which its property page edits: a quality 0 to 100
// (default 50). Saved as the four bytes "KVPQ" and the quality, 32-bit little-endian.
struct IKvTestCodecSettings : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetQuality(LONG* quality) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetQuality(LONG quality) = 0;
};
const IID IID_IKvTestCodecSettings = {0x6e0b6a10, 0x3c1f, 0x4e2a, {0x9b, 0x41, 0x7d, 0x2c, 0x5a, 0x8e, 0x1f, 0x10}};
const LONG KVTEST_DEFAULT_QUALITY = 50;

// The drivers: handlers "kvt1" and "kvt2" of type "vidc".
const DWORD KVTEST_DRIVER_SMALL = mmioFOURCC('k', 'v', 't', '1');
const DWORD KVTEST_DRIVER_LARGE = mmioFOURCC('k', 'v', 't', '2');
const DWORD KVTEST_SMALL_STATE_SIZE = 64;
const DWORD KVTEST_LARGE_STATE_SIZE = 1500;
// A driver state: "KVTS", its size and the quality (32-bit little-endian each), then bytes
// that follow from the quality: byte i (counted from the state's start) is quality * 7 + i.
// A state of another size or with other bytes is refused.
const DWORD KVTEST_STATE_HEADER_SIZE = 12;

// Test switch: when this environment variable holds a number, a driver's configuration
// dialog does not show itself but answers as if that quality had been entered.
#define KVTEST_CONFIGURE_ANSWER "KVTEST_CODEC_QUALITY"

// The faulting codec's state size; its SetState writes to an address no process owns.
const DWORD KVTEST_FAULTING_STATE_SIZE = 16;

// The caption of the dialogs: the driver's configuration and the persist codec's page.
#define KVTEST_DRIVER_DIALOG_CAPTION "Kestrova Test Driver Settings"
#define KVTEST_PAGE_TITLE "Kestrova Test Settings"
// The quality's edit control in both.
#define KVTEST_IDC_QUALITY 1001
