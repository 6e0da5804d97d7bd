// ImageDataObject.h: the picture dragged to other programs as an enhanced metafile: the
// OLE data object with its one format, its format enumerator, and the drop source.
#pragma once
#include <windows.h>
#include <ole2.h>

// The DC's rectangle as a metafile in a new data object (one reference), or NULL.
IDataObject* CreateImageDataObject(HDC hDC, int x, int y, int nWidth, int nHeight);
IDropSource* CreateImageDropSource();
// A data object holding the given metafile (taken over); for the tests.
IDataObject* CreateImageDataObjectFromMetafile(HENHMETAFILE hMetafile);
