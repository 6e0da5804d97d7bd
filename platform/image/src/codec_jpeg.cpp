// JPEG files through libjpeg: read as 24-bit colour or 8-bit grey (CMYK turned into RGB),
// written with a quality and as grey for grey pictures.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "btimage/BTCImageData.h"
#include "btimage/BTCOptions.h"
#include "codecs.h"

extern "C" {
#include <jpeglib.h>
}

namespace
{

// pub must stay the first member: libjpeg knows only its address, and OnError casts that back to
// the whole structure.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// libjpeg does not expect error_exit to return. The jump lands at the setjmp of Decode or Encode
// with the value 1 and runs no destructors on the way.
void OnError(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Replaces the default output of warnings and traces, so decoding goes on quietly over minor
// damage.
void OnMessage(j_common_ptr, int) {}

const DWORD BUFFER_SIZE = 65536;

// pub comes first here too, as the callbacks cast cinfo->src back to Source.
struct Source {
    jpeg_source_mgr pub;
    BTIStream* pStream;
    JOCTET buffer[BUFFER_SIZE];
};

// Nothing to prepare: Decode starts with an empty buffer, so the first access calls FillInput.
void InitSource(j_decompress_ptr) {}

// Refills the buffer from its start. It has to supply at least one byte whenever it returns TRUE,
// which the two marker bytes ensure at the end of the stream.
boolean FillInput(j_decompress_ptr cinfo)
{
    Source* src = reinterpret_cast<Source*>(cinfo->src);
    DWORD n = src->pStream->Read(src->buffer, BUFFER_SIZE);
    if (n == 0) {
        // A cut file ends in an end-of-image marker, so what was read stays.
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = n;
    return TRUE;
}

// Skips by reading, so the stream need not seek. With 100 bytes buffered and 300 to skip, it drops
// the 100, refills and moves on by 200. Past the end it still finishes, because each refill brings
// two bytes.
void SkipInput(j_decompress_ptr cinfo, long nBytes)
{
    Source* src = reinterpret_cast<Source*>(cinfo->src);
    while (nBytes > 0) {
        if ((size_t)nBytes <= src->pub.bytes_in_buffer) {
            src->pub.next_input_byte += nBytes;
            src->pub.bytes_in_buffer -= nBytes;
            return;
        }
        nBytes -= (long)src->pub.bytes_in_buffer;
        FillInput(cinfo);
    }
}

void TermSource(j_decompress_ptr) {}

// bFailed remembers a failed write, because EmptyOutput reports TRUE to libjpeg regardless; Encode
// looks at it at the end.
struct Destination {
    jpeg_destination_mgr pub;
    BTIStream* pStream;
    bool bFailed;
    JOCTET buffer[BUFFER_SIZE];
};

void InitDestination(j_compress_ptr cinfo)
{
    Destination* dst = reinterpret_cast<Destination*>(cinfo->dest);
    dst->pub.next_output_byte = dst->buffer;
    dst->pub.free_in_buffer = BUFFER_SIZE;
}

// Writes the whole buffer without looking at free_in_buffer, which libjpeg does not keep current
// at this call. The buffer is then marked empty again.
boolean EmptyOutput(j_compress_ptr cinfo)
{
    Destination* dst = reinterpret_cast<Destination*>(cinfo->dest);
    if (dst->pStream->Write(dst->buffer, BUFFER_SIZE) != BUFFER_SIZE)
        dst->bFailed = true;
    InitDestination(cinfo);
    return TRUE;
}

// Called from jpeg_finish_compress to write what is left: with 65000 bytes free, that is 536.
void TermDestination(j_compress_ptr cinfo)
{
    Destination* dst = reinterpret_cast<Destination*>(cinfo->dest);
    DWORD n = BUFFER_SIZE - (DWORD)dst->pub.free_in_buffer;
    if (n && dst->pStream->Write(dst->buffer, n) != n)
        dst->bFailed = true;
}

// True only if each index equals its grey level, so pixel bytes can be used as grey samples
// directly. A grey palette in another order gives false and is written as colour.
bool IsGreyPalette(const BTCImageData& data)
{
    if (data.GetBitsPerPixel() != 8)
        return false;
    const RGBQUAD* p = data.GetColorTable();
    for (int i = 0; i < 256; ++i)
        if (p[i].rgbRed != i || p[i].rgbGreen != i || p[i].rgbBlue != i)
            return false;
    return true;
}

class JpegCodec : public BTICodec
{
public:
    const char* GetFormat() const override { return "JPEG"; }
    const char* GetDescription() const override { return "JPEG File Interchange Format"; }
    const char* GetExtensions() const override { return "jpg,jpeg,jif,jpe"; }
    bool CanEncode() const override { return true; }

    int IsValidHeader(BTIStream* pStream) override
    {
        BYTE h[3];
        return ReadExact(pStream, h, 3) && h[0] == 0xFF && h[1] == 0xD8 && h[2] == 0xFF ? 0 : 1;
    }

    // An error in libjpeg jumps back to setjmp, so the objects that own memory are on the heap
    // behind pointers set before it. Those pointers do not change afterwards and can be deleted on
    // every path.
    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        jpeg_decompress_struct cinfo;
        ErrorManager err;
        Source* src = new Source;
        BTCImageData* pImage = new BTCImageData;
        std::vector<JSAMPLE>* pRow = new std::vector<JSAMPLE>;
        bool bOk = false;
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = OnError;
        err.pub.emit_message = OnMessage;
        if (setjmp(err.jump) == 0) {
            jpeg_create_decompress(&cinfo);
            src->pStream = pStream;
            src->pub.init_source = InitSource;
            src->pub.fill_input_buffer = FillInput;
            src->pub.skip_input_data = SkipInput;
            src->pub.resync_to_restart = jpeg_resync_to_restart;
            src->pub.term_source = TermSource;
            // An empty buffer makes the first read call FillInput.
            src->pub.bytes_in_buffer = 0;
            src->pub.next_input_byte = NULL;
            cinfo.src = &src->pub;
            jpeg_read_header(&cinfo, TRUE);
            bool bGrey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
            bool bCmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
            // Must be set after the header is read and before decompression starts. libjpeg turns
            // YCCK into CMYK but not CMYK into RGB, so that last step is left to StoreRow.
            cinfo.out_color_space = bGrey ? JCS_GRAYSCALE : bCmyk ? JCS_CMYK : JCS_RGB;
            // A damaged size never becomes a huge allocation: the picture's own limit first.
            if ((unsigned long long)DibStride(cinfo.image_width, 24) * cinfo.image_height <=
                    BTCImageData::MAX_PIXEL_BYTES &&
                pImage->Create(cinfo.image_width, cinfo.image_height, bGrey ? 8 : 24)) {
                jpeg_start_decompress(&cinfo);
                pRow->resize((size_t)cinfo.output_width * cinfo.output_components);
                bool bGoOn = true;
                while (bGoOn && cinfo.output_scanline < cinfo.output_height) {
                    JSAMPROW row = &(*pRow)[0];
                    // Taken before the read, which advances output_scanline.
                    int y = (int)cinfo.output_scanline;
                    jpeg_read_scanlines(&cinfo, &row, 1);
                    StoreRow(*pImage, y, row, cinfo.output_width, cinfo.out_color_space, cinfo.saw_Adobe_marker);
                    if ((y & 31) == 0)
                        bGoOn = ReportProgress(pProgress, y * 100 / (int)cinfo.output_height);
                }
                // After a cancel, finishing would raise an error because rows are outstanding;
                // destroying the decompressor is enough. bOk is set after the last call that can
                // jump, so its value is reliable below.
                if (bGoOn) {
                    jpeg_finish_decompress(&cinfo);
                    bOk = true;
                }
            }
        }
        jpeg_destroy_decompress(&cinfo);
        if (bOk)
            *pData = *pImage;
        delete pRow;
        delete pImage;
        delete src;
        return bOk;
    }

    // Uses the same setjmp scheme as Decode. After a cancel or an error, the bytes already written
    // remain in the stream.
    bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                BTCEncoderOptions* pOptions) override
    {
        BTCImageData* pImage = new BTCImageData(data);
        bool bGrey = IsGreyPalette(*pImage);
        if (!bGrey && !pImage->ConvertTo24BPP()) {
            delete pImage;
            return false;
        }
        int nQuality = pOptions ? pOptions->GetInt(0, 75) : 75;
        jpeg_compress_struct cinfo;
        ErrorManager err;
        Destination* dst = new Destination;
        std::vector<JSAMPLE>* pRow = new std::vector<JSAMPLE>((size_t)pImage->GetWidth() * 3);
        bool bOk = false;
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = OnError;
        err.pub.emit_message = OnMessage;
        if (setjmp(err.jump) == 0) {
            jpeg_create_compress(&cinfo);
            dst->pStream = pStream;
            dst->bFailed = false;
            dst->pub.init_destination = InitDestination;
            dst->pub.empty_output_buffer = EmptyOutput;
            dst->pub.term_destination = TermDestination;
            cinfo.dest = &dst->pub;
            cinfo.image_width = pImage->GetWidth();
            cinfo.image_height = pImage->GetHeight();
            cinfo.input_components = bGrey ? 1 : 3;
            // The BGR layout is an extension of libjpeg-turbo; with it the picture's rows are
            // passed without swapping bytes.
            cinfo.in_color_space = bGrey ? JCS_GRAYSCALE : JCS_EXT_BGR;
            // Needs in_color_space, from which it picks the colour space of the file. It also
            // resets the quality, so jpeg_set_quality must follow it.
            jpeg_set_defaults(&cinfo);
            jpeg_set_quality(&cinfo, nQuality < 0 ? 0 : nQuality > 100 ? 100 : nQuality, TRUE);
            jpeg_start_compress(&cinfo, TRUE);
            bool bGoOn = true;
            while (bGoOn && cinfo.next_scanline < cinfo.image_height) {
                int y = (int)cinfo.next_scanline;
                JSAMPROW row = pImage->GetBits(0, y);
                jpeg_write_scanlines(&cinfo, &row, 1);
                if ((y & 31) == 0)
                    bGoOn = ReportProgress(pProgress, y * 100 / (int)cinfo.image_height);
            }
            if (bGoOn) {
                jpeg_finish_compress(&cinfo);
                // Read after finishing, since the last write happens in there.
                bOk = !dst->bFailed;
            }
        }
        jpeg_destroy_compress(&cinfo);
        delete pRow;
        delete dst;
        delete pImage;
        return bOk;
    }

private:
    // Copies grey rows as they are and stores colour blue first. For CMYK, bAdobe says whether the
    // values are inverted already.
    static void StoreRow(BTCImageData& image, int y, const JSAMPLE* p, JDIMENSION nWidth, J_COLOR_SPACE space,
                         boolean bAdobe)
    {
        BYTE* pDst = image.GetBits(0, y);
        if (space == JCS_GRAYSCALE) {
            memcpy(pDst, p, nWidth);
            return;
        }
        for (JDIMENSION x = 0; x < nWidth; ++x, pDst += 3) {
            if (space == JCS_CMYK) {
                // Adobe's files store CMYK inverted.
                int c = p[4 * x], m = p[4 * x + 1], ye = p[4 * x + 2], k = p[4 * x + 3];
                // From here on 255 means no ink. Plain CMYK 0, 255, 255, 0 becomes 255, 0, 0, 255,
                // and multiplying each by k / 255 gives pure red.
                if (!bAdobe)
                    c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
                pDst[2] = (BYTE)(c * k / 255);
                pDst[1] = (BYTE)(m * k / 255);
                pDst[0] = (BYTE)(ye * k / 255);
            } else {
                pDst[2] = p[3 * x];
                pDst[1] = p[3 * x + 1];
                pDst[0] = p[3 * x + 2];
            }
        }
    }
};

} // namespace

// The caller owns the returned codec.
BTICodec* CreateJpegCodec()
{
    return new JpegCodec;
}
