// shot_app: shows pictures of known pixels on the screen and has the screenshot library
// write them, for the test that reads the files back with an independent reader.
//
//   shot_app <folder>
//
// For each picture it writes <name>.rgb (the pixels it drew, 8-bit RGB, rows top down) and
// <name>.<ext> for the extensions of the picture through SaveScreenshot, and prints a line
// "<name>.<ext> <width>x<height> <result>". Then the calls that must fail, one line each,
// "refused <what> <result>". The exit code is 0 when every call answered as it should.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

typedef BOOL(WINAPI* SaveScreenshotProc)(int, int, int, int, const char*);

struct Picture {
    const char* pszName;
    int nWidth, nHeight;
    std::vector<unsigned char> rgb;
    std::vector<const char*> extensions;
};

void Put(Picture& p, int x, int y, unsigned r, unsigned g, unsigned b)
{
    unsigned char* px = &p.rgb[3 * (static_cast<size_t>(y) * p.nWidth + x)];
    px[0] = static_cast<unsigned char>(r);
    px[1] = static_cast<unsigned char>(g);
    px[2] = static_cast<unsigned char>(b);
}

Picture Make(const char* pszName, int nWidth, int nHeight, std::vector<const char*> extensions)
{
    Picture p{pszName, nWidth, nHeight, std::vector<unsigned char>(static_cast<size_t>(nWidth) * nHeight * 3),
              extensions};
    return p;
}

// Flat blocks of a few colours, one-pixel lines and dots, as a window's face has them; an odd
// width, so that the bitmap's rows need padding.
Picture Flat()
{
    Picture p = Make("flat", 203, 117, {".bmp", ".gif", ".jpg", ".unk", ".JPEG"});
    static const unsigned COLOURS[][3] = {{212, 208, 200}, {255, 255, 255}, {0, 0, 0},      {10, 36, 106},
                                          {255, 0, 0},     {0, 128, 0},     {128, 128, 128}};
    for (int y = 0; y < p.nHeight; ++y)
        for (int x = 0; x < p.nWidth; ++x) {
            const unsigned* c = COLOURS[(x / 29 + y / 39) % 7];
            if (x % 50 == 7 || y % 40 == 13)
                c = COLOURS[2];
            if ((x * 7 + y * 3) % 97 == 0)
                c = COLOURS[4];
            Put(p, x, y, c[0], c[1], c[2]);
        }
    return p;
}

// Smooth ramps of every colour: more than 256 colours.
Picture Gradient()
{
    Picture p = Make("gradient", 256, 96, {".bmp", ".gif", ".jpg"});
    for (int y = 0; y < p.nHeight; ++y)
        for (int x = 0; x < p.nWidth; ++x)
            Put(p, x, y, x, y * 255 / (p.nHeight - 1), (x + 2 * y) & 255);
    return p;
}

// Random pixels of 200 random colours: many codes, so the coder's table fills and is
// cleared again and again.
Picture Noise()
{
    Picture p = Make("noise", 320, 240, {".gif", ".bmp"});
    srand(12345);
    unsigned palette[200][3];
    for (auto& c : palette)
        for (unsigned& v : c)
            v = static_cast<unsigned>(rand() & 255);
    for (int y = 0; y < p.nHeight; ++y)
        for (int x = 0; x < p.nWidth; ++x) {
            const unsigned* c = palette[rand() % 200];
            Put(p, x, y, c[0], c[1], c[2]);
        }
    return p;
}

Picture Dot()
{
    Picture p = Make("dot", 1, 1, {".gif", ".bmp", ".jpg"});
    Put(p, 0, 0, 17, 34, 51);
    return p;
}

const Picture* g_pShown = nullptr;

