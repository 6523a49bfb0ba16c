// What the drawing document tests share: a small graphic object whose answers a test sets, a view
// that records every hint it receives, and an application that counts selection notices.
#pragma once

#include "app/app_base.h"
#include "documents/drawing/doc_template_base.h"
#include "documents/drawing/drawing_doc.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/views/view.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wd::test {

// A rectangle of any type code. Inside it (grown by the tolerance) it is hit; its pick is the
// code set (2 by default), or a handle code at a point set for it.
class TestObj : public CDrawObj {
public:
    // The code of an object that took an area selection of parts of itself.
    static constexpr int kPartCode = 9998;

    explicit TestObj(CRect rect, int nType = kTypeRect) : m_nType(nType) { m_rect = rect; }

    int GetType() const override { return m_nType; }
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL CanMove() const override { return m_bCanMove; }
    BOOL CanDuplicate() const override { return m_bCanDuplicate; }
    BOOL CanGroup() const override { return m_bCanGroup; }
    BOOL SelectInRect(const CRect& rect, CDrawObjDocument* pDoc) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    // Grows the object by m_nEditGrowth on the right; TRUE when that changed it.
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL Accepts(int nCommand) const override { return m_bAccepts && nCommand == kHitFigure; }
    BOOL WantsSelectionNotice(int, CDrawObjDocument*) override { return m_bWantsNotice; }
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;

    int m_nType;
    int m_nPick = kHitFigure;
    CPoint m_handlePoint{-1000, -1000};
    int m_nHandleCode = 0;
    BOOL m_bCanMove = TRUE;
    BOOL m_bCanDuplicate = TRUE;
    BOOL m_bCanGroup = TRUE;
    BOOL m_bTakesArea = FALSE;
    BOOL m_bAccepts = TRUE;
    BOOL m_bWantsNotice = FALSE;
    int m_nEditGrowth = 0;
    int m_nAreaOffers = 0;
    // Draw throws once this many draws have run (never with -1).
    int m_nThrowAfterDraws = -1;
    int m_nDraws = 0;
};

// A shape that counts its deletions.
class CountedObj : public TestObj {
public:
    CountedObj(CRect rect, int* pDeleted) : TestObj(rect), m_pDeleted(pDeleted) {}
    ~CountedObj() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

// One hint as a view received it; the rectangle of hint -2.
struct RecordedHint {
    LPARAM lHint;
    CRect rect;
};

class HintView : public CView {
public:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC*) override {}

    std::vector<LPARAM> Hints() const;
    std::vector<RecordedHint> m_hints;
};

class SelectionApp : public CAppBase {
public:
    SelectionApp() : CAppBase(4002, "documents-test") {}
    void CreateGdiCache() override {}
    CFrameWnd* CreateMainFrame() override { return nullptr; }
    void OnSelectionChanged(CDocument* pDocument) override {
        ++m_nNotices;
        if (auto* pDrawing = dynamic_cast<CDrawingDoc*>(pDocument))
            m_nLastSelected = pDrawing->GetSelectionCount();
    }
    int m_nNotices = 0;
    // How many shapes were selected when the application last heard of a selection change.
    int m_nLastSelected = -1;
};

// A drawing document with one recording view; objects made by Add belong to the document.
class DrawingDocTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestObj* Add(CRect rect, int nType = kTypeRect);
    // Hints and notices from here on.
    void Reset();
    // A document of that class in place of the fixture's, with the recording view.
    template <class Doc>
    Doc& UseDocument() {
        m_doc->RemoveView(m_view);
        auto pDoc = std::make_unique<Doc>();
        Doc& doc = *pDoc;
        m_doc = std::move(pDoc);
        m_doc->m_bAutoDelete = FALSE;
        m_doc->AddView(m_view);
        return doc;
    }

    SelectionApp m_app;
    std::unique_ptr<CDrawingDoc> m_doc;
    HintView* m_view = nullptr;
};

// The same with a drawing template and its settings.
class TemplateDocTest : public DrawingDocTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CDocTemplateBase> m_template;
};

} // namespace wd::test
