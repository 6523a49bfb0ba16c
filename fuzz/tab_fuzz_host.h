// The converters' host over a generated hierarchy, for the property-table and parts-list fuzz
// targets, their seeds and the converters' benchmarks: the design's definition containers are the tree's
// nodes, walked as the project document's tree walks its bound lines, in mode 1 (page tables).
#pragma once

#include "converters/common/converter_host.h"
#include "dbcore/document/design_tree.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "storage/stored_item_container.h"
#include "tests/generator/hierarchy_generator.h"

#include <memory>
#include <vector>

namespace wd_fuzz {

class CContainerNode : public CDesignTreeNode {
public:
    explicit CContainerNode(CModelObject* pContainer) : m_pContainer(pContainer) {}
    CModelObject* GetModelObject() const override { return m_pContainer; }
    BOOL IsGroupNode() const override { return FALSE; }
    BOOL IsBound() const override { return TRUE; }
    BOOL IsCollected() const override { return FALSE; }
    BOOL IsCategoryA() const override { return TRUE; }
    BOOL IsCategoryB() const override { return FALSE; }

private:
    CModelObject* m_pContainer;
};

// What both hosts answer alike: the converter's tree is the lines in m_nodes, walked by index,
// with no sheets open and no change to follow.
class CStubTreeHost : public CConverterHost, public CDesignTreeDoc {
public:
    // --- CConverterHost ---
    int GetConverterMode() const override { return m_nMode; }
    CModelDocument* GetConverterDocument() const override { return GetModelDocument(); }
    CDesignTreeDoc* GetConverterTree() override { return this; }
    void BeginChange(int, int) override {}
    void EndChange(int, int) override {}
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
    int GetFormatValue() const override { return 1; }
    CModelDocument* GetSecondFormatDocument() const override { return nullptr; }
    int GetSheetDocumentCount() const override { return 0; }
    CObject* GetSheetDocument(int) const override { return nullptr; }

protected:
    explicit CStubTreeHost(int nMode) : m_nMode(nMode) {}

    std::vector<std::unique_ptr<CDesignTreeNode>> m_nodes;

private:
    int m_nMode;
};

class CTableHost : public CStubTreeHost {
public:
    // The benchmarks ask for larger designs.
    explicit CTableHost(int nInstances = 4, LPCSTR lpszPath = "/fuzz/tables.dsn")
        : CTableHost(TwoLevels(nInstances), lpszPath) {}
    // A design of any shape (the design check's tests).
    CTableHost(const wd_gen::CHierarchyShape& shape, LPCSTR lpszPath) : CStubTreeHost(1) {
        m_pHierarchy = std::make_unique<wd_gen::CGeneratedHierarchy>(m_engine, shape, lpszPath);
        for (int i = 0; m_pHierarchy->Document() != nullptr && i < m_pHierarchy->GetLevels(); ++i)
            m_nodes.push_back(std::make_unique<CContainerNode>(m_pHierarchy->Definition(i)));
    }

    wd_gen::CGeneratedHierarchy& Hierarchy() { return *m_pHierarchy; }

    CModelDocument* GetModelDocument() const override { return m_pHierarchy->Document(); }

protected:
    static wd_gen::CHierarchyShape TwoLevels(int nInstances) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 2;
        shape.nInstances = nInstances;
        return shape;
    }

    CModelEngine m_engine;
    std::unique_ptr<wd_gen::CGeneratedHierarchy> m_pHierarchy;
};

// A line of the entry tree: a list (category A) or a design item (category B).
class CEntryNode : public CDesignTreeNode {
public:
    CEntryNode(CModelObject* pObject, bool bList) : m_pObject(pObject), m_bList(bList) {}
    CModelObject* GetModelObject() const override { return m_pObject; }
    BOOL IsGroupNode() const override { return FALSE; }
    BOOL IsBound() const override { return FALSE; }
    BOOL IsCollected() const override { return FALSE; }
    BOOL IsCategoryA() const override { return m_bList; }
    BOOL IsCategoryB() const override { return !m_bList; }

private:
    CModelObject* m_pObject;
    bool m_bList;
};

// The host over a small second-family design in mode 3 (entry tables), its tree a chain of
// lines: the lists PARTS and SPARE both placing the symbol PART (pins A and Y, a value), and the
// design item NOTE.
class CEntryTableHost : public CStubTreeHost {
public:
    CEntryTableHost() : CStubTreeHost(3) {
        CStatus status;
        m_pDocument = m_engine.CreateModelDocument("/fuzz/entries.wdd", status);
        if (m_pDocument == nullptr)
            return;
        auto* pSymbol = static_cast<CDrawing*>(m_pDocument->CreateTitledDrawing(status, "PART"));
        auto* pItems = static_cast<CStringListItem*>(m_pDocument->CreateStringListItem(status, "parts"));
        CModelObject* pNote = m_pDocument->CreateDrawing(status, WD_KIND_DRAWING34, "NOTE");
        if (pSymbol == nullptr || pItems == nullptr || pNote == nullptr) {
            m_pDocument = nullptr;
            return;
        }
        pSymbol->SetBounds(status, 0, 0, 40, 20);
        pSymbol->AddSignal(status, "A", 4, -10, 10, 0, 10, 0, -1);
        pSymbol->AddSignal(status, "Y", 4, 50, 10, 40, 10, 0, -1);
        pSymbol->AddUserProperty("Value", "10k", status);
        pNote->AddUserProperty("Rev", "1", status);
        pItems->AddDrawing(status, pSymbol);
        for (const char* pszList : {"PARTS", "SPARE"}) {
            auto* pList = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, pszList));
            if (pList == nullptr)
                continue;
            pList->InsertEntry("R", -1, pItems, status);
            m_pDocument->TouchNamedList(status, pList);
            m_nodes.push_back(std::make_unique<CEntryNode>(pList, true));
        }
        m_nodes.push_back(std::make_unique<CEntryNode>(pNote, false));
        for (size_t i = 0; i + 1 < m_nodes.size(); ++i)
            m_nodes[i]->m_pNextSibling = m_nodes[i + 1].get();
    }

    CModelDocument* GetModelDocument() const override { return m_pDocument; }

private:
    CModelEngine m_engine;
    CModelDocument* m_pDocument = nullptr;
};

} // namespace wd_fuzz
