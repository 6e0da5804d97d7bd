// Options.cpp: the option table, typed slots, clamps, load and save through the
// workspace's settings entries, and the hot-key table.
#include "Options.h"

#include <afxwin.h>
#include <cstdio>
#include <cstring>

#include "AppUtil.h"
#include "BCGWorkspace.h"
#include "dbg_util.h"

COptions g_Options;

namespace
{

const OptionDef OPTION_TABLE[] = {
#define KV_OPTION_KIND_Int OPTION_INT
#define KV_OPTION_KIND_UInt OPTION_UINT
#define KV_OPTION_KIND_UIntMax1 OPTION_UINT
#define KV_OPTION_KIND_Bool OPTION_BOOL
#define KV_OPTION_KIND_String OPTION_STRING
#define KV_OPTION_KIND_Double OPTION_DOUBLE
#define KV_OPTION_KIND_Area OPTION_STRING
#define KV_OPTION(n, key, kind, def) {_T(#key), KV_OPTION_KIND_##kind, _T(def)},
#include "OptionTable.h"
#undef KV_OPTION
};
static_assert(sizeof OPTION_TABLE / sizeof OPTION_TABLE[0] == COptions::OPTION_COUNT, "one row per option");

const TCHAR HOTKEYS_ENTRY[] = _T("Hotkeys");

// The settings entries are those of the application's workspace.
CBCGWorkspace* GetWorkspace()
{
    return dynamic_cast<CBCGWorkspace*>(AfxGetApp());
}

// The global hot keys as built: F3 start/stop, F4 pause/resume, F5 few frames, F10 screenshot.
const ACCEL DEFAULT_HOTKEYS[COptions::HOTKEY_COUNT] = {
    {FVIRTKEY, VK_F3, 1}, {FVIRTKEY, VK_F4, 1}, {FVIRTKEY, VK_F5, 1}, {FVIRTKEY, VK_F10, 1}};

CString FormatValue(LPCTSTR pszFormat, ...) AFX_PRINTF_FORMAT(1, 2);

CString FormatValue(LPCTSTR pszFormat, ...)
{
    CString strText;
    va_list args;
    va_start(args, pszFormat);
    strText.FormatV(pszFormat, args);
    va_end(args);
    return strText;
}

} // namespace

COptions::COptions() : m_aBackup(), m_aValues()
{
    static_assert(sizeof m_Accel == 24, "four accelerator records of 6 bytes");
    memcpy(m_Accel, DEFAULT_HOTKEYS, sizeof m_Accel);
}

const OptionDef* COptions::GetDef(unsigned n)
{
    return n < OPTION_COUNT ? &OPTION_TABLE[n] : nullptr;
}

const COptionValue& COptions::Slot(unsigned n) const
{
    if (n >= static_cast<unsigned>(m_aValues.GetSize()))
        AfxThrowInvalidArgException();
    return m_aValues[n];
}

COptionValue& COptions::Slot(unsigned n)
{
    if (n >= static_cast<unsigned>(m_aValues.GetSize()))
        AfxThrowInvalidArgException();
    return m_aValues[n];
}

int COptions::GetInt(unsigned n) const
{
    const COptionValue& slot = Slot(n);
    return slot.nType == OPTION_INT ? _ttoi(slot.strValue) : -1;
}

UINT COptions::GetUInt(unsigned n) const
{
    const COptionValue& slot = Slot(n);
    return slot.nType == OPTION_UINT ? static_cast<UINT>(_tcstoul(slot.strValue, nullptr, 10)) : 0;
}

BOOL COptions::GetBool(unsigned n) const
{
    const COptionValue& slot = Slot(n);
    return slot.nType == OPTION_BOOL && slot.strValue != _T("0");
}

CString COptions::GetString(unsigned n) const
{
    return Slot(n).strValue;
}

double COptions::GetDouble(unsigned n) const
{
    const COptionValue& slot = Slot(n);
    return slot.nType == OPTION_DOUBLE ? _ttof(slot.strValue) : 0.0;
}

BOOL COptions::Store(unsigned n, int nType, LPCTSTR pszText)
{
    COptionValue& slot = Slot(n);
    if (slot.nType != OPTION_UNSET && slot.nType != nType)
        return FALSE;
    slot.nType = nType;
    slot.strValue = pszText;
    return TRUE;
}

