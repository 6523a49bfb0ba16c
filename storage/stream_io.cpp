/*
 * Loads a stream into memory in one go, remembers per thread where a record last failed to parse,
 * and maps class library exceptions to statuses; ReadStream notes a path only when its body fails,
 * not when the load here does.
 */
#include "storage/stream_io.h"

#include "platform/afx/ole/ole_stream_file.h"

#include <climits>
#include <string>
#include <utility>

namespace wd_storage {

namespace {

thread_local std::vector<CString> s_failedStream;

} // namespace

void NoteFailedStream(IStorage* pStorage, LPCSTR lpszName) {
    std::vector<std::string> path;
    WdGetStoragePath(pStorage, path);
    // A later failure replaces the earlier path, so the list never mixes two streams.
    s_failedStream.clear();
    for (const std::string& element : path)
        s_failedStream.emplace_back(element.c_str());
    s_failedStream.emplace_back(lpszName);
}

void ForgetFailedStream() {
    s_failedStream.clear();
}

std::vector<CString> TakeFailedStream() {
    // The exchange leaves the list empty, so a second take without a new failure returns nothing.
    return std::exchange(s_failedStream, {});
}

CStatus ReadWholeStream(IStorage* pStorage, LPCSTR lpszName, std::vector<BYTE>& rBytes) {
    COleStreamFile file;
    CFileException error;
    if (!file.OpenStream(pStorage, lpszName, CFile::modeRead | CFile::shareExclusive, &error))
        return CStatus().FromFileException(error);
    return wd_record::RunGuarded([&] {
        const ULONGLONG nLength = file.GetLength();
        // The bound keeps the UINT casts of the length here and in ReadStream lossless.
        if (nLength > static_cast<ULONGLONG>(INT_MAX))
            return CStatus(WD_E_BAD_RECORD);
        rBytes.resize(static_cast<size_t>(nLength));
        // An empty stream succeeds with an empty vector.
        if (nLength > 0)
            wd_record::ReadExact(&file, rBytes.data(), static_cast<UINT>(nLength));
        file.Close();
        return CStatus();
    });
}

// The exception stays the caller's to delete, as RunCatching does after this returns.
CStatus StatusOfException(CException* pException) {
    if (auto* pFile = dynamic_cast<CFileException*>(pException))
        return CStatus().FromFileException(*pFile);
    if (dynamic_cast<CMemoryException*>(pException) != nullptr)
        return CStatus(WD_E_OUT_OF_MEMORY);
    if (dynamic_cast<CNotSupportedException*>(pException) != nullptr)
        return CStatus(0x80050f03);
    if (dynamic_cast<CArchiveException*>(pException) != nullptr)
        return CStatus(0x80050f04);
    if (dynamic_cast<CUserException*>(pException) != nullptr)
        return CStatus(0x80050f05);
    return CStatus(WD_E_UNEXPECTED_EXCEPTION);
}

} // namespace wd_storage
