/*
 * Copies elements of several kinds onto the first page of a kind-36 container and enters that
 * class in the kind table. Each copy operation hands a small function to CopyOnFirstPage, which
 * gets the page from FirstPage and runs the function on it. FirstPage loads page 0 through the
 * base class or inserts and commits a new one, so a copy can change the container's page order as
 * well as the page.
 */
#include "storage/kind36_container.h"

#include "elements/wires/connector.h"

extern "C" {
int wd_kind36_container_kind = 1; // keeps this unit's registrar in every program (CMakeLists.txt)
}

namespace {

// The constructor runs during static initialisation and hands the factory to the kind table.
const CKindTableRegistrar s_registrar(WD_KIND_KIND36, 0, nullptr, CKind36Container::CreateElement);

} // namespace

// The caller gets a bare pointer; nothing here keeps or registers the object.
CModelObject* CKind36Container::CreateElement(const CElementArgs& args) {
    return new CKind36Container(args.pDocument, args.strName);
}

int CKind36Container::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_KIND36;
}

CDrawingPage* CKind36Container::FirstPage(CStatus& status) {
    if (CDrawingPage* pPage = LoadItem(0, status))
        return pPage;
    // A copy, because InsertItem takes the name by reference and fills in a generated one when it
    // is empty.
    CString name = Name();
    CDrawingPage* pPage = InsertItem(status, name, -1);
    if (pPage == nullptr)
        return nullptr;
    // InsertItem only registers the page. The commit touches its entry, which is what makes
    // SaveToStorage write it, and tells the document that the container changed.
    CommitItem(status, pPage);
    return pPage;
}

// The template is defined here and not in the header, so it can be used only from this unit.
// Without a page the copy function is not run and the status is that of FirstPage.
template <class Copy>
CModelObject* CKind36Container::CopyOnFirstPage(CStatus& status, Copy&& copy) {
    CDrawingPage* pPage = FirstPage(status);
    return pPage != nullptr ? copy(*pPage) : nullptr;
}

CModelObject* CKind36Container::CopyIn65(CModelObject* pSource, CStatus& status) {
    CModelObject* pCopy =
        CopyOnFirstPage(status, [&](CDrawingPage& page) { return page.CopyElement65(pSource, status); });
    // The notice gets a status of its own, so that the copy's status reaches the caller unchanged.
    if (pCopy != nullptr) {
        CStatus s;
        NotifyChanged(s);
    }
    return pCopy;
}

CModelObject* CKind36Container::CopyIn13(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(status,
                           [&](CDrawingPage& page) { return page.CopyElement13(pSource, status, 0, 0); });
}

CModelObject* CKind36Container::CopyIn12(CModelObject* pSource, CStatus& status) {
    CModelObject* pCopy =
        CopyOnFirstPage(status, [&](CDrawingPage& page) { return page.CopyElement12(pSource, status); });
    // The new element is filled from the source in a second step, which writes to the same status.
    if (pCopy != nullptr)
        pCopy->CopyFrom(status, pSource);
    return pCopy;
}

CModelObject* CKind36Container::CopyIn20(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(
        status, [&](CDrawingPage& page) -> CModelObject* { return page.CopyPolyline20(pSource, status); });
}

CModelObject* CKind36Container::CopyIn21(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(
        status, [&](CDrawingPage& page) -> CModelObject* { return page.CopyPolyline21(pSource, status); });
}

CModelObject* CKind36Container::CopyIn23(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(
        status, [&](CDrawingPage& page) -> CModelObject* { return page.CopyElement23(pSource, status); });
}

CModelObject* CKind36Container::CopyIn37(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(
        status, [&](CDrawingPage& page) -> CModelObject* { return page.CopyElement37(pSource, status); });
}

CModelObject* CKind36Container::CopyIn38(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(
        status, [&](CDrawingPage& page) -> CModelObject* { return page.CopyElement38(pSource, status); });
}

CModelObject* CKind36Container::CopyIn29(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(
        status, [&](CDrawingPage& page) -> CModelObject* { return page.CopyElement29(pSource, status); });
}

CModelObject* CKind36Container::CopyInGroup(CModelObject* pSource, CStatus& status) {
    return CopyOnFirstPage(
        status, [&](CDrawingPage& page) -> CModelObject* { return page.CopyBlockElement(pSource, status); });
}
