// The converters' host over a generated hierarchy of any shape for the design check's tests, fuzz
// target and benchmark: every definition container a bound node of the tree (mode 1, the nodes of
// the tables' host), its pages told apart by their definition, the change bracket recorded, and
// the check's options handed over through the options hook.
#pragma once

#include "converters/common/converter_host.h"
#include "dbcore/design_tree.h"
#include "elements/drawing_page.h"
#include "fuzz/tab_fuzz_host.h"
#include "storage/stored_item_container.h"
#include "tests/generator/hierarchy_generator.h"

#include <memory>
#include <string>
#include <vector>

namespace wd_check_test {

class CCheckHost : public CConverterHost, public CDesignTreeDoc {
public:
    explicit CCheckHost(const wd_gen::CHierarchyShape& shape, LPCSTR lpszPath = "/check/design.dsn") {
        m_pHierarchy = std::make_unique<wd_gen::CGeneratedHierarchy>(m_engine, shape, lpszPath);
        for (int i = 0; m_pHierarchy->Document() != nullptr && i < m_pHierarchy->GetLevels(); ++i)
            m_nodes.push_back(std::make_unique<wd_fuzz::CContainerNode>(m_pHierarchy->Definition(i)));
    }

    wd_gen::CGeneratedHierarchy& Hierarchy() { return *m_pHierarchy; }
    // As the instance tree walks a design: the second format, whose walks give a definition's
    // pages once for every node that shows it (here each definition twice).
    void ShowEachDefinitionTwice() {
        m_nFormat = 2;
        for (int i = 0; i < m_pHierarchy->GetLevels(); ++i)
            m_nodes.push_back(std::make_unique<wd_fuzz::CContainerNode>(m_pHierarchy->Definition(i)));
    }

    // --- CConverterHost ---
    int GetConverterMode() const override { return 1; }
    CModelDocument* GetConverterDocument() const override { return m_pHierarchy->Document(); }
    CDesignTreeDoc* GetConverterTree() override { return this; }
    void BeginChange(int, int) override {
        ++m_nOpenBrackets;
        m_brackets += HasDrawing("~check") ? "B+" : "B-";
    }
    void EndChange(int, int) override {
        --m_nOpenBrackets;
        m_brackets += HasDrawing("~check") ? "E+" : "E-";
    }
    bool HasDrawing(LPCSTR lpszName) const {
        CStatus status;
        return m_pHierarchy->Document()->LoadDrawing(lpszName, status) != nullptr;
    }
    void SetConverterModified() override {}

    // --- CDesignTreeDoc ---
    int GetNodeCount() const override { return static_cast<int>(m_nodes.size()); }
    CDesignTreeNode* GetNodeAt(int nIndex) const override {
        return m_nodes.at(static_cast<size_t>(nIndex)).get();
    }
    POSITION GetFirstNodePosition() const override { return nullptr; }
    int GetNextNodeIndex(POSITION& rPosition) const override {
        rPosition = nullptr;
        return 0;
    }
    int GetFormatValue() const override { return m_nFormat; }
    CModelDocument* GetModelDocument() const override { return m_pHierarchy->Document(); }
    CModelDocument* GetSecondFormatDocument() const override { return nullptr; }
    int GetSheetDocumentCount() const override { return 0; }
    CObject* GetSheetDocument(int) const override { return nullptr; }
    // A page by its definition and its own name, as the project's tree shows it.
    CString GetObjectName(CModelObject* pObject) const override {
        CStatus status;
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr || pPage->GetOwner() == nullptr)
            return pObject->GetName(status);
        return pPage->GetOwner()->GetContainerName(status) + "/" + pPage->GetPageName();
    }

    // Brackets opened and not closed, and each bracket call with whether the marker drawing was
    // there ("B-E+": made inside the bracket).
    int m_nOpenBrackets = 0;
    std::string m_brackets;

private:
    CModelEngine m_engine;
    std::unique_ptr<wd_gen::CGeneratedHierarchy> m_pHierarchy;
    std::vector<std::unique_ptr<wd_fuzz::CContainerNode>> m_nodes;
    int m_nFormat = 1;
};

// The options every check of a test gets (the hook copies them over the check's presets, the
// output path kept unless one is set), and whether the sheet was confirmed.
struct CCheckAnswer {
    CDesignCheckOptions options;
    BOOL bConfirm = TRUE;
    bool bKeepPresetPath = true;
    int nAsked = 0;
    int nPresetRemoveOnly = -1;
    CString presetPath;
};

inline CCheckAnswer& Answer() {
    static CCheckAnswer s_answer;
    return s_answer;
}

inline BOOL AnswerCheckOptions(CDesignCheckOptions& options) {
    CCheckAnswer& answer = Answer();
    ++answer.nAsked;
    answer.nPresetRemoveOnly = options.nRemoveOnly;
    answer.presetPath = options.outputPath;
    const CString preset = options.outputPath;
    const int nRemoveOnly = options.nRemoveOnly;
    options = answer.options;
    if (answer.bKeepPresetPath)
        options.outputPath = preset;
    if (answer.options.nRemoveOnly == 0)
        options.nRemoveOnly = nRemoveOnly;
    return answer.bConfirm;
}

// Installs the answering hook with the default matrix for the life of the object.
class CAnsweredOptions {
public:
    CAnsweredOptions() {
        Answer() = CCheckAnswer();
        SetDefaultCheckRules(Answer().options);
        m_pOld = SetCheckOptionsHook(&AnswerCheckOptions);
    }
    ~CAnsweredOptions() { SetCheckOptionsHook(m_pOld); }
    CAnsweredOptions(const CAnsweredOptions&) = delete;
    CAnsweredOptions& operator=(const CAnsweredOptions&) = delete;

private:
    PFN_GET_CHECK_OPTIONS m_pOld = nullptr;
};

} // namespace wd_check_test
