// Dialog templates made into child windows' templates, for pages and form views.
#include "afxstate.h"
#include <stdlib.h>
#include <string.h>

namespace
{
#pragma pack(push, 1)
struct DLGTEMPLATEEX_HEAD {
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
};
#pragma pack(pop)
} // namespace

void AFXAPI AfxModifyTemplateStyle(void* pTemplate, DWORD nSize, DWORD dwRemoveStyle, DWORD dwAddStyle,
                                   DWORD dwAddExStyle);

// A heap copy (free it with free) of the dialog resource with dwAddStyle added and
// dwRemoveStyle removed from its style, and WS_EX_CONTROLPARENT added (tab keys go into it);
// NULL when the resource is missing.
void* AFXAPI AfxMakeChildTemplate(LPCTSTR lpszTemplateName, DWORD dwAddStyle, DWORD dwRemoveStyle)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInst, lpszTemplateName, (LPCSTR)RT_DIALOG);
    if (hResource == NULL) {
        hInst = AfxGetInstanceHandle();
        hResource = ::FindResourceA(hInst, lpszTemplateName, (LPCSTR)RT_DIALOG);
    }
    if (hResource == NULL)
        return NULL;
    DWORD nSize = ::SizeofResource(hInst, hResource);
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    const void* pSource = hTemplate != NULL ? ::LockResource(hTemplate) : NULL;
    if (pSource == NULL || nSize < sizeof(DLGTEMPLATE))
        return NULL;
    void* pCopy = malloc(nSize);
    if (pCopy == NULL)
        return NULL;
    memcpy(pCopy, pSource, nSize);
    AfxModifyTemplateStyle(pCopy, nSize, dwRemoveStyle, dwAddStyle, WS_EX_CONTROLPARENT);
    return pCopy;
}

// Changes the style of a dialog template in place, in either layout (plain or extended).
void AFXAPI AfxModifyTemplateStyle(void* pTemplate, DWORD nSize, DWORD dwRemoveStyle, DWORD dwAddStyle,
                                   DWORD dwAddExStyle)
{
    DLGTEMPLATEEX_HEAD* pEx = (DLGTEMPLATEEX_HEAD*)pTemplate;
    if (nSize >= sizeof(DLGTEMPLATEEX_HEAD) && pEx->dlgVer == 1 && pEx->signature == 0xFFFF) {
        pEx->style = (pEx->style & ~dwRemoveStyle) | dwAddStyle;
        pEx->exStyle |= dwAddExStyle;
    } else {
        DLGTEMPLATE* pPlain = (DLGTEMPLATE*)pTemplate;
        pPlain->style = (pPlain->style & ~dwRemoveStyle) | dwAddStyle;
        pPlain->dwExtendedStyle |= dwAddExStyle;
    }
}
