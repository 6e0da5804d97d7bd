// CBCGToolBarImages: commands' pictures, shared by image size; a bar's images seen as one list.
#include "BCGToolBar.h"
#include <algorithm>
#include <memory>

namespace
{
std::vector<std::unique_ptr<CBCGToolBarImages>>& SharedCollections()
{
    static std::vector<std::unique_ptr<CBCGToolBarImages>> s_collections;
    return s_collections;
}

// Copies image iImage of one list to the end of another (mask included).
BOOL CopyImage(CImageList& dest, const CImageList& src, int iImage)
{
    HICON hIcon = ImageList_GetIcon(src, iImage, ILD_NORMAL);
    if (hIcon == NULL)
        return FALSE;
    BOOL bAdded = ImageList_AddIcon(dest, hIcon) >= 0;
    ::DestroyIcon(hIcon);
    return bAdded;
}
} // namespace

CBCGToolBarImages* CBCGToolBarImages::ForSize(CSize sizeImage)
{
    for (auto& pImages : SharedCollections()) {
        if (pImages->GetImageSize() == sizeImage)
            return pImages.get();
    }
    SharedCollections().push_back(std::make_unique<CBCGToolBarImages>());
    SharedCollections().back()->SetImageSize(sizeImage);
    return SharedCollections().back().get();
}

void CBCGToolBarImages::DestroyShared()
{
    SharedCollections().clear();
}

CBCGToolBarImages* CBCGToolBarImages::FindCommand(UINT uiCmd, CSize* pSize)
{
    for (auto& pImages : SharedCollections()) {
        if (pImages->GetCommandImage(uiCmd) >= 0) {
            if (pSize != NULL)
                *pSize = pImages->GetImageSize();
            return pImages.get();
        }
    }
    return NULL;
}

void CBCGToolBarImages::CreateLists()
{
    if (m_Normal.m_hImageList != NULL)
        return;
    m_Normal.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 8);
    m_Hot.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR24 | ILC_MASK, 0, 8);
}

void CBCGToolBarImages::Clear()
{
    m_Normal.DeleteImageList();
    m_Hot.DeleteImageList();
    m_Commands.clear();
}

int CBCGToolBarImages::GetCommandImage(UINT uiCmd) const
{
    auto it = m_Commands.find(uiCmd);
    return it != m_Commands.end() ? it->second : -1;
}

BOOL CBCGToolBarImages::AddCommands(const std::vector<UINT>& commands, HBITMAP hNormal, HBITMAP hHot)
{
    CreateLists();
    // A bar's first load goes into the lists in one piece, many times quicker than picture by picture.
    if (AddWholeStrips(commands, hNormal, hHot))
        return TRUE;
    // The strips cut into images first, then the images of commands without one copied over.
    CImageList normal, hot;
    if (BCGAddMaskedImages(normal, hNormal, m_sizeImage) < 0)
        return FALSE;
    if (hHot != NULL && BCGAddMaskedImages(hot, hHot, m_sizeImage) < 0)
        hot.DeleteImageList();
    size_t nImages = std::min<size_t>(commands.size(), (size_t)normal.GetImageCount());
    for (size_t i = 0; i < nImages; i++) {
        if (GetCommandImage(commands[i]) >= 0)
            continue;
        int iImage = GetCount();
        BOOL bHot = hot.m_hImageList != NULL && (int)i < hot.GetImageCount();
        if (!CopyImage(m_Normal, normal, (int)i))
            return FALSE;
        if (!CopyImage(m_Hot, bHot ? hot : normal, (int)i)) {
            ImageList_Remove(m_Normal, iImage);
            return FALSE;
        }
        m_Commands[commands[i]] = iImage;
    }
    return TRUE;
}