BOOL COptions::SetInt(unsigned n, int nValue)
{
    return Store(n, OPTION_INT, FormatValue(_T("%d"), nValue));
}

BOOL COptions::SetUInt(unsigned n, UINT nValue)
{
    if (n >= OPT_Overlays && n <= OPT_VideoScale)
        nValue = ClampValue(n, nValue);
    return Store(n, OPTION_UINT, FormatValue(_T("%u"), nValue));
}

BOOL COptions::SetBool(unsigned n, BOOL bValue)
{
    return Store(n, OPTION_BOOL, bValue ? _T("1") : _T("0"));
}

BOOL COptions::SetString(unsigned n, LPCTSTR pszValue)
{
    return Store(n, OPTION_STRING, pszValue ? pszValue : _T(""));
}

BOOL COptions::SetDouble(unsigned n, double dValue)
{
    return Store(n, OPTION_DOUBLE, FormatValue(_T("%f"), dValue));
}

UINT COptions::ClampValue(unsigned n, UINT nValue)
{
    switch (n) {
    case OPT_Overlays:
        return nValue > 1 ? 1 : nValue;
    case OPT_BytesPerSample:
    case OPT_Channels:
        return nValue == 0 ? 1 : (nValue > 2 ? 2 : nValue);
    case OPT_SamplesPerSecond:
        return nValue > 3 ? 3 : nValue;
    case OPT_FlashScale:
    case OPT_VideoScale:
        return nValue < 10 ? 10 : (nValue > 100 ? 100 : nValue);
    default:
        return nValue;
    }
}

void COptions::SetDefault(unsigned n)
{
    const OptionDef* pDef = GetDef(n);
    if (!pDef)
        AfxThrowInvalidArgException();
    switch (pDef->nType) {
    case OPTION_INT:
        SetInt(n, _ttoi(pDef->pszDefault));
        break;
    case OPTION_UINT:
        SetUInt(n, static_cast<UINT>(_ttoi(pDef->pszDefault)));
        break;
    case OPTION_BOOL:
        SetBool(n, strcmp(pDef->pszDefault, _T("0")) != 0);
        break;
    case OPTION_STRING:
        SetString(n, pDef->pszDefault);
        break;
    case OPTION_DOUBLE:
        SetDouble(n, _ttof(pDef->pszDefault));
        break;
    default:
        DbgTrace(1, "Unknown option type!");
    }
}

BOOL COptions::Init()
{
    m_aValues.RemoveAll();
    for (unsigned n = 0; n < OPTION_COUNT; ++n)
        m_aValues.Add(COptionValue());
    for (unsigned n = 0; n < OPTION_COUNT; ++n)
        SetDefault(n);
    return TRUE;
}

BOOL COptions::Load()
{
    DbgTrace(3, "[COptions::Load]");
    Init();
    CBCGWorkspace* pWorkspace = GetWorkspace();
    for (unsigned n = 0; pWorkspace && n < OPTION_COUNT; ++n) {
        const OptionDef& def = OPTION_TABLE[n];
        switch (def.nType) {
        case OPTION_INT:
            SetInt(n, pWorkspace->GetInt(def.pszKey, _ttoi(def.pszDefault)));
            break;
        case OPTION_UINT:
            SetUInt(n, static_cast<UINT>(pWorkspace->GetInt(def.pszKey, _ttoi(def.pszDefault))));
            break;
        case OPTION_BOOL:
            SetBool(n, pWorkspace->GetInt(def.pszKey, _ttoi(def.pszDefault)) != 0);
            break;
        case OPTION_STRING: {
            CString strValue = pWorkspace->GetString(def.pszKey, _T(""));
            SetString(n, strValue.IsEmpty() ? def.pszDefault : (LPCTSTR)strValue);
            break;
        }
        case OPTION_DOUBLE: {
            // Only a complete 8-byte value is taken; a shorter entry keeps the default.
            BYTE* pData = nullptr;
            UINT nBytes = 0;
            if (pWorkspace->GetBinary(def.pszKey, &pData, &nBytes) && pData && nBytes >= sizeof(double)) {
                double dValue;
                memcpy(&dValue, pData, sizeof dValue);
                SetDouble(n, dValue);
            }
            delete[] pData;
            break;
        }
        default:
            DbgTrace(1, "Unknown option type!");
        }
    }
    if (!LoadHotkeys())
        DbgTrace(1, "  Could not load hotkeys!");
    return TRUE;
}

