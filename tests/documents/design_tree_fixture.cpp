/*
 * Builds small designs in memory, attaches them to a project document and turns the resulting tree
 * into text that tests can compare. A test makes a design, attaches it, calls Build and reads
 * Lines, while the recording view collects the hints sent to it. Attached designs are borrowed:
 * Detach drops the pointers and closes nothing.
 */
#include "tests/documents/design_tree_fixture.h"

#include "platform/afx/collections/array.h"

namespace wd::test {

// Setting one design pointer clears the other, here and in AttachModel, so the project never holds
// both kinds.
void TreeProject::AttachAlt(CAltFormatDocument* pDocument, int nTreeMode) {
    m_pAltDocument = pDocument;
    m_pModelDocument = nullptr;
    m_nTreeMode = nTreeMode;
}

void TreeProject::AttachModel(CModelDocument* pDocument) {
    m_pModelDocument = pDocument;
    m_pAltDocument = nullptr;
    m_nTreeMode = 3;
}

void TreeProject::Detach() {
    // The qualified call runs this base version directly, without virtual dispatch. Detach runs
    // again from the destructor after TearDown, so it must bear repeating.
    CDocBase2::DeleteContents();
    m_pAltDocument = nullptr;
    m_pModelDocument = nullptr;
}

void TreeProject::Build() {
    RebuildTree(FALSE);
}

std::string TreeProject::Line(int nIndex) const {
    const CTreeNode* pLine = GetNode(nIndex);
    if (pLine == nullptr)
        return "<none>";
    // A node of type 7 at level 1 with the text MAIN gives "  7 MAIN".
    return std::string(static_cast<size_t>(2 * pLine->GetLevel()), ' ') + std::to_string(pLine->GetType()) +
           " " + static_cast<LPCSTR>(pLine->GetText());
}

std::vector<std::string> TreeProject::Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < GetCount(); ++i)
        lines.push_back(Line(i));
    return lines;
}

void TreeHintView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    Hint hint{lHint, {}};
    // A null hint or one of another class fails the cast and is recorded with no values.
    if (auto* pValues = dynamic_cast<CDWordArray*>(pHint))
        for (int i = 0; i < pValues->GetSize(); ++i)
            hint.values.push_back(pValues->GetAt(i));
    m_hints.push_back(hint);
}

std::vector<TreeHintView::Hint> TreeHintView::Take() {
    std::vector<Hint> hints;
    // The swap also empties m_hints, so each call returns only newer hints.
    hints.swap(m_hints);
    return hints;
}

void DesignTreeTest::SetUp() {
    m_view = new TreeHintView;
    m_project.AddView(m_view);
}

void DesignTreeTest::TearDown() {
    m_project.Detach();
    // Removing the last view would make the framework delete the document, a member here, had the
    // constructor not cleared m_bAutoDelete.
    m_project.RemoveView(m_view);
    delete m_view;
}

CAltFormatDocument* DesignTreeTest::MakeAltDesign(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& containers) {
    CStatus status;
    CAltFormatDocument* pDocument =
        m_engine.CreateDocument(status, "tmp:tree-design", "MAIN", WD_KIND_ITEM_CONTAINER);
    EXPECT_NE(pDocument, nullptr);
    for (const auto& [name, items] : containers) {
        CStoredItemContainer* pContainer = Container(pDocument, name.c_str());
        // A name that already exists, such as MAIN, is filled further instead of being created
        // twice.
        if (pContainer == nullptr) {
            CString containerName(name.c_str());
            pContainer =
                static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, containerName));
        }
        EXPECT_NE(pContainer, nullptr) << name;
        for (const std::string& item : items) {
            CString itemName(item.c_str());
            EXPECT_NE(pContainer->InsertItem(status, itemName, -1), nullptr) << item;
        }
    }
    return pDocument;
}

CStoredItemContainer* DesignTreeTest::Container(CModelDocument* pDocument, const char* pszName) {
    CStatus status;
    CNameRegistryEntry* pEntry = pDocument->GetItemContainers()->Find(pszName, status);
    // An unknown name and an entry of another class both give null.
    return pEntry != nullptr ? dynamic_cast<CStoredItemContainer*>(pEntry->object) : nullptr;
}

CModelObject* DesignTreeTest::Item(CModelDocument* pDocument, const char* pszContainer, const char* pszItem) {
    CStatus status;
    CStoredItemContainer* pContainer = Container(pDocument, pszContainer);
    return pContainer != nullptr ? pContainer->FindItem(pszItem, status) : nullptr;
}

CModelDocument* DesignTreeTest::MakeModelDesign() {
    CStatus status;
    CModelDocument* pDocument = m_engine.CreateModelDocument("mem:tree-model", status);
    EXPECT_NE(pDocument, nullptr);
    return pDocument;
}

} // namespace wd::test
