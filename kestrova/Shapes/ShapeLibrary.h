// ShapeLibrary.h: the notes of one note library file: an ordered list of entries, the file's
// path and folder, and a modified flag. It makes new notes through the New Note dialog,
// deletes, reorders and inserts entries for the Notes page, fills the page's list, and loads
// and saves the file (ShapeFormat.h holds the layout). The Notes page owns one.
//
// Every entry owns its note: a pasted note is a note of its own, apart from the note it was
// copied from, so that deleting either leaves the other whole.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

class CShape;

// One entry of the library: the note and whether the entry deletes it.
struct _SHAPEINFO {
    CShape* pShape;
    BOOL bOwned;
};

class CShapeLibrary
{
public:
    CShapeLibrary();
    ~CShapeLibrary();
    CShapeLibrary(const CShapeLibrary&) = delete;
    CShapeLibrary& operator=(const CShapeLibrary&) = delete;

    // With entries: deletes the owned notes and all entries, clears the flag and forgets the
    // path; an empty library is left as it is.
    void Free();
    // FALSE with no entries; else the library's flag or any note's.
    BOOL IsModified() const;
    // Offers to save a modified library; TRUE only when it was saved.
    BOOL SaveModified();
    // Reads a library file, in place of what the library held; the notes come before the
    // first damaged record. FALSE when the file cannot be opened (the library stays) or is
    // no library (the library is then empty).
    BOOL Load(LPCTSTR pszPath);
    BOOL Save();
    // Writes a library file, through a temporary file beside it that replaces it only when
    // whole; FALSE (the file as it was, the flags kept) when anything could not be written,
    // or when the library is empty.
    BOOL Save2(LPCTSTR pszPath);
    // Offers to save, then empties the library.
    void New();

    // The New Note dialog and the note it asks for, shown and appended; NULL on Cancel or
    // when the note cannot be made.
    CShape* CreateNewShape();
    // Removes the note's entry (deleting the note with its clones); FALSE when it is none.
    BOOL DeleteShape(CShape* pShape);
    // All items anew: the notes' names, image 0, the notes as item data.
    BOOL FillListCtrl(CListCtrl* pList);
    // A new entry for the note (which the library takes) after the entry at nIndex; the
    // note is marked modified. FALSE unless 0 <= nIndex < GetCount().
    BOOL InsertClone(int nIndex, CShape* pShape);
    // The entry at nIndex taken out of the list and handed to the caller, or NULL.
    _SHAPEINFO* ExtractShape(int nIndex);
    _SHAPEINFO* GetShapeInfo(int nIndex) const;
    // The entry put back after the entry at nIndex; its note is marked modified. FALSE
    // unless 0 <= nIndex < GetCount().
    BOOL InsertShape2(int nIndex, _SHAPEINFO* pInfo);
    // An owned entry at the end.
    void AppendShape(CShape* pShape);

    int GetCount() const { return (int)m_entries.size(); }
    CShape* GetShape(int nIndex) const;
    CString GetPath() const { return m_strPath; }
    CString GetFolder() const { return m_strFolder; }

    BOOL m_bModified;
    HWND m_hOwner; // the owner of every note the library makes or loads

protected:
    CString m_strPath;
    CString m_strFolder;
    std::vector<_SHAPEINFO*> m_entries;

    void SetPath(LPCTSTR pszPath);
    BOOL WriteFile(FILE* pFile);
};
