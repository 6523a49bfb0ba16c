// What the page-record fuzz target and its seed writer share: a document and an item container
// stand-in that holds its pages and counts their element ids.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "elements/pages/drawing_page.h"

#include <memory>
#include <vector>

namespace wd_fuzz {

class CPageWorld : public CPageOwner {
public:
    CPageWorld() = default;
    ~CPageWorld() override {
        // Pages go before the document their elements belong to.
        for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
            it->reset();
    }

    CDrawingPage* NewPage(const CString& name) {
        m_pages.push_back(std::make_unique<CDrawingPage>(this, name));
        return m_pages.back().get();
    }

    CModelDocument* GetOwnerDocument(CStatus& status) override {
        status = 0;
        return &m_document;
    }
    int32_t TakeElementId() override { return ++m_nElementIds; }
    int32_t GetElementIdCounter() const override { return m_nElementIds; }
    void NotifyPageChanged(CStatus& status, const CString&) override { status = 0; }
    BOOL IsPageModified(const CString&) const override { return FALSE; }
    int GetPageNumber(const CString&, CStatus& status) const override {
        status = 0;
        return 1;
    }

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:fuzz"};
    std::vector<std::unique_ptr<CDrawingPage>> m_pages;
    int32_t m_nElementIds = 0;
};

} // namespace wd_fuzz
