/*
 * Records drawing between Create and Close; Close detaches the handle before CloseMetaFile ends
 * it, so the base class has none left to delete.
 */
#include "platform/afx/gdi/metafile_dc.h"

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CMetaFileDC::~CMetaFileDC() {
    if (HMETAFILE metafile = Close())
        ::DeleteMetaFile(metafile);
}

BOOL CMetaFileDC::Create(LPCSTR lpszFilename) {
    if (m_hDC)
        return FALSE;
    return Attach(::CreateMetaFileA(lpszFilename));
}

HMETAFILE CMetaFileDC::Close() {
    if (!m_hDC)
        return nullptr;
    return ::CloseMetaFile(Detach());
}
