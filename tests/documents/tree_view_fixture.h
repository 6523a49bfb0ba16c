// What the design tree's transfer and selection tests share: a project over a design made in
// memory with its tree built as a rebuild builds it, shown in a tree view of a frame of its own,
// and the user's hand on the view's lines.
#pragma once

#include "documents/design/design_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "tests/app/frame_fixture.h"

#include <memory>
#include <vector>

namespace wd::test {

// A project over a design made in memory, its tree built as a rebuild builds it.
class TransferProject : public CDesignDoc {
public:
    TransferProject() { m_bAutoDelete = FALSE; }
    ~TransferProject() override { Detach(); }
    void Attach(CModelDocument* pDocument) {
        m_pModelDocument = pDocument;
        m_nTreeMode = 3;
        Build();
    }
    void Build() {
        CDocBase2::DeleteContents();
        BuildModelTree(m_pModelDocument, nullptr, 0);
        AddLibraryRoot(m_pModelDocument, nullptr, FALSE);
    }
    void Detach() {
        CDocBase2::DeleteContents();
        m_pModelDocument = nullptr;
    }
    void MarkInUse(CModelObject* pObject, CDocument* pSheet) { m_objectToSheet.SetAt(pObject, pSheet); }
    void ForgetUses() { m_objectToSheet.RemoveAll(); }
};

// One project with its tree view in a frame of its own.
struct Side {
    CModelDocument* pDesign = nullptr;
    TransferProject project;
    std::unique_ptr<CFrameWnd> pFrame;
    CDesignTreeView* pView = nullptr;

    void Open(CModelDocument* pDocument, int x) {
        pDesign = pDocument;
        project.Attach(pDocument);
        pFrame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            pFrame->Create(nullptr, "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(x, 0, x + 300, 400)));
        CCreateContext context;
        context.m_pCurrentDoc = &project;
        context.m_pNewViewClass = RUNTIME_CLASS(CDesignTreeView);
        pView = static_cast<CDesignTreeView*>(pFrame->CreateView(&context));
        ASSERT_NE(pView, nullptr);
        pFrame->RecalcLayout();
        pView->OnInitialUpdate();
    }
    int Line(const char* pszName, int nKind) const { return project.FindLineByName(pszName, nKind, nullptr); }
    void Select(std::initializer_list<int> lines) {
        project.ClearSelection();
        for (int nLine : lines) {
            project.SetAnchor(nLine, 0, 0, 1);
            project.ExtendSelection(nLine, 0);
        }
    }
};

// The selected lines in ascending order.
std::vector<int> SelectedLines(const CDesignDoc& project);

// A line's middle on the screen.
POINT LinePoint(const Side& side, int nLine);
// A press on the line and its release, queued as the user's hand gives them, then handled.
void ClickLine(const Side& side, int nLine, UINT nKeys = 0);
// A press on the source's line, a move onto the target's line and the release there.
void DragLine(const Side& from, int nFrom, const Side& to, int nTo, bool bCtrl);

} // namespace wd::test
