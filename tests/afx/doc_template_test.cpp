// A document template without windows: what its document strings decide (the extension it
// claims, the untitled name) and the documents it owns.
#include "platform/afx/afx.h"

#include <gtest/gtest.h>

namespace {

int s_nDestroyed = 0;

class CCountedDoc : public CDocument {
    DECLARE_DYNCREATE(CCountedDoc)
public:
    ~CCountedDoc() override { ++s_nDestroyed; }
    BOOL m_bKeep = TRUE; // what the user answers when asked to save
    int m_nAsked = 0;
    BOOL SaveModified() override {
        ++m_nAsked;
        return m_bKeep;
    }
};

// The document strings given, not loaded from a resource.
class CStringsTemplate : public CMultiDocTemplate {
public:
    explicit CStringsTemplate(LPCSTR lpszStrings)
        : CMultiDocTemplate(0, RUNTIME_CLASS(CCountedDoc), nullptr, nullptr) {
        m_strDocStrings = lpszStrings;
    }
};

} // namespace

IMPLEMENT_DYNCREATE(CCountedDoc, CDocument)

namespace {

TEST(DocTemplate, OnlyATemplateWithAFilterExtensionClaimsAFileAsNative) {
    struct Case {
        LPCSTR lpszStrings;
        LPCSTR lpszPath;
        CDocTemplate::Confidence expected;
    };
    const Case cases[] = {
        {"\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote", "/d/a.NOTE",
         CDocTemplate::yesAttemptNative},
        {"\nNote\nNote\nNote Files (*.note)\n.note\nNote.Document\nNote", "/d/a.txt",
         CDocTemplate::yesAttemptForeign},
        {"\nPlain\nPlain\n\n\nPlain.Document\nPlain", "/d/a.txt", CDocTemplate::yesAttemptForeign},
        {"\nPlain", "/d/a.txt", CDocTemplate::yesAttemptForeign},
    };
    for (const Case& c : cases) {
        CStringsTemplate docTemplate(c.lpszStrings);
        CDocument* pMatch = nullptr;
        EXPECT_EQ(docTemplate.MatchDocType(c.lpszPath, pMatch), c.expected)
            << c.lpszStrings << " " << c.lpszPath;
        EXPECT_EQ(pMatch, nullptr);
    }
}

TEST(DocTemplate, AnUntitledDocumentIsNamedAfterItsTypeOrUntitled) {
    struct Case {
        LPCSTR lpszStrings;
        LPCSTR lpszTitle;
    };
    const Case cases[] = {
        {"\nNote\nNote", "Note1"},
        {"\n\nNote", "Untitled1"},
        {"", "Untitled1"},
    };
    for (const Case& c : cases) {
        CStringsTemplate docTemplate(c.lpszStrings);
        CDocument* pDocument = docTemplate.CreateNewDocument();
        ASSERT_NE(pDocument, nullptr);
        docTemplate.SetDefaultTitle(pDocument);
        EXPECT_EQ(pDocument->GetTitle(), CString(c.lpszTitle)) << c.lpszStrings;
    }
}

TEST(DocTemplate, DocumentsStillOpenGoWithTheirTemplate) {
    s_nDestroyed = 0;
    {
        CStringsTemplate docTemplate("\nNote\nNote");
        ASSERT_NE(docTemplate.CreateNewDocument(), nullptr);
        ASSERT_NE(docTemplate.CreateNewDocument(), nullptr);
        EXPECT_EQ(s_nDestroyed, 0);
    }
    EXPECT_EQ(s_nDestroyed, 2);
}

TEST(DocTemplate, SavingAllStopsAtTheFirstDocumentThatIsNotLetGo) {
    CStringsTemplate docTemplate("\nNote\nNote");
    auto* first = static_cast<CCountedDoc*>(docTemplate.CreateNewDocument());
    auto* second = static_cast<CCountedDoc*>(docTemplate.CreateNewDocument());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(docTemplate.SaveAllModified());
    EXPECT_EQ(second->m_nAsked, 1);
    first->m_bKeep = FALSE;
    EXPECT_FALSE(docTemplate.SaveAllModified());
    EXPECT_EQ(second->m_nAsked, 1);
}

} // namespace
