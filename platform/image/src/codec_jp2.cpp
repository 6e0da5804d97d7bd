// JPEG 2000 through OpenJPEG: JP2 files and bare code streams, read as 8-bit grey, 24-bit
// colour or 32 bits with alpha (any precision scaled to 8 bits); written as colour with a
// rate (the fraction of the raw size) and the wavelet and colour transform chosen.
#include <cstring>
#include <vector>

#include "btimage/BTCImageData.h"
#include "btimage/BTCOptions.h"
#include "codecs.h"

#define OPJ_STATIC
#include <openjpeg.h>

namespace
{

// OpenJPEG expects -1, not 0, when there is no more data.
OPJ_SIZE_T ReadFn(void* p, OPJ_SIZE_T n, void* user)
{
    DWORD got = static_cast<BTIStream*>(user)->Read(p, (DWORD)n);
    return got ? got : (OPJ_SIZE_T)-1;
}

OPJ_SIZE_T WriteFn(void* p, OPJ_SIZE_T n, void* user)
{
    return static_cast<BTIStream*>(user)->Write(p, (DWORD)n);
}

// Returns the distance really moved, as the difference of the two positions. Jumps that do not fit
// the stream's LONG are refused with -1.
OPJ_OFF_T SkipFn(OPJ_OFF_T n, void* user)
{
    BTIStream* s = static_cast<BTIStream*>(user);
    LONG nAt = s->Tell();
    if (n > 0x7FFFFFFF || n < -0x7FFFFFFF || !s->Seek((LONG)n, 2))
        return -1;
    return s->Tell() - nAt;
}

// Takes an absolute position. Writing a JP2 file needs this too: OpenJPEG goes back to fill in the
// length of the code stream box.
OPJ_BOOL SeekFn(OPJ_OFF_T n, void* user)
{
    return n >= 0 && n <= 0x7FFFFFFF && static_cast<BTIStream*>(user)->Seek((LONG)n, 1);
}

// Swallows the library's messages; failures are seen from the return values alone.
void Quiet(const char*, void*) {}

// Wraps a BTIStream for OpenJPEG with a 64 KB buffer. The NULL passed with the user data means
// that destroying the wrapper leaves pStream alone, so it stays the caller's.
opj_stream_t* MakeStream(BTIStream* pStream, bool bInput)
{
    opj_stream_t* s = opj_stream_create(1 << 16, bInput);
    if (!s)
        return NULL;
    opj_stream_set_user_data(s, pStream, NULL);
    if (bInput) {
        // The library uses the length to tell how many bytes are left; a size that is not positive
        // is passed as 0.
        LONG nSize = pStream->Size();
        opj_stream_set_user_data_length(s, nSize > 0 ? (OPJ_UINT64)nSize : 0);
        opj_stream_set_read_function(s, ReadFn);
    } else {
        opj_stream_set_write_function(s, WriteFn);
    }
    opj_stream_set_skip_function(s, SkipFn);
    opj_stream_set_seek_function(s, SeekFn);
    return s;
}

void Silence(opj_codec_t* codec)
{
    opj_set_info_handler(codec, Quiet, NULL);
    opj_set_warning_handler(codec, Quiet, NULL);
    opj_set_error_handler(codec, Quiet, NULL);
}

// Fetches one sample as 0 to 255 for a pixel of the full picture. Needs a precision of at least 1,
// which Decode checks, or the shifts would be invalid.
BYTE Sample(const opj_image_comp_t& c, int x, int y)
{
    // A component may be stored at a lower resolution: with dx = 2, pixels 4 and 5 both read
    // column 2. A step of 0 is treated as 1 to avoid dividing by zero.
    OPJ_UINT32 cx = (OPJ_UINT32)x / (c.dx ? c.dx : 1), cy = (OPJ_UINT32)y / (c.dy ? c.dy : 1);
    if (!c.data || cx >= c.w || cy >= c.h)
        return 0;
    int v = c.data[(size_t)cy * c.w + cx];
    // Moves signed samples up to start at zero: with 8 bits, -128 becomes 0 and 127 becomes 255.
    if (c.sgnd)
        v += 1 << (c.prec - 1);
    // 12 bits drop the lowest four, so 4095 becomes 255. Fewer than 8 bits are stretched to the
    // full range: the 4-bit value 8 becomes 8 * 255 / 15 = 136.
    if (c.prec > 8)
        v >>= c.prec - 8;
    else if (c.prec < 8)
        v = v * 255 / ((1 << c.prec) - 1);
    return (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Serves both forms; the flag given at construction picks the names, the signature and the
// OpenJPEG codec.
class Jp2Codec : public BTICodec
{
public:
    explicit Jp2Codec(bool bCodeStream) : m_bCodeStream(bCodeStream) {}
    const char* GetFormat() const override { return m_bCodeStream ? "JPC" : "JP2"; }
    const char* GetDescription() const override
    {
        return m_bCodeStream ? "JPEG 2000 Code Stream" : "JPEG 2000 File Format";
    }
    const char* GetExtensions() const override { return m_bCodeStream ? "jpc,j2k,j2c" : "jp2"; }
    bool CanEncode() const override { return true; }

    int IsValidHeader(BTIStream* pStream) override
    {
        static const BYTE JP2_BOX[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
        static const BYTE J2K_SOC[4] = {0xFF, 0x4F, 0xFF, 0x51};
        BYTE h[12];
        if (m_bCodeStream)
            return ReadExact(pStream, h, 4) && memcmp(h, J2K_SOC, 4) == 0 ? 0 : 1;
        return ReadExact(pStream, h, 12) && memcmp(h, JP2_BOX, 12) == 0 ? 0 : 1;
    }

    // Builds the picture in a local image and copies it to pData only on full success. Every
    // failure runs on to the same clean-up at the end, which tests each pointer because any of
    // them may still be NULL.
    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        opj_codec_t* codec = opj_create_decompress(m_bCodeStream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
        opj_stream_t* stream = MakeStream(pStream, true);
        opj_image_t* image = NULL;
        bool bOk = false;
        BTCImageData out;
        opj_dparameters_t params;
        opj_set_default_decoder_parameters(&params);
        if (codec && stream) {
            Silence(codec);
            if (opj_setup_decoder(codec, &params) && opj_read_header(stream, codec, &image) && image &&
                image->numcomps >= 1 && image->x1 > image->x0 && image->y1 > image->y0) {
                // The tests above make sure these differences do not wrap. They are kept in 64
                // bits for the size product below, where the factor 4 stands for the four-byte
                // integer OpenJPEG holds per sample.
                unsigned long long w = image->x1 - image->x0, h = image->y1 - image->y0;
                int nComps = (int)image->numcomps;
                // Two components are read as grey from the first one; beyond four, the extra ones
                // are ignored.
                int bpp = nComps >= 4 ? 32 : nComps == 3 ? 24 : 8;
                // The size is checked before anything is decoded.
                bool bSane = w <= BTCImageData::MAX_SIDE && h <= BTCImageData::MAX_SIDE &&
                             w * h * (nComps > 4 ? 4 : nComps) * 4 <= BTCImageData::MAX_PIXEL_BYTES;
                // Keeps the shifts in Sample valid for every component.
                for (int k = 0; k < nComps && bSane; ++k)
                    bSane = image->comps[k].prec >= 1 && image->comps[k].prec <= 16;
                ReportProgress(pProgress, 0);
                // The target is created first, so a size it refuses costs no decoding.
                if (bSane && out.Create((int)w, (int)h, bpp) && opj_decode(codec, stream, image) &&
                    opj_end_decompress(codec, stream)) {
                    for (int y = 0; y < (int)h; ++y) {
                        BYTE* p = out.GetBits(0, y);
                        for (int x = 0; x < (int)w; ++x) {
                            if (bpp == 8) {
                                p[x] = Sample(image->comps[0], x, y);
                                continue;
                            }
                            // Pixels are stored blue first, so component 0 goes to byte 2.
                            BYTE* q = p + x * (bpp / 8);
                            q[2] = Sample(image->comps[0], x, y);
                            q[1] = Sample(image->comps[1], x, y);
                            q[0] = Sample(image->comps[2], x, y);
                            if (bpp == 32)
                                q[3] = Sample(image->comps[3], x, y);
                        }
                    }
                    bOk = ReportProgress(pProgress, 100);
                }
            }
        }
        if (image)
            opj_image_destroy(image);
        if (stream)
            opj_stream_destroy(stream);
        if (codec)
            opj_destroy_codec(codec);
        if (bOk)
            *pData = out;
        return bOk;
    }

    // Writes three components of 8 bits, so an alpha channel is not kept. The conversion is done
    // on a copy.
    bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                BTCEncoderOptions* pOptions) override
    {
        BTCImageData src(data);
        if (!src.ConvertTo24BPP())
            return false;
        int w = src.GetWidth(), h = src.GetHeight();
        opj_image_cmptparm_t comps[3];
        // Zeroing also makes the components unsigned and sets their origin to 0.
        memset(comps, 0, sizeof(comps));
        for (auto& c : comps) {
            c.dx = c.dy = 1;
            c.w = (OPJ_UINT32)w;
            c.h = (OPJ_UINT32)h;
            c.prec = 8;
        }
        opj_image_t* image = opj_image_create(3, comps, OPJ_CLRSPC_SRGB);
        if (!image)
            return false;
        // opj_image_create leaves the picture's area to the caller; the encoder takes its extent
        // from here.
        image->x1 = (OPJ_UINT32)w;
        image->y1 = (OPJ_UINT32)h;
        // OpenJPEG holds each component as a plane of its own, so the interleaved blue, green, red
        // bytes are spread over three arrays.
        for (int y = 0; y < h; ++y) {
            const BYTE* p = src.GetBits(0, y);
            for (int x = 0; x < w; ++x, p += 3) {
                size_t i = (size_t)y * w + x;
                image->comps[0].data[i] = p[2];
                image->comps[1].data[i] = p[1];
                image->comps[2].data[i] = p[0];
            }
        }
        opj_cparameters_t params;
        // The default resolution count suits larger pictures. For a shorter side of 10 the loop
        // below goes from 6 to 4, as 10 >> 5 and 10 >> 4 are 0 but 10 >> 3 is 1.
        opj_set_default_encoder_parameters(&params);
        double dRate = pOptions ? pOptions->GetDouble(1, 1.0) : 1.0;
        params.tcp_numlayers = 1;
        // Tells the encoder to share out the data by tcp_rates.
        params.cp_disto_alloc = 1;
        // The option is a fraction of the raw size, while OpenJPEG wants a ratio: 0.1 becomes 10.
        // Values outside 0 to 1, and 1 itself, give 0, which sets no size limit.
        params.tcp_rates[0] = dRate > 0 && dRate < 1 ? (float)(1.0 / dRate) : 0.0f;
        // Nonzero picks the irreversible 9/7 wavelet; otherwise the reversible 5/3 is used, which
        // loses nothing when there is no size limit.
        params.irreversible = pOptions && pOptions->GetInt(0, 0) != 0;
        params.tcp_mct = (char)(pOptions ? pOptions->GetInt(2, 1) != 0 : 1);
        // Small pictures need fewer resolutions than the default of six.
        while (params.numresolution > 1 && (w >> (params.numresolution - 1) < 1 || h >> (params.numresolution - 1) < 1))
            --params.numresolution;
        opj_codec_t* codec = opj_create_compress(m_bCodeStream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
        opj_stream_t* stream = MakeStream(pStream, false);
        bool bOk = false;
        if (codec && stream) {
            Silence(codec);
            // The calls depend on each other in this order; opj_end_compress completes the file,
            // so its result counts as well.
            bOk = opj_setup_encoder(codec, &params, image) && opj_start_compress(codec, image, stream) &&
                  opj_encode(codec, stream) && opj_end_compress(codec, stream);
        }
        if (stream)
            opj_stream_destroy(stream);
        if (codec)
            opj_destroy_codec(codec);
        opj_image_destroy(image);
        return bOk && ReportProgress(pProgress, 100);
    }

private:
    bool m_bCodeStream;
};

} // namespace

// The caller owns the returned codec.
BTICodec* CreateJp2Codec(bool bCodeStream)
{
    return new Jp2Codec(bCodeStream);
}
