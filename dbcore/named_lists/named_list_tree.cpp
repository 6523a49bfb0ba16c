// The operations of the model document that treat a named list together with its member
// string-list items and their titled drawings as one tree.
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/kind_table.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Appended to a member's new name when its old one ends neither in a letter nor in a hyphenated
// tail.
const char s_szMemberSuffix[] = "-M";

constexpr DWORD WD_E_LIST_NAME_TAKEN = 0x80050c97;

using CNameSet = std::set<std::string>;

bool Record(CNameSet& set, const CString& name) {
    return set.insert(name.GetString()).second;
}

CNamedList* AsList(CModelObject* p) {
    return p != nullptr && p->Kind() == WD_KIND_NAMED_LIST ? static_cast<CNamedList*>(p) : nullptr;
}

CStringListItem* AsItem(CModelObject* p) {
    return p != nullptr && p->Kind() == WD_KIND_STRING_LIST_ITEM ? static_cast<CStringListItem*>(p) : nullptr;
}

// The tail of a member name that a rename of a non-uniform tree keeps.
CString MemberSuffix(const CString& memberName) {
    if (!memberName.IsEmpty()) {
        const unsigned char chLast = static_cast<unsigned char>(memberName[memberName.GetLength() - 1]);
        if ((chLast >= 'A' && chLast <= 'Z') || (chLast >= 'a' && chLast <= 'z'))
            return memberName.Right(1);
    }
    const int nHyphen = memberName.ReverseFind('-');
    if (nHyphen >= 0)
        return memberName.Mid(nHyphen);
    return s_szMemberSuffix;
}

// The digits a member name ends in, or nothing.
CString TrailingNumber(const CString& name) {
    int nStart = name.GetLength();
    while (nStart > 0 && name[nStart - 1] >= '0' && name[nStart - 1] <= '9')
        --nStart;
    return name.Mid(nStart);
}

// The new member names of a rename of pList to newName, by old member name: the list's new name
// alone for uniform members, else with each member's tail. Members ending in digits whose tails
// would give two of them one name (parts numbered 1 and 2 both take the fixed suffix) keep their
// numbers instead.
std::map<std::string, CString> NewMemberNames(CNamedList* pList, const CString& newName) {
    CStatus s;
    const BOOL bUniform = pList->HasUniformNames(s);
    std::map<std::string, CString> names;
    std::map<std::string, int> uses; // new name -> members given it
    for (int i = 0; i < pList->GetEntries().GetSize(); ++i) {
        const CString member = static_cast<CListEntry*>(pList->GetEntries()[i])->GetTargetName();
        if (names.count(member.GetString()) != 0)
            continue;
        const CString memberNew = bUniform ? newName : newName + MemberSuffix(member);
        names.emplace(member.GetString(), memberNew);
        ++uses[memberNew.GetString()];
    }
    for (auto& [member, memberNew] : names) {
        const CString number = TrailingNumber(CString(member.c_str()));
        if (uses[memberNew.GetString()] > 1 && !number.IsEmpty())
            memberNew = newName + number;
    }
    return names;
}

CString Extension(const CString& name) {
    const int nDot = name.ReverseFind('.');
    return nDot >= 0 ? name.Mid(nDot) : CString();
}

} // namespace

void CModelDocument::TouchNamedListTree(CStatus& status, CModelObject* pListObject) {
    status.Clear();
    CNamedList* pList = AsList(pListObject);
    if (pList == nullptr) {
        status = WD_E_GENERAL;
        return;
    }
    TouchNamedList(status, pList);
    CNameSet members;
    for (int i = 0; i < pList->GetEntries().GetSize(); ++i) {
        auto* pEntry = static_cast<CListEntry*>(pList->GetEntries()[i]);
        CStringListItem* pItem = pEntry->GetTarget(status);
        if (pItem == nullptr)
            return;
        if (!Record(members, pEntry->GetTargetName()))
            continue;
        TouchStringListItem(status, pItem);
        for (CModelObject* pDrawing : pItem->WalkDrawings())
            TouchTitledDrawing(status, pDrawing);
    }
    status.Clear();
}

