// CBCGWorkspace: the kit's part of the application object. Its entry functions read and write
// settings through the kit's registry objects (CBCGRegistrySP), in the section
//   Software\<registry key>\<application name>\<registry base>\<subsection>
// (the registry key and application name of the application object, the registry base of
// SetRegistryBase, empty by default, so that entries lie in the application's profile key).
// Reads never throw: a store that fails while reading gives the entry's default.
#pragma once
#include "BCGRegistry.h"

class CBCGContextMenuManager;
class CBCGKeyboardManager;
class CBCGToolBar;
class CControlBar;
class CFrameWnd;

class CBCGWorkspace
{
public:
    CBCGWorkspace() = default;
    virtual ~CBCGWorkspace() = default;

    void SetRegistryBase(LPCTSTR lpszSectionName = NULL);
    LPCTSTR GetRegistryBase() const { return m_strRegSection; }
    // The key path of a subsection of the registry base (always ending in "\").
    CString GetRegSectionPath(LPCTSTR szSectionAdd = _T("")) const;

    // Entries of the registry base itself.
    int GetInt(LPCTSTR lpszEntry, int nDefault = 0);
    CString GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault = _T(""));
    // *ppData (new BYTE[], the caller deletes it) and *pBytes; NULL and 0 when missing.
    BOOL GetBinary(LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL GetObject(LPCTSTR lpszEntry, CObject& obj);
    BOOL WriteInt(LPCTSTR lpszEntry, int nValue);
    BOOL WriteString(LPCTSTR lpszEntry, LPCTSTR lpszVal);
    BOOL WriteBinary(LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    BOOL WriteObject(LPCTSTR lpszEntry, CObject& obj);

    // Entries of a subsection of the registry base.
    int GetSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault = 0);
    CString GetSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = _T(""));
    BOOL GetSectionBinary(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL GetSectionObject(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, CObject& obj);
    BOOL WriteSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteSectionString(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteSectionBinary(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    BOOL WriteSectionObject(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, CObject& obj);
    BOOL DeleteSectionValue(LPCTSTR lpszSubSection, LPCTSTR lpszEntry);

    // ---- the program's managers and window state -----------------------------------
    // Made once for the program; BCGCBCleanUp frees them.
    BOOL InitContextMenuManager();
    BOOL InitKeyboardManager();
    CBCGContextMenuManager* GetContextMenuManager();
    CBCGKeyboardManager* GetKeyboardManager();
    static void DestroyManagers();
    // The frame's position, its bars (which show, their text labels, the buttons of the bars
    // the user customised) and the popups' shadows and animation, under the subsection
    // "Workspace" (lpszSectionName: another one). The kit's frames load it when made and save
    // it when the main frame closes. Missing, out-of-range or damaged values leave the
    // program's own settings.
    virtual BOOL LoadState(CFrameWnd* pFrame, LPCTSTR lpszSectionName = NULL);
    virtual BOOL SaveState(CFrameWnd* pFrame, LPCTSTR lpszSectionName = NULL);
    // The application object as a workspace (NULL when the application is none).
    static CBCGWorkspace* GetAppWorkspace();

protected:
    void LoadBarState(CControlBar* pBar, CBCGToolBar* pToolBar, LPCTSTR lpszSection);
    CString m_strRegSection;
};
