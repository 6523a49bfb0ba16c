/*
 * Presents a storage stream as a CFile by passing reads, writes, seeks and sizes to IStream.
 * Opening and creating share one path that converts the name, calls the storage and reports
 * failure through the caller's exception object; later failures are thrown instead. Both routes
 * use FillException to turn a storage result into a cause. One stream pointer is shared by the
 * methods, and m_bCloseOnDelete decides whether the destructor releases it.
 */
#include "platform/afx/ole/ole_stream_file.h"

#include "platform/ole/ole_string.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

// The access and sharing bits. Opening with modeReadWrite | shareExclusive | modeCreate (0x1012)
// passes 0x12 to OpenStream, whereas CreateStream also lets STGM_CREATE through.
constexpr DWORD kModeBits = 0x3 | 0x70;

using StreamMaker = HRESULT (*)(LPSTORAGE, const OLECHAR*, DWORD, IStream**);

// Common part of opening and creating; make is a lambda without captures, so it converts to a
// plain function pointer. A null storage or name keeps E_INVALIDARG, and a name that does not
// convert gives STG_E_INVALIDNAME; in both cases the storage is not called.
IStream* OpenWith(StreamMaker make, LPSTORAGE lpStorage, LPCSTR lpszStreamName, DWORD nFlags,
                  CFileException* pError) {
    HRESULT hr = E_INVALIDARG;
    std::u16string name;
    if (lpStorage && lpszStreamName)
        hr = Utf8ToUtf16(lpszStreamName, name) ? S_OK : STG_E_INVALIDNAME;
    IStream* stream = nullptr;
    if (SUCCEEDED(hr))
        hr = make(lpStorage, name.c_str(), nFlags, &stream);
    if (FAILED(hr))
        COleStreamFile::FillException(pError, hr, lpszStreamName);
    return stream;
}

} // namespace

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile() {
    if (m_lpStream && m_bCloseOnDelete)
        Close();
}

void COleStreamFile::FillException(CFileException* pError, HRESULT hr, LPCSTR lpszName) {
    if (!pError)
        return;
    // The low 16 bits of a storage result are a Win32 error: STG_E_FILENOTFOUND, 0x80030002, gives
    // 2, file not found. E_INVALIDARG is kept apart below as a generic cause.
    const LONG code = static_cast<LONG>(HRESULT_CODE(hr));
    pError->m_lOsError = code;
    pError->m_cause =
        hr == E_INVALIDARG ? CFileException::genericException : CFileException::OsErrorToException(code);
    pError->m_strFileName = lpszName ? lpszName : "";
}

// Builds the cause in a local exception, then throws a fresh one with the same values. It does not
// return, so callers need no exit path after it.
void COleStreamFile::ThrowResult(HRESULT hr) const {
    CFileException probe;
    FillException(&probe, hr, m_strFileName);
    AfxThrowFileException(probe.m_cause, probe.m_lOsError, m_strFileName);
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCSTR lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError) {
    return TakeStream(
        OpenWith([](LPSTORAGE stg, const OLECHAR* name, DWORD flags,
                    IStream** out) { return stg->OpenStream(name, nullptr, flags & kModeBits, 0, out); },
                 lpStorage, lpszStreamName, nOpenFlags, pError),
        lpszStreamName);
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError) {
    return TakeStream(OpenWith(
                          [](LPSTORAGE stg, const OLECHAR* name, DWORD flags, IStream** out) {
                              return stg->CreateStream(name, flags & (kModeBits | STGM_CREATE), 0, 0, out);
                          },
                          lpStorage, lpszStreamName, nOpenFlags, pError),
                      lpszStreamName);
}

BOOL COleStreamFile::TakeStream(LPSTREAM lpStream, LPCSTR lpszStreamName) {
    if (!lpStream)
        return FALSE;
    Attach(lpStream);
    // Must follow Attach, which clears the flag; in the other order the destructor would leave an
    // opened stream unreleased.
    m_bCloseOnDelete = TRUE;
    m_strFileName = lpszStreamName;
    return TRUE;
}

