/*
 * Turns a path into a model document by comparing its canonical form with the paths of the
 * documents the engine already holds; only when none matches is the file opened, by the type
 * OpenCompoundStream reports. Failures end in a message that the describing functions build from
 * the state of the file on disk and from the failed stream that wd_storage remembers. That memory
 * is shared state: OpenDesignFile clears it before an open, and the first description afterwards
 * takes it. Describing the same failure twice can therefore give two different answers.
 */
#include "documents/design/design_file_open.h"

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "exchange/file_type.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "platform/afx/core/win_app.h"
#include "platform/ole/storage.h"
#include "platform/win/kernel/path.h"
#include "storage/design_file_layout.h"
#include "storage/stream_io.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr UINT kOpenFailed = 6607;
constexpr UINT kNameClash = 6533;
constexpr UINT kNoDocument = 4712;
constexpr UINT kNoSuchFile = 6622;
constexpr UINT kUnreadableFile = 6623;
constexpr UINT kEmptyFile = 6624;
constexpr UINT kNotADesignFile = 6625;
constexpr UINT kDamagedFile = 6626;
constexpr UINT kDamagedStream = 6631;
// The words for the parts before the stream, in the order of WdStoragePart (None has none).
constexpr UINT kDamagedPartTexts[] = {0, 6627, 6628, 6629, 6630};
// The table is indexed by the part's value, so a part added before Stream without its own text
// stops the build here.
static_assert(std::size(kDamagedPartTexts) == static_cast<size_t>(WdStoragePart::Stream));

// The file's path resolved (symbolic links, ".", ".."), case kept; the absolute path when it
// cannot be resolved.
CString CanonicalPath(LPCSTR lpszPath) {
    std::error_code error;
    // A path whose last parts do not exist still resolves as far as it can, and the error_code
    // form reports a failure without throwing.
    std::filesystem::path path = std::filesystem::weakly_canonical(lpszPath, error);
    if (error)
        path = std::filesystem::absolute(lpszPath, error).lexically_normal();
    return CString(path.string().c_str());
}

CString DocumentName(LPCSTR lpszPath) {
    return CPathName(lpszPath).GetFileName();
}

void ReportWithPath(UINT nMessage, LPCSTR lpszPath, CWnd* pOwner) {
    CString text;
    AfxFormatString1(text, nMessage, lpszPath);
    ShowError(text, TRUE, pOwner);
}

// The words for a stream by its element names, from the root down.
CString StreamText(const std::vector<CString>& elements) {
    CString path;
    for (const CString& element : elements) {
        if (!path.IsEmpty())
            path += '/';
        path += wd_design_file::UnescapeElementName(element);
    }
    CString text;
    AfxFormatString1(text, kDamagedStream, path);
    return text;
}

// The part of a compound file its open found broken; else the stream whose record did not read
// (taken: each failure is told once).
CString DamagedPartText(LPCSTR lpszPath, HRESULT& rCheck) {
    // Taken before the check and even when the check finds a broken part, so that an old stream
    // failure cannot turn up in a later message.
    const std::vector<CString> failedStream = wd_storage::TakeFailedStream();
    WdStorageDamage damage;
    rCheck = WdCheckStorageFile(lpszPath, damage);
    // Leaving here also keeps Stream from being used as an index, since kDamagedPartTexts ends
    // just before it.
    if (damage.part == WdStoragePart::Stream)
        return StreamText(std::vector<CString>(damage.streamPath.begin(), damage.streamPath.end()));
    CString text;
    if (damage.part != WdStoragePart::None)
        text.LoadString(kDamagedPartTexts[static_cast<size_t>(damage.part)]);
    else if (!failedStream.empty())
        text = StreamText(failedStream);
    return text;
}

CString FormatReason(UINT nReason, LPCSTR lpszPath, const CString& part) {
    CString text;
    AfxFormatString2(text, nReason, lpszPath, part);
    return text;
}

} // namespace

