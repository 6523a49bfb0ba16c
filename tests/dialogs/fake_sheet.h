// A sheet document shown by itself (no context) or through an instance (the context given): the
// dialogs that write through an instance's mirrors ask it for the context.
#pragma once

#include "connect/hierarchy_context.h"
#include "graphics/shapes/shape_services.h"

namespace wd::test {

class FakeSheet : public CShapeDocument {
public:
    explicit FakeSheet(CHierarchyContext* pContext) : m_pContext(pContext) {}
    void Deselect(CDrawObj*, BOOL, BOOL) override {}
    void InvalidateRect(const CRect*, BOOL, BOOL) override {}
    BOOL IsSheetDocument() const override { return TRUE; }
    CHierarchyContext* GetInstanceContext() override { return m_pContext; }
    CHierarchyContext* m_pContext;
};

} // namespace wd::test
