/*
 * Keeps a named item with two texts and registers its factory at static initialisation, so that
 * the kind table can make one. Load, Save and CopyFrom run the base class's part first and touch
 * the texts only when it succeeded.
 */
#include "dbcore/objects/kind8_item.h"

#include "dbcore/record_io.h"

extern "C" {
int wd_kind8_item_kind = 1; // keeps this unit's registrar in every program (CMakeLists.txt)
}

namespace {

// Only the factory is filled in: the 0 and the null leave the record's default name number and
// property table as they are.
const CKindTableRegistrar s_registrar(WD_KIND_ITEM8, 0, nullptr, CKind8Item::CreateElement);

} // namespace

CKind8Item::CKind8Item(CModelDocument* pOwner, const CString& name, const CString& first,
                       const CString& second)
    : CNamedDocItem(pOwner, name, WD_KIND_ITEM8), m_first(first), m_second(second) {}

CKind8Item::CKind8Item(CModelDocument* pOwner) : CNamedDocItem(pOwner, WD_KIND_ITEM8) {}

CKind8Item::~CKind8Item() = default;

CModelObject* CKind8Item::CreateElement(const CElementArgs& args) {
    return new CKind8Item(args.pDocument, args.strName, args.strText1, args.strText2);
}

int CKind8Item::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_ITEM8;
}

void CKind8Item::Load(CStatus& result, CFile* pStream) {
    CNamedDocItem::Load(result, pStream);
    if (result.IsFailure())
        return;
    result = wd_record::RunGuarded([&] {
        wd_record::ReadString(pStream, m_first);
        wd_record::ReadString(pStream, m_second);
        return CStatus();
    });
}

void CKind8Item::Save(CStatus& result, CFile* pStream) {
    CNamedDocItem::Save(result, pStream);
    if (result.IsFailure())
        return;
    // The order must match Load's, since nothing in the record tells one text from the other.
    result = wd_record::RunGuarded([&] {
        wd_record::WriteString(pStream, m_first);
        wd_record::WriteString(pStream, m_second);
        return CStatus();
    });
}

void CKind8Item::CopyFrom(CStatus& result, CModelObject* pSource) {
    CNamedDocItem::CopyFrom(result, pSource);
    if (result.IsFailure())
        return;
    // A source of another class gives null here: both texts then stay as they are, and the result
    // is still a success.
    if (auto* pItem = dynamic_cast<CKind8Item*>(pSource)) {
        m_first = pItem->m_first;
        m_second = pItem->m_second;
    }
}

CString CKind8Item::GetSecondText(CStatus& status) const {
    status.Clear();
    return m_second;
}