BOOL COptions::Save()
{
    DbgTrace(3, "[COptions::Save]");
    CBCGWorkspace* pWorkspace = GetWorkspace();
    for (unsigned n = 0; pWorkspace && n < OPTION_COUNT; ++n) {
        const OptionDef& def = OPTION_TABLE[n];
        switch (def.nType) {
        case OPTION_INT:
            pWorkspace->WriteInt(def.pszKey, GetInt(n));
            break;
        case OPTION_UINT:
            pWorkspace->WriteInt(def.pszKey, static_cast<int>(GetUInt(n)));
            break;
        case OPTION_BOOL:
            pWorkspace->WriteInt(def.pszKey, GetBool(n) ? 1 : 0);
            break;
        case OPTION_STRING:
            pWorkspace->WriteString(def.pszKey, GetString(n));
            break;
        case OPTION_DOUBLE: {
            double dValue = GetDouble(n);
            pWorkspace->WriteBinary(def.pszKey, reinterpret_cast<LPBYTE>(&dValue), sizeof dValue);
            break;
        }
        default:
            DbgTrace(1, "Unknown option type!");
        }
    }
    SaveHotkeys();
    return TRUE;
}

BOOL COptions::LoadHotkeys()
{
    DbgTrace(3, "[COptions::LoadHotkeys]");
    CBCGWorkspace* pWorkspace = GetWorkspace();
    BYTE* pData = nullptr;
    UINT nCount = 0;
    if (pWorkspace)
        pWorkspace->GetBinary(HOTKEYS_ENTRY, &pData, &nCount);
    if (!pData) {
        DbgTrace(1, "  pData == NULL");
        return FALSE;
    }
    BOOL bLoaded = FALSE;
    if (nCount > sizeof m_Accel) {
        DbgTrace(1, "  nCount > sizeof(m_Accel)");
    } else {
        memcpy(m_Accel, pData, nCount);
        bLoaded = TRUE;
    }
    delete[] pData;
    return bLoaded;
}

void COptions::SaveHotkeys()
{
    DbgTrace(3, "[COptions::SaveHotkeys]");
    if (CBCGWorkspace* pWorkspace = GetWorkspace())
        pWorkspace->WriteBinary(HOTKEYS_ENTRY, reinterpret_cast<LPBYTE>(m_Accel), sizeof m_Accel);
}

BOOL COptions::Backup()
{
    DbgTrace(3, "[COptions::Backup]\n");
    if (m_aValues.GetSize() == 0)
        return FALSE;
    m_aBackup.RemoveAll();
    for (INT_PTR i = 0; i < m_aValues.GetSize(); ++i)
        m_aBackup.Add(m_aValues[i]);
    return TRUE;
}

BOOL COptions::Restore()
{
    DbgTrace(3, "[COptions::Restore]\n");
    if (m_aBackup.GetSize() != m_aValues.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < m_aValues.GetSize(); ++i)
        m_aValues[i] = m_aBackup[i];
    m_aBackup.RemoveAll();
    return TRUE;
}

void COptions::TraceAllOptions()
{
    DbgTrace(3, "[COptions::TraceAllOptions]");
    for (INT_PTR i = 0; i < m_aValues.GetSize(); ++i)
        DbgTrace(6, "  Name: %s, Value: %s", OPTION_TABLE[i].pszKey, (LPCTSTR)m_aValues[i].strValue);
}

void COptions::get_ScreenArea(RECT& rc) const
{
    DbgTrace(3, "[COptions::get_ScreenArea]");
    int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    _stscanf(GetString(OPT_ScreenArea), _T("%d,%d,%d,%d"), &nLeft, &nTop, &nWidth, &nHeight);
    rc.left = nLeft;
    rc.top = nTop;
    rc.right = nLeft + nWidth;
    rc.bottom = nTop + nHeight;
}

BOOL COptions::put_ScreenArea(int nLeft, int nTop, int nRight, int nBottom)
{
    DbgTrace(3, "[COptions::put_ScreenArea]");
    SetString(OPT_ScreenArea, FormatValue(_T("%d,%d,%d,%d"), nLeft, nTop, nRight - nLeft, nBottom - nTop));
    return TRUE;
}
