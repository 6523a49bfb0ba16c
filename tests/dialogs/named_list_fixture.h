// A design with symbols made the way the symbol creation makes them: a named list whose entries
// are the parts, string-list items naming the views, titled drawings "<item>.Normal" and
// optionally "<item>.Alternate".
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wd::test {

inline const char kPrimaryWord[] = "Normal";
inline const char kAlternateWord[] = "Alternate";

class SymbolDesign {
public:
    SymbolDesign() {
        CStatus status;
        m_pDocument = m_engine.CreateModelDocument("mem:symbols", status);
    }
    ~SymbolDesign() {
        if (m_pDocument != nullptr)
            m_engine.CloseDocument(m_pDocument);
    }
    SymbolDesign(const SymbolDesign&) = delete;
    SymbolDesign& operator=(const SymbolDesign&) = delete;

    CModelDocument& Doc() { return *m_pDocument; }

    CTitledDrawing* View(CStringListItem* pItem, const CString& word) {
        CStatus status;
        CString name = pItem->GetName(status) + "." + word;
        auto* pDrawing = static_cast<CTitledDrawing*>(Doc().CreateTitledDrawing(status, name));
        EXPECT_NE(pDrawing, nullptr) << name.GetString();
        pItem->AddDrawing(status, pDrawing);
        return pDrawing;
    }
    CStringListItem* Part(const CString& name, bool bAlternate) {
        CStatus status;
        auto* pItem = static_cast<CStringListItem*>(Doc().CreateStringListItem(status, name));
        EXPECT_NE(pItem, nullptr) << name.GetString();
        View(pItem, kPrimaryWord);
        if (bAlternate)
            View(pItem, kAlternateWord);
        return pItem;
    }
    // A symbol of the suffixes: one shared part list named like the list, or one per part.
    CNamedList* Symbol(const char* name, std::vector<std::string> suffixes, bool bShared, bool bAlternate) {
        CStatus status;
        auto* pList = static_cast<CNamedList*>(Doc().CreateNamedList(status, name));
        EXPECT_NE(pList, nullptr) << name;
        CStringListItem* pShared = bShared ? Part(name, bAlternate) : nullptr;
        for (size_t i = 0; i < suffixes.size(); ++i) {
            CStringListItem* pItem = pShared;
            if (pItem == nullptr)
                pItem = Part(CString(name) + suffixes[i].c_str(), bAlternate);
            pList->InsertEntry(suffixes[i].c_str(), static_cast<int>(i), pItem, status);
        }
        return pList;
    }
    CListEntry* Entry(CNamedList* pList, int nIndex) {
        CStatus status;
        return pList->GetItem(nIndex, status);
    }
    // The first view drawing of the entry's part list.
    CTitledDrawing* FirstView(CListEntry* pEntry) {
        CStatus status;
        CStringListItem* pItem = pEntry->GetTarget(status);
        return static_cast<CTitledDrawing*>(pItem->FindDrawing(pItem->GetDrawingNames()[0], status));
    }
    static std::vector<std::string> Suffixes(CNamedList* pList) {
        std::vector<std::string> suffixes;
        for (int i = 0; i < pList->GetEntries().GetSize(); ++i)
            suffixes.push_back(static_cast<CListEntry*>(pList->GetEntries()[i])->GetEntryName().GetString());
        return suffixes;
    }
    static std::vector<std::string> ViewNames(CStringListItem* pItem) {
        std::vector<std::string> names;
        for (int i = 0; i < pItem->GetDrawingNames().GetSize(); ++i)
            names.push_back(pItem->GetDrawingNames()[i].GetString());
        return names;
    }

private:
    CModelEngine m_engine;
    CModelDocument* m_pDocument = nullptr;
};

} // namespace wd::test
