#include "export/framework/job_output.h"

#include "export/framework/export_strings.h"
#include "foundation/error_report.h"
#include "foundation/resource_text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

CJobOutput::CJobOutput(const CString& directory, const CString& baseName, UINT nIDEnding)
    : m_path(directory + baseName + LoadText(nIDEnding)) {}

CJobOutput::~CJobOutput() = default;

void CJobOutput::WriteStringId(UINT nID) {
    Write(LoadText(nID));
}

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

void CJobOutput::PatchU32(size_t nOffset, uint32_t nValue) {
    for (int i = 0; i < 4; ++i)
        m_bytes[nOffset + i] = static_cast<char>(nValue >> (8 * i));
}

void CJobOutput::Discard() {
    std::string().swap(m_bytes);
    m_bDiscarded = TRUE;
}

BOOL CJobOutput::Commit() {
    if (m_bCommitted)
        return TRUE;
    if (m_bDiscarded)
        return FALSE;
    const std::string path = m_path.GetString();
    const std::string temporary = path + ".part";
    bool bWritten = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size()));
            out.close();
            bWritten = !out.fail();
        }
    }
    if (bWritten && std::rename(temporary.c_str(), path.c_str()) == 0) {
        m_bCommitted = TRUE;
        return TRUE;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    CString text;
    AfxFormatString1(text, IDS_EXPORT_CANNOT_WRITE, m_path);
    ShowError(text, FALSE, nullptr);
    return FALSE;
}
