// A document whose string-list items and named lists are the real classes, and whose titled
// drawings and other kinds are test objects; helpers that cut records at every byte.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Makes the string-list items and named lists of documents the real classes (other tests of the
// program put test objects in these kinds' slots).
inline void RegisterListKinds() {
    CKindTable::SetCreator(WD_KIND_STRING_LIST_ITEM, [](const CElementArgs& a) -> CModelObject* {
        return new CStringListItem(a.pDocument, a.strName);
    });
    CKindTable::SetCreator(WD_KIND_NAMED_LIST, [](const CElementArgs& a) -> CModelObject* {
        return new CNamedList(a.pDocument, a.strName);
    });
}

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestElementKinds();
        RegisterListKinds();
        m_nLiveBefore = CTestObject::s_nLive;
        m_pDocument = std::make_unique<CModelDocument>(&m_engine, "mem:lists");
    }
    void TearDown() override {
        m_pDocument.reset();
        EXPECT_EQ(CTestObject::s_nLive, m_nLiveBefore);
    }

    CModelDocument& Doc() { return *m_pDocument; }
    CModelObject* Drawing(const char* name) { return Doc().CreateTitledDrawing(m_status, name); }
    CStringListItem* Item(const char* name, std::initializer_list<const char*> drawings = {}) {
        auto* p = static_cast<CStringListItem*>(Doc().CreateStringListItem(m_status, name));
        for (const char* d : drawings) {
            CStatus s;
            CModelObject* pDrawing = Doc().FindTitledDrawing(d, s);
            if (pDrawing == nullptr)
                pDrawing = Drawing(d);
            p->AddDrawing(s, pDrawing);
        }
        return p;
    }
    CNamedList* List(const char* name) {
        return static_cast<CNamedList*>(Doc().CreateNamedList(m_status, name));
    }

    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDocument;
    CStatus m_status;
    int m_nLiveBefore = 0;
};

// Every proper prefix of the record must fail to load, with the fresh object unchanged as
// `same` judges it against a freshly made one.
inline void ExpectEveryCutFails(const Bytes& record, const std::function<void(CStatus&, CFile*)>& load,
                                const std::function<void()>& expectUnchanged) {
    for (size_t n = 0; n < record.size(); ++n) {
        CBytesFile file(Bytes(record.begin(), record.begin() + static_cast<long>(n)));
        CStatus status;
        load(status, &file);
        EXPECT_TRUE(status.IsFailure()) << "cut at " << n;
        expectUnchanged();
    }
}
