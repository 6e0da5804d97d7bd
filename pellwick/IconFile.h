// IconFile.h: icon and cursor files: the decoder Pellwick gives the image layer, the icon
// built from a bitmap with the stored settings, and its writer.
#pragma once
#include <afxwin.h>

struct IconBuild {
    HBITMAP hBitmap = NULL;
    bool bIcon = true;
    int nWidth = 0, nHeight = 0; // 0: the system icon size
    bool bTransparent = false;
    COLORREF clrTransparent = 0; // 0: the top-left pixel's colour
    int xHotSpot = 0, yHotSpot = 0;
};

class CIconFile
{
public:
    CIconFile() : m_hIcon(NULL), m_bAttached(false) {}
    ~CIconFile() { Destroy(); }
    BOOL Create(const IconBuild& build);
    // 1 written, 0 failed; nType 1 icon, 2 cursor; nColors 2, 16 or 256.
    int Save(LPCTSTR pszPath, int nType, int nColors);
    BOOL Attach(HICON hIcon);
    HICON Detach();
    void Destroy();
    HICON GetIcon() const { return m_hIcon; }

private:
    HICON m_hIcon;
    bool m_bAttached;
};

// 1 saved, 0 failed; with IcoParams1 and IcoParams2 (nType 1 icon, 2 cursor).
int SaveIconFile(LPCTSTR pszPath, HBITMAP hBitmap, int nType);
// Gives the image layer the icon and cursor decoder.
void RegisterIconCodec();
// The build record of the stored settings.
IconBuild IconBuildFromSettings(HBITMAP hBitmap, int nType, DWORD nIcoParams1, DWORD nIcoParams2);
int IconColorsFromSettings(DWORD nIcoParams1);
