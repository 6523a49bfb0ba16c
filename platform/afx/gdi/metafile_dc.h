// CMetaFileDC: a DC that records what is drawn into a metafile (in memory, or a file when named).
// Its questions (text extents, device capabilities) go to the attribute DC, which is the recording
// DC itself until SetAttribDC gives it a real device, usually the screen.
#pragma once

#include "platform/afx/gdi/dc.h"

class CMetaFileDC : public CDC {
    DECLARE_DYNAMIC(CMetaFileDC)
public:
    CMetaFileDC() = default;
    // A metafile that was never closed is closed and deleted.
    ~CMetaFileDC() override;

    BOOL Create(LPCSTR lpszFilename = nullptr);
    // Ends the recording; the caller owns the metafile (DeleteMetaFile). Null when none was recording.
    HMETAFILE Close();
};