CString DescribeUnopenedFile(LPCSTR lpszPath) {
    const std::string path = WdToPosixPath(lpszPath);
    std::error_code error;
    const std::filesystem::file_status state = std::filesystem::status(path, error);
    if (!std::filesystem::exists(state))
        return FormatReason(kNoSuchFile, lpszPath, CString());
    if (!std::filesystem::is_regular_file(state))
        return FormatReason(kNotADesignFile, lpszPath, CString());
    HRESULT hr = S_OK;
    const CString part = DamagedPartText(path.c_str(), hr);
    // The reason that stands when none of the tests below applies. Damage comes first because it
    // is the most exact answer, and emptiness comes before the failed check, which would otherwise
    // have an empty file called unreadable.
    UINT nReason = kNotADesignFile;
    if (!part.IsEmpty())
        nReason = kDamagedFile;
    else if (std::filesystem::file_size(path, error) == 0 && !error)
        nReason = kEmptyFile;
    else if (FAILED(hr) && hr != STG_E_FILEALREADYEXISTS)
        nReason = kUnreadableFile;
    return FormatReason(nReason, lpszPath, part);
}

CString DescribeDamagedFile(LPCSTR lpszPath) {
    HRESULT hr = S_OK;
    // The check's result is dropped: a file that merely cannot be read gives an empty text, and
    // the caller falls back on its general message.
    const CString part = DamagedPartText(WdToPosixPath(lpszPath).c_str(), hr);
    return part.IsEmpty() ? CString() : FormatReason(kDamagedFile, lpszPath, part);
}

void ReportOpenFailure(const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void ReportFailedOpen(LPCSTR lpszPath, CException* pException, CWnd* pOwner) {
    const CString damaged = DescribeDamagedFile(lpszPath);
    if (!damaged.IsEmpty()) {
        ReportOpenFailure(damaged);
        return;
    }
    CString text;
    AfxFormatString1(text, kOpenFailed, lpszPath);
    // The cast gives null for a null pointer or another class of exception, and the plain message
    // is shown then. The exception stays the caller's to delete.
    if (auto* pAppException = DYNAMIC_DOWNCAST(CAppException, pException))
        pAppException->Report(text, TRUE, pOwner);
    else
        ShowError(text, TRUE, pOwner);
}

CModelDocument* OpenDesignFile(LPCSTR lpszPath, BOOL bReport, CWnd* pOwner) {
    CModelEngine* pEngine = g_modelEngine;
    if (pEngine == nullptr)
        return nullptr;
    const CString key = CanonicalPath(lpszPath);
    const CString name = DocumentName(key);
    // Without this, a stream that failed in an earlier open could be blamed on this file.
    wd_storage::ForgetFailedStream();
    try {
        // The same file: the open document. The same name from another file: a clash.
        BOOL bClash = FALSE;
        for (const auto& entry : pEngine->GetModelDocuments().Entries<CModelDocument>()) {
            CModelDocument* pDocument = entry.pValue;
            const CString openPath = CanonicalPath(pDocument->GetPathName());
            if (openPath == key)
                return pDocument;
            // Names are compared without case but paths with it: with /a/Main open, a request for
            // /b/main is a clash. The loop goes on after a clash because a later entry may be the
            // very file asked for, and that one wins.
            if (DocumentName(openPath).CompareNoCase(name) == 0)
                bClash = TRUE;
        }
        if (bClash) {
            if (bReport)
                ReportWithPath(kNameClash, lpszPath, pOwner);
            return nullptr;
        }

        CModelDocument* pDocument = nullptr;
        switch (OpenCompoundStream(lpszPath)) {
        case kExchangeLibrary16:
        case kExchangeLibraryArchive:
            // The readers of these formats are not there yet: nothing to read with.
            break;
        case kExchangeDesignFile: {
            CStatus status;
            pDocument = pEngine->OpenDocument(lpszPath, status);
            // A null document becomes an exception so that it is reported by the same handler as a
            // failure thrown inside the engine.
            if (pDocument == nullptr)
                ThrowStatusException(status);
            break;
        }
        default:
            if (bReport)
                ReportOpenFailure(DescribeUnopenedFile(lpszPath));
            return nullptr;
        }
        // Null here means one of the two library types, as the other failures have already thrown
        // or returned.
        if (pDocument == nullptr && bReport) {
            CString text;
            AfxFormatString1(text, kNoDocument, lpszPath);
            AfxMessageBox(text);
        }
        return pDocument;
    } catch (CException* pException) {
        if (bReport)
            ReportFailedOpen(lpszPath, pException, pOwner);
        // An exception caught by pointer belongs to its handler; it is deleted only after the
        // report has read its reason.
        pException->Delete();
        return nullptr;
    }
}
