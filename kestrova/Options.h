// Options.h: Kestrova's one settings object. 119 numbered options (OptionTable.h), each
// held as text in a typed slot and read or written by number through typed accessors, or
// through the one-line get_<Key>/put_<Key> members named after the keys; plus the four
// global hot keys. Loaded from the settings store at start-up, saved back at exit.
//
// Every accessor throws the invalid-argument exception (CInvalidArgException, E_INVALIDARG)
// for a number at or beyond the number of slots; callers pass fixed numbers and do not
// catch it.
#pragma once

#include <afx.h>
#include <afxtempl.h>

enum OptionType {
    OPTION_UNSET = 0,
    OPTION_INT = 1,
    OPTION_UINT = 2,
    OPTION_BOOL = 3,
    OPTION_STRING = 4,
    OPTION_DOUBLE = 5,
};

// One row of the option table.
struct OptionDef {
    LPCTSTR pszKey;
    int nType;
    LPCTSTR pszDefault;
};

// One slot: its type (OPTION_UNSET until the first store) and its text.
struct COptionValue {
    int nType = OPTION_UNSET;
    CString strValue;
};

class COptions
{
public:
    enum OptionId : unsigned {
#define KV_OPTION(n, key, kind, def) OPT_##key = n,
#include "OptionTable.h"
#undef KV_OPTION
        OPTION_COUNT
    };

    static const int HOTKEY_COUNT = 4;

    COptions();

    // The option table.
    static const OptionDef* GetDef(unsigned n);

    // Typed reads; the wrong type gives -1, 0, FALSE, 0.0 (any type for GetString).
    int GetInt(unsigned n) const;
    UINT GetUInt(unsigned n) const;
    BOOL GetBool(unsigned n) const;
    CString GetString(unsigned n) const;
    double GetDouble(unsigned n) const;

    // Typed stores: only into an unset slot or one of the same type, else FALSE.
    BOOL SetInt(unsigned n, int nValue);
    BOOL SetUInt(unsigned n, UINT nValue); // clamped for options 23 to 86
    BOOL SetBool(unsigned n, BOOL bValue);
    BOOL SetString(unsigned n, LPCTSTR pszValue);
    BOOL SetDouble(unsigned n, double dValue);

    static UINT ClampValue(unsigned n, UINT nValue);
    void SetDefault(unsigned n);

    BOOL Init();
    BOOL Load();
    BOOL Save();
    BOOL LoadHotkeys();
    void SaveHotkeys();
    BOOL Backup();
    BOOL Restore();
    void TraceAllOptions();

    // Option ScreenArea kept as "left,top,width,height".
    void get_ScreenArea(RECT& rc) const;
    BOOL put_ScreenArea(int nLeft, int nTop, int nRight, int nBottom);

    // The global hot keys (start/stop, pause/resume, few frames, screenshot).
    ACCEL m_Accel[HOTKEY_COUNT];

    // clang-format off
#define KV_OPTION_ACCESSORS(n, key, GetType, Get, SetType, Set) \
    GetType get_##key() const { return Get(n); } \
    BOOL put_##key(SetType value) { return Set(n, value); }
#define KV_OPTION_Int(n, key) KV_OPTION_ACCESSORS(n, key, int, GetInt, int, SetInt)
#define KV_OPTION_UInt(n, key) KV_OPTION_ACCESSORS(n, key, UINT, GetUInt, UINT, SetUInt)
#define KV_OPTION_Bool(n, key) KV_OPTION_ACCESSORS(n, key, BOOL, GetBool, BOOL, SetBool)
#define KV_OPTION_String(n, key) KV_OPTION_ACCESSORS(n, key, CString, GetString, LPCTSTR, SetString)
#define KV_OPTION_Double(n, key) KV_OPTION_ACCESSORS(n, key, double, GetDouble, double, SetDouble)
#define KV_OPTION_UIntMax1(n, key) \
    UINT get_##key() const { return GetUInt(n) > 1 ? 1 : GetUInt(n); } \
    BOOL put_##key(UINT value) { return SetUInt(n, value); }
#define KV_OPTION_Area(n, key)
#define KV_OPTION(n, key, kind, def) KV_OPTION_##kind(n, key)
#include "OptionTable.h"
#undef KV_OPTION
#undef KV_OPTION_Int
#undef KV_OPTION_UInt
#undef KV_OPTION_UIntMax1
#undef KV_OPTION_Bool
#undef KV_OPTION_String
#undef KV_OPTION_Double
#undef KV_OPTION_Area
#undef KV_OPTION_ACCESSORS
    // clang-format on

private:
    const COptionValue& Slot(unsigned n) const;
    COptionValue& Slot(unsigned n);
    BOOL Store(unsigned n, int nType, LPCTSTR pszText);

    CArray<COptionValue, const COptionValue&> m_aBackup;
    CArray<COptionValue, const COptionValue&> m_aValues;
};

// The program's options.
extern COptions g_Options;
