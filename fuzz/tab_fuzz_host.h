// The converters' host over a generated hierarchy, for the property-table and parts-list fuzz
// targets, their seeds and the converters' benchmarks: the design's definition containers are the tree's
// nodes, walked as the project document's tree walks its bound lines, in mode 1 (page tables).
#pragma once

#include "converters/common/converter_host.h"
#include "dbcore/design_tree.h"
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

class CTableHost : public CConverterHost, public CDesignTreeDoc {
public:
    // The benchmarks ask for larger designs.
    explicit CTableHost(int nInstances = 4, LPCSTR lpszPath = "/fuzz/tables.dsn") {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 2;
        shape.nInstances = nInstances;
        m_pHierarchy = std::make_unique<wd_gen::CGeneratedHierarchy>(m_engine, shape, lpszPath);
        for (int i = 0; m_pHierarchy->Document() != nullptr && i < m_pHierarchy->GetLevels(); ++i)
            m_nodes.push_back(std::make_unique<CContainerNode>(m_pHierarchy->Definition(i)));
    }

    // --- CConverterHost ---
    int GetConverterMode() const override { return 1; }
    CModelDocument* GetConverterDocument() const override { return m_pHierarchy->Document(); }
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
    CModelDocument* GetModelDocument() const override { return m_pHierarchy->Document(); }
    CModelDocument* GetSecondFormatDocument() const override { return nullptr; }
    int GetSheetDocumentCount() const override { return 0; }
    CObject* GetSheetDocument(int) const override { return nullptr; }

private:
    CModelEngine m_engine;
    std::unique_ptr<wd_gen::CGeneratedHierarchy> m_pHierarchy;
    std::vector<std::unique_ptr<CContainerNode>> m_nodes;
};

} // namespace wd_fuzz
