// CBCGToolBarImages: the pictures of commands. Tool bars whose images have one size share one
// collection, so a button carried from one bar to another, or a bar's buttons restored from the
// workspace, keep their commands' pictures; a bar locked against customisation keeps a
// collection of its own. Each image has a normal form and a hot one, shown while the mouse is
// over the button (the normal one again where the bar's resource had no hot images).
#pragma once
#include "BCGGlobals.h"
#include <map>
#include <vector>

class CBCGToolBarImages
{
public:
    CBCGToolBarImages() : m_sizeImage(0, 0) {}
    CBCGToolBarImages(const CBCGToolBarImages&) = delete;
    CBCGToolBarImages& operator=(const CBCGToolBarImages&) = delete;

    // The shared collection of an image size, made at first use; BCGCBCleanUp frees them all.
    static CBCGToolBarImages* ForSize(CSize sizeImage);
    static void DestroyShared();
    // The image of a command in any shared collection (its size in *pSize), NULL when none.
    static CBCGToolBarImages* FindCommand(UINT uiCmd, CSize* pSize = NULL);

    void SetImageSize(CSize sizeImage) { m_sizeImage = sizeImage; }
    CSize GetImageSize() const { return m_sizeImage; }
    int GetCount() const { return m_Normal.m_hImageList != NULL ? m_Normal.GetImageCount() : 0; }

    // Images for commands from a strip of the normal images and, when given, one of the hot
    // images: the i-th command gets the i-th image (commands beyond the strip get none). A
    // command that has an image keeps it. FALSE when the normal strip cannot be read.
    BOOL AddCommands(const std::vector<UINT>& commands, HBITMAP hNormal, HBITMAP hHot);
    // The image of a command, -1 none.
    int GetCommandImage(UINT uiCmd) const;
    // A picture of no command (its hot form the same); its index, -1 on failure.
    int AddIcon(HICON hIcon);
    HIMAGELIST GetNormalList() const { return m_Normal.m_hImageList; }
    // Draws image iImage at a point: hot, or greyed for a disabled button; stretched to
    // sizeDest when that is given and differs from the images' size.
    void Draw(CDC* pDC, int iImage, CPoint pt, BOOL bHot, BOOL bDisabled, CSize sizeDest = CSize(0, 0)) const;
    void Clear();

protected:
    void CreateLists();
    // The strips appended to the lists whole, when none of their commands has a picture yet;
    // FALSE (the lists as they were) when that cannot be done.
    BOOL AddWholeStrips(const std::vector<UINT>& commands, HBITMAP hNormal, HBITMAP hHot);
    // The pictures from iFirst on taken out of both lists.
    void TrimTo(int iFirst);
    CSize m_sizeImage;
    CImageList m_Normal, m_Hot; // the same indices in both
    std::map<UINT, int> m_Commands;
};
