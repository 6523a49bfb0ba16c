/*
 * Reads, writes and answers properties for elements of kind 65, whose record is the table
 * element's part followed by three int32 values. Both load layouts and both save layouts share
 * that tail, and the base part has to succeed before the tail is touched. The descriptive getters
 * store nothing: at each call they go from the element to its page, the page's owner or the
 * document. Two static registrars tie the kind to its page operations and to the property table,
 * whose rows call those getters.
 */
#include "elements/blocks/kind65_element.h"

#include "dbcore/document/model_document.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"

using namespace wd_record;

// --- Records ---

// The fields are read inside the guarded block, so that a cut record is a status, not an
// exception that leaves the page's reader, and are taken over only once all three have read.
void CKind65Element::ReadFields(CStatus& result, CFile* pStream) {
    // The base part has been read by now. On a mismatch the kind is set back to 65, so the object
    // still answers the kind its class stands for, and the three fields keep their values.
    if (Kind() != 65) {
        CStatus ignored;
        SetKind(ignored, 65);
        result = WD_E_BAD_RECORD;
        return;
    }
    int32_t values[3] = {};
    result = RunGuarded([&] {
        for (int32_t& value : values)
            value = ReadI32(pStream);
        return CStatus();
    });
    if (result.IsFailure())
        return;
    // The record's order is fixed: values read as 1, 5 and 9 become word 1, setting 1 = 5 and
    // setting 2 = 9.
    m_nWord = values[0];
    m_nSetting1 = values[1];
    m_nSetting2 = values[2];
}

// Must write in the order ReadFields reads. No count or tag goes before the values, so an added or
// moved one would shift what is read after it.
void CKind65Element::WriteFields(CStatus& result, CFile* pStream) const {
    result = RunGuarded([&] {
        WriteI32(pStream, m_nWord);
        WriteI32(pStream, m_nSetting1);
        WriteI32(pStream, m_nSetting2);
        return CStatus();
    });
}

// After a failed base load the stream position is not known to be at the tail, so nothing more is
// read.
void CKind65Element::Load(CStatus& result, CFile* pStream) {
    CTableElement::Load(result, pStream);
    if (!result.IsFailure())
        ReadFields(result, pStream);
}

void CKind65Element::Save(CStatus& result, CFile* pStream) {
    CTableElement::Save(result, pStream);
    if (!result.IsFailure())
        WriteFields(result, pStream);
}

// bIntern concerns the base part only; the tail is the same in both layouts.
void CKind65Element::Load2(CStatus& result, CFile* pStream, BOOL bIntern) {
    CTableElement::Load2(result, pStream, bIntern);
    if (!result.IsFailure())
        ReadFields(result, pStream);
}

void CKind65Element::Save2(CStatus& result, CFile* pStream) {
    CTableElement::Save2(result, pStream);
    if (!result.IsFailure())
        WriteFields(result, pStream);
}

// With a frame of right 100 and bottom 40 at position (10, 20), orientation 0 gives (10, 20, 110,
// 60) and orientation 1 gives (10, 20, 50, 120). The position stays the top left corner at every
// orientation.
RECT CKind65Element::GetBounds(CStatus& status) {
    RECT frame = GetFrame(status);
    LONG w = frame.right, h = frame.bottom;
    if (GetOrientation() == 1 || GetOrientation() == 3)
        std::swap(w, h);
    status = 0;
    return RECT{GetX(), GetY(), GetX() + w, GetY() + h};
}

// --- Where the element stands ---

CString CKind65Element::GetDesignName(CStatus& status) {
    // A missing document and one of another kind get the same answer, so a caller can't tell them
    // apart.
    CModelDocument* pDocument = GetDocument(status);
    if (pDocument == nullptr || pDocument->Kind() != WD_KIND_ALT_DOCUMENT) {
        status = WD_E_NOT_A_DESIGN;
        return CString();
    }
    status = 0;
    return pDocument->GetPathName();
}

// Unlike GetDesignName, this accepts a document of any kind; with no document the answer is a
// default CTime and status 0.
CTime CKind65Element::GetDesignCreated(CStatus& status) {
    CModelDocument* pDocument = GetDocument(status);
    status = 0;
    return pDocument != nullptr ? pDocument->GetCreatedTime() : CTime();
}

CTime CKind65Element::GetDesignSaved(CStatus& status) {
    CModelDocument* pDocument = GetDocument(status);
    status = 0;
    return pDocument != nullptr ? pDocument->GetModifiedTime() : CTime();
}

// An element off a page, or on a page without an owner, answers an empty text with status 0. With
// an owner, the status is whatever the owner sets.
CString CKind65Element::GetContainerName(CStatus& status) const {
    CPageOwner* pOwner = GetPage() != nullptr ? GetPage()->GetOwner() : nullptr;
    status = 0;
    return pOwner != nullptr ? pOwner->GetContainerName(status) : CString();
}

