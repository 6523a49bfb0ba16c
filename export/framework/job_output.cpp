/*
 * Gathers an output's bytes in memory and puts them on disk in two steps: a temporary file beside
 * the target, then a rename over it. Three flags carry the state: discarded refuses a later
 * temporary write, temporary means a complete file waits under the temporary name, and committed
 * means the rename succeeded. Publish therefore needs a successful WriteTemporary before it.
 */
#include "export/framework/job_output.h"

#include "export/framework/export_strings.h"
#include "foundation/error_report.h"
#include "foundation/resource_text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace {

// Where an output is written before it is renamed over its name.
std::string TemporaryPath(const CString& path) {
    return std::string(path.GetString()) + ".part";
}

} // namespace

CJobOutput::CJobOutput(const CString& directory, const CString& baseName, UINT nIDEnding)
    : m_path(directory + baseName + LoadText(nIDEnding)) {}

CJobOutput::~CJobOutput() {
    if (!m_bCommitted)
        Discard();
}

void CJobOutput::WriteStringId(UINT nID) {
    // The line ends and punctuation of every line: read from the table once.
    static std::unordered_map<UINT, CString> s_texts;
    auto it = s_texts.find(nID);
    if (it == s_texts.end())
        it = s_texts.emplace(nID, LoadText(nID)).first;
    Write(it->second);
}

// Low byte first whatever the host's byte order: 0x1234 is appended as 34 12.
void CJobOutput::WriteU16(uint16_t nValue) {
    WriteByte(static_cast<uint8_t>(nValue));
    WriteByte(static_cast<uint8_t>(nValue >> 8));
}

void CJobOutput::WriteU32(uint32_t nValue) {
    for (int i = 0; i < 4; ++i)
        WriteByte(static_cast<uint8_t>(nValue >> (8 * i)));
}

void CJobOutput::WriteShortString(const CString& text) {
    const auto nLength = static_cast<uint8_t>(text.GetLength());
    WriteByte(nLength);
    m_bytes.append(text.GetString(), nLength);
}

// Same byte order as WriteU32, so a four-byte placeholder can be filled in once its value is
// known; the size does not change.
void CJobOutput::PatchU32(size_t nOffset, uint32_t nValue) {
    for (int i = 0; i < 4; ++i)
        m_bytes[nOffset + i] = static_cast<char>(nValue >> (8 * i));
}

void CJobOutput::Discard() {
    // Swapping with an empty string gives the buffer's memory back, which clear() need not do.
    std::string().swap(m_bytes);
    m_bDiscarded = TRUE;
    if (m_bTemporary) {
        std::error_code ignored;
        std::filesystem::remove(TemporaryPath(m_path), ignored);
        m_bTemporary = FALSE;
    }
}

void CJobOutput::Fail() {
    std::error_code ignored;
    std::filesystem::remove(TemporaryPath(m_path), ignored);
    m_bTemporary = FALSE;
    CString text;
    AfxFormatString1(text, IDS_EXPORT_CANNOT_WRITE, m_path);
    ShowError(text, FALSE, nullptr);
}

BOOL CJobOutput::WriteTemporary() {
    if (m_bDiscarded)
        return FALSE;
    // A repeated call succeeds without writing again, so the bytes must be complete before the
    // first one.
    if (m_bCommitted || m_bTemporary)
        return TRUE;
    std::ofstream out(TemporaryPath(m_path), std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size()));
        out.close();
        // Tested after close, because buffered bytes may fail only when they are flushed.
        if (!out.fail()) {
            m_bTemporary = TRUE;
            return TRUE;
        }
    }
    Fail();
    return FALSE;
}

BOOL CJobOutput::Publish() {
    if (m_bCommitted)
        return TRUE;
    if (!m_bTemporary)
        return FALSE;
    if (std::rename(TemporaryPath(m_path).c_str(), m_path.GetString()) == 0) {
        m_bTemporary = FALSE;
        m_bCommitted = TRUE;
        return TRUE;
    }
    Fail();
    return FALSE;
}