LRESULT CALLBACK ShowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && g_pShown) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        // The pixels as 32-bit BGRX rows, top down.
        std::vector<unsigned char> bgrx(static_cast<size_t>(g_pShown->nWidth) * g_pShown->nHeight * 4);
        for (size_t i = 0; i < bgrx.size() / 4; ++i) {
            bgrx[4 * i] = g_pShown->rgb[3 * i + 2];
            bgrx[4 * i + 1] = g_pShown->rgb[3 * i + 1];
            bgrx[4 * i + 2] = g_pShown->rgb[3 * i];
        }
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = g_pShown->nWidth;
        info.bmiHeader.biHeight = -g_pShown->nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        SetDIBitsToDevice(hdc, 0, 0, g_pShown->nWidth, g_pShown->nHeight, 0, 0, 0, g_pShown->nHeight, bgrx.data(),
                          &info, DIB_RGB_COLORS);
        EndPaint(hWnd, &ps);
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

void Pump(DWORD nMs)
{
    for (DWORD dwStart = GetTickCount(); GetTickCount() - dwStart < nMs;) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    }
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool bDone = fwrite(data.data(), 1, data.size(), f) == data.size();
    return fclose(f) == 0 && bDone;
}

const int LEFT = 40, TOP = 40;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: shot_app <folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    char szModule[MAX_PATH];
    GetModuleFileNameA(NULL, szModule, MAX_PATH);
    std::string library = szModule;
    library = library.substr(0, library.rfind('\\')) + "\\Pellwick\\Screenshot.dll";
    HMODULE hLibrary = LoadLibraryExA(library.c_str(), NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    SaveScreenshotProc pfnSave =
        hLibrary ? reinterpret_cast<SaveScreenshotProc>(GetProcAddress(hLibrary, "SaveScreenshot")) : nullptr;
    if (!pfnSave) {
        fprintf(stderr, "no SaveScreenshot in %s\n", library.c_str());
        return 3;
    }

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ShowProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "ShotPicture";
    RegisterClassA(&wc);
    int nFailures = 0;
    for (const Picture& picture : {Flat(), Gradient(), Noise(), Dot()}) {
        g_pShown = &picture;
        HWND hWnd = CreateWindowExA(WS_EX_TOPMOST, "ShotPicture", "", WS_POPUP | WS_VISIBLE, LEFT, TOP, picture.nWidth,
                                    picture.nHeight, NULL, NULL, wc.hInstance, NULL);
        UpdateWindow(hWnd);
        Pump(150);
        std::string base = folder + "\\" + picture.pszName;
        nFailures += !WriteFileBytes(base + ".rgb", picture.rgb);
        for (const char* pszExtension : picture.extensions) {
            BOOL bResult =
                pfnSave(LEFT, TOP, LEFT + picture.nWidth, TOP + picture.nHeight, (base + pszExtension).c_str());
            printf("%s%s %dx%d %d\n", picture.pszName, pszExtension, picture.nWidth, picture.nHeight, bResult);
            nFailures += !bResult;
        }
        DestroyWindow(hWnd);
        Pump(50);
    }

    struct Refusal {
        const char* pszWhat;
        int l, t, r, b;
        std::string path;
    } refusals[] = {
        {"empty", 10, 10, 10, 50, folder + "\\empty.bmp"},
        {"reversed", 50, 50, 10, 10, folder + "\\reversed.bmp"},
        {"huge", 0, 0, 40000, 10, folder + "\\huge.bmp"},
        {"overflow", -2147483647 - 1, 0, 2147483647, 10, folder + "\\overflow.bmp"},
        {"no-path", 0, 0, 10, 10, ""},
        {"missing-folder", 0, 0, 10, 10, folder + "\\missing\\shot.bmp"},
        {"long-path", 0, 0, 10, 10, folder + "\\" + std::string(300, 'x') + ".bmp"},
    };
    for (const Refusal& r : refusals) {
        BOOL bResult = pfnSave(r.l, r.t, r.r, r.b, r.path.c_str());
        printf("refused %s %d\n", r.pszWhat, bResult);
        nFailures += bResult != FALSE;
    }
    BOOL bNull = pfnSave(0, 0, 10, 10, nullptr);
    printf("refused null-path %d\n", bNull);
    nFailures += bNull != FALSE;
    fflush(stdout);
    FreeLibrary(hLibrary);
    return nFailures == 0 ? 0 : 1;
}
