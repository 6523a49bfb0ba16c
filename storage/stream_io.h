// The storage code's access to the streams of a design file: a stream read whole into memory
// (the readers check every count against the bytes that are really there), a stream created and
// written through the buffered stream file, and the statuses of the exceptions that reach the
// top of an open, a save or a load.
#pragma once

#include "dbcore/record_io.h"
#include "foundation/buffered_file.h"
#include "foundation/status.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/files/mem_file.h"
#include "platform/ole/storage.h"

#include <vector>

namespace wd_storage {

// The stream's bytes; the status of a failed open (a file exception's cause) or read.
CStatus ReadWholeStream(IStorage* pStorage, LPCSTR lpszName, std::vector<BYTE>& rBytes);

// The stream whose record did not read, last on this thread: its element names from the root
// down, as stored. A caller that tells where a file is damaged forgets it before the open or load
// and takes it after a failure (empty when no record failed).
void NoteFailedStream(IStorage* pStorage, LPCSTR lpszName);
void ForgetFailedStream();
std::vector<CString> TakeFailedStream();

// Reads the stream whole and runs body(CFile*) over a memory file of its bytes, guarded: a
// record cut short is 0x80050c83. A record that fails is noted (NoteFailedStream).
template <class Body>
CStatus ReadStream(IStorage* pStorage, LPCSTR lpszName, Body&& body) {
    std::vector<BYTE> bytes;
    CStatus status = ReadWholeStream(pStorage, lpszName, bytes);
    if (status.IsFailure())
        return status;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    status = wd_record::RunGuarded([&] { return body(static_cast<CFile*>(&file)); });
    if (status.IsFailure())
        NoteFailedStream(pStorage, lpszName);
    return status;
}

// Creates the stream (replacing one of that name) and runs body(CFile*) to fill it, guarded; the
// status of the creation, of the body or of the final write.
template <class Body>
CStatus WriteStream(IStorage* pStorage, LPCSTR lpszName, Body&& body) {
    CBufferedFile file;
    CFileException error;
    if (!file.OpenEx(pStorage, lpszName, CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate,
                     &error))
        return CStatus().FromFileException(error);
    CStatus status = wd_record::RunGuarded([&] {
        CStatus result = body(static_cast<CFile*>(&file));
        if (result.IsFailure())
            return result;
        file.Close();
        return result;
    });
    if (status.IsFailure())
        file.Abort();
    return status;
}

// The status of an exception of the class library that ended an open, a save or a load: a file
// exception its cause, out of memory 0x80050ccf, an unsupported operation 0x80050f03, an archive
// exception 0x80050f04, a user exception 0x80050f05, any other 0x80050f0c.
CStatus StatusOfException(CException* pException);
constexpr DWORD WD_E_UNEXPECTED_EXCEPTION = 0x80050f0c;

// Runs body() and turns whatever it throws into a status (anything outside the class library's
// exceptions gives 0x80050f0c, a failed allocation 0x80050ccf).
template <class Body>
CStatus RunCatching(Body&& body) {
    try {
        return body();
    } catch (CException* pException) {
        CStatus status = StatusOfException(pException);
        pException->Delete();
        return status;
    } catch (const std::bad_alloc&) {
        return CStatus(WD_E_OUT_OF_MEMORY);
    } catch (...) {
        return CStatus(WD_E_UNEXPECTED_EXCEPTION);
    }
}

} // namespace wd_storage