BOOL CBCGToolBarImages::AddWholeStrips(const std::vector<UINT>& commands, HBITMAP hNormal, HBITMAP hHot)
{
    const int iFirst = m_Normal.GetImageCount();
    if (hNormal == NULL || m_Hot.GetImageCount() != iFirst)
        return FALSE;
    for (UINT nID : commands) {
        if (GetCommandImage(nID) >= 0)
            return FALSE;
    }
    if (BCGAddMaskedImages(m_Normal, hNormal, m_sizeImage) < 0)
        return FALSE;
    const int nAdded = m_Normal.GetImageCount() - iFirst;
    // Without a hot strip the hot pictures are the normal ones; one of another length is left
    // to the picture-by-picture way.
    if (BCGAddMaskedImages(m_Hot, hHot != NULL ? hHot : hNormal, m_sizeImage) < 0 ||
        m_Hot.GetImageCount() - iFirst != nAdded) {
        TrimTo(iFirst);
        return FALSE;
    }
    // Pictures past the last command are not kept; a command named twice keeps its first picture.
    const int nKept = std::min(nAdded, static_cast<int>(commands.size()));
    TrimTo(iFirst + nKept);
    for (int i = 0; i < nKept; i++)
        m_Commands.emplace(commands[static_cast<size_t>(i)], iFirst + i);
    return TRUE;
}

void CBCGToolBarImages::TrimTo(int iFirst)
{
    for (CImageList* pList : {&m_Normal, &m_Hot}) {
        for (int i = pList->GetImageCount() - 1; i >= iFirst; i--)
            ImageList_Remove(*pList, i);
    }
}

int CBCGToolBarImages::AddIcon(HICON hIcon)
{
    if (hIcon == NULL)
        return -1;
    CreateLists();
    int iImage = ImageList_AddIcon(m_Normal, hIcon);
    if (iImage >= 0 && ImageList_AddIcon(m_Hot, hIcon) < 0) {
        ImageList_Remove(m_Normal, iImage);
        return -1;
    }
    return iImage;
}

void CBCGToolBarImages::Draw(CDC* pDC, int iImage, CPoint pt, BOOL bHot, BOOL bDisabled, CSize sizeDest) const
{
    if (iImage < 0 || iImage >= GetCount())
        return;
    if (sizeDest.cx <= 0 || sizeDest.cy <= 0)
        sizeDest = m_sizeImage;
    if (!bDisabled && sizeDest == m_sizeImage) {
        ImageList_Draw(bHot ? m_Hot : m_Normal, iImage, pDC->m_hDC, pt.x, pt.y, ILD_TRANSPARENT);
        return;
    }
    HICON hIcon = ImageList_GetIcon(bHot && !bDisabled ? m_Hot : m_Normal, iImage, ILD_NORMAL);
    if (sizeDest != m_sizeImage) {
        // The picture stretched as an icon of the size asked for.
        HICON hStretched = (HICON)::CopyImage(hIcon, IMAGE_ICON, sizeDest.cx, sizeDest.cy, 0);
        if (hStretched != NULL) {
            ::DestroyIcon(hIcon);
            hIcon = hStretched;
        }
    }
    if (bDisabled) // embossed in the shadow colour
        ::DrawStateA(pDC->m_hDC, NULL, NULL, (LPARAM)hIcon, 0, pt.x, pt.y, sizeDest.cx, sizeDest.cy,
                     DST_ICON | DSS_DISABLED);
    else
        ::DrawIconEx(pDC->m_hDC, pt.x, pt.y, hIcon, sizeDest.cx, sizeDest.cy, 0, NULL, DI_NORMAL);
    ::DestroyIcon(hIcon);
}

CBCGToolBarImageList::operator HIMAGELIST() const
{
    return m_pBar->GetImages()->GetNormalList();
}

int CBCGToolBarImageList::GetImageCount() const
{
    return m_pBar->GetImages()->GetCount();
}

int CBCGToolBarImageList::Add(HICON hIcon)
{
    return m_pBar->GetImages()->AddIcon(hIcon);
}
