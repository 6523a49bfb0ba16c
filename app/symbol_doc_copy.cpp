// The symbol saved into a design file. A symbol the target holds under the chosen name is moved
// aside under free names first, so that the copy can take the names it is meant to have; the
// copy is made and brought in under the chosen name, and only when it stands and is shown does
// the old symbol go. A failure on the way removes the copy by its objects, whatever names a
// half-done rename left them, and gives the old symbol its names back.
#include "app/symbol_doc.h"

#include "app/copy_into_design.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design/design_doc.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"

#include <algorithm>

namespace {

constexpr UINT kCopyFailed = 6503;
constexpr UINT kTargetUsesName = 0xE817;

// Any status but plain success throws, a warning as a general failure.
void ThrowUnlessSuccess(const CStatus& status) {
    if (status.GetCode() != 0)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
}

// A symbol's objects with the names they have now: the list, its part lists (with the view
// names they hold), its views and each entry's part list name.
struct CSymbolTree {
    struct Part {
        CStringListItem* pPart;
        CString name;
        std::vector<CString> views;
    };
    CNamedList* pList = nullptr;
    CString listName;
    std::vector<Part> parts;
    std::vector<std::pair<CModelObject*, CString>> views;
    std::vector<std::pair<CListEntry*, CString>> targets;
};

CSymbolTree TakeTree(CModelDocument* pModel, CNamedList* pList) {
    CSymbolTree tree;
    CStatus status;
    tree.pList = pList;
    tree.listName = pList->GetName(status);
    for (int i = 0; i < pList->GetEntries().GetSize(); ++i) {
        auto* pEntry = static_cast<CListEntry*>(pList->GetEntries()[i]);
        tree.targets.emplace_back(pEntry, pEntry->GetTargetName());
        CStringListItem* pPart = pEntry->GetTarget(status);
        if (pPart == nullptr || std::any_of(tree.parts.begin(), tree.parts.end(),
                                            [pPart](const CSymbolTree::Part& p) { return p.pPart == pPart; }))
            continue;
        CSymbolTree::Part part{pPart, pPart->GetName(status), {}};
        const CStringArray& names = pPart->GetDrawingNames();
        for (INT_PTR v = 0; v < names.GetSize(); ++v)
            part.views.push_back(names[v]);
        for (const CString& viewName : part.views) {
            CModelObject* pView = pModel->LoadElement(WD_KIND_TITLED_DRAWING, viewName, status);
            if (pView != nullptr && std::none_of(tree.views.begin(), tree.views.end(),
                                                 [pView](const auto& view) { return view.first == pView; }))
                tree.views.emplace_back(pView, pView->GetName(status));
        }
        tree.parts.push_back(part);
    }
    return tree;
}

// A free name for a view, which keeps its view word: the unique name keeps the text after the last
// full stop and is free as a whole, word and all.
CString FreeViewName(CModelDocument* pModel, const CString& name) {
    return pModel->MakeUniqueName(name, pModel->GetTitledDrawings());
}

// Every object of the tree under a free name of its own.
void MoveAside(CModelDocument* pModel, const CSymbolTree& tree) {
    CStatus status;
    for (const auto& [pView, name] : tree.views) {
        const CString aside = FreeViewName(pModel, name);
        pModel->RenameElement(status, pView, aside);
        ThrowUnlessSuccess(status);
        for (const CSymbolTree::Part& part : tree.parts)
            part.pPart->ReplaceDrawingName(status, name, aside);
    }
    // A part's view that is missing is named by a free name too: the old symbol's tree, when it
    // goes, deletes the views its parts name, and would take the copy's view of the old name.
    for (const CSymbolTree::Part& part : tree.parts)
        for (const CString& view : part.views)
            if (std::none_of(tree.views.begin(), tree.views.end(),
                             [&view](const auto& moved) { return moved.second == view; }))
                part.pPart->ReplaceDrawingName(status, view, FreeViewName(pModel, view));
    for (const CSymbolTree::Part& part : tree.parts) {
        const CString aside = pModel->MakeUniqueName(part.name, pModel->GetStringListItems());
        pModel->RenameElement(status, part.pPart, aside);
        ThrowUnlessSuccess(status);
        for (const auto& [pEntry, target] : tree.targets)
            if (target == part.name)
                pEntry->SetTargetName(aside);
    }
    // An entry whose part list is missing names no part of the tree: pointed at a free name too,
    // the copy's part of that name is not taken for the old symbol's when the old one goes.
    for (const auto& entry : tree.targets) {
        const CString& target = entry.second;
        if (std::none_of(tree.parts.begin(), tree.parts.end(),
                         [&target](const CSymbolTree::Part& part) { return part.name == target; }))
            entry.first->SetTargetName(pModel->MakeUniqueName(target, pModel->GetStringListItems()));
    }
    pModel->RenameElement(status, tree.pList, pModel->MakeUniqueName(tree.listName, pModel->GetNamedLists()));
    ThrowUnlessSuccess(status);
}

// The names the tree had when it was taken, wherever a move aside got.
void GiveNamesBack(CModelDocument* pModel, const CSymbolTree& tree) {
    CStatus status;
    for (const auto& [pView, name] : tree.views)
        if (pView->GetName(status) != name)
            pModel->RenameElement(status, pView, name);
    for (const CSymbolTree::Part& part : tree.parts) {
        if (part.pPart->GetName(status) != part.name)
            pModel->RenameElement(status, part.pPart, part.name);
        CStringArray views;
        for (const CString& view : part.views)
            views.Add(view);
        part.pPart->SetDrawingNames(views);
    }
    for (const auto& [pEntry, target] : tree.targets)
        pEntry->SetTargetName(target);
    if (tree.pList->GetName(status) != tree.listName)
        pModel->RenameElement(status, tree.pList, tree.listName);
}

// The tree's objects deleted by what they are, not by their names.
void RemoveTree(CModelDocument* pModel, const CSymbolTree& tree) {
    CStatus status;
    for (const auto& view : tree.views)
        pModel->DeleteElement(status, view.first);
    for (const CSymbolTree::Part& part : tree.parts)
        pModel->DeleteElement(status, part.pPart);
    pModel->DeleteNamedList(status, tree.pList);
}

} // namespace

