#include "foundation/out_file.h"

#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/files/stdio_file.h"
#include "platform/win/kernel/path.h"

#include <cstring>

namespace {

constexpr UINT kIdDeleteFailed = 2899;
constexpr UINT kIdWriteFailed = 2936;
constexpr UINT kIdOpenFailed = 2937;
constexpr UINT kIdCreateFailed = 2938;

} // namespace

COutFile::COutFile(UINT nMode, LPCSTR lpszPath) : m_nMode(nMode), m_strPath(lpszPath) {
    Open();
}

COutFile::COutFile(UINT nMode, LPCSTR lpszDirectory, LPCSTR lpszName, UINT nIDExtension) : m_nMode(nMode) {
    CString extension;
    extension.LoadString(nIDExtension);
    m_strPath = CString(lpszDirectory) + lpszName + extension;
    if (!IsPlainFileName(lpszName)) {
        Fail(kIdOpenFailed);
        return;
    }
    Open();
}

COutFile::~COutFile() {
    if (m_pFile == nullptr)
        return;
    try {
        if (m_bOpen) {
            m_pFile->Flush();
            m_pFile->Close();
        }
    } catch (CException* e) {
        e->Delete();
        Fail(kIdWriteFailed);
    }
    m_pFile.reset();
}

BOOL COutFile::IsPlainFileName(LPCSTR lpszName) {
    if (lpszName == nullptr || std::strcmp(lpszName, ".") == 0 || std::strcmp(lpszName, "..") == 0)
        return FALSE;
    for (const char* p = lpszName; *p != 0; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (WdIsPathSeparator(*p) || c < 0x20 || c == 0x7F)
            return FALSE;
    }
    return WdHasDrivePrefix(lpszName) ? FALSE : TRUE;
}

void COutFile::Open() {
    m_bOpen = FALSE;
    try {
        CFile::Remove(m_strPath);
    } catch (CFileException* e) {
        bool bMissing = e->m_cause == CFileException::fileNotFound;
        e->Delete();
        if (!bMissing) {
            Fail(kIdDeleteFailed);
            return;
        }
    } catch (CException* e) {
        e->Delete();
        Fail(kIdDeleteFailed);
        return;
    }

    try {
        if (m_nMode == modeText)
            m_pFile.reset(new CStdioFile);
        else
            m_pFile.reset(new CFile);
        if (m_pFile == nullptr)
            ThrowAppError();
    } catch (CException* e) {
        e->Delete();
        Fail(kIdCreateFailed);
        return;
    }

    UINT nFlags = m_nMode == modeText ? (CFile::modeCreate | CFile::modeWrite | CFile::typeText)
                                      : (CFile::modeCreate | CFile::modeWrite);
    if (!m_pFile->Open(m_strPath, nFlags)) {
        Fail(kIdOpenFailed);
        return;
    }
    m_bOpen = TRUE;
}

void COutFile::Fail(UINT nIDMessage) {
    CString text;
    AfxFormatString1(text, nIDMessage, m_strPath);
    ShowError(text, FALSE, nullptr);
    m_pFile.reset();
    m_bOpen = FALSE;
}

void COutFile::WriteText(LPCSTR lpsz) {
    if (!m_bOpen || m_nMode != modeText || lpsz == nullptr || *lpsz == 0)
        return;
    try {
        static_cast<CStdioFile*>(m_pFile.get())->WriteString(lpsz);
    } catch (CException* e) {
        e->Delete();
        Fail(kIdWriteFailed);
    }
}

void COutFile::WriteStringId(UINT nID) {
    if (!m_bOpen)
        return;
    CString text;
    text.LoadString(nID);
    WriteText(text);
}

void COutFile::WriteCString(const CString& text) {
    WriteText(text);
}

void COutFile::WriteSz(LPCSTR lpsz) {
    WriteText(lpsz);
}

void COutFile::WriteBuffer(const void* pBytes, UINT nCount) {
    if (!m_bOpen || m_nMode != modeBinary || pBytes == nullptr)
        return;
    try {
        m_pFile->Write(pBytes, nCount);
    } catch (CException* e) {
        e->Delete();
        Fail(kIdWriteFailed);
    }
}
