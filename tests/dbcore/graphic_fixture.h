// What the graphic element tests share: an owner in a document that counts the change notices,
// records built field by field, and the bytes of an element's record.
#pragma once

#include "dbcore/drawings/graphic_element.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Little-endian record bytes, field by field.
struct CRecordBytes {
    Bytes bytes;
    CRecordBytes& U8(int v) {
        bytes.push_back(static_cast<BYTE>(v));
        return *this;
    }
    CRecordBytes& I16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    CRecordBytes& I32(int64_t v) {
        return I16(static_cast<int>(v & 0xFFFF)).I16(static_cast<int>((v >> 16) & 0xFFFF));
    }
    CRecordBytes& Text(const char* psz) {
        const int n = static_cast<int>(std::strlen(psz));
        I16(n);
        bytes.insert(bytes.end(), psz, psz + n + 1);
        return *this;
    }
    CRecordBytes& Raw(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

inline Bytes SaveBytes(CGraphicElement& element, bool bSecondLayout = false) {
    CStatus status;
    Bytes bytes = WriteToBytes([&](CFile* pFile) { element.SaveInLayout(status, pFile, bSecondLayout); });
    EXPECT_EQ(status, 0);
    return bytes;
}

inline CStatus LoadBytes(CGraphicElement& element, const Bytes& bytes, bool bSecondLayout = false) {
    CBytesFile file(bytes);
    CStatus status;
    element.LoadInLayout(status, &file, bSecondLayout);
    return status;
}

inline LOGFONT TestFont(const char* face, LONG height) {
    LOGFONT lf = DefaultLogFont();
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfHeight = height;
    return lf;
}

// A document and a container-like owner in it (kind 2) that counts the notices it gets.
class GraphicTest : public ::testing::Test {
protected:
    GraphicTest()
        : m_pDocument(std::make_unique<CModelDocument>(&m_engine, "mem:graphics")),
          m_owner(2, FALSE, m_pDocument.get()) {}

    std::unique_ptr<CGraphicElement> Make(int nKind) {
        return CGraphicElement::CreateForLoad(&m_owner, nKind);
    }
    int Notices() const { return m_owner.m_nNotices; }

    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDocument;
    CTestObject m_owner;
    CStatus m_status;
};
