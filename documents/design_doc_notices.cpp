// What the project does when another running program points at an object of its design: the
// sheets that show the object open (registered as if the user had opened them) and the object is
// selected there. Everything here selects quietly: a selection made to answer a notice must not
// post a notice of its own, or two copies would answer each other without end.
#include "documents/design_doc.h"

#include "app/design_app.h"
#include "app/instance_channel.h"
#include "connect/instance_item.h"
#include "dbcore/alt_format_document.h"
#include "dbcore/doc_enumerator.h"
#include "documents/sheet_doc.h"
#include "elements/drawing_page.h"
#include "elements/instance_element.h"
#include "elements/instance_pin.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"

#include <cctype>

namespace {

constexpr int kSelectCode = 2;

void SelectQuietly(CSheetDoc* pSheet, CDrawObj* pShape) {
    pSheet->Select(pShape, kSelectCode, TRUE, TRUE, TRUE);
}

} // namespace

CString CDesignDoc::CutAfterLastDigit(const CString& name) {
    const int nLength = name.GetLength();
    if (nLength == 0)
        return name;
    int i = nLength - 1;
    while (i > 0 && !std::isdigit(static_cast<unsigned char>(name[i])))
        --i;
    return name.Left(i + 1);
}

void CDesignDoc::SelectElementsByReference(const CString& reference) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i));
        if (pSheet == nullptr)
            continue;
        pSheet->DeselectAll(TRUE, TRUE, TRUE);
        CObList& shapes = pSheet->GetTypeList(kListInstance);
        POSITION position = shapes.GetHeadPosition();
        while (position != nullptr) {
            auto* pShape = dynamic_cast<CInstanceShape*>(shapes.GetNext(position));
            if (pShape == nullptr || pShape->GetElement() == nullptr)
                continue;
            CStatus status;
            if (CutAfterLastDigit(pShape->GetElement()->GetName(status)) == reference)
                SelectQuietly(pSheet, pShape);
        }
    }
}

void CDesignDoc::OnInstanceNotice(int nKind, int nKey) {
    (void)nKind;
    (void)nKey;
}

void CDesignDoc::OnChannelRecord(int nCode, const CString& blockText, const CString& recordText, BOOL bNaming,
                                 char cSeparator, BOOL bFirst) {
    (void)nCode;
    (void)blockText;
    (void)recordText;
    (void)bNaming;
    (void)cSeparator;
    (void)bFirst;
}

BOOL CDesignDoc::ShowElementPlacements(CModelObject* pElement, BOOL bFirst) {
    (void)pElement;
    (void)bFirst;
    return FALSE;
}

void CDesignDoc::SendSelectionToOthers() {
    if (CDesignApp* pApp = GetDesignApp())
        if (CInstanceChannel* pChannel = pApp->GetInstanceChannel())
            pChannel->SendSelection(this, FALSE);
}
