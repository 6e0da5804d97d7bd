// The layer's own codecs and the option numbers each reads.
//
//   BMP  encoder 0: run-length compression (bool; 4- and 8-bit pictures).
//   JPEG encoder 0: quality 0..100 (int, default 75); an 8-bit grey picture is written grey.
//   PNG  encoder 7: transparent colour (colour), 8: use it (int, 0 none), 9: interlaced (bool).
//   TIFF encoder 5: compression (int: 1 none, 32773 PackBits, 3 CCITT Group 3, 4 CCITT
//        Group 4, 7 JPEG, 32946 Deflate, 8 Adobe Deflate); 0: title, 1: author,
//        2: description (texts).
//   JP2  encoder 0: irreversible (lossy) wavelet (bool), 1: rate, the fraction of the raw
//        size to aim at (double, 1 or none: lossless), 2: colour transform (bool).
//   GIF  decoder 0: the frame to read, counting from 1 (0 also reads the first); the decoder
//        sets 1: frame count, 2: transparent (bool), 3: transparent colour, 5: delay in
//        hundredths of a second.
#pragma once
#include "btimage/BTICodec.h"

BTICodec* CreateBmpCodec();
BTICodec* CreateJpegCodec();
BTICodec* CreatePngCodec();
BTICodec* CreateTiffCodec();
BTICodec* CreateJp2Codec(bool bCodeStream);
BTICodec* CreateGifCodec();
BTICodec* CreateTgaCodec();

// Reads exactly nCount bytes.
bool ReadExact(BTIStream* pStream, void* pBuffer, DWORD nCount);
inline bool ReportProgress(BTIProgressNotification* pProgress, int nPercent)
{
    return !pProgress || pProgress->OnProgress(nPercent);
}
