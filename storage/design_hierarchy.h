// CDesignHierarchy: the instance hierarchy of a kind-4 document (CDocumentHierarchy), made by the
// design-file storage for every CAltFormatDocument that asks.
//
// The tree is built on demand from the document's main item: a new top instance is built from
// the definitions, the user data of the previous tree (the one in memory, else the one the file's
// hierarchy stream holds) is carried over to it, and only then does it replace the previous tree
// and its item map. A build or merge that fails leaves the previous tree and item map as they
// were, so that no user data is lost before it is saved; the document keeps its instance-data
// flag as it was when the build began.
//
// Item map: item number -> node, for every node of the tree (no cap on the count). Design nets
// (connect/design_nets.h): built over the finished tree, then marked: a net that holds the mirror
// its first member's name's global entry ends on carries that global name, and of nets whose first
// members mirror nets of one name only the first keeps the plain name.
#pragma once

#include "dbcore/document/document_hierarchy.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class CAltFormatDocument;
class CDesignNets;
class CInstanceItem;

class CDesignHierarchy : public CDocumentHierarchy {
public:
    explicit CDesignHierarchy(CAltFormatDocument& document);
    ~CDesignHierarchy() override;
    CDesignHierarchy(const CDesignHierarchy&) = delete;
    CDesignHierarchy& operator=(const CDesignHierarchy&) = delete;

    void LoadStoredHierarchy(CStatus& status) override;
    void ReloadStoredHierarchy(CStatus& status) override;
    void SaveStoredHierarchy(CStatus& status, IStorage* pRoot) override;

    void BuildHierarchy(CStatus& status) override;
    void Unload(CStatus& status) override;
    CChildItem* GetTopInstance() const override;
    BOOL HasItemMap() const override { return m_pItems != nullptr; }
    BOOL RegisterItem(CChildItem* pNode) override;
    CChildItem* LookupItem(int32_t nNumber, CStatus& status) const override;
    size_t GetItemCount() const override { return m_pItems != nullptr ? m_pItems->size() : 0; }

    CChildItem* FindInstanceByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) override;
    CChildItem* FindInstanceByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                   CStatus& status) override;
    CChildItem* FindNetMirrorByPath(LPCSTR lpszPath, char cSeparator, CStatus& status) override;
    CChildItem* FindPinMirrorByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) override;
    CChildItem* FindPinMirrorByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                    CStatus& status) override;

    void BuildNets(CStatus& status) override;
    void FreeNets(CStatus& status) override;
    BOOL HasNets() const override { return m_pNets != nullptr; }
    void MergeNets(CStatus& status, CModelObject* pSurvivor, CModelObject* pAbsorbed) override;
    CModelObject* NextNet(size_t& rPosition, BOOL bGlobalOnly) const override;
    CModelObject* FindNet(int32_t nFirstMember, CStatus& status) const override;
    CChildItem* FindGlobalName(LPCSTR lpszName) const override;

private:
    using CItemMap = std::unordered_map<int32_t, CChildItem*>;

    CInstanceItem* NewTopInstance();
    // The instance a path names below the top instance, matching each component by master name
    // or by name; a missing last component is null with status 0.
    CInstanceItem* FindInstance(LPCSTR lpszPath, char cSeparator, bool bByMaster, BOOL bUseOverride,
                                CStatus& status);
    // The instance of the text before the path's last separator (the top instance without one),
    // and the text after it; null with a status when there is none.
    CInstanceItem* InstanceOfMirrorPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride, CString& rLast,
                                        CStatus& status);

    CAltFormatDocument& m_document;
    std::unique_ptr<CInstanceItem> m_pTop;
    std::unique_ptr<CItemMap> m_pItems;
    // The map that a build fills while it carries the previous tree over; null between builds.
    CItemMap* m_pRegistering = nullptr;
    size_t m_nLastItemCount = 0;
    std::unique_ptr<CDesignNets> m_pNets;
};
