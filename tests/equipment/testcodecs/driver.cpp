// The Video for Windows drivers "vidc.kvt1" and "vidc.kvt2": a state of a fixed size each,
// which carries a quality, and a configuration dialog that edits it. They compress nothing;
// the filters over them pass the samples through.
#include <windows.h>

#include <vfw.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#include "resource.h"
#include "testcodecs.h"

extern HMODULE g_hInst;

namespace
{

// The state starts with this tag, its own size at offset 4 and the quality at offset 8; filler
// computed from the quality follows from KVTEST_STATE_HEADER_SIZE to the end.
const DWORD STATE_TAG = 'K' | ('V' << 8) | ('T' << 16) | ('S' << 24);

// One opened driver. Open allocates it and returns its address as the driver id, DriverProc gets
// it back with later messages, and DRV_CLOSE deletes it. The length of state is fixed at opening.
struct DriverInstance {
    DWORD fccHandler;
    std::vector<BYTE> state;
};

void PutDword(BYTE* p, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD GetDword(const BYTE* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

DWORD StateSize(DWORD fccHandler)
{
    // A handler other than the large one gets the small size.
    return fccHandler == KVTEST_DRIVER_LARGE ? KVTEST_LARGE_STATE_SIZE : KVTEST_SMALL_STATE_SIZE;
}

// The whole state that a quality makes.
void MakeState(std::vector<BYTE>& state, LONG quality)
{
    // The size is taken from the vector, so it must have its final length before this call.
    DWORD size = static_cast<DWORD>(state.size());
    PutDword(state.data(), STATE_TAG);
    PutDword(state.data() + 4, size);
    PutDword(state.data() + 8, static_cast<DWORD>(quality));
    // The filler depends on both quality and position: for quality 75, byte 100 is 75 * 7 + 100 =
    // 625, which is stored as 113.
    for (DWORD i = KVTEST_STATE_HEADER_SIZE; i < size; ++i)
        state[i] = static_cast<BYTE>(quality * 7 + i);
}

LONG Quality(const DriverInstance& driver)
{
    // The quality is kept only inside the state bytes, so the two cannot drift apart.
    return static_cast<LONG>(GetDword(driver.state.data() + 8));
}

bool IsValidState(const DriverInstance& driver, const BYTE* data, DWORD size)
{
    // The size is compared first, so the reads that follow stay inside the caller's buffer.
    if (size != driver.state.size() || GetDword(data) != STATE_TAG || GetDword(data + 4) != size)
        return false;
    LONG quality = static_cast<LONG>(GetDword(data + 8));
    if (quality < 0 || quality > 100)
        return false;
    // Checks the filler against the quality in the header. Changing 75 to 76 in the header alone
    // fails here, because each filler byte would have to rise by 7.
    for (DWORD i = KVTEST_STATE_HEADER_SIZE; i < size; ++i)
        if (data[i] != static_cast<BYTE>(quality * 7 + i))
            return false;
    return true;
}

LRESULT Open(ICOPEN* open)
{
    // Returning 0 refuses the opening. A null ICOPEN is accepted and opens the small driver.
    if (open && open->fccType != ICTYPE_VIDEO && open->fccType != mmioFOURCC('V', 'I', 'D', 'C'))
        return 0;
    DWORD handler = open ? open->fccHandler : KVTEST_DRIVER_SMALL;
    // Handlers arrive in the letter case the caller used.
    handler = mmioFOURCC(tolower(handler & 0xff), tolower((handler >> 8) & 0xff), tolower((handler >> 16) & 0xff),
                         tolower(handler >> 24));
    // StateSize and GetInfo compare the handler exactly, so the lower-casing has to come before
    // this line.
    DriverInstance* driver = new (std::nothrow) DriverInstance{handler, std::vector<BYTE>(StateSize(handler))};
    if (!driver)
        return 0;
    MakeState(driver->state, KVTEST_DEFAULT_QUALITY);
    if (open)
        open->dwError = ICERR_OK;
    return reinterpret_cast<LRESULT>(driver);
}

LRESULT GetInfo(const DriverInstance& driver, ICINFO* info, DWORD size)
{
    // Without a buffer the answer is the size to allocate; otherwise it is the number of bytes
    // filled in, or 0 if the buffer is too small.
    if (!info)
        return sizeof(ICINFO);
    if (size < sizeof(ICINFO))
        return 0;
    memset(info, 0, sizeof *info);
    info->dwSize = sizeof(ICINFO);
    info->fccType = ICTYPE_VIDEO;
    info->fccHandler = driver.fccHandler;
    info->dwVersion = 1;
    info->dwVersionICM = ICVERSION;
    bool large = driver.fccHandler == KVTEST_DRIVER_LARGE;
    wcscpy(info->szName, large ? L"KVT2" : L"KVT1");
    // The empty wide literal joins the narrow one from the macro and makes the whole string wide,
    // as ICINFO requires.
    wcscpy(info->szDescription, large ? L"" KVTEST_VFW_LARGE_CODEC : L"" KVTEST_VFW_CODEC);
    return sizeof(ICINFO);
}

INT_PTR CALLBACK ConfigureProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // Only WM_INITDIALOG carries the instance pointer, so it is stored in the dialog for the
        // OK button.
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        SetDlgItemInt(dialog, KVTEST_IDC_QUALITY, Quality(*reinterpret_cast<DriverInstance*>(lParam)), FALSE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            DriverInstance* driver = reinterpret_cast<DriverInstance*>(GetWindowLongPtr(dialog, DWLP_USER));
            BOOL valid = FALSE;
            UINT quality = GetDlgItemInt(dialog, KVTEST_IDC_QUALITY, &valid, FALSE);
            // An entry that is no unsigned number, or is above 100, leaves the state as it was;
            // the dialog closes all the same.
            if (valid && quality <= 100)
                MakeState(driver->state, static_cast<LONG>(quality));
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

LRESULT Configure(DriverInstance& driver, HWND parent)
{
    char answer[16];
    DWORD length = GetEnvironmentVariableA(KVTEST_CONFIGURE_ANSWER, answer, sizeof answer);
    // The call returns 0 when the variable is unset and the required size when the buffer is too
    // small, so only answers of 1 to 15 characters replace the dialog. This lets a configuration
    // run with nobody at the screen.
    if (length > 0 && length < sizeof answer) {
        long quality = strtol(answer, nullptr, 10);
        // An answer such as 150 changes nothing, yet the call still reports success and shows no
        // dialog.
        if (quality >= 0 && quality <= 100)
            MakeState(driver.state, quality);
        return ICERR_OK;
    }
    // The dialog is modal, so the driver it points to stays valid until this returns. Cancelling
    // also counts as success.
    DialogBoxParamA(g_hInst, MAKEINTRESOURCEA(IDD_DRIVER_CONFIG), parent, ConfigureProc,
                    reinterpret_cast<LPARAM>(&driver));
    return ICERR_OK;
}

LRESULT GetState(const DriverInstance& driver, void* data, DWORD size)
{
    // This is how ICGetStateSize asks for the length.
    if (!data)
        return static_cast<LRESULT>(driver.state.size());
    if (size < driver.state.size())
        return ICERR_BADSIZE;
    memcpy(data, driver.state.data(), driver.state.size());
    return ICERR_OK;
}

LRESULT SetState(DriverInstance& driver, const void* data, DWORD size)
{
    // A null state restores the default quality. It returns 0, the same value as a refusal.
    if (!data) {
        MakeState(driver.state, KVTEST_DEFAULT_QUALITY);
        return 0;
    }
    if (!IsValidState(driver, static_cast<const BYTE*>(data), size))
        return 0;
    memcpy(driver.state.data(), data, size);
    // The number of bytes taken, which is nonzero and so reads as success in CVfwCodec::SetState.
    return static_cast<LRESULT>(size);
}

} // namespace

extern "C" LRESULT CALLBACK DriverProc(DWORD_PTR id, HDRVR hdrvr, UINT message, LPARAM param1, LPARAM param2)
{
    DriverInstance* driver = reinterpret_cast<DriverInstance*>(id);
    switch (message) {
    // These arrive for the module as a whole, with no opened instance behind them.
    case DRV_LOAD:
    case DRV_FREE:
    case DRV_ENABLE:
    case DRV_DISABLE:
        return 1;
    case DRV_OPEN:
        return Open(reinterpret_cast<ICOPEN*>(param2));
    case DRV_CLOSE:
        delete driver;
        return 1;
    case DRV_QUERYCONFIGURE:
        return 0;
    default:
        break;
    }
    // From here on an instance is dereferenced, so messages without one go to the default handler
    // along with the system's own, which lie below DRV_USER.
    if (!driver || message < DRV_USER)
        return DefDriverProc(id, hdrvr, message, param1, param2);
    switch (message) {
    case ICM_GETINFO:
        return GetInfo(*driver, reinterpret_cast<ICINFO*>(param1), static_cast<DWORD>(param2));
    case ICM_CONFIGURE:
        // A parameter of -1 only asks whether a configuration dialog exists; it must not open one.
        return param1 == -1 ? ICERR_OK : Configure(*driver, reinterpret_cast<HWND>(param1));
    case ICM_ABOUT:
        return ICERR_UNSUPPORTED;
    case ICM_GETSTATE:
        return GetState(*driver, reinterpret_cast<void*>(param1), static_cast<DWORD>(param2));
    case ICM_SETSTATE:
        return SetState(*driver, reinterpret_cast<const void*>(param1), static_cast<DWORD>(param2));
    // No format is ever accepted, so a caller cannot get as far as compressing through these
    // drivers.
    case ICM_COMPRESS_QUERY:
    case ICM_COMPRESS_GET_FORMAT:
    case ICM_COMPRESS_BEGIN:
    case ICM_DECOMPRESS_QUERY:
        return ICERR_BADFORMAT;
    default:
        return ICERR_UNSUPPORTED;
    }
}
