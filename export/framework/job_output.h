// One output file of an export job. Its bytes are gathered in memory and reach the disk only when
// the job finished: written under a temporary name beside the output, then renamed over it, so a
// job stopped by a cancel or an error leaves no partial file at the output name, and an earlier
// export of the same name stays whole until a later one has finished.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <string>

class CJobOutput {
public:
    // The path is the directory, the base name and the text of string nIDEnding joined; the base
    // name must be a plain file name (CJob reduces it to one).
    CJobOutput(const CString& directory, const CString& baseName, UINT nIDEnding);
    // At a path the caller chose.
    explicit CJobOutput(const CString& path) : m_path(path) {}
    // Unpublished: the temporary file (if any) goes; the output name is left as it was.
    ~CJobOutput();
    CJobOutput(const CJobOutput&) = delete;
    CJobOutput& operator=(const CJobOutput&) = delete;

    void Write(const void* pBytes, size_t nCount) {
        m_bytes.append(static_cast<const char*>(pBytes), nCount);
    }
    void Write(const CString& text) {
        m_bytes.append(text.GetString(), static_cast<size_t>(text.GetLength()));
    }
    void WriteStringId(UINT nID);
    void WriteByte(uint8_t nByte) { m_bytes.push_back(static_cast<char>(nByte)); }
    void WriteU16(uint16_t nValue);
    void WriteU32(uint32_t nValue);
    // One length byte (the low 8 bits of the length), then the text (no terminator).
    void WriteShortString(const CString& text);
    // Overwrites 4 bytes at an offset already written.
    void PatchU32(size_t nOffset, uint32_t nValue);
    size_t GetSize() const { return m_bytes.size(); }
    const std::string& GetBytes() const { return m_bytes; }

    const CString& GetPath() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }
    // Writes the bytes under the temporary name beside the output. FALSE (the failure logged,
    // the temporary file removed) when it cannot.
    BOOL WriteTemporary();
    // Renames the temporary file over the output; FALSE (logged, removed) when it cannot.
    BOOL Publish();
    // Both; the output is left as it was unless both succeed.
    BOOL Commit() { return WriteTemporary() && Publish(); }
    // Drops the bytes; nothing reaches the disk.
    void Discard();
    BOOL IsCommitted() const { return m_bCommitted; }

private:
    // Logs that the output cannot be written and removes the temporary file.
    void Fail();

    CString m_path;
    std::string m_bytes;
    BOOL m_bCommitted = FALSE;
    BOOL m_bDiscarded = FALSE;
    BOOL m_bTemporary = FALSE;
};