void CModelDocument::UnloadNamedListTree(CStatus& status, CModelObject* pListObject) {
    status.Clear();
    CNamedList* pList = AsList(pListObject);
    CStatus s;
    CNameRegistryEntry* pListEntry = pList != nullptr ? m_pNamedLists->Lookup(pList->GetName(s)) : nullptr;
    if (pListEntry == nullptr || pListEntry->object != pList) {
        status = WD_E_NOT_FOUND;
        return;
    }
    if (pListEntry->touched) {
        status = WD_E_UNSAVED_CHANGES;
        return;
    }
    CNameSet members;
    CNameSet drawings;
    for (int i = 0; i < pList->GetEntries().GetSize(); ++i) {
        const CString memberName = static_cast<CListEntry*>(pList->GetEntries()[i])->GetTargetName();
        if (!Record(members, memberName))
            continue;
        CStringListItem* pItem = AsItem(FindStringListItem(memberName, status));
        if (pItem == nullptr) {
            status = WD_E_NOT_FOUND;
            return;
        }
        CStringArray names; // a copy: the item goes below
        names.Copy(pItem->GetDrawingNames());
        for (int n = 0; n < names.GetSize(); ++n) {
            if (!Record(drawings, names[n]))
                continue;
            CModelObject* pDrawing = FindTitledDrawing(names[n], status);
            if (pDrawing == nullptr)
                return;
            UnloadTitledDrawing(status, pDrawing);
            if (status < 0)
                return;
        }
        UnloadStringListItem(status, pItem);
        if (status < 0)
            return;
    }
    UnloadNamedList(status, pList);
}

void CModelDocument::RenameNamedListTree(CStatus& status, CModelObject* pListObject, const CString& newName) {
    status.Clear();
    CNamedList* pList = AsList(pListObject);
    if (pList == nullptr) {
        status = WD_E_GENERAL;
        return;
    }
    CStatus s;
    if (CNameRegistryEntry* pTaken = m_pNamedLists->Find(newName, s, TRUE)) {
        if (pTaken->name.Compare(pList->GetName(s)) == 0)
            return; // its own name, perhaps in other letter case: nothing changes
        status = WD_E_LIST_NAME_TAKEN;
        return;
    }
    const std::map<std::string, CString> newMemberNames = NewMemberNames(pList, newName);
    CNameSet members;                        // old member names handled
    std::map<std::string, CString> drawings; // old drawing name -> its new name
    for (int i = 0; i < pList->GetEntries().GetSize(); ++i) {
        auto* pEntry = static_cast<CListEntry*>(pList->GetEntries()[i]);
        const CString oldMember = pEntry->GetTargetName();
        const CString& memberNew = newMemberNames.at(oldMember.GetString());
        if (Record(members, oldMember)) {
            CStringListItem* pItem = AsItem(FindStringListItem(oldMember, status));
            if (pItem == nullptr) {
                status = WD_E_NOT_FOUND;
                return;
            }
            CStringArray names; // a copy: the renames below replace the item's names
            names.Copy(pItem->GetDrawingNames());
            for (int n = 0; n < names.GetSize(); ++n) {
                // A drawing that an earlier member renamed keeps its new name here too, so that
                // this member does not go on naming a drawing that no longer exists.
                if (auto renamed = drawings.find(names[n].GetString()); renamed != drawings.end()) {
                    pItem->ReplaceDrawingName(s, names[n], renamed->second);
                    continue;
                }
                CModelObject* pDrawing = FindTitledDrawing(names[n], status);
                if (pDrawing == nullptr)
                    return;
                const CString drawingNew = memberNew + Extension(pDrawing->GetName(s));
                RenameElement(status, pDrawing, drawingNew);
                if (status < 0)
                    return;
                drawings.emplace(names[n].GetString(), drawingNew);
                pItem->ReplaceDrawingName(s, names[n], drawingNew);
            }
            RenameElement(status, pItem, memberNew);
            if (status < 0)
                return;
        }
        pEntry->SetTargetName(memberNew);
    }
    RenameElement(status, pList, newName);
}

