// The design check's host for its tests, fuzz target and benchmark: the tables' host over a
// generated hierarchy of any shape, its pages told apart by their definition, the change bracket
// recorded, and the check's options handed over through the options hook.
#pragma once

#include "converters/common/converter_host.h"
#include "dbcore/objects/db_iterator.h"
#include "elements/pages/drawing_page.h"
#include "fuzz/tab_fuzz_host.h"

#include <memory>
#include <string>
#include <vector>

namespace wd_check_test {

class CCheckHost : public wd_fuzz::CTableHost {
public:
    explicit CCheckHost(const wd_gen::CHierarchyShape& shape, LPCSTR lpszPath = "/check/design.dsn")
        : CTableHost(shape, lpszPath) {}

    // As the instance tree walks a design: the second format, whose walks give a definition's
    // pages once for every node that shows it (here each definition twice).
    void ShowEachDefinitionTwice() {
        m_nFormat = 2;
        for (int i = 0; i < m_pHierarchy->GetLevels(); ++i)
            m_nodes.push_back(std::make_unique<wd_fuzz::CContainerNode>(m_pHierarchy->Definition(i)));
    }

    // As the instance tree walks a design: the second format, a node per instance of the built
    // hierarchy, the top one first and each instance before those it places (the design needs
    // a path in a folder that exists, where the build looks for a stored tree).
    void ShowInstances() {
        m_nFormat = 2;
        m_nodes.clear();
        CStatus status;
        m_pHierarchy->Document()->BuildHierarchy(status);
        std::vector<CModelObject*> instances;
        if (CModelObject* pTop = m_pHierarchy->Document()->GetTopInstance())
            instances.push_back(pTop);
        for (size_t i = 0; i < instances.size(); ++i) {
            m_nodes.push_back(std::make_unique<wd_fuzz::CContainerNode>(instances[i]));
            std::unique_ptr<CDbIterator> pChildren(instances[i]->CreateTypedIterator(19, status));
            while (CModelObject* pChild = pChildren != nullptr ? pChildren->Next(status) : nullptr)
                instances.push_back(pChild);
        }
    }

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
    int GetFormatValue() const override { return m_nFormat; }
    CModelDocument* GetSecondFormatDocument() const override {
        return m_nFormat == 2 ? m_pHierarchy->Document() : nullptr;
    }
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
