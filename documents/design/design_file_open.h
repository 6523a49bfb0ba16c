// The one routine by which dialogs, exports and the sheet documents get the model document of a
// design file by its path: the engine's open document of that file, or the file opened by its
// exchange file type; and the words for a file that opens as no design.
#pragma once

#include "platform/afx/core/string.h"

class CException;
class CModelDocument;
class CWnd;

// Null when the file cannot be had; with bReport the reason is shown (owned by pOwner). A design
// open under the same name from another file is reported and not used.
CModelDocument* OpenDesignFile(LPCSTR lpszPath, BOOL bReport, CWnd* pOwner);

// The message of a file that opened as no design at all, naming it and why: there is no such file,
// it cannot be read, it is empty, it is a compound file broken in a part it names (down to the
// stream), or it is not a design file.
CString DescribeUnopenedFile(LPCSTR lpszPath);
// The message of a design whose open or load failed on damage: its compound structure, or a
// stream whose record did not read since wd_storage::ForgetFailedStream. Empty when neither is
// found broken.
CString DescribeDamagedFile(LPCSTR lpszPath);
// Shows one of those messages under the program's caption.
void ReportOpenFailure(const CString& text);
// Tells why the open or load of a design file failed: DescribeDamagedFile's message when it finds
// damage, else the open's failure with the exception's reason (owned by pOwner).
void ReportFailedOpen(LPCSTR lpszPath, CException* pException, CWnd* pOwner);
