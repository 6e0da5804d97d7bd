// ConvertPage.h: the base of the conversion dialog's format pages. A page owes a reload of
// its controls from the current source file (OnNewData) until it has made one while
// visible: the dialog tells every page of a new source, and a hidden page makes its
// reload when it is next shown.
#pragma once

#include "GenericPage.h"

class CConvertPage : public CGenericPage
{
    DECLARE_DYNAMIC(CConvertPage)
public:
    explicit CConvertPage(UINT nIDTemplate);
    ~CConvertPage() override;

    // Reloads the page's controls from the current source file.
    virtual void OnNewData() = 0;
    // A new source: a visible page reloads at once, a hidden one owes it.
    virtual void NotifyNewData();
    // A page that owes a reload makes it once it is visible.
    virtual void RefreshIfPending();

    BOOL m_bNewDataPending;
};
