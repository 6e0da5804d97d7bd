// pwimage: Pellwick's image files from the command line (for the end-to-end tests and the
// benchmark).
//   pwimage save <picture> <output> [Setting=value ...]   opens the picture and saves it
//        through Pellwick's saving with the stored parameter layouts set as given
//   pwimage load <file> <output.bmp>                      opens any file Pellwick opens and
//        writes its picture as a 24-bit bitmap
// Exit codes: 0 done, 1 arguments, 2 the input could not be read, 3 the output not written.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "IconFile.h"
#include "ImageObjectEx.h"
#include "PellwickApp.h"
#include "ShellUtil.h"

namespace
{

bool SetSetting(const char* pszAssignment)
{
    const char* pEquals = strchr(pszAssignment, '=');
    if (!pEquals)
        return false;
    CString strName(pszAssignment, (int)(pEquals - pszAssignment));
    int nValue = (int)strtoul(pEquals + 1, NULL, 0);
    struct {
        const char* pszName;
        int* pField;
    } fields[] = {{"BmpParams", &theApp.BmpParams},   {"GifParams", &theApp.GifParams},
                  {"JpgParams", &theApp.JpgParams},   {"TiffParams", &theApp.TiffParams},
                  {"PngParams", &theApp.PngParams},   {"Jp2Params", &theApp.Jp2Params},
                  {"IcoParams1", &theApp.IcoParams1}, {"IcoParams2", &theApp.IcoParams2}};
    for (auto& f : fields)
        if (strName == f.pszName) {
            *f.pField = nValue;
            return true;
        }
    if (strName == "TiffTitle" || strName == "TiffAuthor" || strName == "TiffDescription") {
        char* pTarget = strName == "TiffTitle"    ? theApp.m_szTiffTitle
                        : strName == "TiffAuthor" ? theApp.m_szTiffAuthor
                                                  : theApp.m_szTiffDescription;
        lstrcpynA(pTarget, pEquals + 1, 81);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    SetUnattendedAnswer(IDOK);
    RegisterIconCodec();
    CImageObjectEx image;
    if (LoadImageFile(image, argv[2]) != 0 || !image.GetObjectDataPtr()->IsLoaded()) {
        fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    if (strcmp(argv[1], "load") == 0) {
        BTCImageObject out;
        out.Attach(*image.GetObjectDataPtr());
        out.GetObjectDataPtr()->ConvertTo24BPP();
        return out.Save(argv[3], BTCImageObject::GetCodecIdFromFormat("BMP", BTCODEC_ENCODERS)) == 0 ? 0 : 3;
    }
    if (strcmp(argv[1], "save") != 0)
        return 1;
    for (int i = 4; i < argc; ++i)
        if (!SetSetting(argv[i]))
            return 1;
    return SaveImageFile(GetImageFileType(argv[3]), argv[3], image) == 1 ? 0 : 3;
}
