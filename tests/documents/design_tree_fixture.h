// What the design tree tests share: a project document over a design made in memory (the test
// hands it the loaded design as the project's open would), its tree built as the project's
// rebuild builds it, and the lines read back as short texts.
#pragma once

#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "documents/tree/tree_node.h"
#include "platform/afx/views/view.h"
#include "storage/stored_item_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wd::test {

class TreeProject : public CDesignDoc {
public:
    TreeProject() { m_bAutoDelete = FALSE; }
    ~TreeProject() override { Detach(); }

    void AttachAlt(CAltFormatDocument* pDocument, int nTreeMode);
    void AttachModel(CModelDocument* pDocument);
    // Deletes the lines and forgets the design (the test's engine closes it).
    void Detach();
    // The project's rebuild of the tree.
    void Build();
    // Marks the object as shown by an open sheet.
    void MarkInUse(CModelObject* pObject, CDocument* pSheet) { m_objectToSheet.SetAt(pObject, pSheet); }
    void UnmarkInUse(CModelObject* pObject) { m_objectToSheet.RemoveKey(pObject); }

    // One text per line: the type, the text, indented by two blanks per level ("7 MAIN").
    std::vector<std::string> Lines() const;
    std::string Line(int nIndex) const;
};

// A view that records every hint with the line indexes it carries.
class TreeHintView : public CView {
public:
    struct Hint {
        LPARAM lHint;
        std::vector<DWORD> values;
    };
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC*) override {}
    // The hints since the last call.
    std::vector<Hint> Take();

    std::vector<Hint> m_hints;
};

class DesignTreeTest : public ::testing::Test {
protected:
    void TearDown() override;

    // A first-family design with its own container MAIN and the containers named, each with the
    // item names given (containers without names given get none).
    CAltFormatDocument*
    MakeAltDesign(const std::vector<std::pair<std::string, std::vector<std::string>>>& containers);
    CStoredItemContainer* Container(CModelDocument* pDocument, const char* pszName);
    CModelObject* Item(CModelDocument* pDocument, const char* pszContainer, const char* pszItem);
    CModelDocument* MakeModelDesign();

    void SetUp() override;

    CModelEngine m_engine;
    TreeProject m_project;
    TreeHintView* m_view = nullptr;
};

} // namespace wd::test
