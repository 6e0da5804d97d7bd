// Reading, mixing and writing sound for the render engine.
#include "sound.h"

#include <cmath>
#include <cstring>

namespace
{

// The first field of these GUIDs is the plain format tag, 1 for PCM and 3 for float; the remainder
// is the same in both.
const GUID SUBFORMAT_PCM = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID SUBFORMAT_FLOAT = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const WORD TAG_EXTENSIBLE = 0xFFFE;

} // namespace

BOOL ReadableSoundFormat(const AM_MEDIA_TYPE& type, SoundFormat* pFormat)
{
    // The smallest block accepted ends with wBitsPerSample (16 bytes), so cbSize may not be there
    // and is read only after the larger size test below.
    if (!IsEqualGUID(type.majortype, MEDIATYPE_Audio) || !IsEqualGUID(type.formattype, FORMAT_WaveFormatEx) ||
        !type.pbFormat || type.cbFormat < sizeof(WAVEFORMAT) + sizeof(WORD))
        return FALSE;
    const WAVEFORMATEX* wf = reinterpret_cast<const WAVEFORMATEX*>(type.pbFormat);
    SoundFormat f;
    f.nChannels = wf->nChannels;
    f.nRate = wf->nSamplesPerSec;
    f.nBits = wf->wBitsPerSample;
    WORD tag = wf->wFormatTag;
    if (tag == TAG_EXTENSIBLE) {
        // The extensible part has 22 bytes: valid bits (2), channel mask (4) and the subformat
        // GUID (16), which therefore starts 6 bytes after the WAVEFORMATEX.
        if (type.cbFormat < sizeof(WAVEFORMATEX) + 22 || wf->cbSize < 22)
            return FALSE;
        const GUID* sub = reinterpret_cast<const GUID*>(type.pbFormat + sizeof(WAVEFORMATEX) + 6);
        tag = IsEqualGUID(*sub, SUBFORMAT_PCM)     ? WAVE_FORMAT_PCM
              : IsEqualGUID(*sub, SUBFORMAT_FLOAT) ? WAVE_FORMAT_IEEE_FLOAT
                                                   : 0;
    }
    if (tag == WAVE_FORMAT_IEEE_FLOAT && f.nBits == 32)
        f.bFloat = true;
    else if (tag != WAVE_FORMAT_PCM || (f.nBits != 8 && f.nBits != 16 && f.nBits != 24 && f.nBits != 32))
        return FALSE;
    // The block must be exactly channels times bits, since ReadSound steps through the data by
    // nBits / 8: 24-bit samples stored in four bytes each are refused. pFormat is written only on
    // success.
    if (f.nChannels < 1 || f.nChannels > 8 || f.nRate < 1000 || f.nRate > 384000 || wf->nBlockAlign != f.BlockAlign())
        return FALSE;
    *pFormat = f;
    return TRUE;
}

void ReadSound(const SoundFormat& f, const BYTE* pData, long nLength, std::vector<float>* pOut)
{
    const int block = f.BlockAlign();
    const long frames = block > 0 ? nLength / block : 0;
    const size_t first = pOut->size();
    // The output grows behind what the caller already has in it, and the pointer is taken after
    // the resize, which may move the buffer.
    pOut->resize(first + static_cast<size_t>(frames) * f.nChannels);
    float* out = pOut->data() + first;
    const long values = frames * f.nChannels;
    for (long i = 0; i < values; ++i) {
        const BYTE* p = pData + static_cast<size_t>(i) * (f.nBits / 8);
        float v = 0;
        if (f.bFloat) {
            std::memcpy(&v, p, 4);
        } else if (f.nBits == 8) {
            v = (p[0] - 128) / 128.0f;
        } else if (f.nBits == 16) {
            v = static_cast<short>(p[0] | p[1] << 8) / 32768.0f;
        } else if (f.nBits == 24) {
            // The three bytes go to the top of the int and are shifted back, which extends the
            // sign: FF FF FF becomes -256 and then -1.
            const int s = (p[0] << 8 | p[1] << 16 | p[2] << 24) >> 8;
            v = s / 8388608.0f;
        } else {
            int s;
            std::memcpy(&s, p, 4);
            // Divided as double, and rounded to float only once at the end.
            v = static_cast<float>(s / 2147483648.0);
        }
        out[i] = v;
    }
}

void MixFrame(const float* pFrom, int nFrom, float* pTo, int nTo, float fGain)
{
    // Only a real reduction to mono averages; mono to mono takes the loop below. Both add to pTo,
    // so the caller clears it before the first source.
    if (nTo == 1 && nFrom > 1) {
        float sum = 0;
        for (int c = 0; c < nFrom; ++c)
            sum += pFrom[c];
        pTo[0] += sum / nFrom * fGain;
        return;
    }
    // Six channels onto two keep the first two and drop the others; two onto four give 0, 1, 1, 1.
    // nFrom must be at least 1.
    for (int c = 0; c < nTo; ++c)
        pTo[c] += pFrom[c < nFrom ? c : nFrom - 1] * fGain;
}

void WriteSound(const float* pMix, long nSamples, int nBits, BYTE* pOut)
{
    for (long i = 0; i < nSamples; ++i) {
        float v = pMix[i];
        v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
        if (nBits == 8) {
            // Full scale of 1.0 gives 256, one more than a byte holds, so it is cut to 255; -1.0
            // gives 0. The 16-bit branch cuts 32768 to 32767 for the same reason.
            int s = static_cast<int>(std::lround(v * 128.0f)) + 128;
            pOut[i] = static_cast<BYTE>(s > 255 ? 255 : s);
        } else {
            int s = static_cast<int>(std::lround(v * 32768.0f));
            s = s > 32767 ? 32767 : s;
            pOut[2 * i] = static_cast<BYTE>(s);
            pOut[2 * i + 1] = static_cast<BYTE>(s >> 8);
        }
    }
}
