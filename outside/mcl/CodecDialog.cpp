// CodecDialog.cpp: the library's dialog for the bit rate and key frames of the free formats.
#include "Converter.h"
#include "resource.h"

// Shows a modal dialog that edits a copy of the bit rate and key frame settings, which replaces
// the caller's settings only when the dialog ends with OK.
extern HMODULE g_hModule;

namespace
{

const int MOST_KBPS = 50000;
const int MOST_SECONDS = 60;

INT_PTR CALLBACK CodecProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, so messages that arrive earlier must not
    // use it.
    McCodecSettings* settings = reinterpret_cast<McCodecSettings*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        settings = reinterpret_cast<McCodecSettings*>(lParam);
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        SetDlgItemInt(dialog, IDC_MCL_BITRATE, static_cast<UINT>(settings->bitRateKbps), FALSE);
        SetDlgItemInt(dialog, IDC_MCL_KEYFRAMES, static_cast<UINT>(settings->keySeconds), FALSE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // Empty or non-numeric text reads as 0, which stands for the automatic choice; larger
            // entries are capped, so 60000 becomes 50000.
            UINT kbps = GetDlgItemInt(dialog, IDC_MCL_BITRATE, nullptr, FALSE);
            UINT seconds = GetDlgItemInt(dialog, IDC_MCL_KEYFRAMES, nullptr, FALSE);
            settings->bitRateKbps = static_cast<int>(std::min<UINT>(kbps, MOST_KBPS));
            settings->keySeconds = static_cast<int>(std::min<UINT>(seconds, MOST_SECONDS));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL McShowCodecDialog(HWND owner, McCodecSettings& settings)
{
    McCodecSettings edited = settings;
    INT_PTR result =
        DialogBoxParam(g_hModule, MAKEINTRESOURCE(IDD_MCL_CODEC), owner, CodecProc, reinterpret_cast<LPARAM>(&edited));
    // Cancel and a dialog that could not be created both end here, leaving the caller's settings
    // untouched.
    if (result != IDOK)
        return FALSE;
    settings = edited;
    return TRUE;
}
