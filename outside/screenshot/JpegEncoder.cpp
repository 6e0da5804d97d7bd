// JpegEncoder.cpp: a baseline JPEG file through libjpeg, every colour at full resolution
// (no chroma subsampling), which keeps the edges of text and window frames clean.
#include "Picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
}

namespace
{

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back
// to the encoder, which gives up.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf resume;
    // The memory destination's buffer, which the encoder frees however it ends (kept here,
    // in memory that libjpeg writes through a pointer, so it is current after the jump).
    unsigned char* pBuffer = nullptr;
    unsigned long nSize = 0;
};

void OnJpegError(j_common_ptr pInfo)
{
    JpegError* pError = reinterpret_cast<JpegError*>(pInfo->err);
    longjmp(pError->resume, 1);
}

void OnJpegMessage(j_common_ptr) {}

} // namespace

bool EncodeJpeg(const RgbPicture& picture, int nQuality, std::vector<uint8_t>& out)
{
    if (picture.nWidth <= 0 || picture.nHeight <= 0 || picture.nWidth > JPEG_MAX_DIMENSION ||
        picture.nHeight > JPEG_MAX_DIMENSION)
        return false;
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.output_message = OnJpegMessage;
    if (setjmp(error.resume)) {
        jpeg_destroy_compress(&info);
        free(error.pBuffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &error.pBuffer, &error.nSize);
    info.image_width = static_cast<JDIMENSION>(picture.nWidth);
    info.image_height = static_cast<JDIMENSION>(picture.nHeight);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, nQuality, TRUE);
    for (int i = 0; i < info.num_components; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    out.assign(error.pBuffer, error.pBuffer + error.nSize);
    jpeg_destroy_compress(&info);
    free(error.pBuffer);
    return true;
}