void CModelDocument::DeleteNamedListTree(CStatus& status, CModelObject* pListObject) {
    status.Clear();
    CNamedList* pList = AsList(pListObject);
    if (pList == nullptr) {
        status = WD_E_GENERAL;
        return;
    }
    CNameSet memberNames;
    CNameSet drawingNames;
    std::vector<CModelObject*> members;
    std::vector<CModelObject*> drawings;
    for (int i = 0; i < pList->GetEntries().GetSize(); ++i) {
        const CString memberName = static_cast<CListEntry*>(pList->GetEntries()[i])->GetTargetName();
        if (memberNames.count(memberName.GetString()) != 0)
            continue;
        CStringListItem* pItem = AsItem(FindStringListItem(memberName, status));
        if (pItem == nullptr) {
            status = WD_E_NOT_FOUND;
            return;
        }
        Record(memberNames, memberName);
        members.push_back(pItem);
        const CStringArray& names = pItem->GetDrawingNames();
        for (int n = 0; n < names.GetSize(); ++n) {
            CStatus s;
            CModelObject* pDrawing = FindTitledDrawing(names[n], s);
            if (pDrawing == nullptr)
                continue;
            CString key = pDrawing->GetName(s);
            if (Record(drawingNames, key))
                drawings.push_back(pDrawing);
        }
    }
    DeleteNamedList(status, pList);
    if (status < 0)
        return;
    for (CModelObject* pItem : members) {
        DeleteStringListItem(status, pItem);
        if (status < 0)
            return;
    }
    for (CModelObject* pDrawing : drawings) {
        DeleteTitledDrawing(status, pDrawing);
        if (status < 0)
            return;
    }
}

CModelObject* CModelDocument::CopyNamedListTree(CModelObject* pSourceObject, const CString& name,
                                                CStatus& status) {
    status.Clear();
    CNamedList* pSource = AsList(pSourceObject);
    if (pSource == nullptr) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    CStatus s;
    const bool bFresh = name.IsEmpty();
    // A fresh copy renames everything; a named one keeps names this document does not know.
    auto chooseName = [&](const CString& sourceName, CNameRegistry* pRegistry) {
        if (bFresh || pRegistry->Lookup(sourceName) != nullptr)
            return MakeUniqueName(sourceName, pRegistry);
        return sourceName;
    };
    const CString listName = bFresh ? MakeUniqueName(pSource->GetName(s), m_pNamedLists.get()) : name;
    CNamedList* pList = AsList(CreateNamedList(status, listName));
    if (pList == nullptr)
        return nullptr;
    pList->CopyFrom(status, pSource);
    auto fail = [&](CStatus failure) -> CModelObject* {
        CStatus d;
        DeleteNamedList(d, pList);
        status = failure;
        return nullptr;
    };
    if (status < 0)
        return fail(status);
    std::map<std::string, CString> memberCopies;        // source member name -> copy's name
    std::map<std::string, CModelObject*> drawingCopies; // source drawing name -> copy
    for (int i = 0; i < pSource->GetEntries().GetSize(); ++i) {
        auto* pFrom = static_cast<CListEntry*>(pSource->GetEntries()[i]);
        CStringListItem* pMember = pFrom->GetTarget(status);
        if (pMember == nullptr)
            return fail(status < 0 ? status : CStatus(WD_E_NOT_FOUND));
        auto found = memberCopies.find(pFrom->GetTargetName().GetString());
        if (found == memberCopies.end()) {
            CStringListItem* pItemCopy = AsItem(CopyStringListItem(
                status, pMember, chooseName(pMember->GetName(s), m_pStringListItems.get())));
            if (pItemCopy == nullptr)
                return fail(status < 0 ? status : CStatus(WD_E_GENERAL));
            for (CModelObject* pDrawing : pMember->WalkDrawings()) {
                const CString drawingName = pDrawing->GetName(s);
                CModelObject* pDrawingCopy = nullptr;
                auto copied = drawingCopies.find(drawingName.GetString());
                if (copied != drawingCopies.end()) {
                    pDrawingCopy = copied->second;
                } else {
                    pDrawingCopy =
                        CopyTitledDrawing(status, pDrawing, chooseName(drawingName, m_pTitledDrawings.get()));
                    if (pDrawingCopy == nullptr)
                        return fail(status < 0 ? status : CStatus(WD_E_GENERAL));
                    drawingCopies.emplace(drawingName.GetString(), pDrawingCopy);
                }
                pItemCopy->AddDrawing(status, pDrawingCopy);
                if (status < 0) {
                    const CStatus failure = status;
                    if (copied == drawingCopies.end()) {
                        drawingCopies.erase(drawingName.GetString());
                        DeleteTitledDrawing(s, pDrawingCopy);
                    }
                    return fail(failure);
                }
            }
            found = memberCopies.emplace(pFrom->GetTargetName().GetString(), pItemCopy->GetName(s)).first;
        }
        CListEntry* pTo = pList->GetItem(i, status);
        if (pTo == nullptr)
            return fail(status);
        pTo->SetTargetName(found->second);
    }
    status.Clear();
    return pList;
}

