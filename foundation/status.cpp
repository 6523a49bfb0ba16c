/*
 * Builds the status word from a message number, a file exception's cause or a storage result, and
 * turns its low word back into text. The setters replace the whole word and return the object, so
 * that a call can be used directly in an expression. The file and storage tables agree on shared
 * conditions: a sharing violation gives 0x80050c8b through either.
 */
#include "foundation/status.h"

#include "platform/afx/core/exception.h"

CStatus g_ignoredStatus;

CStatus& CStatus::SetCode(UINT nMessage, int nSeverity) {
    // Message 0x0c92 becomes 0x80050c92 with severity 2 and 0x00050c92 with another one. The mask
    // keeps a larger number from spilling into the facility bits.
    m_code = (nMessage & 0xFFFFu) | 0x50000u | (nSeverity == 2 ? 0x80000000u : 0u);
    return *this;
}

CStatus& CStatus::FromFileException(const CFileException& e) {
    return FromFileException(e.m_cause, e.m_lOsError);
}

CStatus& CStatus::FromFileException(int nCause, LONG lOsError) {
    switch (nCause) {
    case CFileException::none:
        m_code = 0;
        break;
    case CFileException::genericException:
        // This cause alone looks at the system error; 252 gives the same code as the storage
        // result 0x800300FC, whose low byte is 252.
        m_code = lOsError == 252 ? 0x80050eff : 0x80050c83;
        break;
    case CFileException::fileNotFound:
        m_code = 0x80050c8f;
        break;
    case CFileException::badPath:
        m_code = 0x80050c84;
        break;
    case CFileException::tooManyOpenFiles:
        m_code = 0x80050c85;
        break;
    case CFileException::accessDenied:
        m_code = 0x80050c86;
        break;
    case CFileException::invalidFile:
        m_code = 0x80050ce2;
        break;
    case CFileException::removeCurrentDir:
        m_code = 0x80050c87;
        break;
    case CFileException::directoryFull:
        m_code = 0x80050c88;
        break;
    case CFileException::badSeek:
        m_code = 0x80050efe;
        break;
    case CFileException::hardIO:
        m_code = 0x80050c8a;
        break;
    case CFileException::sharingViolation:
        m_code = 0x80050c8b;
        break;
    case CFileException::lockViolation:
        m_code = 0x80050c8c;
        break;
    case CFileException::diskFull:
        m_code = 0x80050c8d;
        break;
    default:
        m_code = 0x80050c83;
        break; // endOfFile and anything unknown
    }
    return *this;
}

CStatus& CStatus::FromStorageError(HRESULT hr) {
    // Storage results by value (STG_E_*), so that this table does not need the storage headers.
    struct Row {
        // Unsigned, because the failure values do not fit a signed 32-bit field without narrowing.
        uint32_t hr;
        DWORD status;
    };
    static constexpr Row kRows[] = {
        {0x00000000, 0},          {0x80030002, 0x80050c8f}, {0x80030003, 0x80050c84},
        {0x80030004, 0x80050c85}, {0x80030005, 0x80050c86}, {0x80030008, 0x80050ccf},
        {0x80030013, 0x80050c86}, {0x80030019, 0x80050efe}, {0x8003001D, 0x80050c8a},
        {0x8003001E, 0x80050c8a}, {0x80030020, 0x80050c8b}, {0x80030021, 0x80050c8c},
        {0x80030050, 0x80050cce}, {0x80030070, 0x80050c8d}, {0x800300FB, 0x80050ce2},
        {0x800300FC, 0x80050eff}, {0x80030101, 0x80050cd2}, {0x80030102, 0x80050cd2},
        {0x80030104, 0x80050cd1}, {0x80030105, 0x80050cd0}, {0x80030106, 0x80050ce3},
    };
    // A result without a row keeps this general failure, so success needs its own row to come out
    // as 0.
    m_code = 0x80050c83;
    for (const Row& row : kRows)
        if (row.hr == static_cast<uint32_t>(hr))
            m_code = row.status;
    return *this;
}

const CString& CStatus::GetMessage() const {
    // Made on first use; released with the other statics at exit.
    static CString s_message;
    // Read as signed, low words from 0x8000 up turn negative and, like 0, have no text.
    int16_t nId = static_cast<int16_t>(m_code & 0xFFFF);
    // The shared buffer may still hold an earlier caller's text, so a failed lookup must clear it.
    if (nId <= 0 || !s_message.LoadString(static_cast<UINT>(nId)))
        s_message.Empty();
    return s_message;
}
