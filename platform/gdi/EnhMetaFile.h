#pragma once

// Enhanced metafiles: loading, the header, and playing the records that
// clip-art drawings use into a DC. A metafile is immutable after loading and
// may be played from any thread.

#include "platform/gdi/EnhMetaHeader.h"

struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

// path is CP949. Null when the file cannot be read or is no enhanced metafile.
HENHMETAFILE GetEnhMetaFileA(LPCSTR path);
// A metafile from bytes in memory (copied).
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// Copies up to size bytes of the header; with a null header, the header's size.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// Plays the records with the picture frame mapped onto the rectangle. Records
// this layer does not draw are skipped; FALSE when the record list is broken
// (the play stops there) or the frame is empty.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
