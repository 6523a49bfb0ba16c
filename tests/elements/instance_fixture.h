// A document with a named list whose entry leads to definitions with signals, pages whose owner
// answers that document, and stand-in definitions and signals behind the signal services.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/properties/property_enumerator.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/quad_node.h"
#include "page_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wd_test {

class CTestSignal : public CModelObject {
public:
    CTestSignal(int nKind, const CString& name, POINT anchor, uint16_t nFlags = 0)
        : CModelObject(TRUE), m_nKind(nKind), m_name(name), m_anchor(anchor), m_nFlags(nFlags) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    int m_nKind;
    CString m_name;
    POINT m_anchor;
    uint16_t m_nFlags;
    POINT m_first{1, 2};
    int32_t m_nType = 4;
    int m_nIndex = 0;
};

// A signal whose enumerator lists its user properties only: the built-in rows of a signal kind
// read a real signal, which the stand-in is not.
class CPlainSignal : public CTestSignal {
public:
    using CTestSignal::CTestSignal;
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override {
        status = 0;
        return new CUserRows(this);
    }

private:
    class CUserRows : public CPropertyEnumerator {
    public:
        using CPropertyEnumerator::CPropertyEnumerator;
        CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override {
            CStatus status;
            if (CAttribute* pAttribute = m_pUserIter != nullptr ? m_pUserIter->Next(status) : nullptr)
                return FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
            return End(rName, rValue, rSettable, rUser);
        }
    };
};

// A titled drawing (kind 24) with bounds, texts and signal slots.
class CTestDefinition : public CModelObject {
public:
    CTestDefinition(CModelDocument* pDocument, const CString& name)
        : CModelObject(TRUE), m_pDocument(pDocument), m_name(name) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return WD_KIND_TITLED_DRAWING;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_name;
    }
    CModelDocument* GetDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    void SetCollectionName(const CString& name) override { m_name = name; }
    // The transfer record carries the name, by which the reader finds the document's drawing.
    void Save2(CStatus& result, CFile* pStream) override {
        SaveBase2(result, pStream);
        wd_record::WriteString(pStream, m_name);
    }
    void Load2(CStatus& result, CFile* pStream) override {
        LoadBase2(result, pStream);
        if (!result.IsFailure())
            result = wd_record::RunGuarded([&] {
                wd_record::ReadString(pStream, m_name);
                return CStatus();
            });
    }
    CTestSignal* AddSignal(int nKind, const CString& name, POINT anchor, uint16_t nFlags = 0) {
        m_signals.push_back(std::make_unique<CTestSignal>(nKind, name, anchor, nFlags));
        m_signals.back()->m_nIndex = static_cast<int>(m_signals.size()) - 1;
        return m_signals.back().get();
    }

    CModelDocument* m_pDocument;
    CString m_name;
    RECT m_bounds{0, 0, 100, 60};
    CString m_texts[4] = {"defname", "lib.dsn", "", "alt"};
    uint16_t m_nFlags = 3;
    std::vector<std::unique_ptr<CTestSignal>> m_signals; // null: an empty slot
};

class CInstanceOwner : public CTestOwner {
public:
    explicit CInstanceOwner(CModelDocument* pDocument) : m_pDocument(pDocument) {}
    CModelDocument* GetOwnerDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    int GetPageCount() const override { return static_cast<int>(m_pages.size()); }
    CDrawingPage* LoadPageAt(int nIndex, CStatus& status) override {
        status = 0;
        return m_pages.at(static_cast<size_t>(nIndex));
    }
    CModelDocument* m_pDocument;
    std::vector<CDrawingPage*> m_pages;
};

class InstanceTest : public ::testing::Test {
protected:
    InstanceTest();
    ~InstanceTest() override;

    // A definition of the document, offered by the list's entry "e1" (or kept out of it).
    CTestDefinition* NewDefinition(const CString& name, bool bInList = true);
    CKind13Element* Place(CDrawingPage& page, const CString& name, int32_t x = 100, int32_t y = 200,
                          CTestDefinition* pDefinition = nullptr);
    static std::string Bytes(CModelObject* pObject, bool bSecondLayout);
    CDrawingPage* NewPage(const CString& name);

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:design"};
    CInstanceOwner m_owner{&m_document};
    CDrawingPage m_page{&m_owner, "sheet"};
    std::vector<std::unique_ptr<CDrawingPage>> m_otherPages;
    CStringListItem* m_pParts = nullptr;
    CNamedList* m_pList = nullptr;
    CListEntry* m_pEntry = nullptr;
    CTestDefinition* m_pDefinition = nullptr;

private:
    // What was installed before, put back at the end.
    CreateElementFn m_pfnSavedCreator;
    CSignalServices m_savedSignals;
    CDefinitionServices m_savedDefinitions;
};

} // namespace wd_test
