// Small hand-built hierarchical designs: a kind-4 document whose definitions are stored item
// containers, with pages that place a part (a titled drawing with pins A, B and the range pin
// D[0:1], and the excluded pin E) bound to another definition by its definition name. The fuzz target of the
// stored hierarchy reads its inputs against one too.
#pragma once

#include "connect/instance_item.h"
#include "hierarchy_root.h"
#include "storage/stored_item_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CKind13Element;
class CListEntry;
class CNamedList;

namespace wd_test {

class CHierarchyDesign {
public:
    CHierarchyDesign();
    ~CHierarchyDesign();
    CHierarchyDesign(const CHierarchyDesign&) = delete;
    CHierarchyDesign& operator=(const CHierarchyDesign&) = delete;

    // A definition with one page; null when it cannot be made.
    CStoredItemContainer* NewDefinition(const char* pszName);
    CDrawingPage* Page(CStoredItemContainer* pDefinition, int nIndex = 0);
    // A part named pszName on a page of the definition standing for pszInner (state 0, so that
    // it unfolds).
    CKind13Element* Place(CStoredItemContainer* pDefinition, const char* pszName, const char* pszInner,
                          int32_t x = 100, int32_t y = 100, int nPage = 0);
    // A fresh top instance built and numbered, the way the document builds its hierarchy.
    std::unique_ptr<CInstanceItem> BuildTop(CStatus& status);
    // Carries the old tree over to a new one, as the document's rebuild does.
    std::unique_ptr<CInstanceItem> Rebuild(CInstanceItem& old, CStatus& status);

    CModelEngine m_engine;
    std::unique_ptr<CTestHierarchyRoot> m_pDocument;
    CModelObject* m_pPart = nullptr;
    CNamedList* m_pList = nullptr;
    CListEntry* m_pEntry = nullptr;
};

class HierarchyTest : public ::testing::Test, public CHierarchyDesign {};

} // namespace wd_test