void CDesignTypeDoc::OnCopyIntoDesign() {
    RunCopyIntoDesign(
        m_pSymbol, kTargetUsesName,
        [](CModelDocument& target, const CString& name) -> CModelObject* {
            CStatus status;
            return dynamic_cast<CNamedList*>(target.LoadNamedList(name, status));
        },
        [this](CDesignDoc* pTarget, CModelObject* pExisting, const CString& name) {
            // Into the design it comes from under its own name the symbol is only saved.
            if (pExisting != m_pSymbol)
                CopySymbolInto(pTarget, dynamic_cast<CNamedList*>(pExisting), name);
            OnFileSave();
        });
}

BOOL CDesignTypeDoc::CopySymbolInto(CDesignDoc* pTargetProject, CNamedList* pExisting, const CString& name) {
    CModelDocument* pTarget = pTargetProject->GetModelDoc();
    if (pTarget == nullptr || m_pSymbol == nullptr)
        return FALSE;
    CNamedList* pSource = m_pSymbol;
    CListEntry* pSourcePart = m_pCurrentPart;
    CModelObject* pSourceView = m_pCurrentDrawing;
    const CString word = GetCurrentViewWord();
    CStatus status;
    const int nPart = pSourcePart != nullptr ? pSourcePart->GetIndex(status) : 0;
    CSymbolTree old;
    CSymbolTree copy;
    BOOL bShown = FALSE;
    try {
        CommitCurrentEdit();
        if (pExisting != nullptr) {
            old = TakeTree(pTarget, pExisting);
            MoveAside(pTarget, old);
        }
        auto* pCopy = dynamic_cast<CNamedList*>(pTarget->CopyNamedListTree(
            pSource, pTarget->MakeUniqueName(name, pTarget->GetNamedLists()), status));
        if (pCopy == nullptr)
            ThrowUnlessSuccess(status.GetCode() != 0 ? status : CStatus(WD_E_GENERAL));
        copy = TakeTree(pTarget, pCopy);
        ThrowUnlessSuccess(status);
        pTarget->RenameNamedListTree(status, pCopy, name);
        ThrowUnlessSuccess(status);
        // The part and view that were shown, in the copy.
        CListEntry* pEntry = pCopy->GetItem(std::max(nPart, 0), status);
        CTitledDrawing* pView = nullptr;
        if (CStringListItem* pPart = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr) {
            for (INT_PTR v = 0; v < pPart->GetDrawingNames().GetSize() && pView == nullptr; ++v) {
                auto* pCandidate = dynamic_cast<CTitledDrawing*>(
                    pTarget->LoadElement(WD_KIND_TITLED_DRAWING, pPart->GetDrawingNames()[v], status));
                if (ViewWordOf(pCandidate).Compare(word) == 0)
                    pView = pCandidate;
            }
        }
        if (pView == nullptr && !FindFirstView(pCopy, pView, pEntry))
            ThrowStatusException(CStatus(WD_E_NOT_FOUND));
        ForgetCurrentDrawing();
        if (!SelectSheetObject(pView, pEntry))
            ThrowAppErrorId(kCopyFailed);
        bShown = TRUE;
        MoveToTargetProject(this, pSource, pTargetProject, pCopy);
        if (pExisting != nullptr) {
            pTarget->DeleteNamedListTree(status, pExisting);
            // The copy stands and is shown: an old symbol that does not go is only reported.
            ThrowUnlessSuccess(status);
        }
        return TRUE;
    } catch (CException* pException) {
        if (!bShown) {
            if (copy.pList != nullptr)
                RemoveTree(pTarget, copy);
            if (old.pList != nullptr)
                GiveNamesBack(pTarget, old);
            if (m_pCurrentDrawing != pSourceView) {
                ForgetCurrentDrawing();
                CMessageBoxesOff boxesOff;
                SelectSheetObject(pSourceView, pSourcePart);
            }
        }
        ReportCommandException(pException, kCopyFailed);
        return FALSE;
    }
}