CTime CKind65Element::GetContainerCreated(CStatus& status) const {
    CPageOwner* pOwner = GetPage() != nullptr ? GetPage()->GetOwner() : nullptr;
    status = 0;
    return pOwner != nullptr ? pOwner->GetContainerCreated(status) : CTime();
}

CTime CKind65Element::GetContainerModified(CStatus& status) const {
    CPageOwner* pOwner = GetPage() != nullptr ? GetPage()->GetOwner() : nullptr;
    status = 0;
    return pOwner != nullptr ? pOwner->GetContainerModified(status) : CTime();
}

CString CKind65Element::GetPageText(CStatus& status) const {
    status = 0;
    return GetPage() != nullptr ? GetPage()->GetSecondText() : CString();
}

// The time stamp comes from the page's own record, not from its owner, and is turned into a CTime
// here.
CTime CKind65Element::GetPageCreated(CStatus& status) const {
    status = 0;
    return GetPage() != nullptr ? CTime(GetPage()->GetRecord().created) : CTime();
}

CTime CKind65Element::GetPageModified(CStatus& status) const {
    status = 0;
    return GetPage() != nullptr ? CTime(GetPage()->GetRecord().modified) : CTime();
}

// --- Page operations and property table ---

namespace {

// The cast is unchecked: it relies on these operations being called for kind 65 objects only.
CKind65Element* As65(CModelObject* p) {
    return static_cast<CKind65Element*>(p);
}

// The new element is handed over as a raw pointer, so the caller takes it on. It is placed after
// construction because the constructor takes no position.
CModelObject* Create65(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args, CStatus& status) {
    auto* pElement = new CKind65Element(pPage, nId, args.strName, args.pDefinition);
    pElement->PlaceAt(args.x, args.y, args.nOrientation, args.nMirrored);
    status = 0;
    return pElement;
}

CPageElementOps Kind65Ops() {
    CPageElementOps ops;
    ops.pfnCreate = &Create65;
    ops.pfnGetShapeLink = [](CModelObject* p) { return As65(p)->GetShapeLink(); };
    ops.pfnSetShapeLink = [](CModelObject* p, void* pShape) { As65(p)->SetShapeLink(pShape); };
    ops.pfnGetId = [](const CModelObject* p) {
        return static_cast<const CKind65Element*>(p)->GetElementId();
    };
    ops.pfnSetId = [](CModelObject* p, int32_t nId) { As65(p)->SetElementId(nId); };
    return ops;
}

// Registration happens in the constructor of this static object, before main uses the kind.
const CPageElementOpsRegistrar s_kind65Ops(65, Kind65Ops());

using namespace wd_table_rows;

// Properties 3483 and 3821 share one getter and so give the same text. Rows without a setter
// function only show values; the end row has to stay last.
const CPropertyDesc s_kind65Table[] = {
    WdTextProperty(3402, 1, Name, wd_table_rows::SetName),
    WdTextProperty(3483, 1, WdMemberText<&CKind65Element::GetDesignName>),
    WdTextProperty(3821, 1, WdMemberText<&CKind65Element::GetDesignName>),
    WdTimeProperty(3484, 1, WdMemberTime<&CKind65Element::GetDesignCreated>),
    WdTimeProperty(3485, 1, WdMemberTime<&CKind65Element::GetDesignSaved>),
    WdTextProperty(3486, 1, WdMemberText<&CKind65Element::GetContainerName>),
    WdTimeProperty(3488, 1, WdMemberTime<&CKind65Element::GetContainerCreated>),
    WdTimeProperty(3489, 1, WdMemberTime<&CKind65Element::GetContainerModified>),
    WdIntProperty(3822, WD_TYPE_INT_B, 1, WdMemberInt<&CKind65Element::GetSetting1>,
                  WdMemberSetInt<&CKind65Element::SetSetting1>),
    WdIntProperty(3823, WD_TYPE_INT_B, 1, WdMemberInt<&CKind65Element::GetSetting2>,
                  WdMemberSetInt<&CKind65Element::SetSetting2>),
    WdTextProperty(3824, 1, WdMemberText<&CKind65Element::GetPageText>),
    WdTimeProperty(3825, 1, WdMemberTime<&CKind65Element::GetPageCreated>),
    WdTimeProperty(3826, 1, WdMemberTime<&CKind65Element::GetPageModified>),
    WdIntProperty(3454, WD_TYPE_INT_B, 0, PositionX, SetPositionX),
    WdIntProperty(3455, WD_TYPE_INT_B, 0, PositionY, SetPositionY),
    WdEnumProperty(3456, WD_TYPE_ENUM12, 0, Orientation, wd_table_rows::SetOrientation),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 0, DisplayByte, wd_table_rows::SetDisplayByte),
    WdIntProperty(3457, WD_TYPE_BOOL, 0, Mirrored, wd_table_rows::SetMirrored),
    WdTextProperty(3492, 1, WdMemberText<&CKind65Element::GetLibraryPath>),
    WdTextProperty(3834, 1, DefinitionName),
    WdEndOfProperties(),
};

const CKindTableRegistrar s_kind65Registrar(65, 0, s_kind65Table);

} // namespace
