// The converter tests' project: a generated hierarchical design saved, opened by the started
// application as its project document, the top walk's pages noted, message boxes off and the
// message log's lines collected.
#pragma once

#include "dbcore/document/doc_enumerator.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/hierarchy_generator.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {

// Puts a test in front of an opened design in one call. Open writes the design to a temporary file
// with its own engine, starts the application, loads the file and fills m_project and m_pages,
// then redirects the log. From there WasLogged searches what the sink gathered, until TearDown
// restores the sink.
class HierarchyProjectTest : public EditorTest {
protected:
    // Static because the sink lambda in Open captures nothing and so can reach no member.
    static std::vector<std::string>& Logged() {
        static std::vector<std::string> s_lines;
        return s_lines;
    }
    // Matches substrings: "kind 4" is also found in "kind 42".
    static bool WasLogged(const std::string& part) {
        for (const std::string& line : Logged()) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // A failed ASSERT leaves only this function, so the calling test runs on unless it checks for
    // fatal failure.
    void Open(const wd_gen::CHierarchyShape& shape, const std::string& name) {
        m_path = TempPath(name);
        {
            // The block destroys hierarchy, then engine, before the application starts.
            CModelEngine engine;
            wd_gen::CGeneratedHierarchy hierarchy(engine, shape, m_path.c_str());
            ASSERT_NE(hierarchy.Document(), nullptr);
            ASSERT_EQ(engine.SaveAltFormatDocument(hierarchy.Document()), 0);
        }
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(m_path.c_str()));
        ASSERT_NE(m_project, nullptr);
        CTypedEnumerator pages(m_project, 3);
        while (CModelObject* pObject = pages.Next()) {
            if (auto* pPage = dynamic_cast<CDrawingPage*>(pObject))
                m_pages.push_back(pPage);
        }
        ASSERT_FALSE(m_pages.empty());
        m_boxesOff = std::make_unique<CMessageBoxesOff>();
        // Drops lines of earlier tests, as the list outlives each fixture.
        Logged().clear();
        m_pOldSink = SetLogSink([](const CString& text) { Logged().emplace_back(text.GetString()); });
    }
    void TearDown() override {
        // Non-null only once Open passed its last ASSERT, so m_pOldSink was set.
        if (m_boxesOff != nullptr)
            SetLogSink(m_pOldSink);
        m_boxesOff.reset();
        EditorTest::TearDown();
    }

    std::string m_path;
    CDesignDoc* m_project = nullptr;
    std::vector<CDrawingPage*> m_pages;
    std::unique_ptr<CMessageBoxesOff> m_boxesOff;
    LogSinkProc m_pOldSink = nullptr;
};

} // namespace wd::test
