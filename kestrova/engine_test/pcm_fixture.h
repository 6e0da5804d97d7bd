// Test equipment for the sound filters: a push source of 16-bit PCM sine tone whose sample
// times follow the samples, except where the test moves them.
#pragma once

#include <streams.h>

#include <map>

class CPcmToneSource;

class CPcmTonePin : public CSourceStream
{
public:
    CPcmTonePin(HRESULT* phr, CPcmToneSource* filter);

    HRESULT GetMediaType(CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;

private:
    CPcmToneSource* m_source;
    LONGLONG m_nDone = 0; // sample frames delivered
    int m_nBuffer = 0;    // buffers delivered
    REFERENCE_TIME m_rtShift = 0;
};

class CPcmToneSource : public CSource
{
public:
    // A tone of nFrequency Hz at about half full scale, lasting nTotalFrames sample frames,
    // delivered nFramesPerBuffer at a time.
    static CPcmToneSource* Create(DWORD nRate, WORD nChannels, WORD nBits = 16, LONGLONG nTotalFrames = 44100,
                                  int nFramesPerBuffer = 1152, double dFrequency = 1000.0);

    // From buffer nBuffer on, the sample times move by rtShift (added to earlier shifts).
    void ShiftFrom(int nBuffer, REFERENCE_TIME rtShift) { m_shifts[nBuffer] = rtShift; }
    // No times at all on the samples.
    bool m_bUntimed = false;

    DWORD m_nRate;
    WORD m_nChannels;
    WORD m_nBits;
    LONGLONG m_nTotalFrames;
    int m_nFramesPerBuffer;
    double m_dFrequency;
    std::map<int, REFERENCE_TIME> m_shifts;

private:
    CPcmToneSource(HRESULT* phr);
};
