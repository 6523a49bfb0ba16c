// The 32-bit status word of every database operation.
//
// Bit 31 set means failure; bits 16-30 hold the facility, 5 in every non-zero code; the low word is
// the number of the string-table entry that explains the outcome. 0 is plain success, 0x0005xxxx
// an informational success. A word is a failure when it is below 0 read as a signed number, so
// callers write `if (status < 0)`.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>

class CFileException;

class CStatus {
public:
    CStatus() = default;
    explicit CStatus(DWORD code) : m_code(code) {}
    CStatus& operator=(DWORD code) {
        m_code = code;
        return *this;
    }

    // Compares and tests read the word as a signed number.
    operator LONG() const { return static_cast<LONG>(m_code); }
    DWORD GetCode() const { return m_code; }
    WORD GetMessageId() const { return static_cast<WORD>(m_code & 0xFFFF); }
    bool IsFailure() const { return static_cast<LONG>(m_code) < 0; }
    void Clear() { m_code = 0; }

    // The message number (low 16 bits) with facility 5; a failure exactly when severity is 2.
    CStatus& SetCode(UINT nMessage, int nSeverity);
    // The status of a file exception of the class library, by its cause.
    CStatus& FromFileException(const CFileException& e);
    CStatus& FromFileException(int nCause, LONG lOsError);
    // The status of a structured-storage result.
    CStatus& FromStorageError(HRESULT hr);

    // The string-table text of the low word, in one buffer shared by every caller: it stays valid
    // only until the next call.
    const CString& GetMessage() const;

private:
    DWORD m_code = 0;
};
static_assert(sizeof(CStatus) == 4);

// The scratch status of the application layer's routine database calls (UI thread only).
extern CStatus g_ignoredStatus;

// Codes that code of every layer names.
constexpr DWORD WD_S_NAME_PRESENT = 0x00050ca7;
constexpr DWORD WD_E_NOT_AVAILABLE = 0x80050c81;
constexpr DWORD WD_E_INVALID_ARG = 0x80050c82;
constexpr DWORD WD_E_GENERAL = 0x80050c83;
constexpr DWORD WD_E_NOT_FOUND = 0x80050c92;
constexpr DWORD WD_E_END_OF_ITERATION = 0x80050c93;
constexpr DWORD WD_E_OUT_OF_MEMORY = 0x80050ccf;
