/*
 * Supplies the bodies behind the drawing tests: a shape that answers from fields the test sets, a
 * view that stores its hints, and the set-up of document, view and template. A test adds shapes,
 * calls Reset to drop what the preparation recorded, acts, and then reads the hints and notices.
 * The fixture owns document and view, and takes them apart in a fixed order.
 */
#include "tests/documents/documents_fixture.h"

#include "platform/afx/core/exception.h"

namespace wd::test {

int TestObj::HitTestHandle(CPoint& point, int nZoom) {
    (void)nZoom;
    // The handle is asked first, so it answers even at a point outside the rectangle. Code 0
    // switches it off.
    if (m_nHandleCode != 0 && point == m_handlePoint)
        return m_nHandleCode;
    return RectContains(m_rect, point) ? m_nPick : kHitNone;
}

BOOL TestObj::SelectInRect(const CRect& rect, CDrawObjDocument* pDoc) {
    (void)rect;
    (void)pDoc;
    ++m_nAreaOffers;
    if (m_bTakesArea)
        m_nSelect = kPartCode; // as a connection marks the segments it took
    return m_bTakesArea;
}

CDrawObj* TestObj::CloneOffset(CPoint offset, int) {
    // The copy takes only rectangle and type; its other fields start at their defaults.
    auto* pCopy = new TestObj(m_rect, m_nType);
    pCopy->m_rect.OffsetRect(offset);
    return pCopy;
}

BOOL TestObj::EditProperties(int, int, CDrawObjDocument*) {
    m_rect.right += m_nEditGrowth;
    return m_nEditGrowth != 0;
}

int TestObj::Draw(CDC* pDC, CGdiCache*, int) {
    // With 2, two draws run and the third throws, since the count rises only for draws that get
    // past this check.
    if (m_nThrowAfterDraws >= 0 && m_nDraws >= m_nThrowAfterDraws)
        AfxThrowNotSupportedException();
    ++m_nDraws;
    pDC->Rectangle(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    return 1;
}

void HintView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    RecordedHint hint{lHint, CRect(0, 0, 0, 0)};
    if (auto* pRect = DYNAMIC_DOWNCAST(CRectHint, pHint))
        hint.rect = pRect->m_rect;
    m_hints.push_back(hint);
}

std::vector<LPARAM> HintView::Hints() const {
    std::vector<LPARAM> hints;
    for (const RecordedHint& hint : m_hints)
        hints.push_back(hint.lHint);
    return hints;
}

void DrawingDocTest::SetUp() {
    m_doc = std::make_unique<CDrawingDoc>();
    // Otherwise the document would delete itself when its last view is removed, although m_doc
    // owns it.
    m_doc->m_bAutoDelete = FALSE;
    m_view = new HintView;
    m_doc->AddView(m_view);
}

void DrawingDocTest::TearDown() {
    m_doc->RemoveView(m_view);
    delete m_view;
    m_doc.reset();
}

TestObj* DrawingDocTest::Add(CRect rect, int nType) {
    auto* pObj = new TestObj(rect, nType);
    m_doc->AddObject(pObj, FALSE, FALSE, FALSE);
    return pObj;
}

void DrawingDocTest::Reset() {
    m_view->m_hints.clear();
    m_app.m_nNotices = 0;
}

void TemplateDocTest::SetUp() {
    DrawingDocTest::SetUp();
    m_template =
        std::make_unique<CDocTemplateBase>(4003, RUNTIME_CLASS(CDrawingDoc), nullptr, nullptr, FALSE);
    m_template->CreateSettings();
    m_template->FillSettings();
    m_doc->SetDocTemplate(m_template.get());
}

void TemplateDocTest::TearDown() {
    // The document lets go of the template first, and the template is destroyed last, so no
    // pointer to it dangles.
    m_doc->SetDocTemplate(nullptr);
    DrawingDocTest::TearDown();
    m_template.reset();
}

} // namespace wd::test
