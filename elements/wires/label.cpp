/*
 * Keeps the text, place, font and colour of a name put on a wire or bus, and moves them to and
 * from both record layouts. The document is reached only through the owner, so a label without one
 * has no font table to work with. The font is held as an index into that table, and 0 stands for
 * the document's label slot. Changes pass through the setters, which call NoteOwner before they
 * touch a field; the property table at the end leads into the same setters.
 */
#include "elements/wires/label.h"

#include "dbcore/document/model_document.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_access.h"
#include "elements/wires/polyline_element.h"

using namespace wd_record;

CLabel::CLabel(CPolylineElement* pOwner) : CModelObject(FALSE), m_pOwner(pOwner) {}

// A font can be bound only when the owner leads to a document; without one the index stays 0 and
// the font given is dropped.
CLabel::CLabel(const CString& name, CPolylineElement* pOwner, int32_t x, int32_t y, const LOGFONT* pFont,
               int nOrientation, int32_t nColor)
    : CModelObject(FALSE), m_pOwner(pOwner), m_name(name), m_x(x), m_y(y), m_nColor(nColor),
      m_nOrientation(nOrientation) {
    CStatus status;
    CModelDocument* pDocument = pFont != nullptr ? GetDocument(status) : nullptr;
    // AddFont answers a full table with a negative index; -1 becomes 0 here, so the label is still
    // made and shows with the slot's font.
    if (pDocument != nullptr)
        m_nFont = std::max<int16_t>(pDocument->AddFont(*pFont), 0);
}

int CLabel::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_LABEL;
}

CModelDocument* CLabel::GetDocument(CStatus& status) {
    if (m_pOwner == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return nullptr;
    }
    return m_pOwner->GetDocument(status);
}

CString CLabel::GetName(CStatus& status) const {
    status = 0;
    return m_name;
}

const LOGFONT* CLabel::GetFont(CStatus& status) {
    // Without a document the failure status of GetDocument stays in place, yet a usable default
    // font is still returned.
    CModelDocument* pDocument = GetDocument(status);
    if (pDocument == nullptr)
        return &DefaultLogFont();
    status = 0;
    const int nIndex = GetFontIndex() != 0 ? GetFontIndex() : pDocument->GetFontSlot(WD_LABEL_FONT_SLOT);
    return pDocument->GetFont(nIndex);
}

// --- Setters: the owner's change is recorded before the label changes ---

void CLabel::NoteOwner(int nPropagate) {
    // Without an owner there is no page to note the change on; the setters then still take the new
    // value.
    if (m_pOwner != nullptr)
        wd_page::NoteChange(m_pOwner->GetPage(), m_pOwner, nPropagate);
}

void CLabel::SetFont(CStatus& result, const LOGFONT& font) {
    CModelDocument* pDocument = GetDocument(result);
    if (pDocument == nullptr)
        return;
    // The font is entered before the change is noted, so a refused font leaves no note on the
    // page.
    const int16_t nFont = pDocument->AddFont(font);
    // A font table that can take no more entries leaves the label's font as it was.
    if (nFont < 0) {
        result = WD_E_INVALID_ARG;
        return;
    }
    NoteOwner(1);
    m_nFont = nFont;
    result = 0;
}

void CLabel::SetName(CStatus& result, const CString& name) {
    if (name.IsEmpty()) {
        result = WD_E_NET_NAME_EMPTY;
        return;
    }
    // A negative width means the text is no range name. Both tests come before NoteOwner, so a
    // refused name notes nothing.
    if (m_pOwner != nullptr && m_pOwner->Kind() == WD_KIND_BUS && GetRangeNameWidth(name) < 0) {
        result = WD_E_NOT_RANGE_NAME;
        return;
    }
    NoteOwner(1);
    m_name = name;
    result = 0;
}

void CLabel::SetPosition(CStatus& result, int32_t x, int32_t y) {
    // A move is noted with 0, while the name, font, orientation and colour setters pass 1.
    NoteOwner(0);
    m_x = x;
    m_y = y;
    result = 0;
}

void CLabel::SetOrientation(CStatus& result, int32_t nOrientation) {
    NoteOwner(1);
    m_nOrientation = nOrientation;
    result = 0;
}

void CLabel::SetColor(CStatus& result, int32_t nColor) {
    NoteOwner(1);
    m_nColor = nColor;
    result = 0;
}

// --- Records ---

void CLabel::SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;
    result = RunGuarded([&] {
        // LoadAny reads these five 4-byte values back by position, so the order must stay the same
        // in both.
        for (int32_t v : {m_x, m_y, m_nColor, m_nOrientation, m_nFont})
            WriteI32(pStream, v);
        WriteString(pStream, m_name);
        if (bSecondLayout && GetFontIndex() != 0) {
            CStatus status;
            WriteLogFontRecord(pStream, *GetFont(status));
        }
        return CStatus();
    });
}

// The fields are taken over only once the whole record has read, so that a cut record leaves
// the label as it was.
void CLabel::LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;
    int32_t values[5] = {};
    CString name;
    LOGFONT font{};
    result = RunGuarded([&] {
        for (int32_t& v : values)
            v = ReadI32(pStream);
        ReadString(pStream, name);
        // Has to agree with the test in SaveAny, which looks at the low 16 bits: for a stored
        // 65536 both sides see 0 and no font record is written or read.
        if (bSecondLayout && static_cast<uint16_t>(values[4]) != 0)
            ReadLogFontRecord(pStream, font);
        return CStatus();
    });
    if (result.IsFailure())
        return;
    m_x = values[0];
    m_y = values[1];
    m_nColor = values[2];
    m_nOrientation = values[3];
    m_nFont = values[4];
    m_name = name;
    // The transfer record's index is the sending document's: the font is bound again here.
    if (bSecondLayout && GetFontIndex() != 0)
        SetFont(result, font);
}

// --- Property table ---

namespace {

CLabel* AsLabel(CModelObject* p) {
    return static_cast<CLabel*>(p);
}

// Position has one setter for both coordinates, so the other one is read and passed back
// unchanged.
void SetX(CStatus& result, CModelObject* p, int32_t value) {
    AsLabel(p)->SetPosition(result, value, AsLabel(p)->GetY());
}
void SetY(CStatus& result, CModelObject* p, int32_t value) {
    AsLabel(p)->SetPosition(result, AsLabel(p)->GetX(), value);
}

const CPropertyDesc s_labelTable[] = {
    WdTextProperty(3402, 1, WdMemberText<&CModelObject::GetName>, WdMemberSetText<&CLabel::SetName>),
    WdIntProperty(3454, WD_TYPE_INT_B, 0, WdMemberInt<&CLabel::GetX>, SetX),
    WdIntProperty(3455, WD_TYPE_INT_B, 0, WdMemberInt<&CLabel::GetY>, SetY),
    WdEnumProperty(3456, WD_TYPE_ENUM12, 0, WdMemberEnum<&CLabel::GetOrientation>,
                   WdMemberSetEnum<&CLabel::SetOrientation>),
    WdFontProperty(3482, 1, WdMemberFont<&CLabel::GetFont>, WdMemberSetFont<&CLabel::SetFont>),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 1, WdMemberEnum<&CLabel::GetColor>,
                   WdMemberSetEnum<&CLabel::SetColor>),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_labelKind(WD_KIND_LABEL, 0, s_labelTable);

} // namespace
