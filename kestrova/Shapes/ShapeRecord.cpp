// ShapeRecord.cpp: a note's record of a library file.
#include "Shape.h"

#include "ShapeFormat.h"
#include "dbg_util.h"

namespace
{
ShapeRect ToShapeRect(const CRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

CRect FromShapeRect(const ShapeRect& rect)
{
    return CRect(rect.left, rect.top, rect.right, rect.bottom);
}
} // namespace

// Fills the record from the note's fields, all but the picture, which SaveShape writes by itself
// between the record's head and tail.
void CShape::ToRecord(ShapeRecord& record) const
{
    record.nVersion = SHAPE_RECORD_VERSION;
    record.strName = (LPCTSTR)m_strName;
    record.rectText = ToShapeRect(m_tracker.m_rect);
    record.strText = (LPCTSTR)m_strText;
    record.nHorzAlign = (uint32_t)m_nHorzAlign;
    record.nVertFlags = (uint32_t)m_nVertFlags;
    LOGFONTA lf;
    GetTextFont(lf);
    // The face name ends at its NUL: what the system left after it is no part of the file.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    size_t nFace = strlen(lf.lfFaceName);
    // Clears the rest of the array so that the same font gives the same bytes at each save:
    // "Arial" has 5 characters, so the 27 bytes after them become 0.
    memset(lf.lfFaceName + nFace, 0, LF_FACESIZE - nFace);
    static_assert(sizeof lf == SHAPE_FONT_SIZE, "a record holds a LOGFONTA");
    memcpy(record.font, &lf, sizeof lf);
    record.crText = m_crText;
    // Where the window stands now; a note without a window keeps its base place.
    CRect rectWindow = m_rectBase;
    // The window may have been moved or resized since it was made. Its place goes into rectWindow,
    // in screen coordinates, while rectBase keeps the unscaled size.
    if (m_hWnd != NULL)
        GetWindowRect(&rectWindow);
    record.rectWindow = ToShapeRect(rectWindow);
    record.crTransparent = m_crTransparent;
    record.nType = (uint16_t)m_nType;
    record.nKind = (uint16_t)m_nKind;
    record.dCorner = m_dCorner;
    record.bBorder = m_bBorder ? 1 : 0;
    record.nBorderWidth = (uint32_t)m_nBorderWidth;
    record.crBorder = m_crBorder;
    record.crFill = m_crFill;
    record.rectBase = ToShapeRect(m_rectBase);
    record.nHorzScale = (uint32_t)m_nHorzScale;
    record.nVertScale = (uint32_t)m_nVertScale;
    record.bTransparentBackground = m_bTransparentBackground ? 1 : 0;
}

// Takes over the fields that need no window or picture. The rectWindow field is not kept here:
// LoadShape hands it to CreateShape4.
void CShape::FromRecord(const ShapeRecord& record)
{
    m_strName = record.strName.c_str();
    m_tracker.m_rect = FromShapeRect(record.rectText);
    m_strText = record.strText.c_str();
    m_nHorzAlign = (int)record.nHorzAlign;
    m_nVertFlags = (int)record.nVertFlags;
    LOGFONTA lf;
    memcpy(&lf, record.font, sizeof lf);
    // These bytes come from a file and may hold no NUL, so one is forced before the name is read
    // as a string.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // A CFont must let go of its old font before it can take a new one.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    m_crText = record.crText;
    m_crTransparent = record.crTransparent;
    m_nType = record.nType;
    m_nKind = record.nKind;
    m_dCorner = record.dCorner;
    m_bBorder = record.bBorder != 0;
    m_nBorderWidth = (int)record.nBorderWidth;
    m_crBorder = record.crBorder;
    m_crFill = record.crFill;
    m_rectBase = FromShapeRect(record.rectBase);
    m_nHorzScale = (int)record.nHorzScale;
    m_nVertScale = (int)record.nVertScale;
    m_bTransparentBackground = record.bTransparentBackground != 0;
}

// Writes head, picture and tail, the order in which LoadShape reads them. It stops at the first
// failure, and what was written up to then stays in the file.
BOOL CShape::SaveShape(FILE* pFile)
{
    DbgTrace(3, "[CShape::SaveShape]: %s", (LPCTSTR)m_strName);
    if (pFile == NULL)
        return FALSE;
    ShapeRecord record;
    ToRecord(record);
    ShapeFileSink sink(pFile);
    if (!WriteShapeHead(sink, record))
        return FALSE;
    // A note without a picture still writes a picture size, 0, so that the reader finds the tail
    // where it expects it.
    BOOL bPicture = m_hBitmap != NULL ? m_picture.WriteToFile(pFile) : WriteShapePictureSize(sink, 0);
    return bPicture && WriteShapeTail(sink, record);
}

BOOL CShape::LoadShape(FILE* pFile, HWND hOwner)
{
    DbgTrace(3, "[CShape::LoadShape]");
    if (pFile == NULL)
        return FALSE;
    // The record ends at the first byte missing; a damaged note gets no window.
    ShapeFileSource source(pFile);
    ShapeRecord record;
    if (!ReadShapeHead(source, record))
        return FALSE;
    FromRecord(record);
    if (!m_picture.ReadFromFile(pFile)) {
        // DrawShape paints the picture whenever this handle is set, so a failed read must leave it
        // NULL.
        m_hBitmap = NULL;
        return FALSE;
    }
    TakePictureBitmap();
    if (!ReadShapeTail(source, record))
        return FALSE;
    // FromRecord ran before the tail was read, so this flag is copied again from the completed
    // record.
    m_bTransparentBackground = record.bTransparentBackground != 0;
    // The window comes last, when the whole record has been read and the fields are in place.
    return CreateShape4(m_strName, hOwner, FromShapeRect(record.rectWindow));
}
