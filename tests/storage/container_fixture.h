// A model document at a path in a scratch folder, with the calls that write its stored item
// containers into a design file there and read them back into a second document, the way the
// design storage does: each container's sub-storage in its collection's storage.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "storage/stored_item_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wd_test {

class ContainerFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new kind-9 container registered in the document.
    CStoredItemContainer* NewContainer(const char* pszName);
    // A page inserted at the end with a wire from (x, y) to (x + 100, y).
    CDrawingPage* AddPage(CStoredItemContainer* pContainer, const char* pszName, int32_t y = 100,
                          bool bCommit = true);
    // Writes the touched containers of the document into the design file at its path (a new
    // file the first time, the same file afterwards); false on failure.
    CStatus Save(CModelDocument& document);
    // A second document on the same file whose collections know the containers of the first
    // one, unloaded; the containers are read as the loads of the storage read them.
    CModelDocument& Reopen();
    CStoredItemContainer* Container(CModelDocument& document, const char* pszName);
    // The bytes of a page's stream in the file.
    std::string StreamBytes(const char* pszContainer, const char* pszPage);

    std::string m_dir;
    CString m_path;
    CModelEngine m_engine;
    std::unique_ptr<CModelDocument> m_pDocument;
    std::vector<std::unique_ptr<CModelDocument>> m_reopened;
};

// The element records of every list of the page, as bytes.
std::string PageContent(CDrawingPage& page);
// The registry flags of the page name: object (1 when loaded), changed, touched, stored, deleted.
std::string EntryState(const CStoredItemContainer& container, const char* pszName);

} // namespace wd_test
