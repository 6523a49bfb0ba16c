#include "dbcore/record_io.h"

#include "foundation/app_exception.h"

#include <cstring>

namespace wd_record {

void ReadExact(CFile* pStream, void* pBuffer, UINT nCount) {
    if (nCount == 0)
        return;
    if (pStream->Read(pBuffer, nCount) != nCount)
        AfxThrowFileException(CFileException::endOfFile);
}

uint8_t ReadU8(CFile* pStream) {
    uint8_t b;
    ReadExact(pStream, &b, 1);
    return b;
}

uint16_t ReadU16(CFile* pStream) {
    uint8_t b[2];
    ReadExact(pStream, b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int16_t ReadI16(CFile* pStream) {
    return static_cast<int16_t>(ReadU16(pStream));
}

uint32_t ReadU32(CFile* pStream) {
    uint8_t b[4];
    ReadExact(pStream, b, 4);
    return DecodeU32(b);
}

int32_t ReadI32(CFile* pStream) {
    return static_cast<int32_t>(ReadU32(pStream));
}

void WriteU8(CFile* pStream, uint8_t value) {
    pStream->Write(&value, 1);
}

void WriteU16(CFile* pStream, uint16_t value) {
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    pStream->Write(b, 2);
}

void WriteI16(CFile* pStream, int16_t value) {
    WriteU16(pStream, static_cast<uint16_t>(value));
}

void WriteU32(CFile* pStream, uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    pStream->Write(b, 4);
}

void WriteI32(CFile* pStream, int32_t value) {
    WriteU32(pStream, static_cast<uint32_t>(value));
}

BOOL ReadString(CFile* pStream, CString& rText, BOOL bAllowAbsent) {
    const int16_t nLength = ReadI16(pStream);
    if (nLength == -1 && bAllowAbsent) {
        rText.Empty();
        return FALSE;
    }
    if (nLength < 0)
        ThrowBadRecord();
    CString text;
    char* p = text.GetBufferSetLength(nLength + 1);
    ReadExact(pStream, p, static_cast<UINT>(nLength) + 1);
    // A text ends at its length: a zero byte before that would make it one text to some code
    // and another to the rest.
    if (std::memchr(p, 0, static_cast<size_t>(nLength)) != nullptr)
        ThrowBadRecord();
    text.ReleaseBuffer(nLength);
    rText = std::move(text);
    return TRUE;
}

void WriteString(CFile* pStream, const CString& text) {
    if (text.GetLength() > INT16_MAX)
        ThrowStatusException(CStatus(WD_E_INVALID_ARG));
    WriteI16(pStream, static_cast<int16_t>(text.GetLength()));
    pStream->Write(text.GetString(), static_cast<UINT>(text.GetLength()) + 1);
}

void WriteAbsentString(CFile* pStream) {
    WriteI16(pStream, -1);
}

void ThrowBadRecord() {
    ThrowStatusException(CStatus(WD_E_BAD_RECORD));
}

ULONGLONG BytesLeft(CFile* pStream) {
    const ULONGLONG nLength = pStream->GetLength(), nPosition = pStream->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

void CheckCount(CFile* pStream, int64_t nCount, ULONGLONG nMinPartSize) {
    if (nCount < 0)
        ThrowBadRecord();
    if (nMinPartSize > 0 && static_cast<ULONGLONG>(nCount) > BytesLeft(pStream) / nMinPartSize)
        ThrowBadRecord();
}

CStatus GuardStatus(CException* pException) {
    CStatus status;
    if (auto* pFile = dynamic_cast<CFileException*>(pException)) {
        if (pFile->m_cause == CFileException::endOfFile)
            status = WD_E_RECORD_CUT;
        else
            status.FromFileException(*pFile);
    } else if (auto* pStatus = dynamic_cast<CStatusException*>(pException)) {
        status = pStatus->GetStatus();
    } else if (dynamic_cast<CMemoryException*>(pException) != nullptr) {
        status = WD_E_OUT_OF_MEMORY;
    } else {
        status = WD_E_GENERAL;
    }
    return status;
}

} // namespace wd_record
