// A kind-4 document that answers what the nodes of a hierarchy ask of their root, and records
// what they register: the stand-in for the document's own hierarchy in tests of the nodes.
#pragma once

#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"

#include <map>

class CTestHierarchyRoot : public CAltFormatDocument {
public:
    CTestHierarchyRoot(CModelEngine* pEngine, LPCSTR lpszPath) : CAltFormatDocument(pEngine, lpszPath) {}

    CModelObject* GetTopDefinition(CStatus& status) override {
        status = 0;
        return m_pTop;
    }
    int32_t TakeItemNumber() override { return ++m_nCounter; }
    BOOL RegisterItem(CChildItem* pItem) override {
        m_items[pItem->GetNumber()] = pItem;
        return TRUE;
    }
    void MarkInstanceDataChanged() override {
        m_bInstanceDataChanged = true;
        SetModifiedFlag(TRUE);
    }

    CModelObject* m_pTop = nullptr;
    int32_t m_nCounter = 0;
    std::map<int32_t, CChildItem*> m_items;
    bool m_bInstanceDataChanged = false;
};