namespace {

constexpr DWORD WD_E_LIST_SHAPE_DIFFERS = 0x80050cae;

// The drawings of the list's entries in entry and walk order, a drawing that two members share
// once; FALSE when a member cannot be had.
bool ListDrawings(CNamedList* pList, std::vector<std::vector<CModelObject*>>& rDrawings) {
    CStatus s;
    for (int i = 0; i < pList->GetEntries().GetSize(); ++i) {
        CStringListItem* pItem = static_cast<CListEntry*>(pList->GetEntries()[i])->GetTarget(s);
        if (pItem == nullptr)
            return false;
        rDrawings.push_back(pItem->WalkDrawings());
    }
    return true;
}

} // namespace

void CModelDocument::ReplaceListContents(CStatus& status, CModelObject* pDefinitionObject,
                                         CModelObject* pCopyObject, int nFlag) {
    status.Clear();
    CNamedList* pDefinition = AsList(pDefinitionObject);
    CNamedList* pCopy = AsList(pCopyObject);
    if (pDefinition == nullptr || pCopy == nullptr || pDefinition == pCopy ||
        pDefinition->GetOwner() != this || pCopy->GetOwner() != this) {
        status = WD_E_INVALID_ARG;
        return;
    }
    std::vector<std::vector<CModelObject*>> targets;
    std::vector<std::vector<CModelObject*>> sources;
    if (!ListDrawings(pDefinition, targets) || !ListDrawings(pCopy, sources)) {
        status = WD_E_NOT_FOUND;
        return;
    }
    // Pairs of (definition drawing, copy drawing), each definition drawing once.
    std::vector<std::pair<CModelObject*, CModelObject*>> pairs;
    std::set<CModelObject*> seen;
    bool bSameShape = targets.size() == sources.size();
    for (size_t i = 0; bSameShape && i < targets.size(); ++i) {
        bSameShape = targets[i].size() == sources[i].size();
        for (size_t j = 0; bSameShape && j < targets[i].size(); ++j) {
            CModelObject* pTarget = targets[i][j];
            bSameShape = pTarget->Kind() == sources[i][j]->Kind();
            if (bSameShape && seen.insert(pTarget).second)
                pairs.emplace_back(pTarget, sources[i][j]);
        }
    }
    if (!bSameShape) {
        status = WD_E_LIST_SHAPE_DIFFERS;
        return;
    }
    // The old content is kept aside in objects of no collection first: a failure part-way puts
    // it back in every drawing.
    std::vector<std::unique_ptr<CModelObject>> saved;
    for (const auto& pair : pairs) {
        CStatus s;
        CElementArgs args;
        args.pDocument = this;
        args.nKind = pair.first->Kind();
        args.strName = pair.first->GetName(s);
        const CreateElementFn pfnCreate = CKindTable::Get(args.nKind).pfnCreate;
        saved.emplace_back(pfnCreate != nullptr ? pfnCreate(args) : nullptr);
        if (saved.back() == nullptr) {
            status = WD_E_GENERAL;
            return;
        }
        saved.back()->CopyFrom(status, pair.first);
        if (status < 0)
            return;
    }
    for (size_t k = 0; k < pairs.size(); ++k) {
        pairs[k].first->CopyFrom(status, pairs[k].second);
        if (status < 0) {
            const CStatus failure = status;
            CStatus s;
            for (size_t r = 0; r <= k; ++r)
                pairs[r].first->CopyFrom(s, saved[r].get());
            status = failure;
            return;
        }
    }
    if (nFlag != 0)
        TouchNamedListTree(status, pDefinition);
    status.Clear();
}
