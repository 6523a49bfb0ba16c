/*
 * Swaps process-wide hooks for test doubles so that instance elements can be tested without real
 * signal or titled drawing classes behind them. The fixture's constructor saves the installed
 * creator and service tables, installs its own, then builds one document with a list whose entries
 * lead to definition "R". The lambdas in the tables cast the model object they receive straight
 * back to the test classes, so they work only on objects made while these hooks are in place. The
 * destructor puts the saved hooks back.
 */
#include "instance_fixture.h"

#include "platform/afx/files/mem_file.h"

#include <cstdlib>

namespace wd_test {

namespace {

CTestDefinition* Def(CModelObject* p) {
    return static_cast<CTestDefinition*>(p);
}
CTestSignal* Sig(CModelObject* p) {
    return static_cast<CTestSignal*>(p);
}

CSignalServices TestSignals() {
    CSignalServices s;
    s.pfnSlotCount = [](CModelObject* p) { return static_cast<int>(Def(p)->m_signals.size()); };
    // A slot may be empty: a valid index with a null pointer returns null with status 0, while an
    // index outside the vector returns null with WD_E_NOT_FOUND.
    s.pfnSignalAt = [](CModelObject* p, int nIndex, CStatus& status) -> CModelObject* {
        auto& signals = Def(p)->m_signals;
        if (nIndex < 0 || nIndex >= static_cast<int>(signals.size())) {
            status = WD_E_NOT_FOUND;
            return nullptr;
        }
        status = 0;
        return signals[static_cast<size_t>(nIndex)].get();
    };
    s.pfnIndex = [](CModelObject* p) { return Sig(p)->m_nIndex; };
    s.pfnDisplayName = [](CModelObject* p, CStatus& status) {
        status = 0;
        return Sig(p)->m_name;
    };
    s.pfnFirstPoint = [](CModelObject* p) { return Sig(p)->m_first; };
    s.pfnSecondPoint = [](CModelObject* p) { return Sig(p)->m_anchor; };
    s.pfnFlags = [](CModelObject* p) { return Sig(p)->m_nFlags; };
    s.pfnSignalType = [](CModelObject* p) { return Sig(p)->m_nType; };
    // Texts are numbered from 1: number 1 reads m_texts[0], "defname", and number 4 reads "alt".
    // Numbers 0 and 5 give an empty string.
    s.pfnDefinitionText = [](CModelObject* p, int nText) {
        return nText >= 1 && nText <= 4 ? Def(p)->m_texts[nText - 1] : CString();
    };
    s.pfnDefinitionFlags = [](CModelObject* p) { return Def(p)->m_nFlags; };
    return s;
}

CDefinitionServices TestDefinitions() {
    CDefinitionServices s;
    // A kind-12 element's private titled drawing is the real class, not a stand-in.
    s.pfnGetBounds = [](CModelObject* p, RECT& rect) {
        if (auto* pDefinition = dynamic_cast<CTestDefinition*>(p))
            rect = pDefinition->m_bounds;
    };
    s.pfnResolveExternal = [](CModelDocument* pDocument, int, const CString&, const CString& name,
                              CStatus& status) { return pDocument->FindTitledDrawing(name, status); };
    // Loads the record into a temporary whose only use is its name, then returns the document's
    // own drawing of that name.
    s.pfnReadStoredDefinition = [](CModelDocument* pDocument, CFile* pStream, CStatus& status) {
        CTestDefinition read(pDocument, CString());
        read.Load2(status, pStream);
        return status.IsFailure() ? nullptr : pDocument->FindTitledDrawing(read.m_name, status);
    };
    return s;
}

CModelObject* NewTestDefinition(const CElementArgs& args) {
    return new CTestDefinition(args.pDocument, args.strName);
}

} // namespace

InstanceTest::InstanceTest()
    : m_savedSignals(wd_signal::Services()), m_savedDefinitions(CTableElement::DefinitionServices()) {
    m_pfnSavedCreator = CKindTable::Get(WD_KIND_TITLED_DRAWING).pfnCreate;
    // Must come before the first NewDefinition call, which casts the created drawing to
    // CTestDefinition without a check.
    CKindTable::SetCreator(WD_KIND_TITLED_DRAWING, &NewTestDefinition);
    wd_signal::Install(TestSignals());
    CTableElement::InstallDefinitionServices(TestDefinitions());
    m_page.GetPointIndex().SetBounds({0, 0, 10000, 8000});
    m_owner.m_pages = {&m_page};
    m_owner.m_names = {"sheet"};
    CStatus status;
    m_pParts = static_cast<CStringListItem*>(m_document.CreateStringListItem(status, "parts"));
    m_pList = static_cast<CNamedList*>(m_document.CreateNamedList(status, "L"));
    m_pList->SetTexts("Part", "third", "fourth");
    m_pEntry = m_pList->InsertEntry("e1", -1, m_pParts, status);
    // Both entries share m_pParts, so a drawing added to it is offered by "e1" and "e2" alike.
    m_pList->InsertEntry("e2", -1, m_pParts, status);
    m_pDefinition = NewDefinition("R");
    m_pDefinition->AddSignal(26, "A", {0, 10});
    m_pDefinition->AddSignal(27, "D[0:3]", {100, 10});
}

// The body runs before the members are destroyed, so the document and pages are torn down with the
// earlier hooks back in place.
InstanceTest::~InstanceTest() {
    CTableElement::InstallDefinitionServices(m_savedDefinitions);
    wd_signal::Install(m_savedSignals);
    CKindTable::SetCreator(WD_KIND_TITLED_DRAWING, m_pfnSavedCreator);
}

// A failed creation is recorded as a test failure but still returns null, so the list is touched
// only for a real drawing.
CTestDefinition* InstanceTest::NewDefinition(const CString& name, bool bInList) {
    CStatus status;
    auto* p = static_cast<CTestDefinition*>(m_document.CreateTitledDrawing(status, name));
    EXPECT_NE(p, nullptr) << status.GetCode();
    if (p != nullptr && bInList)
        m_pParts->AddDrawing(status, p);
    return p;
}

CKind13Element* InstanceTest::Place(CDrawingPage& page, const CString& name, int32_t x, int32_t y,
                                    CTestDefinition* pDefinition) {
    CStatus status;
    auto* p = static_cast<CKind13Element*>(page.AddInstanceElement(
        status, name, "L", pDefinition != nullptr ? pDefinition : m_pDefinition, m_pEntry, x, y, 0, 0, 48));
    EXPECT_EQ(status.GetCode(), 0u);
    return p;
}

std::string InstanceTest::Bytes(CModelObject* pObject, bool bSecondLayout) {
    return RecordBytes(pObject, bSecondLayout);
}

// m_otherPages owns the page and the owner keeps a plain pointer, which stays valid when the
// vector grows. The first page made here gets index 1, after m_page.
CDrawingPage* InstanceTest::NewPage(const CString& name) {
    m_otherPages.push_back(std::make_unique<CDrawingPage>(&m_owner, name));
    m_otherPages.back()->GetPointIndex().SetBounds({0, 0, 10000, 8000});
    m_owner.m_pages.push_back(m_otherPages.back().get());
    return m_otherPages.back().get();
}

} // namespace wd_test