// Adds no reference and does not release a stream held before, so a caller who still owes that one
// a release must Close or Detach first.
void COleStreamFile::Attach(LPSTREAM lpStream) {
    m_lpStream = lpStream;
    m_bCloseOnDelete = FALSE;
}

LPSTREAM COleStreamFile::Detach() {
    LPSTREAM stream = m_lpStream;
    m_lpStream = nullptr;
    return stream;
}

// Fewer bytes than asked is no error: the count read is returned, 0 at the end of the stream. A
// zero count returns before the stream is checked, so it succeeds even on a closed file.
UINT COleStreamFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return 0;
    if (!m_lpStream)
        ThrowResult(STG_E_INVALIDHANDLE);
    ULONG got = 0;
    const HRESULT hr = m_lpStream->Read(lpBuf, nCount, &got);
    if (FAILED(hr))
        ThrowResult(hr);
    return got;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    if (!m_lpStream)
        ThrowResult(STG_E_INVALIDHANDLE);
    ULONG put = 0;
    HRESULT hr = m_lpStream->Write(lpBuf, nCount, &put);
    // A short write can come with a success code; CFile::Write has no count to return, so it is
    // raised as a full medium.
    if (SUCCEEDED(hr) && put != nCount)
        hr = STG_E_MEDIUMFULL;
    if (FAILED(hr))
        ThrowResult(hr);
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (!m_lpStream)
        ThrowResult(STG_E_INVALIDHANDLE);
    LARGE_INTEGER move{};
    move.QuadPart = lOff;
    ULARGE_INTEGER pos{};
    // CFile's begin, current and end have the values 0, 1 and 2 of the STREAM_SEEK_ origins, so
    // nFrom passes unchanged.
    const HRESULT hr = m_lpStream->Seek(move, nFrom, &pos);
    if (FAILED(hr))
        ThrowResult(STG_E_SEEKERROR);
    return pos.QuadPart;
}

ULONGLONG COleStreamFile::GetPosition() const {
    if (!m_lpStream)
        ThrowResult(STG_E_INVALIDHANDLE);
    ULARGE_INTEGER pos{};
    // A move of zero from the current place changes nothing and reports the position.
    const HRESULT hr = m_lpStream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &pos);
    if (FAILED(hr))
        ThrowResult(hr);
    return pos.QuadPart;
}

ULONGLONG COleStreamFile::GetLength() const {
    if (!m_lpStream)
        ThrowResult(STG_E_INVALIDHANDLE);
    STATSTG st{};
    // Without STATFLAG_NONAME the call would allocate a name that had to be freed here.
    const HRESULT hr = m_lpStream->Stat(&st, STATFLAG_NONAME);
    if (FAILED(hr))
        ThrowResult(hr);
    return st.cbSize.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen) {
    if (!m_lpStream)
        ThrowResult(STG_E_INVALIDHANDLE);
    ULARGE_INTEGER size{};
    size.QuadPart = dwNewLen;
    const HRESULT hr = m_lpStream->SetSize(size);
    if (FAILED(hr))
        ThrowResult(hr);
}

// Without a stream this does nothing, unlike reading or writing, which throw.
void COleStreamFile::Flush() {
    if (!m_lpStream)
        return;
    const HRESULT hr = m_lpStream->Commit(STGC_DEFAULT);
    if (FAILED(hr))
        ThrowResult(hr);
}

// Drops the reference whether the stream was opened here or attached. A second call finds null and
// does no harm.
void COleStreamFile::Close() {
    if (m_lpStream) {
        m_lpStream->Release();
        m_lpStream = nullptr;
    }
    m_strFileName.Empty();
}

// Writes already made are not undone; Close itself throws nothing of its own.
void COleStreamFile::Abort() {
    Close();
}
