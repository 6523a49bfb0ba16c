// The stream records of the graphic elements (layouts in graphic_element.h). Every load reads its
// record into local values first and takes them over only when the whole record was read.
#include "dbcore/drawings/graphic_element.h"

#include "dbcore/document/model_document.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "platform/win/kernel/global_memory.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace wd_record;

namespace {

// The bytes of a picture are read in steps, so that a damaged size field cannot ask for more
// memory than the stream actually holds.
constexpr uint32_t kPictureStep = 1u << 20;

std::vector<BYTE> ReadBytes(CFile* pStream, uint32_t nSize) {
    CheckCount(pStream, nSize, 1);
    std::vector<BYTE> bytes;
    while (bytes.size() < nSize) {
        const size_t nDone = bytes.size();
        const size_t nStep = std::min<size_t>(kPictureStep, nSize - nDone);
        bytes.resize(nDone + nStep);
        ReadExact(pStream, bytes.data() + nDone, static_cast<UINT>(nStep));
    }
    return bytes;
}

// Writes the block's bytes; the block is unlocked again also when the write fails.
void WriteBlock(CFile* pStream, HGLOBAL hBlock, uint32_t nSize) {
    if (hBlock == nullptr || nSize == 0)
        return;
    struct CUnlock {
        HGLOBAL h;
        ~CUnlock() { GlobalUnlock(h); }
    };
    const void* p = GlobalLock(hBlock);
    if (p == nullptr)
        AfxThrowMemoryException();
    CUnlock unlock{hBlock};
    pStream->Write(p, nSize);
}

} // namespace

// Only a group's record needs its depth, which walks the owners up: a drawing's lines ask for none.
void CGraphicElement::Load(CStatus& result, CFile* pStream) {
    LoadRecord(result, pStream, false, m_nKind == WD_KIND_GRAPHIC48 ? GroupDepth() : 0);
}

void CGraphicElement::Load2(CStatus& result, CFile* pStream) {
    LoadRecord(result, pStream, true, m_nKind == WD_KIND_GRAPHIC48 ? GroupDepth() : 0);
}

void CGraphicElement::Save(CStatus& result, CFile* pStream) {
    SaveRecord(result, pStream, false);
}

void CGraphicElement::Save2(CStatus& result, CFile* pStream) {
    SaveRecord(result, pStream, true);
}

void CGraphicElement::LoadRecord(CStatus& result, CFile* pStream, bool bSecondLayout, int nDepth) {
    if (m_nKind == WD_KIND_GRAPHIC48) {
        LoadGroup(result, pStream, nDepth);
        return;
    }
    // The values are read in one piece into a buffer on the stack that holds those of every kind,
    // and taken from it when the whole record has read: for most kinds they are all of it.
    const size_t nValues = m_values.size();
    std::array<uint8_t, CGraphicValues::s_nMax * 4> bytes;
    const auto takeValues = [&] {
        for (size_t i = 0; i < nValues; ++i)
            m_values[i] = static_cast<int32_t>(DecodeU32(&bytes[i * 4]));
    };
    result = RunGuarded([&] {
        ReadExact(pStream, bytes.data(), static_cast<UINT>(nValues * 4));
        return CStatus();
    });
    if (result.IsFailure())
        return;
    if (m_nKind != WD_KIND_POLYGON && m_nKind != WD_KIND_POLYLINE_GRAPHIC &&
        m_nKind != WD_KIND_TEXT_GRAPHIC && m_nKind != WD_KIND_PICTURE) {
        takeValues();
        return;
    }
    std::vector<uint32_t> points;
    int16_t nFontIndex = 0;
    CString text;
    LOGFONT font{};
    std::vector<BYTE> picture;
    result = RunGuarded([&]() -> CStatus {
        switch (m_nKind) {
        case WD_KIND_POLYGON:
        case WD_KIND_POLYLINE_GRAPHIC: {
            const int16_t nCount = ReadI16(pStream);
            if (nCount < 0)
                return CStatus(WD_E_BAD_RECORD);
            points.resize(static_cast<size_t>(nCount));
            for (uint32_t& word : points)
                word = ReadU32(pStream);
            break;
        }
        case WD_KIND_TEXT_GRAPHIC:
            nFontIndex = ReadI16(pStream);
            ReadI16(pStream); // reserved
            ReadString(pStream, text);
            if (bSecondLayout && nFontIndex != 0)
                ReadLogFontRecord(pStream, font);
            break;
        case WD_KIND_PICTURE:
            picture = ReadBytes(pStream, ReadU32(pStream));
            break;
        default:
            break;
        }
        if (m_nKind == WD_KIND_PICTURE) {
            // A block is had before anything changes; the old one goes with the new one's arrival.
            HGLOBAL hBlock = GlobalAlloc(GHND, picture.size());
            if (hBlock == nullptr)
                AfxThrowMemoryException();
            if (!picture.empty()) {
                std::memcpy(GlobalLock(hBlock), picture.data(), picture.size());
                GlobalUnlock(hBlock);
            }
            ReplaceBlock(hBlock, static_cast<uint32_t>(picture.size()));
        }
        return CStatus();
    });
    if (result.IsFailure())
        return;
    takeValues();
    Extras().points = std::move(points);
    if (m_nKind != WD_KIND_TEXT_GRAPHIC)
        return;
    Extras().text = text;
    Extras().nFontIndex = nFontIndex;
    if (bSecondLayout && nFontIndex != 0) {
        // The record carries the font itself: the index becomes this document's.
        CStatus s;
        SetFont(s, font);
        if (s.IsFailure())
            Extras().nFontIndex = 0;
    }
}

void CGraphicElement::SaveRecord(CStatus& result, CFile* pStream, bool bSecondLayout) {
    if (m_nKind == WD_KIND_GRAPHIC48) {
        SaveGroup(result, pStream);
        return;
    }
    result = RunGuarded([&]() -> CStatus {
        for (int32_t value : m_values)
            WriteI32(pStream, value);
        switch (m_nKind) {
        case WD_KIND_POLYGON:
        case WD_KIND_POLYLINE_GRAPHIC:
            WriteI16(pStream, static_cast<int16_t>(Extras().points.size()));
            for (uint32_t word : Extras().points)
                WriteU32(pStream, word);
            break;
        case WD_KIND_TEXT_GRAPHIC:
            WriteI16(pStream, Extras().nFontIndex);
            WriteI16(pStream, 0);
            WriteString(pStream, Extras().text);
            if (bSecondLayout && Extras().nFontIndex != 0) {
                CStatus s;
                WriteLogFontRecord(pStream, *GetFont(s));
            }
            break;
        case WD_KIND_PICTURE:
            WriteU32(pStream, Extras().hPicture != nullptr ? Extras().nPictureSize : 0);
            WriteBlock(pStream, Extras().hPicture, Extras().nPictureSize);
            break;
        default:
            break;
        }
        return CStatus();
    });
}
